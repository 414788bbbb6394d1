#pragma once
#include <string>

#include "base/RefPtr.h"
#include "base/String.h"
#include "labels/LabelTTF.h"
#include "menus/MenuItem.h"
#include "sprites/Sprite.h"

enum MZMenuItemType {
    MZMenuItemType_Close = 0,
    MZMenuItemType_FacebookLogin = 1,
    MZMenuItemType_LongGreen = 2,
    MZMenuItemType_LongRed = 3,
    MZMenuItemType_LongGray = 4,
    MZMenuItemType_LongSetting = 5,
    MZMenuItemType_MidGreen = 6,
    MZMenuItemType_MidRed = 7,
    MZMenuItemType_SmallGreen = 8,
    MZMenuItemType_SmallRed = 9,
    MZMenuItemType_PageFlipped = 10,
    MZMenuItemType_Page = 11,
    MZMenuItemType_Cursor = 12,
    MZMenuItemType_CursorFlipped = 13,
    MZMenuItemType_MainMenu = 14,
    MZMenuItemType_Special = 15,
    MZMenuItemType_LevelDetail = 16,
    MZMenuItemType_ShareToFacebook = 17,
    MZMenuItemType_Back = 18,
    MZMenuItemType_Tab = 21,
};

// The game's typed button: a picture chosen by its type, with an optional
// text label, a badge in the top-right corner, icons and a tint.
class MZMenuItem : public engine::MenuItem {
public:
    static MZMenuItem* create(MZMenuItemType type, engine::Ref* target, engine::SEL_MenuHandler selector);
    static MZMenuItem* create(MZMenuItemType type, engine::Ref* target, engine::SEL_MenuHandler selector,
                              float scaleX, float scaleY);

    virtual MZMenuItemType getType() const { return _type; }
    virtual engine::Sprite* getItemBody() const { return _itemBody.get(); }
    virtual engine::LabelTTF* getItemLabel() const { return _itemLabel.get(); }
    virtual engine::Sprite* getItemBadge() const { return _itemBadge.get(); }
    // A null picture makes an item of no size without a body.
    virtual bool initItem(engine::Sprite* picture, engine::Ref* target, engine::SEL_MenuHandler selector,
                          float scaleX, float scaleY);
    virtual bool initItem(engine::Ref* target, engine::SEL_MenuHandler selector, float scaleX, float scaleY);
    virtual void setLabelText(const char* text, float fontSize);
    virtual void setBadge(bool show);
    virtual void addIcon(engine::Sprite* icon);
    void setColor(const engine::Color3B& color) override;

    void selected() override;
    void unselected() override;

    // Picture frame names of a type ("" when it has none of its own).
    static std::string normalFrameName(MZMenuItemType type);
    static std::string pressedFrameName(MZMenuItemType type);

protected:
    bool hasPressedFrame() const { return !pressedFrameName(_type).empty(); }
    engine::Vec2 centre() const;

    engine::RefPtr<engine::String> _labelText;
    MZMenuItemType _type = MZMenuItemType_Close;
    engine::RefPtr<engine::Sprite> _itemBody;
    engine::RefPtr<engine::LabelTTF> _itemLabel;
    engine::RefPtr<engine::Sprite> _itemBadge;
};
