/*
 * The autorelease pool owns the new debuff until a caller retains it.
 */
#include "Battle/DebuffNerfATK.h"

DebuffNerfATK* DebuffNerfATK::debuff()
{
    auto* made = new DebuffNerfATK();
    made->autorelease();
    return made;
}
