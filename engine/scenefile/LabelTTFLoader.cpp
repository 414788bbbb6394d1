/*
 * Makes TrueType labels and sets their text, font, box and alignment from scene properties. Each
 * value is converted and checked before its setter runs, so a BadValue result leaves the label as
 * it was. Names not handled here go on to SpriteLoader. The alignment parsers turn words into enum
 * values, and LabelBMFontLoader uses the horizontal one too.
 */
#include "scenefile/LabelTTFLoader.h"

#include "labels/LabelTTF.h"

namespace engine {

LabelTTFLoader* LabelTTFLoader::loader() { return createAutoreleased<LabelTTFLoader>(); }

Node* LabelTTFLoader::createNode(Node* parent, SceneReader* reader)
{
    (void)parent;
    (void)reader;
    return LabelTTF::create();
}

// Matching is exact, so "Left" gives false. On false, out is not written, and callers must not use
// it.
bool LabelTTFLoader::horizontalAlignment(const SceneValue& value, TextHAlignment& out)
{
    std::string name;
    value.toString(name);
    if (name == "left") out = TextHAlignment::Left;
    else if (name == "center") out = TextHAlignment::Center;
    else if (name == "right") out = TextHAlignment::Right;
    else return false;
    return true;
}

bool LabelTTFLoader::verticalAlignment(const SceneValue& value, TextVAlignment& out)
{
    std::string name;
    // The result isn't checked, as text that matches no name below ends in false anyway.
    value.toString(name);
    if (name == "top") out = TextVAlignment::Top;
    else if (name == "center") out = TextVAlignment::Center;
    else if (name == "bottom") out = TextVAlignment::Bottom;
    else return false;
    return true;
}

NodeLoader::PropertyResult LabelTTFLoader::onHandleProperty(Node* node, const std::string& name,
                                                            const SceneValue& value, SceneReader* reader)
{
    auto* label = dynamic_cast<LabelTTF*>(node);
    // A node of another type still gets the inherited properties instead of an error.
    if (!label) return SpriteLoader::onHandleProperty(node, name, value, reader);
    std::string text;
    float number = 0;
    Size size;
    TextHAlignment horizontal;
    TextVAlignment vertical;
    if (name == "string") {
        if (!value.toString(text)) return PropertyResult::BadValue;
        label->setString(text);
    } else if (name == "fontName") {
        // An empty name is refused, so the label keeps its current font.
        if (!value.toString(text) || text.empty()) return PropertyResult::BadValue;
        label->setFontName(text);
    } else if (name == "fontSize") {
        // Zero is refused along with negative sizes: 0 gives BadValue, 0.5 is passed on.
        if (!value.toFloat(number) || number <= 0) return PropertyResult::BadValue;
        label->setFontSize(number);
    } else if (name == "dimensions") {
        if (!value.toSize(size)) return PropertyResult::BadValue;
        label->setDimensions(size);
    } else if (name == "horizontalAlignment") {
        if (!horizontalAlignment(value, horizontal)) return PropertyResult::BadValue;
        label->setHorizontalAlignment(horizontal);
    } else if (name == "verticalAlignment") {
        if (!verticalAlignment(value, vertical)) return PropertyResult::BadValue;
        label->setVerticalAlignment(vertical);
    } else {
        return SpriteLoader::onHandleProperty(node, name, value, reader);
    }
    return PropertyResult::Taken;
}

}  // namespace engine
