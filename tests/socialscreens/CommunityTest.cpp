// The community popups and the leaderboards against the community service's
// desktop stand-in (scripted by its hooks) and the server client's canned
// answers for the account bind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KTAccountManagerC.h"
#include "KTLeaderboardC.h"
#include "KTPlayStandIn.h"
#include "Popup/CommunityPopup.h"
#include "Popup/ConfirmLogoutCommunityPopup.h"
#include "Popup/KTPlayControlPopup.h"
#include "Popup/LeaderBoardPopup.h"
#include "Popup/SimpleNoticePopup.h"
#include "ScreenWorld.h"
#include "UIElement/MZPopup.h"

using namespace engine;
using screentest::ScreenWorld;

namespace {

class CommunityWorld : public ScreenWorld {
public:
    CommunityWorld()
    {
        // Reset before the accounts are added; the other way round it would wipe them.
        KTPlayStandIn::reset();
        // Makes u1 to u25, each with the same list of u1, u2 and u3. 25 is more than the 20
        // entries a board asks for at once, so a full page can be tested.
        for (int i = 1; i <= 25; ++i) {
            const std::string n = std::to_string(i);
            KTPlayStandIn::addAccount({"u" + n, "Player" + n, "g" + n, {"u1", "u2", "u3"}});
        }
    }
    ~CommunityWorld() { KTPlayStandIn::reset(); }

    // Each of the first `players` accounts reports a score on the board.
    static void fillBoard(const char* lbid, int players)
    {
        // Scores fall as the number rises: u1 reports 99, u2 98 and u3 97, so rank and account
        // number agree. The last account stays logged in afterwards, so a test must log in the
        // player it wants.
        for (int i = 1; i <= players; ++i) {
            KTPlayStandIn::logInAs("u" + std::to_string(i));
            KTLeaderboardC::reportScore(100 - i, lbid, nullptr);
        }
    }
    // Service answers come on a later frame, so a test calls this between the request and the
    // checks on its result.
    void deliver() { clock.advanceFrames(3); }
    // Returns a copy, or "" when the service has not been called since the last reset.
    static std::string lastCall()
    {
        const auto& calls = KTPlayStandIn::calls();
        return calls.empty() ? "" : calls.back();
    }
};

// Runs a failed and then a successful login on the same prompt, to show that the failure leaves it
// usable.
TEST(CommunityPrompt, ASuccessfulLoginClosesItOtherThanByItsCloseButton)
{
    CommunityWorld world;
    CommunityPopup* prompt = CommunityPopup::create();
    EXPECT_EQ(prompt, CommunityPopup::create()) << "one prompt for the whole run";
    world.open(prompt);
    EXPECT_EQ(prompt->getBgType(), 1);
    EXPECT_EQ(world.topTitle(), "社區");

    // The outcome has to be scripted before the tap, as the tap is what starts the login.
    KTPlayStandIn::scriptNextLoginFailure(150201, "This account does not exist");
    world.tapNode(prompt->getMenuItemLogin());
    world.deliver();
    EXPECT_TRUE(world.logs.contains("login fail"));
    EXPECT_TRUE(world.logs.contains("error code : 150201"));
    EXPECT_TRUE(world.logs.contains("error des : This account does not exist"));
    EXPECT_EQ(world.top(), prompt) << "the prompt stays, and takes the next tap";

    KTPlayStandIn::scriptNextLogin("u2");
    world.tapNode(prompt->getMenuItemLogin());
    world.deliver();
    // Delivering brings the login answer; settling then lets the closing prompt leave the screen
    // before the top is read.
    world.settle();
    EXPECT_EQ(world.top(), nullptr);
    // This flag tells a close by login from a close by button; the next test expects true for the
    // button.
    EXPECT_FALSE(prompt->getIsItemClosePressed());
    EXPECT_EQ(KTAccountManagerC::currentAccount()->userId, "u2");
}

TEST(CommunityPrompt, TheCloseButtonOnlyCloses)
{
    CommunityWorld world;
    CommunityPopup* prompt = CommunityPopup::create();
    world.open(prompt);
    world.tapNode(prompt->getCloseItem());
    world.settle();
    EXPECT_EQ(world.top(), nullptr);
    EXPECT_TRUE(prompt->getIsItemClosePressed());
    EXPECT_TRUE(KTPlayStandIn::calls().empty());
}

TEST(CommunityMenu, TheBackgroundFollowsTheLoginState)
{
    CommunityWorld world;
    EXPECT_EQ(KTPlayControlPopup::create()->getBgType(), 1);
    RefPtr<KTPlayControlPopup> loggedOut = KTPlayControlPopup::create();
    EXPECT_EQ(KTPlayControlPopup::create(), loggedOut.get()) << "the one shown now";
    // Both steps are needed: the reference and the autorelease pool each keep the logged-out menu
    // alive, and while it lives create() returns it again, with background 1 instead of 0.
    loggedOut = nullptr;
    AutoreleasePool::getInstance()->clear();
    KTPlayStandIn::logInAs("u1");
    RefPtr<KTPlayControlPopup> menu = KTPlayControlPopup::create();
    EXPECT_EQ(menu->getBgType(), 0);
    EXPECT_GT(menu->getContentSize().height, 160) << "the larger picture";
}

TEST(CommunityMenu, ALogoutConfirmedClosesTheMenuAndACancelledOneKeepsIt)
{
    // A fresh world for each answer, so the logout of one pass cannot reach the other.
    for (bool confirm : {false, true}) {
        CommunityWorld world;
        KTPlayStandIn::logInAs("u1");
        RefPtr<KTPlayControlPopup> menu = KTPlayControlPopup::create();
        world.open(menu.get());
        world.tapNode(menu->getButton(KTPlayControlPopup::Tag_Logout));
        world.settle();
        auto* question = dynamic_cast<ConfirmLogoutCommunityPopup*>(world.top());
        // Stops the test here if the tap opened something else, as question is dereferenced below.
        ASSERT_NE(question, nullptr);
        world.tapNode(confirm ? question->getConfirmItem() : question->getCloseItem());
        world.settle();
        EXPECT_EQ(KTAccountManagerC::isLoggedIn(), !confirm);
        EXPECT_EQ(world.top(), confirm ? nullptr : menu.get());
        // Closed by the logout, not its close button: the bar opens the prompt.
        if (confirm) {
            EXPECT_FALSE(menu->getIsItemClosePressed());
        }
        // The reference held in menu keeps the old object alive after the logout, so a new menu
        // cannot get the same address and the comparison is sound.
        EXPECT_EQ(KTPlayControlPopup::create() == menu.get(), !confirm) << "forgotten once hidden";
    }
}

TEST(CommunityMenu, CommunityScreensAndTheCloseButtonOpenNothingMore)
{
    CommunityWorld world;
    KTPlayStandIn::logInAs("u1");
    // Held by reference because the close flag is read after the menu has left the screen.
    RefPtr<KTPlayControlPopup> menu = KTPlayControlPopup::create();
    world.open(menu.get());
    world.tapNode(menu->getButton(KTPlayControlPopup::Tag_CommunityScreens));
    EXPECT_EQ(CommunityWorld::lastCall(), "show");
    EXPECT_EQ(world.top(), menu.get());
    world.tapNode(menu->getCloseItem());
    world.settle();
    EXPECT_EQ(world.top(), nullptr);
    EXPECT_TRUE(menu->getIsItemClosePressed());
    EXPECT_TRUE(world.logs.contains("Unknow tag : -1") || world.logs.containsSubstring("Unknow tag"));
}

TEST(CommunityMenu, EachBindResultHasItsNoticeAndTheMenuStays)
{
    // Codes 1, 4 and 6 have a notice of their own. Other codes, a missing code and a code sent as
    // text share the last one: "1" in quotes does not count as the success code 1.
    const struct {
        const char* answer;
        const char* title;
        const char* body;
    } cases[] = {
        {R"({"resCode":1})", "綁定成功", "帳戶綁定成功！"},
        {R"({"resCode":4})", "綁定失敗", "此KTPlay 帳戶已被綁定！"},
        {R"({"resCode":6})", "綁定失敗", "此遊戲帳戶已被綁定！"},
        {R"({"resCode":2})", "綁定失敗", "請聯絡我們。"},
        {R"({"resCode":5})", "綁定失敗", "請聯絡我們。"},
        {R"({})", "綁定失敗", "請聯絡我們。"},
        {R"({"resCode":"1"})", "綁定失敗", "請聯絡我們。"},
    };
    for (const auto& c : cases) {
        CommunityWorld world;
        SCOPED_TRACE(c.answer);
        KTPlayStandIn::logInAs("u7");
        RefPtr<KTPlayControlPopup> menu = KTPlayControlPopup::create();
        world.open(menu.get());
        world.tapNode(menu->getButton(KTPlayControlPopup::Tag_Bind));
        EXPECT_EQ(world.lastBody(), R"({"uid" : "u7"})");
        // The menu is the client's handler just while the bind is pending: set by the tap, and
        // cleared once the answer is in.
        EXPECT_EQ(world.client()->getKTPlayEventHandler(), menu.get());
        world.answerBody(c.answer);
        EXPECT_EQ(world.client()->getKTPlayEventHandler(), nullptr);
        EXPECT_EQ(world.topTitle(), c.title);
        EXPECT_EQ(world.topBody(), c.body);
        // The notice lies over the menu, so it has to be closed before the menu can be the top
        // again.
        world.closeTop();
        EXPECT_EQ(world.top(), menu.get());
    }
}

// With nobody logged in there is no user id to send, so the tap must leave neither a request nor a
// waiting handler behind.
TEST(CommunityMenu, WithoutAnAccountTheBindSendsNothing)
{
    CommunityWorld world;
    RefPtr<KTPlayControlPopup> menu = KTPlayControlPopup::create();
    world.open(menu.get());
    world.tapNode(menu->getButton(KTPlayControlPopup::Tag_Bind));
    EXPECT_TRUE(world.sent().empty());
    EXPECT_EQ(world.client()->getKTPlayEventHandler(), nullptr);
}

// Opens a board through the menu, as a player would, and reads its rows back as text.
class Boards : public CommunityWorld {
public:
    // Logs in u1 whatever account fillBoard left behind, so call it after filling. The result is
    // null if no board opened, and its rows are blank until deliver() is called.
    LeaderBoardPopup* openBoard(LeaderboardType type)
    {
        KTPlayStandIn::logInAs("u1");
        RefPtr<KTPlayControlPopup> menu = KTPlayControlPopup::create();
        open(menu);
        // Pressed without a frame: the board's first answer comes on a later one.
        menu->buttonPressed(menu->getButton(type == LeaderboardType_Level ? KTPlayControlPopup::Tag_LevelBoard
                                                                          : KTPlayControlPopup::Tag_ProgressBoard));
        return LeaderBoardPopup::instance();
    }
    // Asks the board for its cells directly, as its table would, so rows scrolled out of view are
    // read too. A row without a visible cell becomes "-".
    static std::vector<std::string> shownRows(LeaderBoardPopup* board)
    {
        std::vector<std::string> rows;
        TableView* table = board->getTable();
        for (unsigned int i = 0; i < board->numberOfCellsInTableView(table); ++i) {
            auto* cell = dynamic_cast<LeaderboardCell*>(board->tableCellAtIndex(table, i));
            if (!cell || !cell->isVisible()) {
                rows.push_back("-");
                continue;
            }
            // Rank, nickname, score and unit in this order, for example "2 Player2 98 等級".
            rows.push_back(cell->getNumCntLabel()->getString() + " " + cell->getNicknameLabel()->getString() + " " +
                           cell->getScoreLabel()->getString() + " " + cell->getUnitLabel()->getString());
        }
        return rows;
    }
};

TEST(Leaderboards, TitlesAndUnitsByBoard)
{
    for (LeaderboardType type : {LeaderboardType_Level, LeaderboardType_Progress}) {
        Boards world;
        CommunityWorld::fillBoard(type == LeaderboardType_Level ? "lbid_lv" : "lbid_prog", 2);
        LeaderBoardPopup* board = world.openBoard(type);
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(world.topTitle(), type == LeaderboardType_Level ? "等級排行榜" : "進度排行榜");
        // Checked before the delivery: opening the board is enough to ask for the first 20 entries
        // of the friends' ranking.
        EXPECT_EQ(CommunityWorld::lastCall(),
                  std::string("friendsLeaderboard ") + (type == LeaderboardType_Level ? "lbid_lv" : "lbid_prog") + " 0 20");
        world.deliver();
        EXPECT_EQ(Boards::shownRows(board)[0], type == LeaderboardType_Level ? "1 Player1 99 等級" : "1 Player1 99 關卡");
    }
}

TEST(Leaderboards, ThreeEntriesShowThreeRowsAndTwoBlankOnes)
{
    Boards world;
    CommunityWorld::fillBoard("lbid_lv", 3);
    LeaderBoardPopup* board = world.openBoard(LeaderboardType_Level);
    // A board without entries still has five rows. With three entries the same five remain, three
    // filled and two blank.
    EXPECT_EQ(Boards::shownRows(board), std::vector<std::string>(5, "-")) << "blank until the answer";
    world.deliver();
    EXPECT_EQ(Boards::shownRows(board),
              (std::vector<std::string>{"1 Player1 99 等級", "2 Player2 98 等級", "3 Player3 97 等級", "-", "-"}));
}

TEST(Leaderboards, TabsAskTheirFirstPageAndMyRankTheTenAroundThePlayer)
{
    Boards world;
    CommunityWorld::fillBoard("lbid_lv", 25);
    LeaderBoardPopup* board = world.openBoard(LeaderboardType_Level);
    world.deliver();
    // Counting the calls shows that a tap sent nothing; the last call alone would look the same
    // after a repeated request.
    const size_t asked = KTPlayStandIn::calls().size();
    world.tapNode(board->getFriendTabItem());
    EXPECT_EQ(KTPlayStandIn::calls().size(), asked) << "the current tab asks nothing";

    world.tapNode(board->getWorldTabItem());
    EXPECT_EQ(CommunityWorld::lastCall(), "globalLeaderboard lbid_lv 0 20");
    EXPECT_EQ(board->getCurTab(), LeaderboardTab_Global);
    world.deliver();
    // 25 players have a score but 20 were asked for, so the table grows to 20 rows and stops
    // there.
    EXPECT_EQ(Boards::shownRows(board).size(), 20u);

    world.tapNode(board->getMyRankItem());
    // A start of -1 asks for the entries around the player instead of a fixed first place.
    EXPECT_EQ(CommunityWorld::lastCall(), "globalLeaderboard lbid_lv -1 10");
    world.deliver();
    const std::vector<std::string> rows = Boards::shownRows(board);
    ASSERT_EQ(rows.size(), 10u);
    // u1 leads with 99, so nobody stands above and the ten run from 1 to 10. The blank after the
    // number keeps "1 " from matching "10 ".
    EXPECT_EQ(rows[0].substr(0, 2), "1 ");
    EXPECT_EQ(rows[9].substr(0, 3), "10 ");
    EXPECT_EQ(board->getCurTab(), LeaderboardTab_Global) << "my rank keeps the tab";
}

TEST(Leaderboards, ErrorsShowTheirTextAndKeepTheRows)
{
    Boards world;
    CommunityWorld::fillBoard("lbid_lv", 2);
    LeaderBoardPopup* board = world.openBoard(LeaderboardType_Level);
    world.deliver();
    // The same message is forced for each code, so the table shows which codes have a text of
    // their own: 100002 and 150201 replace "Server busy", while 500 shows it as it came.
    const struct {
        int code;
        const char* shown;
    } cases[] = {{100002, "Sorry, no fd."}, {150201, "This account does not exist"}, {500, "Server busy"}};
    for (const auto& c : cases) {
        KTPlayStandIn::forceNextError(c.code, "Server busy");
        world.tapNode(board->getMyRankItem());
        world.deliver();
        EXPECT_EQ(board->getErrMsg()->getString(), c.shown);
        // The rows still come from the answer delivered before the loop; an error changes the
        // message and not the entries.
        EXPECT_EQ(Boards::shownRows(board)[1], "2 Player2 98 等級");
    }
    // A forced error lasts for one request, so this one succeeds and must clear the message left
    // by code 500.
    world.tapNode(board->getMyRankItem());
    world.deliver();
    EXPECT_EQ(board->getErrMsg()->getString(), "");
}

TEST(Leaderboards, AnAnswerAfterTheCloseOnlyLogs)
{
    Boards world;
    LeaderBoardPopup* board = world.openBoard(LeaderboardType_Level);
    // Pressed directly so that no frame passes and the board's first request is still unanswered
    // when it closes.
    board->buttonPressed(board->getCloseItem());
    // The instance is gone at once, without settling, so the answer delivered next finds no board
    // to fill and leaves a log line instead.
    EXPECT_EQ(LeaderBoardPopup::instance(), nullptr);
    world.deliver();
    EXPECT_TRUE(world.logs.contains("Instance = null"));
}

}  // namespace
