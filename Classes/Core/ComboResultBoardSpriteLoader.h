/*
 * Specialises engine::SpriteLoader by replacing the node it creates; other loading behaviour is
 * inherited.
 */
#pragma once
#include "scenefile/SpriteLoader.h"

// Lets scene files name "ComboResultBoardSprite".
class ComboResultBoardSpriteLoader : public engine::SpriteLoader {
public:
    static ComboResultBoardSpriteLoader* loader();
    engine::Node* createNode(engine::Node* parent, engine::SceneReader* reader) override;
};
