#pragma once
#include "Battle/Skill.h"

// Talent: one special buff (parameter 0 is its SpecialBuffType).
class SkillSpecialBuff : public Skill {
public:
    static SkillSpecialBuff* skill(engine::Dictionary* dict);

    ParamObject* getSkillSpecialBuff(int type) override;

protected:
    SkillSpecialBuff() : Skill(SkillType_DevilCardTalentSkill, 4) {}
};
