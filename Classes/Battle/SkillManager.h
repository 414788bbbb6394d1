#pragma once
#include "Core/GameConstants.h"

class Skill;

// Builds the skill subclass a type and id stand for, from the general data.
// Every call builds a new auto-released skill; nothing is cached.
class SkillManager {
public:
    // None for id <= 0, an unknown type or group, or a missing dictionary.
    static Skill* getSkill(SkillType type, int id);
    // The group index of a "skillGroup" text for attack (1) and talent (2)
    // skills; 0 for any other type or an unknown text (case-sensitive).
    static int getSkillGroupFromStr(SkillType type, const char* text);
};
