#pragma once
#include "Battle/Skill.h"

// Hero active skill: reports success and does nothing else.
class SkillAttackBlock : public Skill {
public:
    static SkillAttackBlock* skill(int id);

    bool runSkill() override;

protected:
    SkillAttackBlock() : Skill(SkillType_HeroCardActiveSkill, 5) {}
};
