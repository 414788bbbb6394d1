#pragma once
#include "Battle/Skill.h"

// Attack skill: direct damage to the devil; kind 2 also heals the hero.
class SkillNuke : public Skill {
public:
    static SkillNuke* skill(engine::Dictionary* dict);

    ParamObject* getAttackSkillCastValueToPlayer(engine::Array* cards, CardObject* card, int pokerHand) override;
    ParamObject* getAttackSkillCastValueToDevil(engine::Array* cards, CardObject* card, int pokerHand) override;

protected:
    SkillNuke() : Skill(SkillType_DevilCardAttackSkill, 2) {}
};
