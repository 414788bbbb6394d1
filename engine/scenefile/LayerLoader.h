#pragma once
#include "scenefile/NodeLoader.h"

namespace engine {

// Builds "Layer" elements; game layer classes derive from it and override createNode.
class LayerLoader : public NodeLoader {
public:
    static LayerLoader* loader();
    Node* createNode(Node* parent, SceneReader* reader) override;
};

}  // namespace engine
