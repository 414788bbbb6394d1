#pragma once
#include "Battle/Skill.h"

// Attack skill: heals the hero, nerfs, freezes and hits the devil.
class SkillActiveBuff : public Skill {
public:
    static SkillActiveBuff* skill(engine::Dictionary* dict);

    ParamObject* getAttackSkillCastValueToPlayer(engine::Array* cards, CardObject* card, int pokerHand) override;
    ParamObject* getAttackSkillCastValueToDevil(engine::Array* cards, CardObject* card, int pokerHand) override;

protected:
    SkillActiveBuff() : Skill(SkillType_DevilCardAttackSkill, 4) {}
};
