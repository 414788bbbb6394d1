#pragma once
#include "Battle/Skill.h"

// Attack skill: turns cards into jokers, changes their suit or clears their special state.
class SkillCardTransform : public Skill {
public:
    static SkillCardTransform* skill(engine::Dictionary* dict);

    bool isSkillCastingToCard() override { return true; }
    engine::Array* getCardTransformArry(CardObject* card) override;
    ParamObject* getAttackSkillCastValueToCard() override;

protected:
    SkillCardTransform() : Skill(SkillType_DevilCardAttackSkill, 5) {}
};
