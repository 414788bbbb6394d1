/*
 * Showing the panel records the call and raises a flag that isShowing() reads.
 */
#include "KTPlayC.h"

#include "KTPlayState.h"

void KTPlayC::show()
{
    KTPlayState::get().calls.push_back("show");
    KTPlayState::get().panelShowing = true;
}

bool KTPlayC::isShowing() { return KTPlayState::get().panelShowing; }
