#pragma once
#include "scenefile/LayerLoader.h"

// Lets scene files name "StoryLayer" (the opening story).
class StoryLayerLoader : public engine::LayerLoader {
public:
    static StoryLayerLoader* loader();
    engine::Node* createNode(engine::Node* parent, engine::SceneReader* reader) override;
};
