#pragma once
#include "Battle/Debuff.h"

// Makes a debuff by kind with its defaults.
class DebuffManager {
public:
    // NerfATK, NerfDEF, Freeze or Poison; null (with a log line) for any
    // other kind, AttackBlock included: nothing in play creates it.
    static Debuff* getDebuffWithType(int type);
};
