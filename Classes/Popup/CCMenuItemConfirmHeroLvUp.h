#pragma once
#include "menus/MenuItemSprite.h"

// A button of one sprite frame whose picture greys (166, 166, 166) while it
// is held and turns white again when let go.
class CCMenuItemConfirmHeroLvUp : public engine::MenuItemSprite {
public:
    // Null when the frame is in no loaded sheet.
    static CCMenuItemConfirmHeroLvUp* create(const char* frameName, engine::Ref* target, engine::SEL_MenuHandler selector);
    bool initItem(const char* frameName, engine::Ref* target, engine::SEL_MenuHandler selector);

    void selected() override;
    void unselected() override;
};
