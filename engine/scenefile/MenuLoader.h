/*
 * Extends the layer loader by one property of its own; children and callbacks keep the behaviour
 * inherited from NodeLoader.
 */
#pragma once
#include "scenefile/LayerLoader.h"

namespace engine {

// Builds "Menu" elements; takes "enabled".
class MenuLoader : public LayerLoader {
public:
    static MenuLoader* loader();
    Node* createNode(Node* parent, SceneReader* reader) override;
    PropertyResult onHandleProperty(Node* node, const std::string& name, const SceneValue& value,
                                    SceneReader* reader) override;
};

}  // namespace engine
