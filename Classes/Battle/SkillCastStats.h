#pragma once

class CardObject;

// The combatant numbers an attack skill's cast reads: the casting card's
// attack and recovery, the hero's maximum HP and total recovery, the devil's
// current HP. The battle side installs a provider that reads them from the
// combatants; until one is installed every number reads 0, with a log line.
struct SkillCastStats {
    float cardATK = 0;
    float cardREC = 0;
    float heroMaxHP = 0;
    float heroTotREC = 0;
    float devilCurHP = 0;

    using Provider = SkillCastStats (*)(CardObject* card);
    // Null restores the default (all zero).
    static void setProvider(Provider provider);
    static SkillCastStats forCard(CardObject* card);
};
