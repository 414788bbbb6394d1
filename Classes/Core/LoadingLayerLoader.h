#pragma once
#include "scenefile/LayerLoader.h"

// Lets scene files name "LoadingLayer" (the loading layer).
class LoadingLayerLoader : public engine::LayerLoader {
public:
    static LoadingLayerLoader* loader();
    engine::Node* createNode(engine::Node* parent, engine::SceneReader* reader) override;
};
