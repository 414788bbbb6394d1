#pragma once
#include "scenefile/LayerLoader.h"

// Lets scene files name "LevelUpHeroAnimLayer" (the hero level-up's result).
class LevelUpHeroAnimLayerLoader : public engine::LayerLoader {
public:
    static LevelUpHeroAnimLayerLoader* loader();
    engine::Node* createNode(engine::Node* parent, engine::SceneReader* reader) override;
};
