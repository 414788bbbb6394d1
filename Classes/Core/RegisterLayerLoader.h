#pragma once
#include "scenefile/LayerLoader.h"

// Lets scene files name "RegisterLayer" (the registration screen).
class RegisterLayerLoader : public engine::LayerLoader {
public:
    static RegisterLayerLoader* loader();
    engine::Node* createNode(engine::Node* parent, engine::SceneReader* reader) override;
};
