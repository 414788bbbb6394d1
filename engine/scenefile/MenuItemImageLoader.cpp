/*
 * Fills a menu item with up to three pictures, an enabled flag and a callback from its scene file
 * element. A property name is matched against a slot and a suffix: the suffix decides whether the
 * value names a frame or an image file, and the slot decides which setter receives the new sprite.
 * Names that fit neither go to NodeLoader, so position, scale and the like work here too.
 */
#include "scenefile/MenuItemImageLoader.h"

#include "menus/MenuItemImage.h"
#include "scenefile/SpriteLoader.h"
#include "sprites/Sprite.h"

namespace engine {

namespace {
enum class Slot { Normal, Selected, Disabled };

// Writes `slot` only when it answers true, so callers may read it only then. For "selectedFrame"
// and the suffix "Frame", "normalFrame" fails to match, "selectedFrame" matches, and the slot is
// Selected.
bool slotOf(const std::string& name, const char* suffix, Slot& slot)
{
    for (auto [prefix, which] : {std::pair{"normal", Slot::Normal}, std::pair{"selected", Slot::Selected},
                                 std::pair{"disabled", Slot::Disabled}}) {
        if (name == std::string(prefix) + suffix) {
            slot = which;
            return true;
        }
    }
    return false;
}

void setPicture(MenuItemSprite* item, Slot slot, Node* picture)
{
    switch (slot) {
    case Slot::Normal: item->setNormalImage(picture); break;
    case Slot::Selected: item->setSelectedImage(picture); break;
    case Slot::Disabled: item->setDisabledImage(picture); break;
    }
}
}  // namespace

MenuItemImageLoader* MenuItemImageLoader::loader() { return createAutoreleased<MenuItemImageLoader>(); }

Node* MenuItemImageLoader::createNode(Node* parent, SceneReader* reader)
{
    (void)parent;
    (void)reader;
    return MenuItemImage::create();
}

NodeLoader::PropertyResult MenuItemImageLoader::onHandleProperty(Node* node, const std::string& name,
                                                                 const SceneValue& value, SceneReader* reader)
{
    // The cast is to the sprite item, not to MenuItemImage, so a subclass of this loader may
    // create either kind and still get the picture properties.
    auto* item = dynamic_cast<MenuItemSprite*>(node);
    if (!item) return NodeLoader::onHandleProperty(node, name, value, reader);
    Slot slot;
    if (slotOf(name, "Frame", slot)) {
        if (!value.isString()) return PropertyResult::BadValue;
        SpriteFrame* frame = SpriteLoader::frameNamed(value, reader);
        // Reported instead of BadValue keeps the reader from logging a second message about the
        // same property.
        if (!frame) return PropertyResult::Reported;
        setPicture(item, slot, Sprite::createWithSpriteFrame(frame));
        return PropertyResult::Taken;
    }
    if (slotOf(name, "Image", slot)) {
        if (!value.isString()) return PropertyResult::BadValue;
        Texture2D* texture = SpriteLoader::imageNamed(value, reader);
        if (!texture) return PropertyResult::Reported;
        setPicture(item, slot, Sprite::createWithTexture(texture));
        return PropertyResult::Taken;
    }
    if (name == "enabled") {
        bool enabled = true;
        if (!value.toBool(enabled)) return PropertyResult::BadValue;
        item->setEnabled(enabled);
        return PropertyResult::Taken;
    }
    return NodeLoader::onHandleProperty(node, name, value, reader);
}

bool MenuItemImageLoader::onBindMenuCallback(Node* node, Ref* target, SEL_MenuHandler selector)
{
    // Any menu item can hold a callback, so this cast is wider than the one in onHandleProperty.
    auto* item = dynamic_cast<MenuItem*>(node);
    if (!item) return false;
    item->setTarget(target, selector);
    return true;
}

}  // namespace engine
