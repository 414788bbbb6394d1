/*
 * Sorts the shared inbox into lists and feeds the table from the list of the current tab. A row
 * touch or a bulk button either acts on the inbox directly or sends a request with this popup
 * registered as handler, and the answer comes back through the handle methods. Accept-all parks
 * its messages in a pending list until then, and a non-null _pendingGifts also tells a bulk gift
 * answer from a single one. Bulk removals change the inbox, save it and then rebuild the lists, so
 * the inbox stays the source and the lists are only views of it.
 */
#include "Popup/MailPopup.h"

#include "base/Assert.h"
#include "base/Log.h"
#include "base/Number.h"
#include "Battle/Item.h"
#include "Core/GameManager.h"
#include "Core/RecordStoreManager.h"
#include "GamePopupManager.h"
#include "InBox/MessageLayer.h"
#include "Popup/MailMessagePopup.h"
#include "Popup/MailboxLook.h"
#include "Popup/PlayerInfoPopup.h"
#include "Popup/RewardPopup.h"
#include "Tools/ServerManager.h"
#include "UIElement/MessageCell.h"

using namespace engine;

namespace {
constexpr int kLongBackground = 2;
const Size kTableSize(230, 340);

MailMenuType tabOf(int type)
{
    if (type == MessageType_TextMessage) return MailMenuType_News;
    if (type == MessageType_FdReq) return MailMenuType_FriendRequest;
    // The range test depends on the order of the enum: a type inserted between
    // MessageType_ItemRequest and MessageType_DungeonResult lands in the gift tab.
    if (type == MessageType_Reward || (type >= MessageType_ItemRequest && type <= MessageType_DungeonResult))
        return MailMenuType_Gift;
    return MailMenuType_All;  // listed only among all messages
}

Array* inbox() { return GameManager::sharedManager()->getInboxData()->messageArray.get(); }

void save() { RecordStoreManager::sharedManager()->save(); }

// Gives a separate array over the same messages, empty for a null list. Accept-all needs it
// because refreshData empties the lists in place, while the pending list must still hold what was
// sent when the answer comes.
Array* copyOf(Array* list)
{
    Array* copy = Array::create();
    if (list) copy->addObjectsFromArray(list);
    return copy;
}

ServerManager* clientFor(SocialRequestEventHandler* handler)
{
    ServerManager* client = ServerManager::sharedManager();
    client->setSocialRequestEventHandler(handler);
    return client;
}
}  // namespace

MailPopup* MailPopup::create() { return createAutoreleased<MailPopup>(IDENTITY); }

MailPopup::MailPopup()
{
    _bgType = kLongBackground;
    preloadSpriteSheet("mailbox.plist");
}

MailPopup::~MailPopup()
{
    // Both links point back at this popup, so they are cut before the table is let go; if
    // something else still holds the table, it cannot call a destroyed object.
    if (_table) {
        _table->setDataSource(nullptr);
        _table->setDelegate(nullptr);
    }
    for (auto& list : _lists) list = nullptr;
    _table = nullptr;
    _selectedMessage = nullptr;
    _tabMenu = nullptr;
    _newsTabItem = nullptr;
    _friendRequestTabItem = nullptr;
    _giftTabItem = nullptr;
    _tabBar = nullptr;
    _redButton = nullptr;
    _greenButton = nullptr;
    _pendingGifts = nullptr;
    _pendingRequests = nullptr;
}

void MailPopup::load()
{
    MZPopup::load();
    setTitle("收件箱");
    _tabBar = MailboxLook::addTabBar(this);
    MailboxLook::addFrame(this);
    // refreshData empties these arrays without a null check, so they have to exist before it runs.
    for (auto& list : _lists) list = Array::create();
    _table = MZTableView::create(this, kTableSize);
    _table->setDelegate(this);
    _table->setVerticalFillOrder(TableView::VerticalFillOrder::TopDown);
    _table->setAnchorPoint(Vec2(0, 0));
    _table->setPosition(Vec2(-115, -194));
    addChild(_table.get());
    addTabs();
    const float buttonY = -getContentSize().height / 2 + 40;
    _redButton = makeButton(MZMenuItemType_LongRed, nullptr, Vec2(0, buttonY));
    _greenButton = makeButton(MZMenuItemType_LongGreen, nullptr, Vec2(0, buttonY));
    _menu->addChild(_redButton.get());
    _menu->addChild(_greenButton.get());
    // Comes after the table and buttons are made, since switchMenuType uses them unguarded.
    // _currentTab starts as MailMenuType_All, so the call passes the same-tab check and sets the
    // news look. The lists are still empty here; refreshData fills them and needs the tab items
    // for its badges.
    switchMenuType(MailMenuType_News);
    refreshData();
}

void MailPopup::addTabs()
{
    const struct {
        RefPtr<MZTabMenuItem>* item;
        const char* picture;
        const char* label;
        Vec2 position;
    } tabs[] = {
        {&_newsTabItem, "mailbox_tab_news.png", "公告", {-79, 179}},
        {&_friendRequestTabItem, "mailbox_tab_frd.png", "好友", {-1, 179}},
        {&_giftTabItem, "mailbox_tab_gift.png", "禮物", {77, 179}},
    };
    Array* items = Array::create();
    for (const auto& tab : tabs) {
        *tab.item = MZTabMenuItem::create(MailboxLook::picture(tab.picture), this, sel_menu(MailPopup::onButton));
        (*tab.item)->setLabelText(tab.label, 18);
        (*tab.item)->setPosition(tab.position);
        items->addObject(tab.item->get());
    }
    _tabMenu = MZTabMenu::create(items);
    _tabMenu->setPosition(Vec2(0, 0));
    addChild(_tabMenu.get());
}

MZTabMenuItem* MailPopup::getTabItem(MailMenuType tab) const
{
    if (tab == MailMenuType_News) return _newsTabItem.get();
    if (tab == MailMenuType_FriendRequest) return _friendRequestTabItem.get();
    if (tab == MailMenuType_Gift) return _giftTabItem.get();
    return nullptr;
}

void MailPopup::switchMenuType(MailMenuType tab)
{
    if (tab == _currentTab) return;
    const struct {
        MailMenuType tab;
        const char* bar;
        const char* red;
        // Alone, the red button is centred at 0; beside the green one the pair stands at -67 and
        // 67.
        float redX;
        bool green;
    } looks[] = {
        {MailMenuType_News, "mailbox_tab_news_bar.png", "刪除全部", 0, false},
        {MailMenuType_FriendRequest, "mailbox_tab_frd_bar.png", "刪除全部", -67, true},
        {MailMenuType_Gift, "mailbox_tab_gift_bar.png", "全部接受", 0, false},
    };
    for (const auto& look : looks) {
        // A tab without a row in the table, such as MailMenuType_All, keeps the previous look but
        // still becomes the current list.
        if (look.tab != tab) continue;
        if (_tabBar) _tabBar->setDisplayFrameWithName(look.bar);
        _redButton->setVisible(true);
        _redButton->setLabelText(look.red, 16);
        _redButton->setPositionX(look.redX);
        _greenButton->setVisible(look.green);
        if (look.green) {
            _greenButton->setLabelText("全部加為好友", 16);
            _greenButton->setPositionX(67);
        }
    }
    _currentTab = tab;
    _table->reloadData();
}

Array* MailPopup::getTableForType(MailMenuType tab) const
{
    // The bounds are tested before the index is used, so _lists is not read outside its four
    // entries.
    if (tab < MailMenuType_All || tab > MailMenuType_Gift || !_lists[tab]) {
        assertFailed("Classes/Popup/MailPopup", "getTableForType", __LINE__);
        return nullptr;
    }
    return _lists[tab].get();
}

void MailPopup::refreshData()
{
    for (auto& list : _lists) list->removeAllObjects();
    bool unread[4] = {false, false, false, false};
    Array* messages = inbox();
    // Walks backwards to put the newest message first. With 3 messages the test sees 3, 2, 1 and
    // the body uses 2, 1, 0; the test on 0 then ends the loop. A null inbox starts at 0 and never
    // enters the body.
    for (unsigned int i = messages ? messages->count() : 0; i-- > 0;) {
        auto* message = dynamic_cast<MessageData*>(messages->objectAtIndex(i));
        if (!message) continue;
        _lists[MailMenuType_All]->addObject(message);
        const MailMenuType tab = tabOf(message->mType);
        // Such a message has no tab of its own and is already listed; going on would add it to the
        // same list twice.
        if (tab == MailMenuType_All) continue;
        _lists[tab]->addObject(message);
        if (!message->isRead) unread[tab] = true;
    }
    for (MailMenuType tab : {MailMenuType_News, MailMenuType_FriendRequest, MailMenuType_Gift})
        getTabItem(tab)->setBadge(unread[tab]);
    _table->reloadData();
}

Size MailPopup::cellSizeForTable(TableView*) { return Size(MessageCell::kWidth, MessageCell::kHeight); }

unsigned int MailPopup::numberOfCellsInTableView(TableView*)
{
    Array* list = _currentTab >= MailMenuType_All && _currentTab <= MailMenuType_Gift ? _lists[_currentTab].get() : nullptr;
    const unsigned int count = list ? list->count() : 0;
    // Short lists are padded: 2 messages give 5 rows, and tableCellAtIndex passes a null message
    // to the last three.
    return count < kMinRows ? kMinRows : count;
}

TableViewCell* MailPopup::tableCellAtIndex(TableView* table, unsigned int index)
{
    auto* cell = dynamic_cast<MessageCell*>(table->dequeueCell());
    if (!cell) cell = MessageCell::create();
    Array* list = _lists[_currentTab].get();
    // A dequeued cell may have served another row, so it is reloaded even when there is no message
    // for it. The static_cast holds because refreshData lets only MessageData into the lists.
    cell->reload(list && index < list->count() ? static_cast<MessageData*>(list->objectAtIndex(index)) : nullptr);
    return cell;
}

void MailPopup::showOver(RQPopup* popup)
{
    // The new popup gets the mailbox's own parent and z-order, and the mailbox itself, whose
    // popupFinishHide rebuilds the lists once that popup has hidden.
    GamePopupManager::sharedInstance()->showPopup(popup, nullptr, getParent(), getZOrder(), this);
}

void MailPopup::tableCellTouched(TableView*, TableViewCell* cell)
{
    auto* row = dynamic_cast<MessageCell*>(cell);
    MessageData* message = row ? row->getMessageData() : nullptr;
    if (!message) return;
    // Kept for the answer: the single gift and player search handlers take the touched message
    // from here, as their arguments do not carry it.
    _selectedMessage = message;
    if (message->mType == MessageType_Reward) {
        // Even a gift read before is claimed: only the server knows whether
        // it has been paid.
        clientFor(this)->inbox_getMsgReward(message->msgId);
    } else if (message->mType == MessageType_FdReq) {
        clientFor(this)->option_searchId(message->senderPid);
    } else if (message->mType == MessageType_TextMessage) {
        showOver(MailMessagePopup::create(message));
    }
    // Marked and saved without waiting for an answer; the tab's badge follows at the next
    // refreshData.
    message->isRead = true;
    save();
}

bool MailPopup::buttonPressed(Ref* sender)
{
    if (MZPopup::buttonPressed(sender)) return true;
    for (MailMenuType tab : {MailMenuType_News, MailMenuType_FriendRequest, MailMenuType_Gift}) {
        if (sender != getTabItem(tab)) continue;
        switchMenuType(tab);
        return true;
    }
    // One red button serves three tabs, so the open tab picks its action: accept for gifts, delete
    // for the other two.
    if (_redButton && sender == _redButton.get()) {
        if (_currentTab == MailMenuType_News) deleteAllNews();
        else if (_currentTab == MailMenuType_FriendRequest) deleteAllFriendRequest();
        else if (_currentTab == MailMenuType_Gift) acceptAllReward();
        return true;
    }
    if (_greenButton && sender == _greenButton.get()) {
        acceptAllFriendRequest();
        return true;
    }
    return false;
}

void MailPopup::removeFromInbox(Array* messages)
{
    Array* all = inbox();
    if (!all || !messages) return;
    // The array walked must not be the inbox itself, or the removal would change it during the
    // loop. Callers pass copies or a one-element array.
    for (Ref* message : *messages) all->removeObject(message);
}

void MailPopup::dropTab(MailMenuType tab, Array* messages)
{
    removeFromInbox(messages);
    // Saved after the removal, so the records hold the shortened inbox.
    save();
    refreshData();
    getTabItem(tab)->setBadge(false);
}

Array* MailPopup::idsOf(Array* messages)
{
    Array* ids = Array::create();
    for (Ref* object : *messages)
        if (auto* message = dynamic_cast<MessageData*>(object)) ids->addObject(Integer::create(message->msgId));
    return ids;
}

void MailPopup::deleteAllNews() { dropTab(MailMenuType_News, copyOf(_lists[MailMenuType_News].get())); }

void MailPopup::deleteAllFriendRequest()
{
    // Declined by deletion: the server is not told.
    dropTab(MailMenuType_FriendRequest, copyOf(_lists[MailMenuType_FriendRequest].get()));
}

void MailPopup::acceptAllFriendRequest()
{
    Array* requests = copyOf(_lists[MailMenuType_FriendRequest].get());
    if (requests->count() == 0) {
        log("no msg found, return.");
        return;
    }
    // Stored before the request goes out, so the list is in place whenever the answer comes.
    _pendingRequests = requests;
    clientFor(this)->friend_acceptMultiFdReq(idsOf(requests));
}

void MailPopup::acceptAllReward()
{
    Array* gifts = copyOf(_lists[MailMenuType_Gift].get());
    if (gifts->count() == 0) {
        log("no msg, return");
        return;
    }
    _pendingGifts = gifts;
    clientFor(this)->inbox_getMultiMsgReward(idsOf(gifts));
}

RewardItemObject* MailPopup::bundleOf(MessageData* message)
{
    // Exactly this version string means amounts and both card arrays side by side; otherwise the
    // message carries one kind, chosen by its type.
    if (message->getMVersion() && message->getMVersion()->getString() == "1.4.0")
        return RewardItemObject::create(message->getGold(), message->getGem(), message->getFriendPoint(),
                                        message->getDevilArray(), message->getElementArray());
    int gold = 0, gems = 0, points = 0;
    Array* devils = Array::create();
    Array* elements = Array::create();
    switch (message->getType()) {
    case 1: gold = message->getAmount(); break;
    case 2: gems = message->getAmount(); break;
    case 3: points = message->getAmount(); break;
    // Cards are made one by one: item type 1 with an amount of 3 gives three devil cards of the
    // same id. An item type other than 1 or 2 adds nothing.
    case 4:
        for (int i = 0; i < message->getItemAmount(); ++i) {
            if (message->getItemType() == 1)
                devils->addObject(Item::createItemDevilCardFromDevil(message->getItemID(), 1));
            else if (message->getItemType() == 2)
                elements->addObject(Item::createItemElementCard(message->getItemID()));
        }
        break;
    default: break;
    }
    return RewardItemObject::create(gold, gems, points, devils, elements);
}

void MailPopup::handleGetMsgRewardCompleted(bool ok, RewardItemObject* bundle)
{
    if (!ok) return;
    if (_pendingGifts) {
        // The local reference keeps the array alive once the member is cleared, and with the
        // member cleared the next answer counts as a single gift.
        RefPtr<Array> gifts = _pendingGifts;
        _pendingGifts = nullptr;
        dropTab(MailMenuType_Gift, gifts.get());
        // Without a bundle there is nothing to show; the lists are fresh.
        if (bundle) showOver(RewardPopup::create(bundle));
        return;
    }
    if (!_selectedMessage) return;
    // When the server sends no bundle, the reward shown is worked out from the message itself.
    showOver(RewardPopup::create(bundle ? bundle : bundleOf(_selectedMessage.get())));
    Array* one = Array::create();
    one->addObject(_selectedMessage.get());
    // Only the inbox changes here; the row stays listed until popupFinishHide rebuilds the lists
    // after the reward popup.
    removeFromInbox(one);
    save();
}

void MailPopup::handleRequestFailed(const std::string& actionKey)
{
    // A failed accept-all keeps its messages for another try.
    _pendingGifts = nullptr;
    _pendingRequests = nullptr;
    SocialRequestEventHandler::handleRequestFailed(actionKey);
}

void MailPopup::handleSearchIdCompleted(bool found, FriendData* player)
{
    if (!found || !player || !_selectedMessage) return;
    PlayerInfoPopup* card = PlayerInfoPopup::create(player, PlayerInfoType_FriendRequest);
    card->setMessageData(_selectedMessage.get());
    showOver(card);
}

void MailPopup::handleAcceptFriendRequestCompleted(bool ok, FriendData*)
{
    if (ok) ServerManager::sharedManager()->setSocialRequestEventHandler(nullptr);
}

void MailPopup::handleAcceptMultiFriendRequestCompleted(bool ok)
{
    if (!ok) return;
    // Done before the pending check, so the handler is released even when no list is waiting.
    ServerManager::sharedManager()->setSocialRequestEventHandler(nullptr);
    if (!_pendingRequests) return;
    RefPtr<Array> requests = _pendingRequests;
    _pendingRequests = nullptr;
    dropTab(MailMenuType_FriendRequest, requests.get());
}

void MailPopup::popupFinishHide(RQPopup*) { refreshData(); }
