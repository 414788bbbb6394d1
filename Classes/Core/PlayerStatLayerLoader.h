/*
 * Declares the loader that supplies a scene reader with new player stat layers.
 */
#pragma once
#include "scenefile/LayerLoader.h"

// Lets scene files name "PlayerStatLayer".
class PlayerStatLayerLoader : public engine::LayerLoader {
public:
    static PlayerStatLayerLoader* loader();
    engine::Node* createNode(engine::Node* parent, engine::SceneReader* reader) override;
};
