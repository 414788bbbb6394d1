/*
 * Makes bitmap-font labels from scene elements. createNode reads the font and text straight from
 * the reader's current properties, because the label is created with both, and returns null after
 * reporting a problem if the font can't be used. onHandleProperty then applies the properties one
 * at a time and passes unknown names to NodeLoader.
 */
#include "scenefile/LabelBMFontLoader.h"

#include "labels/LabelBMFont.h"
#include "scenefile/LabelTTFLoader.h"
#include "scenefile/SceneReader.h"

namespace engine {

LabelBMFontLoader* LabelBMFontLoader::loader() { return createAutoreleased<LabelBMFontLoader>(); }

Node* LabelBMFontLoader::createNode(Node* parent, SceneReader* reader)
{
    (void)parent;
    std::string fntFile, text;
    const SceneValue& properties = reader->getCurrentProperties();
    if (!properties.member("fntFile").toString(fntFile) || fntFile.empty()) {
        reader->reportProblem("a bitmap-font label needs \"fntFile\"");
        return nullptr;
    }
    // Checked before the label is created, so a rejected name never reaches LabelBMFont.
    if (!SceneReader::isSafeResourceName(fntFile)) {
        reader->reportProblem("font name '" + fntFile + "' leaves the search paths");
        return nullptr;
    }
    // A failed read isn't reported here; onHandleProperty answers BadValue for the same property.
    properties.member("string").toString(text);
    return LabelBMFont::create(text, fntFile);
}

NodeLoader::PropertyResult LabelBMFontLoader::onHandleProperty(Node* node, const std::string& name,
                                                               const SceneValue& value, SceneReader* reader)
{
    auto* label = dynamic_cast<LabelBMFont*>(node);
    if (!label) return NodeLoader::onHandleProperty(node, name, value, reader);
    std::string text;
    float width = 0;
    TextHAlignment alignment;
    if (name == "fntFile") {
        // Claimed here so the base loader isn't asked about it; the label keeps the font it was
        // made with.
        return value.toString(text) ? PropertyResult::Taken : PropertyResult::BadValue;  // used in createNode
    } else if (name == "string") {
        if (!value.toString(text)) return PropertyResult::BadValue;
        label->setString(text);
    } else if (name == "width") {
        // Zero is accepted; only negative widths are refused.
        if (!value.toFloat(width) || width < 0) return PropertyResult::BadValue;
        label->setWidth(width);
    } else if (name == "alignment") {
        if (!LabelTTFLoader::horizontalAlignment(value, alignment)) return PropertyResult::BadValue;
        label->setAlignment(alignment);
    } else {
        return NodeLoader::onHandleProperty(node, name, value, reader);
    }
    return PropertyResult::Taken;
}

}  // namespace engine
