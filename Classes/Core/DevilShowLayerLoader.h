/*
 * Derives from engine::LayerLoader, not the sprite loader, and overrides only node creation.
 */
#pragma once
#include "scenefile/LayerLoader.h"

// Lets scene files name "DevilShowLayer".
class DevilShowLayerLoader : public engine::LayerLoader {
public:
    static DevilShowLayerLoader* loader();
    engine::Node* createNode(engine::Node* parent, engine::SceneReader* reader) override;
};
