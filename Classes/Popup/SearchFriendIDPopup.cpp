/*
 * Runs a friend search from typing an ID to queueing its result. load builds the panel, the input
 * box and the button, but the box is put on the scene only when the show animation has finished,
 * and is taken away on hiding, on exit and on destruction. search checks the entry locally, then
 * registers this popup as the social handler and sends the request; the answer arrives in
 * handleSearchIdCompleted. A refused entry and a server answer both queue a popup and close this
 * one, whereas an empty box leaves it open.
 */
#include "Popup/SearchFriendIDPopup.h"
#include "Popup/PopupLabels.h"

#include <cstdlib>

#include "Core/GameManager.h"
#include "Core/LanguageManager.h"
#include "GamePopupManager.h"
#include "Popup/PlayerInfoPopup.h"
#include "Popup/PopupTextBox.h"
#include "Popup/SimpleNoticePopup.h"
#include "Tools/ServerManager.h"

using namespace engine;

namespace {
constexpr int kSmallBackground = 1;
const Size kIdBoxSize(210, 35);

int ownPlayerId() { return GameManager::sharedManager()->getPlayerData()->playerId; }

LabelTTF* panelLabel(const std::string& text, float size) { return PopupLabels::black(text, size, Vec2()); }
}  // namespace

SearchFriendIDPopup* SearchFriendIDPopup::create() { return createAutoreleased<SearchFriendIDPopup>(IDENTITY); }

SearchFriendIDPopup::SearchFriendIDPopup()
{
    _bgType = kSmallBackground;
    preloadSpriteSheet("friend_list.plist");
}

SearchFriendIDPopup::~SearchFriendIDPopup()
{
    // The box sits on the scene rather than inside this popup, so releasing the reference alone
    // would not remove it.
    PopupTextBox::takeAway(_idBox.get());
    _idBox = nullptr;
    _searchItem = nullptr;
    _panel = nullptr;
    _captionLabel = nullptr;
    _ownIdLabel = nullptr;
}

std::string SearchFriendIDPopup::groupedId(int playerId)
{
    const std::string digits = std::to_string(playerId);
    std::string grouped;
    for (size_t i = 0; i < digits.size(); ++i) {
        // The test for i > 0 prevents a leading space. For 1234567 spaces go in before positions 3
        // and 6.
        if (i > 0 && i % 3 == 0) grouped += ' ';
        grouped += digits[i];
    }
    return grouped;
}

void SearchFriendIDPopup::load()
{
    MZPopup::load();
    _panel = Sprite::createWithSpriteFrameName("friend_list_add_friend.png");
    // The texts are children of the panel and measure it, so they are skipped without it; the box
    // and the button do not depend on it.
    if (_panel) {
        _panel->setPosition(Vec2(0, 10));
        addChild(_panel.get());
        addPanelTexts();
    }
    // Nine digits allow at most 999999999, which fits a 32-bit int when search converts the text.
    _idBox = PopupTextBox::create(kIdBoxSize, kMaxDigits, EditBox::InputMode::Decimal);
    _searchItem = makeButton(MZMenuItemType_SmallGreen, "搜尋", Vec2(0, -getContentSize().height / 2 + 25));
    if (_searchItem->getItemLabel()) _searchItem->getItemLabel()->setColor(Color3B::BLACK);
    _menu->addChild(_searchItem.get());
}

void SearchFriendIDPopup::addPanelTexts()
{
    LanguageManager* texts = LanguageManager::sharedManager();
    const float middle = _panel->getContentSize().height / 2;
    const int ownId = ownPlayerId();
    // An own ID of 0 counts as having none: the caption and number are left out, and only the
    // introduction appears.
    if (ownId != 0) {
        _captionLabel = panelLabel(texts->getLocalizedStringByKey(MessageKey_SearchFriend_ID)->getString(), 15);
        _captionLabel->setAnchorPoint(Vec2(0, 0.5f));
        _captionLabel->setPosition(Vec2(10, middle + 30));
        _panel->addChild(_captionLabel.get());
        _ownIdLabel = panelLabel(groupedId(ownId), 15);
        _ownIdLabel->setAnchorPoint(Vec2(0, 0.5f));
        _ownIdLabel->setPosition(Vec2(70, middle + 30));
        _panel->addChild(_ownIdLabel.get());
    }
    LabelTTF* introduction =
        panelLabel(texts->getLocalizedStringByKey(MessageKey_SearchFriend_Introduction)->getString(), 10);
    introduction->setPosition(Vec2(_panel->getContentSize().width / 2, middle));
    _panel->addChild(introduction);
}

void SearchFriendIDPopup::showFinished()
{
    MZPopup::showFinished();
    textEnable();
}

void SearchFriendIDPopup::hide()
{
    // The box leaves before the base starts hiding, since it would not follow the popup by itself.
    textDisable();
    MZPopup::hide();
}

void SearchFriendIDPopup::onExit()
{
    // A popup taken off the scene by its opener takes its box along.
    textDisable();
    MZPopup::onExit();
}

void SearchFriendIDPopup::textEnable() { PopupTextBox::putOnScene(_idBox.get(), this, Vec2(0, -20)); }

void SearchFriendIDPopup::textDisable() { PopupTextBox::takeAway(_idBox.get()); }

bool SearchFriendIDPopup::buttonPressed(Ref* sender)
{
    // The base gets the first look, so the search button is tested only for presses it did not
    // handle.
    if (MZPopup::buttonPressed(sender)) return true;
    if (_searchItem && sender == _searchItem.get()) {
        search();
        return true;
    }
    return false;
}

void SearchFriendIDPopup::search()
{
    if (!_idBox || _idBox->getText().empty()) return;
    // atoi gives 0 for text without leading digits, so such an entry is refused together with a
    // plain 0. Leading zeros are harmless: 0012 searches for 12.
    const int target = std::atoi(_idBox->getText().c_str());
    if (target == 0) return refuse("錯誤ID");
    if (target == ownPlayerId()) return refuse("請輸入其他勇者ID");
    ServerManager* client = ServerManager::sharedManager();
    // The handler is set before the request goes out, so the answer has a receiver.
    client->setSocialRequestEventHandler(this);
    client->option_searchId(target);
}

void SearchFriendIDPopup::refuse(const char* body)
{
    _idBox->setText("");
    // The notice is queued before closing begins, so it is already waiting when the opener turns
    // to the queue.
    GamePopupManager::sharedInstance()->queuePopup(SimpleNoticePopup::create(SimpleNoticeType_Warning, "錯誤", body));
    triggerClose();
}

void SearchFriendIDPopup::handleSearchIdCompleted(bool found, FriendData* player)
{
    GamePopupManager* popups = GamePopupManager::sharedInstance();
    // A positive answer without player data is treated as not found, because the card needs the
    // data.
    if (found && player)
        popups->queuePopup(PlayerInfoPopup::create(player, PlayerInfoType_SearchResult));
    else
        popups->queuePopup(SimpleNoticePopup::create(SimpleNoticeType_Warning, "錯誤", "此ID 沒有勇者登記"));
    triggerClose();
}
