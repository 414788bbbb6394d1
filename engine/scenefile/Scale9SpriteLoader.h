#pragma once
#include "scenefile/NodeLoader.h"

namespace engine {

// Builds "Scale9Sprite" elements. The picture ("spriteFrame" or "image") and
// "capInsets" ([x, y, width, height]) are read when the node is made;
// "preferredSize" follows.
class Scale9SpriteLoader : public NodeLoader {
public:
    static Scale9SpriteLoader* loader();
    // Null (the element is skipped) without a usable picture.
    Node* createNode(Node* parent, SceneReader* reader) override;
    PropertyResult onHandleProperty(Node* node, const std::string& name, const SceneValue& value,
                                    SceneReader* reader) override;
};

}  // namespace engine
