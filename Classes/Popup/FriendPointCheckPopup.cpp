/*
 * Runs the step between a battle and the game menu around two server answers. beforeLoad() sends
 * the search and load() builds the plain confirmation; handleSearchIdCompleted() then stores the
 * partner and calls afterLoad() to add the card, points and text. _isAlreadyFriend decides what
 * the confirm button does: leave at once, or send a friend request and leave when it succeeds.
 * Both requests register this popup as the social handler first, so that the answer comes back
 * here.
 */
#include "Popup/FriendPointCheckPopup.h"
#include "Popup/PopupLabels.h"

#include <cstdio>

#include "Core/GameLayerFlowController.h"
#include "Core/GameManager.h"
#include "Core/LanguageManager.h"
#include "Core/SoundManager.h"
#include "GamePopupManager.h"
#include "Popup/SimpleNoticePopup.h"
#include "Tools/Popup/RQPopupAnimationPop.h"
#include "Tools/ServerManager.h"
#include "UIElement/MZBar.h"

using namespace engine;

namespace {
// The id that the partner choice stored before the battle.
int partnerId() { return GameManager::sharedManager()->getSystemData()->partnerPlayerId; }

bool isFriend(int playerId)
{
    Array* friends = GameManager::sharedManager()->getFriendListData()->friendArray.get();
    // A friend list that does not exist counts as "not a friend", which leads to the offer of a
    // request.
    if (!friends) return false;
    for (Ref* object : *friends) {
        auto* player = dynamic_cast<FriendData*>(object);
        if (player && player->playerId == playerId) return true;
    }
    return false;
}

void sendSearch(SocialRequestEventHandler* handler)
{
    ServerManager* client = ServerManager::sharedManager();
    client->setSocialRequestEventHandler(handler);
    client->option_searchId(partnerId());
}
}  // namespace

FriendPointCheckPopup* FriendPointCheckPopup::create() { return createAutoreleased<FriendPointCheckPopup>(IDENTITY); }

FriendPointCheckPopup::~FriendPointCheckPopup()
{
    _partner = nullptr;
    _partnerCell = nullptr;
    _friendPointIcon = nullptr;
    _friendPointLabel = nullptr;
    _bodyLabel = nullptr;
}

void FriendPointCheckPopup::beforeLoad()
{
    MZConfirmationPopup::beforeLoad();
    // The request goes out while the popup is being built.
    sendSearch(this);
}

void FriendPointCheckPopup::load()
{
    MZConfirmationPopup::load();
    setAnimation(RQPopupAnimationPop::create());
    // The toolkit's menu and front blocker; this class's own afterLoad waits
    // for the partner.
    RQPopup::afterLoad();
    setTitle(LanguageManager::sharedManager()->getLocalizedStringByKey(MessageKey_FriendPointCheck_Title)->getCString());
}

void FriendPointCheckPopup::afterLoad()
{
    // Without a partner the call does nothing, and once the cell exists a second search answer
    // adds no second set of nodes.
    if (_partner && !_partnerCell) addPartnerPart();
}

void FriendPointCheckPopup::addPartnerPart()
{
    _partnerCell = MZPlayerCell::create(PlayerCellType_Info);
    _partnerCell->reload(_partner.get());
    // Half the cell's width and height are subtracted so that the cell, placed by its lower left
    // corner, is centred on (0, 70).
    _partnerCell->setPosition(Vec2(-MZPlayerCell::kWidth / 2, 70 - MZPlayerCell::kHeight / 2));
    addChild(_partnerCell.get());
    if (MZBar* bar = MZBar::create(MZBarType_Info1, 150)) {
        bar->setPosition(Vec2(0, 2));
        addChild(bar);
    }
    _friendPointIcon = Sprite::createWithSpriteFrameName("icon/common_icon_fdpoint.png");
    if (_friendPointIcon) {
        _friendPointIcon->setPosition(Vec2(35, 2));
        _friendPointIcon->setScale(0.15f);
        addChild(_friendPointIcon.get());
    }
    char text[48];
    // In UTF-8 the text takes 6 bytes for the two characters, 2 for the spaces, at most 11 for the
    // number and 1 for the end: 20 of the 48.
    std::snprintf(text, sizeof text, "得到  %d", GameManager::sharedManager()->getSystemData()->partnerFriendPoint);
    _friendPointLabel = PopupLabels::black(text, 18, Vec2(-10, 2), this);
    _isAlreadyFriend = isFriend(partnerId());
    // A friend gets no invitation text, and confirming then goes straight to the menu.
    if (_isAlreadyFriend) return;
    _bodyLabel = PopupLabels::black(
        LanguageManager::sharedManager()->getLocalizedStringByKey(MessageKey_FriendPointCheck_Body)->getString(), 12,
        Vec2(0, -45), this);
}

void FriendPointCheckPopup::handleSearchIdCompleted(bool found, FriendData* player)
{
    // When the search finds nobody, the popup stays without the partner's part, but its buttons
    // still work.
    if (!found || !player) return;
    _partner = player;
    afterLoad();
}

bool FriendPointCheckPopup::buttonPressed(Ref* sender)
{
    SoundManager::sharedManager()->playsfx(SE_Click);
    const bool confirm = _confirmItem && sender == _confirmItem.get();
    // The base class handler is not called: both buttons leave by switching the game state, not by
    // closing the popup.
    if (!confirm && !(_closeItem && sender == _closeItem.get())) return false;
    if (confirm && !_isAlreadyFriend) {
        ServerManager* client = ServerManager::sharedManager();
        client->setSocialRequestEventHandler(this);
        // Until the search has answered there is no _partner, and the stored id is used instead.
        client->friend_sendFdReq(_partner ? _partner->playerId : partnerId());
        return true;
    }
    backToMainMenu();
    return true;
}

void FriendPointCheckPopup::backToMainMenu()
{
    GameLayerFlowController* flow = GameLayerFlowController::sharedManager();
    // The target menu has to be set before switchState(). After a battle outside a dungeon the
    // value is left as it was.
    if (GameManager::sharedManager()->_isDungeonGame) flow->_nextGameMenuState = GameMenuState_Dungeon;
    flow->switchState(GameState_GameMenu);
}

void FriendPointCheckPopup::handleSendFriendRequestCompleted(bool ok, FriendData*)
{
    if (ok) {
        _isAlreadyFriend = true;
        backToMainMenu();
        return;
    }
    // The popup stays open and the flag stays false, so confirming again sends another request.
    GamePopupManager::sharedInstance()->showPopup(SimpleNoticePopup::create(SimpleNoticeType_Warning, "[Failed]", "Failed"),
                                                  nullptr, getParent(), getZOrder(), nullptr);
}
