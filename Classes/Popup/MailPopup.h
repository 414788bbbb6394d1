#pragma once
#include <array>

#include "base/Array.h"
#include "base/RefPtr.h"
#include "Core/MessageData.h"
#include "Tools/RequestEventHandler/SocialRequestEventHandler.h"
#include "UIElement/MZPopup.h"
#include "UIElement/MZTabMenu.h"
#include "UIElement/MZTabMenuItem.h"
#include "UIElement/MZTableView.h"
#include "widgets/TableViewDelegate.h"

// The mailbox's lists.
enum MailMenuType {
    MailMenuType_All = 0,            // every message, the last added first
    MailMenuType_News = 1,           // text messages
    MailMenuType_FriendRequest = 2,  // friend requests
    MailMenuType_Gift = 3,           // rewards and the dungeon messages
};

// The mailbox: news, friend requests and gifts in three tabs, a badge on
// each tab holding unread messages, and the tabs' bulk actions. Every change
// to the inbox is saved at once. A gift is always claimed from the server
// (the server pays each gift once); the accept-all actions remove their
// messages when the server has answered, the delete-all ones at once.
class MailPopup : public MZPopup,
                  public SocialRequestEventHandler,
                  public engine::TableViewDelegate,
                  public engine::TableViewDataSource {
public:
    static constexpr int IDENTITY = 8;
    static constexpr unsigned int kMinRows = 5;
    // Auto-released; the opener shows it.
    static MailPopup* create();
    MailPopup();
    ~MailPopup() override;

    void load() override;
    bool buttonPressed(engine::Ref* sender) override;
    // A popup the mailbox opened has hidden: the lists are read again.
    void popupFinishHide(RQPopup* popup) override;

    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned int index) override;
    unsigned int numberOfCellsInTableView(engine::TableView* table) override;
    void handleSearchIdCompleted(bool found, FriendData* player) override;
    void handleGetMsgRewardCompleted(bool ok, RewardItemObject* bundle) override;
    void handleAcceptFriendRequestCompleted(bool ok, FriendData* player) override;
    void handleAcceptMultiFriendRequestCompleted(bool ok) override;
    void handleRequestFailed(const std::string& actionKey) override;
    void scrollViewDidScroll(engine::ScrollView*) override {}
    void scrollViewDidZoom(engine::ScrollView*) override {}
    void scrollViewDidEndDecelerating(engine::ScrollView*) override {}

    void switchMenuType(MailMenuType tab);
    // The list of a tab; null (and the house assert) for an unknown one.
    engine::Array* getTableForType(MailMenuType tab) const;
    // Reads the inbox again into the four lists, badges the tabs, reloads.
    void refreshData();
    void deleteAllNews();
    void deleteAllFriendRequest();
    void acceptAllFriendRequest();
    void acceptAllReward();

    MailMenuType getCurrentTab() const { return _currentTab; }
    MZTableView* getTable() const { return _table.get(); }
    MZTabMenuItem* getTabItem(MailMenuType tab) const;
    MZMenuItem* getRedButton() const { return _redButton.get(); }
    MZMenuItem* getGreenButton() const { return _greenButton.get(); }
    engine::Sprite* getTabBar() const { return _tabBar.get(); }

    // The reward a gift message carries, as its version writes it.
    static RewardItemObject* bundleOf(MessageData* message);

private:
    void addTabs();
    void removeFromInbox(engine::Array* messages);
    // Removes the tab's messages, saves, refreshes and clears the badge.
    void dropTab(MailMenuType tab, engine::Array* messages);
    static engine::Array* idsOf(engine::Array* messages);
    void showOver(RQPopup* popup);

    MailMenuType _currentTab = MailMenuType_All;
    std::array<engine::RefPtr<engine::Array>, 4> _lists;
    engine::RefPtr<MZTableView> _table;
    engine::RefPtr<MessageData> _selectedMessage;
    engine::RefPtr<MZTabMenu> _tabMenu;
    engine::RefPtr<MZTabMenuItem> _newsTabItem;
    engine::RefPtr<MZTabMenuItem> _friendRequestTabItem;
    engine::RefPtr<MZTabMenuItem> _giftTabItem;
    engine::RefPtr<engine::Sprite> _tabBar;
    engine::RefPtr<MZMenuItem> _redButton;
    engine::RefPtr<MZMenuItem> _greenButton;
    // The messages an accept-all sent, kept until the server answers.
    engine::RefPtr<engine::Array> _pendingGifts;
    engine::RefPtr<engine::Array> _pendingRequests;
};
