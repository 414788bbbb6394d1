/*
 * Holds one static flag, false until it is first set, which the three accessors share by reference
 * for the whole run.
 */
#include "Platform/KTAccountManagerC.h"

namespace {
bool& loggedIn()
{
    static bool state = false;
    return state;
}
}  // namespace

bool KTAccountManagerC::isLoggedIn() { return loggedIn(); }
void KTAccountManagerC::logout() { loggedIn() = false; }
void KTAccountManagerC::setLoggedIn(bool state) { loggedIn() = state; }
