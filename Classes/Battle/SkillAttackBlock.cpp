/*
 * Builds the skill under its caller's id; a run just reports success.
 */
#include "Battle/SkillAttackBlock.h"


SkillAttackBlock* SkillAttackBlock::skill(int id)
{
    auto* made = new SkillAttackBlock();
    made->skillID = id;
    made->autorelease();
    return made;
}

bool SkillAttackBlock::runSkill()
{
    return true;
}
