#pragma once
#include "scenefile/LayerLoader.h"

// Lets scene files name "AnimLayer".
class AnimLayerLoader : public engine::LayerLoader {
public:
    static AnimLayerLoader* loader();
    engine::Node* createNode(engine::Node* parent, engine::SceneReader* reader) override;
};
