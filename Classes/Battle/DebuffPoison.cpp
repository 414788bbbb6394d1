/*
 * The new debuff lives on past the autorelease pool only if retained.
 */
#include "Battle/DebuffPoison.h"

DebuffPoison* DebuffPoison::debuff()
{
    auto* made = new DebuffPoison();
    made->autorelease();
    return made;
}
