#pragma once
#include "UIBase/AnimLayer.h"

// The full-screen result of an upgrade or an evolution. This first form is
// what the card room holds while it is shown; its scene files, members and
// timelines come with the upgrade and evolution result itself.
class UpgradeAnimLayer : public AnimLayer {
public:
    static UpgradeAnimLayer* create();
    bool init() override { return AnimLayer::initWithReader(nullptr); }
};
