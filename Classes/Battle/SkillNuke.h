#pragma once
#include "Battle/Skill.h"
#include "Battle/SkillCastStats.h"

// Attack skill: direct damage to the devil; kind 2 also heals the hero.
class SkillNuke : public Skill {
public:
    static SkillNuke* skill(engine::Dictionary* dict);

    ParamObject* getAttackSkillCastValueToPlayer(engine::Array* cards, CardObject* card, int pokerHand) override;
    ParamObject* getAttackSkillCastValueToDevil(engine::Array* cards, CardObject* card, int pokerHand) override;

    // The same casts on given combatant numbers.
    ParamObject* castValueToPlayer(CardObject* card, const SkillCastStats& stats);
    ParamObject* castValueToDevil(CardObject* card, const SkillCastStats& stats);

protected:
    SkillNuke() : Skill(SkillType_DevilCardAttackSkill, 2) {}
};
