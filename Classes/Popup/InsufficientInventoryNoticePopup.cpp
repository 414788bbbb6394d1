/*
 * Shows the full-backpack notice with three choices and acts on the choice only after the popup
 * has hidden. buttonPressed() keeps the sender in _pressedButton and starts the close;
 * hideFinished() later compares it with the three buttons. The order around the base class's
 * hideFinished() matters there: the card room opens after it, while the next popup is queued
 * before it.
 */
#include "Popup/InsufficientInventoryNoticePopup.h"

#include "GameMenu/GameMenuLayer.h"
#include "Popup/ExtendInventoryNoticePopup.h"
#include "Popup/ShopHelpers.h"

using namespace engine;

namespace {
// The card room's upgrade and sell modes.
constexpr int kRoomModeUpgrade = 3;
constexpr int kRoomModeSell = 4;
}  // namespace

InsufficientInventoryNoticePopup* InsufficientInventoryNoticePopup::create()
{
    return createAutoreleased<InsufficientInventoryNoticePopup>(IDENTITY);
}

InsufficientInventoryNoticePopup::InsufficientInventoryNoticePopup() { _bgType = 0; }

InsufficientInventoryNoticePopup::~InsufficientInventoryNoticePopup()
{
    _levelUpButton = nullptr;
    _enlargeButton = nullptr;
    _sellButton = nullptr;
    _pressedButton = nullptr;
}

MZMenuItem* InsufficientInventoryNoticePopup::addChoice(const char* label, float x)
{
    // The y counts from the bottom edge, 35 above it: a content height of 300 gives -150 + 35 =
    // -115.
    MZMenuItem* button = makeButton(MZMenuItemType_MidGreen, nullptr, Vec2(x, -getContentSize().height / 2 + 35));
    button->setScaleX(0.8f);
    button->setLabelText(label, 13);
    _menu->addChild(button);
    return button;
}

void InsufficientInventoryNoticePopup::load()
{
    MZPopup::load();
    if (Sprite* icon = Sprite::createWithSpriteFrameName("icon/common_icon_backpack.png")) {
        icon->setPosition(Vec2(0, 50));
        addChild(icon);
    }
    setTitle("背包已滿!");
    addShopLabel(this, "你的背包已經滿了!\n請把背包加大或整理一下", 15, 0, -20);
    _levelUpButton = addChoice("升級魔神", -80);
    _enlargeButton = addChoice("加大背包", 0);
    _sellButton = addChoice("賣出魔神", 80);
}

bool InsufficientInventoryNoticePopup::buttonPressed(Ref* sender)
{
    // Kept before the base class sees the press, so a close handled there is remembered too; it
    // matches none of the three choices in hideFinished().
    _pressedButton = sender;
    if (MZPopup::buttonPressed(sender)) return true;
    if (sender != _levelUpButton.get() && sender != _enlargeButton.get() && sender != _sellButton.get()) return false;
    triggerClose();
    return true;
}

void InsufficientInventoryNoticePopup::openCardRoom(int mode)
{
    GameMenuLayer* hub = currentHub();
    if (!hub) return;
    hub->switchMenuLayer(GameMenuState_PlayerSetting);
    // While the room is still parked behind the switch the hub applies the mode after it.
    hub->startRoomMode(mode);
}

void InsufficientInventoryNoticePopup::hideFinished()
{
    Ref* pressed = _pressedButton.get();
    // A hide without any press leaves this null and ends in the last branch.
    if (pressed && pressed == _levelUpButton.get()) {
        MZPopup::hideFinished();
        openCardRoom(kRoomModeUpgrade);
    } else if (pressed && pressed == _sellButton.get()) {
        MZPopup::hideFinished();
        openCardRoom(kRoomModeSell);
    } else if (pressed && pressed == _enlargeButton.get()) {
        // Cleared before the base call, because the owner reads ifDismiss() when it hears of the
        // hide.
        _dismiss = false;
        queuePopup(ExtendInventoryNoticePopup::create());  // before the owner dequeues
        MZPopup::hideFinished();
    } else {
        _dismiss = false;
        MZPopup::hideFinished();
    }
}
