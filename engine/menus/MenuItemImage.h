#pragma once
#include <string>

#include "menus/MenuItemSprite.h"

namespace engine {

class SpriteFrame;

// A sprite menu item whose pictures are made from image files (through the search paths).
class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create();
    // Null when the normal image cannot be loaded (the sprite logs the file);
    // an empty selected/disabled name means no such picture.
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                                 const std::string& disabledImage = "", Ref* target = nullptr,
                                 SEL_MenuHandler selector = nullptr);
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage, Ref* target,
                                 SEL_MenuHandler selector);
    bool init() override;
    bool initWithNormalImage(const std::string& normalImage, const std::string& selectedImage,
                             const std::string& disabledImage, Ref* target, SEL_MenuHandler selector);

    void setNormalSpriteFrame(SpriteFrame* frame);
    void setSelectedSpriteFrame(SpriteFrame* frame);
    void setDisabledSpriteFrame(SpriteFrame* frame);
};

}  // namespace engine
