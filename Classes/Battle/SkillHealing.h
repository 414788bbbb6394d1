#pragma once
#include "Battle/Skill.h"
#include "Battle/SkillCastStats.h"

// Attack skill: heals the hero.
class SkillHealing : public Skill {
public:
    static SkillHealing* skill(engine::Dictionary* dict);

    ParamObject* getAttackSkillCastValueToPlayer(engine::Array* cards, CardObject* card, int pokerHand) override;

    // The same casts on given combatant numbers.
    ParamObject* castValueToPlayer(CardObject* card, const SkillCastStats& stats);

protected:
    SkillHealing() : Skill(SkillType_DevilCardAttackSkill, 3) {}
};
