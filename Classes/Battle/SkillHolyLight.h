#pragma once
#include "Battle/Skill.h"

// Hero active skill: heals the hero by a percent of its recovery.
class SkillHolyLight : public Skill {
public:
    static SkillHolyLight* skill(int);

    bool runSkill() override;

protected:
    SkillHolyLight() : Skill(SkillType_HeroCardActiveSkill, 1) {}
};
