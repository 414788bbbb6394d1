#pragma once
#include "base/Array.h"
#include "base/RefPtr.h"
#include "KTErrorC.h"
#include "KTLeaderboardPaginatorC.h"
#include "labels/LabelTTF.h"
#include "Popup/LeaderboardCell.h"
#include "UIElement/MZPopup.h"
#include "UIElement/MZTabMenu.h"
#include "UIElement/MZTabMenuItem.h"
#include "UIElement/MZTableView.h"
#include "widgets/TableViewDelegate.h"

// The tabs of a leaderboard popup.
enum LeaderboardTab {
    LeaderboardTab_Friend = 1,
    LeaderboardTab_Global = 2,
};

// One community leaderboard, among friends or the world: each tab asks the
// community service for the first 20 entries, the my-rank button for the 10
// around the player. At most one exists; an answer after it has closed only
// logs.
class LeaderBoardPopup : public MZPopup, public engine::TableViewDelegate, public engine::TableViewDataSource {
public:
    static constexpr int IDENTITY = 8;
    static constexpr int kPageCount = 20;
    static constexpr int kMyRankCount = 10;
    static constexpr unsigned int kMinRows = 5;

    // The one popup, on the friends tab of the board. The caller shows it.
    static LeaderBoardPopup* create(LeaderboardType type);
    // The one popup while it is open, else null.
    static LeaderBoardPopup* instance();
    LeaderBoardPopup();
    ~LeaderBoardPopup() override;

    void load() override;
    bool buttonPressed(engine::Ref* sender) override;
    void hideFinished() override;

    virtual LeaderboardType getCurType() const { return _curType; }
    virtual void setCurType(LeaderboardType type) { _curType = type; }
    virtual LeaderboardTab getCurTab() const { return _curTab; }
    virtual void setCurTab(LeaderboardTab tab) { _curTab = tab; }
    virtual engine::LabelTTF* getErrMsg() const { return _errMsg.get(); }
    virtual void setErrMsg(engine::LabelTTF* label) { _errMsg = label; }

    // Titles the board, asks for the tab's first page, marks the tab.
    void switchTab(LeaderboardTab tab);
    void refreshTableView();
    // Nothing calls it.
    void showSelfRanking();
    // The community service's answer to every page asked.
    static void leaderboardCallback(bool success, const char* leaderboardId, KTLeaderboardPaginatorC* page,
                                    KTErrorC* error);

    void tableCellTouched(engine::TableView*, engine::TableViewCell*) override {}
    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned int index) override;
    unsigned int numberOfCellsInTableView(engine::TableView* table) override;
    void scrollViewDidScroll(engine::ScrollView*) override {}
    void scrollViewDidZoom(engine::ScrollView*) override {}
    void scrollViewDidEndDecelerating(engine::ScrollView*) override {}

    engine::Array* getRows() const { return _rows.get(); }
    MZTableView* getTable() const { return _table.get(); }
    MZTabMenuItem* getFriendTabItem() const { return _friendTabItem.get(); }
    MZTabMenuItem* getWorldTabItem() const { return _worldTabItem.get(); }
    MZMenuItem* getMyRankItem() const { return _myRankItem.get(); }
    engine::Sprite* getTabBar() const { return _tabBar.get(); }

private:
    const char* boardId() const;
    void takePage(KTLeaderboardPaginatorC* page);
    void showError(const KTErrorC* error);
    void askMyRank();

    LeaderboardType _curType = LeaderboardType_Level;
    LeaderboardTab _curTab = LeaderboardTab_Friend;
    engine::RefPtr<engine::Array> _rows;
    engine::RefPtr<MZTableView> _table;
    engine::RefPtr<MZTabMenu> _tabMenu;
    engine::RefPtr<MZTabMenuItem> _friendTabItem;
    engine::RefPtr<MZTabMenuItem> _worldTabItem;
    engine::RefPtr<engine::Sprite> _tabBar;
    engine::RefPtr<MZMenuItem> _myRankItem;
    engine::RefPtr<engine::LabelTTF> _errMsg;
};
