#pragma once
#include "scenefile/SpriteLoader.h"

namespace engine {

enum class TextHAlignment;
enum class TextVAlignment;

// Builds "LabelTTF" elements (TrueType labels). Takes "string", "fontName",
// "fontSize", "dimensions" and "horizontalAlignment" ("left", "center",
// "right") / "verticalAlignment" ("top", "center", "bottom").
class LabelTTFLoader : public SpriteLoader {
public:
    static LabelTTFLoader* loader();
    Node* createNode(Node* parent, SceneReader* reader) override;
    PropertyResult onHandleProperty(Node* node, const std::string& name, const SceneValue& value,
                                    SceneReader* reader) override;

    // False for any other name.
    static bool horizontalAlignment(const SceneValue& value, TextHAlignment& out);
    static bool verticalAlignment(const SceneValue& value, TextVAlignment& out);
};

}  // namespace engine
