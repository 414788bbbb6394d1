#pragma once
#include "Battle/Skill.h"

// Hero active skill: reports success; the battle screen changes nothing yet.
class SkillSuitTransformation : public Skill {
public:
    static SkillSuitTransformation* skill(int);

    bool runSkill() override;

protected:
    SkillSuitTransformation() : Skill(SkillType_HeroCardActiveSkill, 3) {}
};
