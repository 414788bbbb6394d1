#pragma once
#include "Core/UpgradeAnimLayerLoader.h"

// Lets scene files name "EvolveAnimLayer" (the evolution's result).
class EvolveAnimLayerLoader : public UpgradeAnimLayerLoader {
public:
    static EvolveAnimLayerLoader* loader();
    engine::Node* createNode(engine::Node* parent, engine::SceneReader* reader) override;
};
