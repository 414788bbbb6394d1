/*
 * Makes the pictures of a menu item from image files or sprite frames and hands them to the sprite
 * item it derives from. Creation by file name loads the sprites first and then runs the common
 * sprite initialiser, while the frame setters replace one picture at a time.
 */
#include "menus/MenuItemImage.h"

#include "sprites/Sprite.h"

namespace engine {

MenuItemImage* MenuItemImage::create()
{
    return createAutoreleased<MenuItemImage>();
}

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                     const std::string& disabledImage, Ref* target, SEL_MenuHandler selector)
{
    auto* item = new MenuItemImage();
    if (item->initWithNormalImage(normalImage, selectedImage, disabledImage, target, selector)) {
        return static_cast<MenuItemImage*>(item->autorelease());
    }
    // The item has not been autoreleased when initialisation fails, so it is deleted here.
    delete item;
    return nullptr;
}

// Lets a caller pass a target without naming a disabled picture.
MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage, Ref* target,
                                     SEL_MenuHandler selector)
{
    return create(normalImage, selectedImage, "", target, selector);
}

bool MenuItemImage::init()
{
    // Starts with no pictures and no target; the setters can supply them later.
    return initWithNormalSprite(nullptr, nullptr, nullptr, nullptr, nullptr);
}

bool MenuItemImage::initWithNormalImage(const std::string& normalImage, const std::string& selectedImage,
                                        const std::string& disabledImage, Ref* target, SEL_MenuHandler selector)
{
    Node* normal = Sprite::create(normalImage);
    // Only the normal picture is required, and it is checked before the others are loaded. The
    // selected and disabled sprites are passed on unchecked, as null when no name was given.
    if (!normal) return false;
    Node* selected = selectedImage.empty() ? nullptr : Sprite::create(selectedImage);
    Node* disabled = disabledImage.empty() ? nullptr : Sprite::create(disabledImage);
    return initWithNormalSprite(normal, selected, disabled, target, selector);
}

void MenuItemImage::setNormalSpriteFrame(SpriteFrame* frame)
{
    // Each call wraps the frame in a new sprite, so items sharing a frame do not share a node.
    setNormalImage(Sprite::createWithSpriteFrame(frame));
}

void MenuItemImage::setSelectedSpriteFrame(SpriteFrame* frame)
{
    setSelectedImage(Sprite::createWithSpriteFrame(frame));
}

void MenuItemImage::setDisabledSpriteFrame(SpriteFrame* frame)
{
    setDisabledImage(Sprite::createWithSpriteFrame(frame));
}

}  // namespace engine
