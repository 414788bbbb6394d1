/*
 * Builds a popup's background, title banner and close button, and ties its showing to the hub's
 * button bar. load creates the close button that buttonPressed later compares the sender with; a
 * match goes through closeItemPressed to triggerClose. show and hideFinished work as a pair
 * through _isMainMenuDisabled.
 */
#include "UIElement/MZPopup.h"

#include <string>

#include "base/Assert.h"
#include "UIElement/MZMainMenuBar.h"

using namespace engine;

namespace {
// The index is the background kind, so the order matters: loadStoneBackground asks for entry 7 by
// number, and a ninth entry would become the picture of kind 8.
const char* const kBackgroundFiles[] = {
    "popup/popup.png",           "popup/popup_small.png",          "popup/popup_long.png",
    "popup/popup_long_framed.png", "popup/popup_confirm_battle.png", "popup/popup_reward.png",
    "popup/popup_friend_code.png", "popup/popup_stone_bg.png",
};
constexpr int kPictureKinds = sizeof(kBackgroundFiles) / sizeof(kBackgroundFiles[0]);
}  // namespace

MZPopup* MZPopup::create()
{
    return createAutoreleased<MZPopup>(0);
}

MZPopup::~MZPopup()
{
    _titleLabel = nullptr;
    _titleBanner = nullptr;
    _closeItem = nullptr;
}

const char* MZPopup::backgroundFile(int kind)
{
    return (kind >= 0 && kind < kPictureKinds) ? kBackgroundFiles[kind] : "";
}

Node* MZPopup::initBackground()
{
    if (_bgType < 0 || _bgType > Background_Last) {
        assertFailed("Classes/UIElement/MZPopup", "initBackground", 77);
        return nullptr;
    }
    const char* file = backgroundFile(_bgType);
    if (*file == '\0') return nullptr;  // kind 8 is reserved, 9 has no picture
    return Sprite::create(file);
}

void MZPopup::load()
{
    RQPopup::load();
    // An override of initCloseItem may return null; the popup then has no close button and
    // buttonPressed skips its check.
    _closeItem = initCloseItem();
    _isItemClosePressed = false;
    if (_closeItem) _menu->addChild(_closeItem.get());
}

MZMenuItem* MZPopup::makeButton(MZMenuItemType type, const char* label, const Vec2& position)
{
    MZMenuItem* item = MZMenuItem::create(type, this, sel_menu(MZPopup::onButton));
    if (label) item->setLabelText(label, 15);
    item->setPosition(position);
    return item;
}

MZMenuItem* MZPopup::initCloseItem()
{
    const Size& size = getContentSize();
    return makeButton(MZMenuItemType_Close, nullptr, Vec2(size.width / 2 - 10, size.height / 2));
}

void MZPopup::loadStoneBackground() { addChild(Sprite::create(backgroundFile(7)), -1); }

// Null and empty text both take the banner away, and clearing the two pointers lets the next title
// build a new one. While a banner stands, only its text changes.
void MZPopup::setTitle(const char* title)
{
    const std::string text = title ? title : "";
    if (text.empty()) {
        if (!_titleBanner) return;
        if (_titleLabel) _titleLabel->removeFromParent();
        _titleBanner->removeFromParent();
        _titleLabel = nullptr;
        _titleBanner = nullptr;
        return;
    }
    if (_titleBanner) {
        if (_titleLabel) _titleLabel->setString(text);
        return;
    }
    _titleBanner = Sprite::createWithSpriteFrameName("common_popup_title_banner.png");
    if (!_titleBanner) return;  // the sheet is missing; the sprite layer has logged it
    _titleBanner->setPosition(Vec2(0, getContentSize().height / 2));
    addChild(_titleBanner.get());
    _titleLabel = LabelTTF::create(text, "Arial", 20);
    _titleLabel->setColor(Color3B::BLACK);
    const Size& banner = _titleBanner->getContentSize();
    _titleLabel->setPosition(Vec2(banner.width / 2, banner.height / 2));
    _titleBanner->addChild(_titleLabel.get());
}

void MZPopup::closeItemPressed() { triggerClose(); }

// The base class gets the press first, and the close check is skipped if it returns true. A close
// press still returns false; the flag, set before closeItemPressed so that closing code can read
// it, tells it apart.
bool MZPopup::buttonPressed(Ref* sender)
{
    _isItemClosePressed = false;
    if (RQPopup::buttonPressed(sender)) return true;
    if (_closeItem && sender == _closeItem.get()) {
        _isItemClosePressed = true;
        closeItemPressed();
    }
    return false;
}

void MZPopup::show(RQPopupDelegate* delegate)
{
    MZMainMenuBar* bar = MZMainMenuBar::current();
    if (bar && bar->isMainMenuLoaded()) {
        // Only a bar found switched on is switched off, so a popup shown over another leaves the
        // bar off when it hides.
        _isMainMenuDisabled = bar->getTouchEnableState();
        if (_isMainMenuDisabled) bar->setEnableForAllMainMenuItem(false);
    }
    RQPopup::show(delegate);
}

void MZPopup::hideFinished()
{
    MZMainMenuBar* bar = MZMainMenuBar::current();
    if (_isMainMenuDisabled && bar) bar->setEnableForAllMainMenuItem(true);
    RQPopup::hideFinished();
}
