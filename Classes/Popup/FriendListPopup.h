#pragma once
#include "base/Array.h"
#include "base/RefPtr.h"
#include "Core/DungeonsControllerData.h"
#include "Core/GameConstants.h"
#include "Popup/FacebookLoginPopupDelegateClass.h"
#include "UIElement/MZMenuItem.h"
#include "UIElement/MZPlayerCell.h"
#include "UIElement/MZPopup.h"
#include "UIElement/MZTableView.h"
#include "widgets/TableViewDelegate.h"

// The list of players in two modes: the partner choice before a battle
// (three random players and every available friend; a touch stores the
// partner and queues the battle confirmation) and the friend list of the
// hub's bar (a touch opens the friend's card; buttons lead to the search and
// the social-network login). It is the delegate of every popup it opens and
// reloads its rows whenever one has hidden.
class FriendListPopup : public MZPopup, public engine::TableViewDelegate, public engine::TableViewDataSource {
public:
    static constexpr int IDENTITY = 5;
    static constexpr float kRowWidth = 250, kRowHeight = 75;
    // Auto-released; the opener shows or queues it.
    static FriendListPopup* create(PlayerCellType mode);
    FriendListPopup();
    ~FriendListPopup() override;

    void load() override;
    bool buttonPressed(engine::Ref* sender) override;
    void popupFinishHide(RQPopup* popup) override;

    virtual DungeonsControllerData* getDungeonData() const { return _dungeonData.get(); }
    virtual void setDungeonData(DungeonsControllerData* dungeon) { _dungeonData = dungeon; }
    virtual DungeonDifficulty getDifficulty() const { return _difficulty; }
    virtual void setDifficulty(DungeonDifficulty difficulty) { _difficulty = difficulty; }

    // The players the mode shows, in order. Auto-released.
    engine::Array* initFriendData();
    void refreshFriendData();
    // The tutorial hides the close button while it leads.
    void setBackButtonDisable();

    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned int index) override;
    unsigned int numberOfCellsInTableView(engine::TableView* table) override;
    void scrollViewDidScroll(engine::ScrollView*) override {}
    void scrollViewDidZoom(engine::ScrollView*) override {}
    void scrollViewDidEndDecelerating(engine::ScrollView*) override {}

    PlayerCellType getMode() const { return _mode; }
    engine::Array* getShownPlayers() const { return _shownPlayers.get(); }
    MZTableView* getTable() const { return _table.get(); }
    MZMenuItem* getAddFriendItem() const { return _addFriendItem.get(); }
    MZMenuItem* getSocialItem() const { return _socialItem.get(); }
    engine::Node* getSocialBanner() const { return _socialBanner.get(); }
    FacebookLoginPopupDelegateClass* getLoginObject() const { return _loginObject.get(); }

private:
    engine::Size frameSize() const;
    void addButtonsAndBanner();
    void addListFrame(const engine::Size& frame);
    void choosePartner(FriendData* player);
    void openLogin();
    void showOver(RQPopup* popup, RQPopupDelegate* delegate);

    engine::RefPtr<engine::Array> _shownPlayers;
    PlayerCellType _mode = PlayerCellType_FriendList;
    engine::RefPtr<MZTableView> _table;
    engine::RefPtr<MZMenuItem> _addFriendItem;
    engine::RefPtr<MZMenuItem> _socialItem;
    engine::RefPtr<engine::Node> _socialBanner;
    engine::RefPtr<FacebookLoginPopupDelegateClass> _loginObject;
    engine::RefPtr<DungeonsControllerData> _dungeonData;
    DungeonDifficulty _difficulty = DungeonDifficulty_C;
};
