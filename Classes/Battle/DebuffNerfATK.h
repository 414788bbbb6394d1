#pragma once
#include "Battle/Debuff.h"

// Attack-percent nerf.
class DebuffNerfATK : public Debuff {
public:
    // A new auto-released debuff with its default turns (1) and value (0).
    static DebuffNerfATK* debuff();

private:
    DebuffNerfATK() : Debuff(DebuffType_NerfATK, 1, 0) {}
};
