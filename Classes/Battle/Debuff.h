#pragma once
#include "scene/Node.h"

// Kinds of lasting bad effects on a combatant.
enum DebuffType {
    DebuffType_None = 0,
    DebuffType_NerfATK = 1,
    DebuffType_NerfDEF = 2,
    DebuffType_Freeze = 3,
    DebuffType_Poison = 4,
    DebuffType_AttackBlock = 5,
};

// One lasting bad effect: its kind, turns left (999 and more never count
// down; may go below 0 before the battle drops it) and strength (percent
// points for the nerfs, damage for poison). A node only for its counting.
class Debuff : public engine::Node {
public:
    int debuffType = DebuffType_None;
    int turns = 0;
    int value = 0;

protected:
    Debuff(int type, int defaultTurns, int defaultValue) : debuffType(type), turns(defaultTurns), value(defaultValue) {}
};
