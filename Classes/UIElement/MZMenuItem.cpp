/*
 * Turns a button type into a picture through a table, then builds a menu item around that picture
 * with optional label, badge and icons. The creators store the type before initialising, because
 * the picture lookup reads it, and the press handlers read it again to choose between swapping
 * frames and scaling. Items without a picture are still valid: they have no size and no press
 * effect, but can carry a label.
 */
#include "UIElement/MZMenuItem.h"

#include "base/Log.h"

namespace {

// Growth of a pressed button whose type has no pressed picture.
constexpr float kPressedScale = 1.1f;

// One row per type. An empty pressed name selects the scaling effect, and mirrored flips the
// picture horizontally so that two directions can share one image.
struct TypePictures {
    MZMenuItemType type;
    const char* normal;
    const char* pressed;
    bool mirrored;
};

const TypePictures kPictures[] = {
    {MZMenuItemType_Close, "button_close.png", "", false},
    {MZMenuItemType_FacebookLogin, "button_login_facebook.png", "", false},
    {MZMenuItemType_LongGreen, "button_long_green.png", "", false},
    {MZMenuItemType_LongRed, "button_long_red.png", "", false},
    {MZMenuItemType_LongGray, "button_long_gray.png", "", false},
    {MZMenuItemType_LongSetting, "button_long_setting.png", "", false},
    {MZMenuItemType_MidGreen, "button_mid_green.png", "", false},
    {MZMenuItemType_MidRed, "button_mid_red.png", "", false},
    {MZMenuItemType_SmallGreen, "button_small_green.png", "", false},
    {MZMenuItemType_SmallRed, "button_small_red.png", "", false},
    {MZMenuItemType_PageFlipped, "button_page.png", "", true},
    {MZMenuItemType_Page, "button_page.png", "", false},
    {MZMenuItemType_Cursor, "button_cursor.png", "", false},
    {MZMenuItemType_CursorFlipped, "button_cursor.png", "", true},
    {MZMenuItemType_MainMenu, "button_mainmenu_normal.png", "button_mainmenu_pressed.png", false},
    {MZMenuItemType_Special, "button_special_normal.png", "button_special_pressed.png", false},
    {MZMenuItemType_LevelDetail, "button_level_detail_normal.png", "button_level_detail_pressed.png", false},
    {MZMenuItemType_ShareToFacebook, "button_share_to_facebook.png", "", false},
    {MZMenuItemType_Back, "button_back.png", "", false},
};

// Searches by the type field, so the table's order is free and gaps in the enum do no harm. A type
// without a row, such as MZMenuItemType_Tab, gives null.
const TypePictures* picturesOf(MZMenuItemType type)
{
    for (const auto& entry : kPictures)
        if (entry.type == type) return &entry;
    return nullptr;
}

}  // namespace

std::string MZMenuItem::normalFrameName(MZMenuItemType type)
{
    const TypePictures* p = picturesOf(type);
    return p ? p->normal : "";
}

std::string MZMenuItem::pressedFrameName(MZMenuItemType type)
{
    const TypePictures* p = picturesOf(type);
    return p ? p->pressed : "";
}

MZMenuItem* MZMenuItem::create(MZMenuItemType type, engine::Ref* target, engine::SEL_MenuHandler selector)
{
    return create(type, target, selector, 1, 1);
}

MZMenuItem* MZMenuItem::create(MZMenuItemType type, engine::Ref* target, engine::SEL_MenuHandler selector,
                               float scaleX, float scaleY)
{
    auto* item = new MZMenuItem();
    // Must precede initItem(), which finds the picture by _type.
    item->_type = type;
    if (item->initItem(target, selector, scaleX, scaleY)) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

// An unknown type is logged and a picture may fail to load; in both cases a null picture goes on
// to the other overload, which still makes an item.
bool MZMenuItem::initItem(engine::Ref* target, engine::SEL_MenuHandler selector, float scaleX, float scaleY)
{
    const TypePictures* pictures = picturesOf(_type);
    engine::Sprite* picture = nullptr;
    if (pictures == nullptr)
        engine::log("MZMenuItem: type %d has no picture", static_cast<int>(_type));
    else if ((picture = engine::Sprite::createWithSpriteFrameName(pictures->normal)) != nullptr)
        picture->setFlipX(pictures->mirrored);
    return initItem(picture, target, selector, scaleX, scaleY);
}

bool MZMenuItem::initItem(engine::Sprite* picture, engine::Ref* target, engine::SEL_MenuHandler selector,
                          float scaleX, float scaleY)
{
    if (!initWithTarget(target, selector)) return false;
    if (picture) {
        const engine::Size& size = picture->getContentSize();
        // The item takes the scaled size, since centre() and the badge corner are worked out from
        // it. A 100 by 40 picture scaled by 0.5 and 1 gives a 50 by 40 item with its centre at
        // (25, 20).
        setContentSize(engine::Size(size.width * scaleX, size.height * scaleY));
        _itemBody = picture;
        picture->setScaleX(scaleX);
        picture->setScaleY(scaleY);
        picture->setPosition(centre());
        addChild(picture);
    }
    _labelText = engine::String::create("");
    return true;
}

engine::Vec2 MZMenuItem::centre() const
{
    return engine::Vec2(getContentSize().width / 2, getContentSize().height / 2);
}

// A null text counts as empty. The label is rebuilt only when the text or font size differs, so
// repeating the same call keeps the existing one.
void MZMenuItem::setLabelText(const char* text, float fontSize)
{
    const std::string wanted = text ? text : "";
    if (_itemLabel && (_itemLabel->getFontSize() != fontSize || wanted != _labelText->getCString())) {
        // Taken off the item before the reference is dropped; otherwise the child list would keep
        // the old label on screen under the new one.
        _itemLabel->removeFromParentAndCleanup(true);
        _itemLabel = nullptr;
    }
    if (!_itemLabel) {
        _itemLabel = engine::LabelTTF::create(wanted, "Marker Felt", fontSize);
        if (_itemLabel) {
            _itemLabel->setColor(engine::Color3B(0, 0, 0));
            _itemLabel->setPosition(centre());
            addChild(_itemLabel.get());
        }
    }
    // Recorded even if no label could be made; the next call then tries again because _itemLabel
    // is still null.
    _labelText = engine::String::create(wanted);
}

// Hiding removes the badge altogether, and the next show creates a new one. Showing it twice
// reuses the badge already there.
void MZMenuItem::setBadge(bool show)
{
    if (!show) {
        if (_itemBadge) _itemBadge->removeFromParentAndCleanup(true);
        _itemBadge = nullptr;
        return;
    }
    if (!_itemBadge) {
        _itemBadge = engine::Sprite::createWithSpriteFrameName("button_badge_icon.png");
        if (!_itemBadge) return;
        _itemBadge->setAnchorPoint(engine::Vec2(1, 1));
        _itemBadge->setPosition(engine::Vec2(getContentSize().width, getContentSize().height));
        addChild(_itemBadge.get());
    }
    _itemBadge->setVisible(true);
}

// Icons are not tracked: each call adds another at the centre, above earlier children of the same
// order.
void MZMenuItem::addIcon(engine::Sprite* icon)
{
    if (icon == nullptr) return;
    icon->setPosition(centre());
    addChild(icon);
}

// Tints the body only; label, badge and icons keep their colours.
void MZMenuItem::setColor(const engine::Color3B& color)
{
    if (_itemBody) _itemBody->setColor(color);
}

// The isSelected() test makes repeated calls harmless: a scale of 1 becomes 1.1 once, not 1.21 on
// a second call. The base call comes last because it changes the state being tested.
void MZMenuItem::selected()
{
    if (_itemBody && !isSelected()) {
        if (hasPressedFrame())
            _itemBody->setDisplayFrameWithName(pressedFrameName(_type));
        else
            setScale(getScale() * kPressedScale);
    }
    MenuItem::selected();
}

void MZMenuItem::unselected()
{
    if (_itemBody && isSelected()) {
        if (hasPressedFrame())
            _itemBody->setDisplayFrameWithName(normalFrameName(_type));
        else
            setScale(getScale() / kPressedScale);
    }
    MenuItem::unselected();
}
