#pragma once
#include "scenefile/NodeLoader.h"

namespace engine {

// Builds "LabelBMFont" elements (bitmap-font labels). The font must be known
// to make the label, so "fntFile" (and "string") are read when the node is
// made; "width" and "alignment" ("left", "center", "right") follow.
class LabelBMFontLoader : public NodeLoader {
public:
    static LabelBMFontLoader* loader();
    // Null (the element is skipped) without a readable "fntFile".
    Node* createNode(Node* parent, SceneReader* reader) override;
    PropertyResult onHandleProperty(Node* node, const std::string& name, const SceneValue& value,
                                    SceneReader* reader) override;
};

}  // namespace engine
