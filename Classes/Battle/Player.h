#pragma once
#include "scene/Node.h"

// A combatant of a battle: the hero side or the enemy devil. A node only for
// its reference counting; never added to a scene.
class Player : public engine::Node {
public:
    // 0 the hero side, 1 the devil.
    int playerType = 0;

protected:
    Player() = default;
};
