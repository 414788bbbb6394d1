#pragma once
#include "Battle/Skill.h"

// Talent: attack factors (percent) for the hero, devil cards and hands, by kind (parameter 0).
class SkillAttackBuff : public Skill {
public:
    static SkillAttackBuff* skill(engine::Dictionary* dict);

    float getSkillAttackBuffToPlayer(ParamObject* context) override;
    float getSkillAttackBuffToDevilCard(ParamObject* context) override;
    float getSkillAttackBuffWithPokerHand(ParamObject* context) override;

protected:
    SkillAttackBuff() : Skill(SkillType_DevilCardTalentSkill, 1) {}
};
