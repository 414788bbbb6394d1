#pragma once
#include "scenefile/SpriteLoader.h"

// Lets scene files name "TowerSprite"; each tower keeps its file's timelines.
class TowerSpriteLoader : public engine::SpriteLoader {
public:
    static TowerSpriteLoader* loader();
    engine::Node* createNode(engine::Node* parent, engine::SceneReader* reader) override;
};
