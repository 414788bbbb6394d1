/*
 * Declares a layer loader whose createNode override decides which node the scene file gets.
 */
#pragma once
#include "scenefile/LayerLoader.h"

// Lets scene files name "ItemTableLayer".
class ItemTableLayerLoader : public engine::LayerLoader {
public:
    static ItemTableLayerLoader* loader();
    engine::Node* createNode(engine::Node* parent, engine::SceneReader* reader) override;
};
