#pragma once
#include "Battle/Skill.h"
#include "Battle/SkillCastStats.h"

// Attack skill: heals the hero, nerfs, freezes and hits the devil.
class SkillActiveBuff : public Skill {
public:
    static SkillActiveBuff* skill(engine::Dictionary* dict);

    ParamObject* getAttackSkillCastValueToPlayer(engine::Array* cards, CardObject* card, int pokerHand) override;
    ParamObject* getAttackSkillCastValueToDevil(engine::Array* cards, CardObject* card, int pokerHand) override;

    // The same casts on given combatant numbers.
    ParamObject* castValueToPlayer(CardObject* card, const SkillCastStats& stats);
    ParamObject* castValueToDevil(CardObject* card, const SkillCastStats& stats);

protected:
    SkillActiveBuff() : Skill(SkillType_DevilCardAttackSkill, 4) {}
};
