#pragma once
#include "UIBase/AnimLayer.h"

// The full-screen result of a hero level-up, with the values before and
// after. This first form is what the card room holds while it is shown;
// its scene file, members and tap come with the hero level-up.
class LevelUpHeroAnimLayer : public AnimLayer {
public:
    static LevelUpHeroAnimLayer* create();
    bool init() override { return AnimLayer::initWithReader(nullptr); }
};
