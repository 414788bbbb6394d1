/*
 * Declares an attack skill made through its static factory, as the constructor is protected; only
 * the player-side cast is overridden.
 */
#pragma once
#include "Battle/Skill.h"

// Attack skill: heals the hero.
class SkillHealing : public Skill {
public:
    static SkillHealing* skill(engine::Dictionary* dict);

    ParamObject* getAttackSkillCastValueToPlayer(engine::Array* cards, CardObject* card, int pokerHand) override;

protected:
    SkillHealing() : Skill(SkillType_DevilCardAttackSkill, 3) {}
};
