#pragma once
#include "scenefile/LayerLoader.h"

// Lets scene files name "UpgradeAnimLayer" (the upgrade's result).
class UpgradeAnimLayerLoader : public engine::LayerLoader {
public:
    static UpgradeAnimLayerLoader* loader();
    engine::Node* createNode(engine::Node* parent, engine::SceneReader* reader) override;
};
