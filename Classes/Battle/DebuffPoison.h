#pragma once
#include "Battle/Debuff.h"

// Damage once a round, halving down to 1.
class DebuffPoison : public Debuff {
public:
    // A new auto-released debuff with its default turns (999) and value (1).
    static DebuffPoison* debuff();

private:
    DebuffPoison() : Debuff(DebuffType_Poison, 999, 1) {}
};
