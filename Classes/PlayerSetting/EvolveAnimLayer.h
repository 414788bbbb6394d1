#pragma once
#include "PlayerSetting/UpgradeAnimLayer.h"

// The evolution's result: the upgrade's layer read from its own scene file,
// "EvolveAnimLayer.ccbi"; its board only shows the new card.
class EvolveAnimLayer : public UpgradeAnimLayer {
public:
    // As UpgradeAnimLayer::upgradeAnimLayer.
    static EvolveAnimLayer* evolveAnimLayer(engine::SceneReader* reader);
};
