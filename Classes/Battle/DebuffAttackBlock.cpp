/*
 * Allocates the debuff and autoreleases it; a caller keeping it must retain it.
 */
#include "Battle/DebuffAttackBlock.h"

DebuffAttackBlock* DebuffAttackBlock::debuff()
{
    auto* made = new DebuffAttackBlock();
    made->autorelease();
    return made;
}
