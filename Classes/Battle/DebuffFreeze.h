#pragma once
#include "Battle/Debuff.h"

// The devil neither cools down nor acts.
class DebuffFreeze : public Debuff {
public:
    // A new auto-released debuff with its default turns (1) and value (0).
    static DebuffFreeze* debuff();

private:
    DebuffFreeze() : Debuff(DebuffType_Freeze, 1, 0) {}
};
