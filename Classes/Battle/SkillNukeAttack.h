#pragma once
#include "Battle/Skill.h"

// Hero active skill: nuke damage (parameter 0) from the active combatant to its opponent.
class SkillNukeAttack : public Skill {
public:
    static SkillNukeAttack* skill(int id);

    bool runSkill() override;

protected:
    SkillNukeAttack() : Skill(SkillType_HeroCardActiveSkill, 4) {}
};
