#pragma once
#include "scenefile/LayerLoader.h"

// Lets scene files name "MainMenuLayer" (the title screen).
class MainMenuLayerLoader : public engine::LayerLoader {
public:
    static MainMenuLayerLoader* loader();
    engine::Node* createNode(engine::Node* parent, engine::SceneReader* reader) override;
};
