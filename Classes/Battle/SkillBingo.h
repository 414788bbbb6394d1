#pragma once
#include "Battle/Skill.h"

// Hero active skill: the board's middle card becomes a joker.
class SkillBingo : public Skill {
public:
    static SkillBingo* skill(int);

    bool runSkill() override;

protected:
    SkillBingo() : Skill(SkillType_HeroCardActiveSkill, 2) {}
};
