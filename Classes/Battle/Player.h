#pragma once
#include "scene/Node.h"

// A combatant of a battle: the hero side or the enemy devil. A node only for
// its reference counting; never added to a scene.
class Player : public engine::Node {
public:
    // Clears the battle buffs at the start of a battle; level and HP stay.
    virtual void resetPlayer() {}
    int getCurHP() const { return curHP; }
    int getMaxHP() const { return maxHP; }
    // Current HP as a fraction of the maximum; 0 while the maximum is 0.
    float getCurHPPercent() const { return maxHP > 0 ? static_cast<float>(curHP) / static_cast<float>(maxHP) : 0.0f; }

    // 0 the hero side, 1 the devil.
    int playerType = 0;
    int level = 1;
    int curHP = 0;
    int maxHP = 0;

protected:
    Player() = default;
};
