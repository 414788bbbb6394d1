#pragma once
#include "scenefile/NodeLoader.h"

namespace engine {

class Sprite;
class SpriteFrame;
class Texture2D;

// Builds "Sprite" elements; game sprite classes derive from it and override
// createNode. Takes "spriteFrame" (a name in the frame cache), "image" (a
// picture file), "flipX" and "flipY".
class SpriteLoader : public NodeLoader {
public:
    static SpriteLoader* loader();
    Node* createNode(Node* parent, SceneReader* reader) override;
    PropertyResult onHandleProperty(Node* node, const std::string& name, const SceneValue& value,
                                    SceneReader* reader) override;

    // The frame of a name, or null with a line on the reader's log.
    static SpriteFrame* frameNamed(const SceneValue& value, SceneReader* reader);
    // The picture of a file, or null with a line on the reader's log.
    static Texture2D* imageNamed(const SceneValue& value, SceneReader* reader);
};

}  // namespace engine
