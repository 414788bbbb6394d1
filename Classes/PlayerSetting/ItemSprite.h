#pragma once
#include "UIBase/AnimSprite.h"

// The card room's owned-card sprite. This first form is what scene files need.
class ItemSprite : public AnimSprite {
public:
    static ItemSprite* create();
    bool init() override;
};
