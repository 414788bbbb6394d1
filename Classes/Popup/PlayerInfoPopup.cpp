/*
 * Shows one player with a cell, a hero picture and the buttons that fit the kind of card, and
 * sends the chosen action to the server. Adding goes straight from the button to sendAction(),
 * while removing first asks through a confirmation whose close comes back in popupFinishHide().
 * Each request names this popup as the handler of its answer, and the handle… methods close the
 * card on success. The player and the kind must be set before init(), because the kind decides
 * which close button is built.
 */
#include "Popup/PlayerInfoPopup.h"
#include "Popup/PopupLabels.h"

#include <cstdio>

#include "base/Log.h"
#include "Core/GameManager.h"
#include "Core/RecordStoreManager.h"
#include "GamePopupManager.h"
#include "labels/LabelTTF.h"
#include "Tools/ServerManager.h"
#include "UIElement/MZConfirmationPopup.h"

using namespace engine;

namespace {
constexpr int kConfirmationIdentity = 3;
constexpr float kNarrowScaleX = 0.6f;
}  // namespace

PlayerInfoPopup* PlayerInfoPopup::create(FriendData* player, PlayerInfoType kind)
{
    auto* popup = new PlayerInfoPopup();
    popup->_friendData = player;  // before init: the build reads both
    popup->_kind = kind;
    popup->init(IDENTITY);
    popup->autorelease();
    return popup;
}

PlayerInfoPopup::PlayerInfoPopup()
{
    _bgType = 0;
    preloadSpriteSheet("friend_cell.plist");
    preloadSpriteSheet("hero.plist");
}

PlayerInfoPopup::~PlayerInfoPopup()
{
    _removeItem = nullptr;
    _addItem = nullptr;
    _friendData = nullptr;
    _messageData = nullptr;
    _playerCell = nullptr;
    _heroPicture = nullptr;
}

MZMenuItem* PlayerInfoPopup::makeNarrowButton(MZMenuItemType type, const char* label, float x)
{
    MZMenuItem* item = MZMenuItem::create(type, this, sel_menu(PlayerInfoPopup::onButton), kNarrowScaleX, 1);
    item->setLabelText(label, 16);
    // Measured from the bottom edge: a popup 300 high puts the button at y = -115.
    item->setPosition(Vec2(x, -getContentSize().height / 2 + 35));
    return item;
}

MZMenuItem* PlayerInfoPopup::initCloseItem()
{
    // A friend's card keeps the usual close button, which leaves the middle free for the remove
    // button. The other kinds pair this one at x = -50 with the add button at 50.
    if (_kind == PlayerInfoType_Friend) return MZPopup::initCloseItem();
    // "確定" only closes: a request mail stays in the mailbox.
    return makeNarrowButton(MZMenuItemType_LongGreen, "確定", -50);
}

// The base class goes first, since the buttons are added to _menu afterwards. Just one of
// _removeItem and _addItem is created; the other stays null, and buttonPressed() tests for that.
void PlayerInfoPopup::load()
{
    MZPopup::load();
    addPlayerCell();
    addHero();
    if (_kind == PlayerInfoType_Friend) {
        setTitle("好友信息");
        _removeItem = makeNarrowButton(MZMenuItemType_LongRed, "删除好友", 0);
        _menu->addChild(_removeItem.get());
    } else {
        setTitle("要加為好友嗎?");
        _addItem = makeNarrowButton(MZMenuItemType_LongGreen, "加為好友", 50);
        _menu->addChild(_addItem.get());
    }
}

void PlayerInfoPopup::addPlayerCell()
{
    _playerCell = MZPlayerCell::create(PlayerCellType_Info);
    _playerCell->reload(_friendData.get());
    // Moved back by half its size, so a cell drawn from its lower left corner is centred on (0,
    // -40).
    _playerCell->setPosition(Vec2(-MZPlayerCell::kWidth / 2, -40 - MZPlayerCell::kHeight / 2));
    addChild(_playerCell.get());
}

void PlayerInfoPopup::addHero()
{
    const int hero = _friendData ? _friendData->selectedHeroCard : 0;
    // Hero numbers run from 1 to 4, and hero 3 gives "hero_03_icon.png". Any other number, or no
    // player at all, leaves the card without picture, tag and title.
    if (hero < 1 || hero > 4) return;
    char frame[32];
    std::snprintf(frame, sizeof frame, "hero_0%d_icon.png", hero);
    _heroPicture = Sprite::createWithSpriteFrameName(frame);
    if (_heroPicture) {
        _heroPicture->setPosition(Vec2(0, 60));
        _heroPicture->setScale(0.8f);
        addChild(_heroPicture.get());
    }
    if (Sprite* tag = Sprite::createWithSpriteFrameName("friend_cell_hero_name_tag.png")) {
        tag->setPosition(Vec2(0, 10));
        addChild(tag);
    }
    std::snprintf(frame, sizeof frame, "hero_0%d_title.png", hero);
    // Added after the tag at the same point, so the title is drawn on top of it.
    if (Sprite* title = Sprite::createWithSpriteFrameName(frame)) {
        title->setPosition(Vec2(0, 10));
        addChild(title);
    }
}

bool PlayerInfoPopup::buttonPressed(Ref* sender)
{
    // The base class gets the press first; only what it doesn't handle is compared with the card's
    // own buttons.
    if (MZPopup::buttonPressed(sender)) return true;
    if (_removeItem && sender == _removeItem.get()) {
        askRemoval();
        return true;
    }
    if (_addItem && sender == _addItem.get()) {
        sendAction();
        return true;
    }
    return false;
}

void PlayerInfoPopup::askRemoval()
{
    MZConfirmationPopup* confirm = MZConfirmationPopup::create();
    confirm->setTitle("删除好友");
    PopupLabels::black("確定删除好友?", 20, Vec2(0, 20), confirm);
    // The confirmation goes into the card's own parent at the same z order, and this card is
    // passed along to hear when it has closed.
    GamePopupManager::sharedInstance()->showPopup(confirm, nullptr, getParent(), getZOrder(), this);
}

void PlayerInfoPopup::popupFinishHide(RQPopup* popup)
{
    // Identity 3 is every confirmation; only ours, confirmed, removes.
    auto* confirm = dynamic_cast<MZConfirmationPopup*>(popup);
    if (!confirm || popup->getIdentity() != kConfirmationIdentity || !confirm->getConfirmed()) return;
    if (!_friendData) return;
    ServerManager* client = ServerManager::sharedManager();
    // The handler is set before the request goes out, so the answer finds this card.
    client->setSocialRequestEventHandler(this);
    client->friend_removeFd(_friendData->playerId);
}

void PlayerInfoPopup::sendAction()
{
    if (!_friendData) return;
    ServerManager* client = ServerManager::sharedManager();
    // The kind picks the request: a friend-request card accepts the player's request, a search
    // result sends a new one. A friend's card has no add button and would only reach the log line.
    if (_kind == PlayerInfoType_FriendRequest) {
        client->setSocialRequestEventHandler(this);
        client->friend_acceptFdReq(_friendData->playerId);
    } else if (_kind == PlayerInfoType_SearchResult) {
        client->setSocialRequestEventHandler(this);
        client->friend_sendFdReq(_friendData->playerId);
    } else {
        log("incorrect type");
    }
}

void PlayerInfoPopup::handleRemoveFriendCompleted(bool ok, FriendData*)
{
    if (ok) triggerClose();
}

void PlayerInfoPopup::handleSendFriendRequestCompleted(bool ok, FriendData*)
{
    if (ok) triggerClose();
}

void PlayerInfoPopup::handleAcceptFriendRequestCompleted(bool ok, FriendData*)
{
    if (!ok) return;
    // Only a card opened with a message has one to clear. It leaves the inbox and the records are
    // saved before the card closes, so an opener that reloads its list then no longer finds it.
    if (_messageData) {
        Array* messages = GameManager::sharedManager()->getInboxData()->messageArray.get();
        if (messages) messages->removeObject(_messageData.get());
        RecordStoreManager::sharedManager()->save();
    }
    triggerClose();
}
