#pragma once
#include "Battle/Debuff.h"

// Defence nerf in percent.
class DebuffNerfDEF : public Debuff {
public:
    // A new auto-released debuff with its default turns (1) and value (0).
    static DebuffNerfDEF* debuff();

private:
    DebuffNerfDEF() : Debuff(DebuffType_NerfDEF, 1, 0) {}
};
