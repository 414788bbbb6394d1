#pragma once
#include "Battle/Debuff.h"

// A kind with a record only; nothing makes it in play.
class DebuffAttackBlock : public Debuff {
public:
    // A new auto-released debuff with its default turns (99) and value (0).
    static DebuffAttackBlock* debuff();

private:
    DebuffAttackBlock() : Debuff(DebuffType_AttackBlock, 99, 0) {}
};
