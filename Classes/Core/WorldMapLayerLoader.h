#pragma once
#include "scenefile/LayerLoader.h"

// Lets scene files name "WorldMapLayer" (the hub's world map).
class WorldMapLayerLoader : public engine::LayerLoader {
public:
    static WorldMapLayerLoader* loader();
    engine::Node* createNode(engine::Node* parent, engine::SceneReader* reader) override;
};
