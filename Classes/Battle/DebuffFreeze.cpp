/*
 * Hands the new debuff to the autorelease pool, so keeping it needs a retain.
 */
#include "Battle/DebuffFreeze.h"

DebuffFreeze* DebuffFreeze::debuff()
{
    auto* made = new DebuffFreeze();
    made->autorelease();
    return made;
}
