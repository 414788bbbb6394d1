#pragma once
#include "base/Array.h"
#include "base/Dictionary.h"

class DevilSkill;

// Builds devil skills from the general data and applies the devil side's choice rules.
class DevilSkillManager {
public:
    // A new auto-released skill of the class "devilSkillType" names; null for
    // "None", an unknown name or a missing key.
    static DevilSkill* getDevilSkill(engine::Dictionary* dict);
    // Index of the name in the type table, compared whole; 0 when absent.
    static int getDevilSkillTypeFromStr(const char* text);

    // The skill at an index of a devil's list; null with a log line when the
    // index is outside the list or the list is missing.
    static DevilSkill* getDevilSkillAtIndex(engine::Array* skills, int index);

    // The devil's choice for this turn: on a rage round the rage skill;
    // otherwise the first skill in list order that passes (first strike while
    // the devil strikes first, an Escape, or the normal rules). Clears
    // `devilStrikesFirst` and the skill's first strike when that rule picks.
    // Null when nothing passes; a devil without skills also logs.
    static DevilSkill* chooseDevilSkillForCasting(engine::Array* skills, bool& devilStrikesFirst,
                                                  float hpPercent, int round, DevilSkill* rageSkill,
                                                  bool rageRound);
};
