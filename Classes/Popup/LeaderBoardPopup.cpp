/*
 * Shows the level or the progress leaderboard in a scrolling table, with one tab for friends and
 * one for the world. switchTab() and askMyRank() send the requests; the answer reaches the static
 * leaderboardCallback(), which hands it to the living popup. takePage() then turns the entries
 * into cells in _rows and reloads the table, which fetches them through tableCellAtIndex(). As one
 * popup is reused for both boards, _curType has to be set before a request is sent, since
 * boardId() and the title follow from it.
 */
#include "Popup/LeaderBoardPopup.h"

#include "base/Log.h"
#include "KTLeaderboardC.h"
#include "Popup/MailboxLook.h"

using namespace engine;

namespace {
constexpr int kLongBackground = 2;
const Size kTableSize(230, 280);
const Size kRowSize(230, 40);

LeaderBoardPopup* living = nullptr;  // not owned: cleared when it hides or goes
}  // namespace

LeaderBoardPopup* LeaderBoardPopup::create(LeaderboardType type)
{
    // A popup that is still living is reused: it takes the new type, goes back to the friend tab
    // and sends a new request.
    if (!living) living = createAutoreleased<LeaderBoardPopup>(IDENTITY);
    living->setCurType(type);
    living->switchTab(LeaderboardTab_Friend);
    living->refreshTableView();
    return living;
}

LeaderBoardPopup* LeaderBoardPopup::instance() { return living; }

LeaderBoardPopup::LeaderBoardPopup()
{
    _bgType = kLongBackground;
    preloadSpriteSheet("mailbox.plist");
}

LeaderBoardPopup::~LeaderBoardPopup()
{
    // A newer popup may be living by now, since hideFinished() lets go of this one before it is
    // destroyed; the newer one must stay known.
    if (living == this) living = nullptr;
    if (_table) {
        // The table may be held elsewhere and outlive the popup; detached, it can't call back into
        // a destroyed data source or delegate.
        _table->setDataSource(nullptr);
        _table->setDelegate(nullptr);
    }
    _rows = nullptr;
    _table = nullptr;
    _tabMenu = nullptr;
    _friendTabItem = nullptr;
    _worldTabItem = nullptr;
    _tabBar = nullptr;
    _myRankItem = nullptr;
    _errMsg = nullptr;
}

void LeaderBoardPopup::load()
{
    MZPopup::load();
    setTitle("排行榜");
    _tabBar = MailboxLook::addTabBar(this);
    MailboxLook::addFrame(this);
    _rows = Array::create();
    _table = MZTableView::create(this, kTableSize);
    _table->setDelegate(this);
    // Puts index 0, the first entry of the page, at the top.
    _table->setVerticalFillOrder(TableView::VerticalFillOrder::TopDown);
    _table->setAnchorPoint(Vec2(0, 0));
    // Minus half of kTableSize: with the corner anchor, 230 by 280 at (-115, -140) is centred on
    // the popup's origin.
    _table->setPosition(Vec2(-115, -140));
    addChild(_table.get());
    _worldTabItem = MZTabMenuItem::create(MailboxLook::picture("mailbox_tab_news.png"), this, sel_menu(LeaderBoardPopup::onButton));
    _worldTabItem->setLabelText("世界排名", 16);
    _worldTabItem->setPosition(Vec2(-76, 179));
    _friendTabItem = MZTabMenuItem::create(MailboxLook::picture("mailbox_tab_frd.png"), this, sel_menu(LeaderBoardPopup::onButton));
    _friendTabItem->setLabelText("好友排名", 16);
    _friendTabItem->setPosition(Vec2(0, 179));
    Array* tabs = Array::create();
    tabs->addObject(_worldTabItem.get());
    tabs->addObject(_friendTabItem.get());
    _tabMenu = MZTabMenu::create(tabs);
    _tabMenu->setPosition(Vec2(0, 0));
    addChild(_tabMenu.get());
    _errMsg = LabelTTF::create("", "Arial", 16);
    _errMsg->setColor(Color3B::BLACK);
    _errMsg->setPosition(Vec2(0, 0));
    addChild(_errMsg.get());
    _myRankItem = MZMenuItem::create(MZMenuItemType_LongGreen, this, sel_menu(LeaderBoardPopup::onButton));
    _myRankItem->setLabelText("我的排名", 16);
    _myRankItem->setPosition(Vec2(0, -210));
    _menu->addChild(_myRankItem.get());
}

// Any type other than the level one gets the progress board.
const char* LeaderBoardPopup::boardId() const { return _curType == LeaderboardType_Level ? "lbid_lv" : "lbid_prog"; }

// The title follows the board type, not the tab. A tab that is neither friend nor global sends no
// request and keeps the bar's picture, but still becomes the current one.
void LeaderBoardPopup::switchTab(LeaderboardTab tab)
{
    setTitle(_curType == LeaderboardType_Level ? "等級排行榜" : "進度排行榜");
    const char* barFrame = nullptr;
    if (tab == LeaderboardTab_Friend) {
        log("Using friend leaderboard");
        KTLeaderboardC::friendsLeaderboard(boardId(), 0, kPageCount, &LeaderBoardPopup::leaderboardCallback);
        barFrame = "mailbox_tab_frd_bar.png";
    } else if (tab == LeaderboardTab_Global) {
        log("Using global leaderboard");
        KTLeaderboardC::globalLeaderboard(boardId(), 0, kPageCount, &LeaderBoardPopup::leaderboardCallback);
        barFrame = "mailbox_tab_news_bar.png";
    } else {
        log("unknow leaderboard type");
    }
    // The tab bar and the table come from load(), so both are checked before use.
    if (barFrame && _tabBar) _tabBar->setDisplayFrameWithName(barFrame);
    _curTab = tab;
    // The old rows stay until the answer comes.
    if (_table) _table->reloadData();
}

bool LeaderBoardPopup::buttonPressed(Ref* sender)
{
    // A press on the tab already open matches no branch and answers false, so it sends no second
    // request.
    if (MZPopup::buttonPressed(sender)) return true;
    if (_friendTabItem && sender == _friendTabItem.get() && _curTab != LeaderboardTab_Friend) {
        switchTab(LeaderboardTab_Friend);
    } else if (_worldTabItem && sender == _worldTabItem.get() && _curTab != LeaderboardTab_Global) {
        switchTab(LeaderboardTab_Global);
    } else if (_myRankItem && sender == _myRankItem.get()) {
        askMyRank();
    } else {
        return false;
    }
    return true;
}

// The answer takes the same way as a tab's page and replaces the rows shown; the tab itself stays
// as it is.
void LeaderBoardPopup::askMyRank()
{
    // Start -1 asks for the entries around the player's own place.
    if (_curTab == LeaderboardTab_Friend)
        KTLeaderboardC::friendsLeaderboard(boardId(), -1, kMyRankCount, &LeaderBoardPopup::leaderboardCallback);
    else if (_curTab == LeaderboardTab_Global)
        KTLeaderboardC::globalLeaderboard(boardId(), -1, kMyRankCount, &LeaderBoardPopup::leaderboardCallback);
}

void LeaderBoardPopup::hideFinished()
{
    MZPopup::hideFinished();
    // From here on a late answer finds no popup and is dropped, unless a newer one is living.
    if (living == this) living = nullptr;
}

void LeaderBoardPopup::refreshTableView()
{
    log("LeaderBoardPopup::refreshTableView()");
    if (_table) _table->reloadData();
}

void LeaderBoardPopup::showSelfRanking() { log("LeaderBoardPopup::showSelfRanking()"); }

// Being static, it has no popup of its own and goes through living, which also covers answers that
// come after the popup has gone.
void LeaderBoardPopup::leaderboardCallback(bool success, const char*, KTLeaderboardPaginatorC* page, KTErrorC* error)
{
    if (!living) {
        log("Instance = null");
        return;
    }
    if (success)
        living->takePage(page);
    else
        living->showError(error);
}

void LeaderBoardPopup::takePage(KTLeaderboardPaginatorC* page)
{
    log("is success = true");
    _errMsg->setString("");
    _rows->removeAllObjects();
    // A success without a page counts as no entries: the old rows are gone and the table shows
    // only blanks.
    const int count = page ? static_cast<int>(page->users.size()) : 0;
    log("item cnt : %d", count);
    // Nicknames and ids stay out of the log: the entries are other players'.
    for (int i = 0; i < count; ++i) {
        const KTUserC& user = page->users[static_cast<size_t>(i)];
        LeaderboardCell* cell = LeaderboardCell::create(_curType);
        cell->updateCellDetail(String::create(user.nickname), String::create(user.score), i + 1);
        cell->setPosition(Vec2(0, 270 - 25.0f * static_cast<float>(i)));
        _rows->addObject(cell);
    }
    refreshTableView();
}

// A null error counts as code 0 with an empty text. Two codes have their own messages, and the
// others show the description that came with the error. The rows are left as they were.
void LeaderBoardPopup::showError(const KTErrorC* error)
{
    log("is success = false");
    const int code = error ? error->code : 0;
    const std::string description = error ? error->description : "";
    if (code == KTErrorC::kNoFriendsOnBoard)
        _errMsg->setString("Sorry, no fd.");
    else if (code == KTErrorC::kNoSuchAccount)
        _errMsg->setString("This account does not exist");
    else
        _errMsg->setString(description);
    log("error code: %d", code);
    log("error des : %s", description.c_str());
}

// At a height of 40, seven rows fit into the table's 280.
Size LeaderBoardPopup::cellSizeForTable(TableView*) { return kRowSize; }

// Short lists are filled up to kMinRows, so the table may ask for indexes beyond _rows;
// tableCellAtIndex() answers those with hidden cells.
unsigned int LeaderBoardPopup::numberOfCellsInTableView(TableView*)
{
    const unsigned int rows = _rows ? _rows->count() : 0;
    return rows < kMinRows ? kMinRows : rows;
}

TableViewCell* LeaderBoardPopup::tableCellAtIndex(TableView* table, unsigned int index)
{
    if (_rows && index < _rows->count()) {
        // The cells in _rows are handed out themselves and not copied into recycled ones. The cast
        // relies on _rows holding nothing but the LeaderboardCell objects that takePage() adds.
        auto* row = static_cast<LeaderboardCell*>(_rows->objectAtIndex(index));
        row->setVisible(true);
        return row;
    }
    TableViewCell* blank = table->dequeueCell();
    // A row of this answer scrolled out must not turn into a blank one.
    if (!blank || (_rows && _rows->containsObject(blank))) blank = LeaderboardCell::create(_curType);
    // A filler cell is hidden, not left out, because the table expects a cell for every index it
    // has counted. With three entries, index 3 is the first such cell.
    blank->setVisible(false);
    return blank;
}
