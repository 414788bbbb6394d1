#pragma once
#include "scenefile/LayerLoader.h"

namespace engine {

// Builds "LayerColor" elements; game colour-layer classes derive from it and override createNode.
class LayerColorLoader : public LayerLoader {
public:
    static LayerColorLoader* loader();
    Node* createNode(Node* parent, SceneReader* reader) override;
};

}  // namespace engine
