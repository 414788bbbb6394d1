#pragma once
#include "UIBase/AnimExtLayer.h"

// The end-of-battle screen, read from "GameEndLayer.ccbi". This first form
// is what the battle layer builds and shows; the win sequence, rewards and
// exit come with the result screen.
class GameEndLayer : public AnimExtLayer {
public:
    static GameEndLayer* create();
    bool init() override;

    // Starts the win sequence.
    void setWin();
};
