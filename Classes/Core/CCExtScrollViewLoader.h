#pragma once
#include "scenefile/ScrollViewLoader.h"

// Lets scene files name "CCExtScrollView" (a scroll view that tells drags from taps).
class CCExtScrollViewLoader : public engine::ScrollViewLoader {
public:
    static CCExtScrollViewLoader* loader();
    engine::Node* createNode(engine::Node* parent, engine::SceneReader* reader) override;
};
