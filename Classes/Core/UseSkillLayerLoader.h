/*
 * Declares an autoreleased loader whose createNode override answers with the skill layer.
 */
#pragma once
#include "scenefile/LayerLoader.h"

// Lets scene files name "UseSkillLayer".
class UseSkillLayerLoader : public engine::LayerLoader {
public:
    static UseSkillLayerLoader* loader();
    engine::Node* createNode(engine::Node* parent, engine::SceneReader* reader) override;
};
