#pragma once
#include "scenefile/LayerLoader.h"

// Lets scene files name "WorldMapScrollLayer" (the world map's scroll content).
class WorldMapScrollLayerLoader : public engine::LayerLoader {
public:
    static WorldMapScrollLayerLoader* loader();
    engine::Node* createNode(engine::Node* parent, engine::SceneReader* reader) override;
};
