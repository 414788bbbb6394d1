/*
 * Declares the layer loader whose createNode override supplies the concrete layer class.
 */
#pragma once
#include "scenefile/LayerLoader.h"

// Lets scene files name "GameEndLayer".
class GameEndLayerLoader : public engine::LayerLoader {
public:
    static GameEndLayerLoader* loader();
    engine::Node* createNode(engine::Node* parent, engine::SceneReader* reader) override;
};
