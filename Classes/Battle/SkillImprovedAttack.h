#pragma once
#include "Battle/Skill.h"

// Attack skill: extra attack percent for a scoring line, and poison for kind 1.
class SkillImprovedAttack : public Skill {
public:
    static SkillImprovedAttack* skill(engine::Dictionary* dict);

    int getAttackSkillBuffPercent(engine::Array* cards, CardObject* card, int pokerHand) override;
    ParamObject* getSpecialAttackParamObject(ParamObject* bag) override;

protected:
    SkillImprovedAttack() : Skill(SkillType_DevilCardAttackSkill, 1) {}
};
