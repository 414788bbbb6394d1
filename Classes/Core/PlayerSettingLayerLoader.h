#pragma once
#include "scenefile/LayerLoader.h"

// Lets scene files name "PlayerSettingLayer" (the hub's card room).
class PlayerSettingLayerLoader : public engine::LayerLoader {
public:
    static PlayerSettingLayerLoader* loader();
    engine::Node* createNode(engine::Node* parent, engine::SceneReader* reader) override;
};
