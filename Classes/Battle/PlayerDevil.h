#pragma once
#include "Battle/Player.h"

// The enemy side of a battle: the devil being fought.
class PlayerDevil : public Player {
public:
    static PlayerDevil* create();

private:
    PlayerDevil() { playerType = 1; }
};
