#pragma once
#include "scenefile/LayerLoader.h"

// Lets scene files name "InGameLayer" (the battle layer).
class InGameLayerLoader : public engine::LayerLoader {
public:
    static InGameLayerLoader* loader();
    engine::Node* createNode(engine::Node* parent, engine::SceneReader* reader) override;
};
