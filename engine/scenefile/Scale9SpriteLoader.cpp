/*
 * Builds a nine-slice sprite in two stages. The picture and the insets are needed to initialise
 * the node, so createNode takes them from the reader's current properties. The reader then passes
 * every property through onHandleProperty, which acknowledges the picture names, sets the insets
 * and the preferred size, and leaves other names to NodeLoader.
 */
#include "scenefile/Scale9SpriteLoader.h"

#include "effects/Scale9Sprite.h"
#include "scenefile/SceneReader.h"
#include "scenefile/SpriteLoader.h"
#include "sprites/Sprite.h"

namespace engine {

Scale9SpriteLoader* Scale9SpriteLoader::loader() { return createAutoreleased<Scale9SpriteLoader>(); }

Node* Scale9SpriteLoader::createNode(Node* parent, SceneReader* reader)
{
    (void)parent;
    const SceneValue& properties = reader->getCurrentProperties();
    Rect insets;
    // The result is not checked here. A malformed "capInsets" is reported later, when
    // onHandleProperty meets the same value.
    properties.member("capInsets").toRect(insets);
    Sprite* picture = nullptr;
    // "image" is looked at only when there is no "spriteFrame". A frame that cannot be found does
    // not fall back to the image; the element is skipped.
    if (!properties.member("spriteFrame").isNull()) {
        if (SpriteFrame* frame = SpriteLoader::frameNamed(properties.member("spriteFrame"), reader)) {
            picture = Sprite::createWithSpriteFrame(frame);
        }
    } else if (Texture2D* texture = SpriteLoader::imageNamed(properties.member("image"), reader)) {
        picture = Sprite::createWithTexture(texture);
    }
    if (!picture) {
        reader->reportProblem("a nine-slice picture needs a usable \"spriteFrame\" or \"image\"");
        return nullptr;
    }
    Scale9Sprite* node = createAutoreleased<Scale9Sprite>();
    if (node && !node->initWithSprite(picture, insets)) return nullptr;
    return node;
}

NodeLoader::PropertyResult Scale9SpriteLoader::onHandleProperty(Node* node, const std::string& name,
                                                                const SceneValue& value, SceneReader* reader)
{
    auto* sprite = dynamic_cast<Scale9Sprite*>(node);
    if (!sprite) return NodeLoader::onHandleProperty(node, name, value, reader);
    Rect insets;
    Size size;
    // Taken keeps the reader from logging these two as unknown properties.
    if (name == "spriteFrame" || name == "image") return PropertyResult::Taken;  // used in createNode
    if (name == "capInsets") {
        if (!value.toRect(insets)) return PropertyResult::BadValue;
        sprite->setCapInsets(insets);
        return PropertyResult::Taken;
    }
    if (name == "preferredSize") {
        if (!value.toSize(size)) return PropertyResult::BadValue;
        sprite->setPreferredSize(size);
        return PropertyResult::Taken;
    }
    return NodeLoader::onHandleProperty(node, name, value, reader);
}

}  // namespace engine
