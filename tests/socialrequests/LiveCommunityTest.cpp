// The community's road through the game's screens and client against the
// real server, each player on a device of their own sharing one community
// store: a first community login signs the player up, the community menu
// binds the account on the server, accepted scores are logged there, and
// the world leaderboard shows both players in order.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "InGame/GameEndLayer.h"
#include "KTAccountManagerC.h"
#include "KTLeaderboardC.h"
#include "KTPlayStandIn.h"
#include "LiveSocialWorld.h"
#include "Popup/CommunityPopup.h"
#include "Popup/KTPlayControlPopup.h"
#include "Popup/LeaderBoardPopup.h"
#include "Popup/LeaderboardCell.h"
#include "base/String.h"
#include "labels/LabelTTF.h"

using socialtest::LiveSocialWorld;

namespace {

class LiveCommunity : public ::testing::Test {
protected:
    void SetUp() override
    {
        KTPlayStandIn::reset();
        KTPlayStandIn::useStore(world.folder() + "/community-store.json");
        for (const char* name : {"Ana", "Ben"}) {
            world.useDevice(name);
            ids[name] = world.registerPlayer(name);
            ASSERT_GT(ids[name], 0) << name;
        }
    }
    void TearDown() override
    {
        if (LeaderBoardPopup::instance()) LeaderBoardPopup::instance()->removeFromParent();
        KTPlayStandIn::reset();
    }

    // The player opens the app on their device and logs in.
    void playOn(const std::string& device)
    {
        world.useDevice(device);
        ASSERT_TRUE(world.logIn()) << device;
    }
    // The hub's login prompt, its login button and the community's answer.
    void logInToTheCommunity(const std::string& nickname)
    {
        LiveSocialWorld::setHostSetting("community.nickname", nickname);
        CommunityPopup* prompt = CommunityPopup::create();
        world.popups()->showPopupOnTop(prompt, nullptr, world.popups());
        world.settle();
        prompt->buttonPressed(prompt->getMenuItemLogin());
        world.clock.advanceFrames(3);
        world.settle();
    }
    // The community menu's bind button; answers the notice's body.
    std::string bind()
    {
        KTPlayControlPopup* menu = KTPlayControlPopup::create();
        world.popups()->showPopupOnTop(menu, nullptr, world.popups());
        world.settle();
        world.logs.clear();
        menu->buttonPressed(menu->getButton(KTPlayControlPopup::Tag_Bind));
        if (!world.runUntilLogged("KTPlayControlPopup::handleBindKTPlayCompleted()")) return "";
        world.settle();
        const std::string body = world.topBody();
        world.closeTop();
        menu->buttonPressed(menu->getCloseItem());
        world.settle();
        return body;
    }
    // A score the community accepts, handed on as the end-of-battle screen does.
    bool report(const char* board, long long score)
    {
        world.logs.clear();
        KTLeaderboardC::reportScore(score, board, &GameEndLayer::ktReportScoreCallBack);
        return world.runUntilLogged("ServerManager::ktplay_submitLogCompleted()");
    }
    long long serverCount(const std::string& query) const { return world.server.count(query); }
    static std::string uid() { return KTAccountManagerC::currentAccount()->userId; }

    LiveSocialWorld world;
    std::map<std::string, int> ids;
};

TEST_F(LiveCommunity, TwoPlayersSignUpBindLogScoresAndMeetOnTheWorldBoardInOrder)
{
    playOn("Ana");
    EXPECT_FALSE(KTAccountManagerC::isLoggedIn());
    logInToTheCommunity("Ana");
    ASSERT_TRUE(KTAccountManagerC::isLoggedIn()) << "the first login signs the player up";
    const std::string ana = uid();
    EXPECT_EQ(KTAccountManagerC::currentAccount()->nickname, "Ana");
    EXPECT_EQ(world.top(), nullptr) << "the prompt closed";
    EXPECT_EQ(bind(), "帳戶綁定成功！");
    EXPECT_EQ(serverCount("SELECT COUNT(*) FROM community_links WHERE community_uid = '" + ana +
                          "' AND player_id = " + std::to_string(ids["Ana"])),
              1);
    ASSERT_TRUE(report("lbid_lv", 12));
    EXPECT_EQ(serverCount("SELECT COUNT(*) FROM community_scores WHERE player_id = " + std::to_string(ids["Ana"]) +
                          " AND community_uid = '" + ana + "' AND board = 'lbid_lv' AND score = '12'"),
              1);

    playOn("Ben");
    EXPECT_FALSE(KTAccountManagerC::isLoggedIn()) << "another device has no community login";
    logInToTheCommunity("Ben");
    ASSERT_TRUE(KTAccountManagerC::isLoggedIn());
    const std::string ben = uid();
    EXPECT_NE(ben, ana);
    EXPECT_EQ(bind(), "帳戶綁定成功！");
    ASSERT_TRUE(report("lbid_lv", 30));

    // Back on her own device Ana is still logged in, and the board holds both.
    playOn("Ana");
    ASSERT_TRUE(KTAccountManagerC::isLoggedIn());
    EXPECT_EQ(uid(), ana);
    LeaderBoardPopup* board = LeaderBoardPopup::create(LeaderboardType_Level);
    world.popups()->showPopupOnTop(board, nullptr, world.popups());
    world.settle();
    EXPECT_EQ(board->getErrMsg()->getString(), "Sorry, no fd.") << "the friends tab: no community friends";
    board->buttonPressed(board->getWorldTabItem());
    world.clock.advanceFrames(3);
    ASSERT_EQ(board->getRows()->count(), 2u);
    const std::vector<std::vector<std::string>> expected = {{"1", "Ben", "30"}, {"2", "Ana", "12"}};
    for (unsigned i = 0; i < 2; ++i) {
        auto* row = static_cast<LeaderboardCell*>(board->getRows()->objectAtIndex(i));
        EXPECT_EQ((std::vector<std::string>{row->getNumCntLabel()->getString(), row->getNicknameLabel()->getString(),
                                            row->getScoreLabel()->getString()}),
                  expected[i]);
    }
    EXPECT_EQ(board->getErrMsg()->getString(), "");
}

TEST_F(LiveCommunity, TheServerRefusesACommunityAccountBoundToAnotherPlayer)
{
    playOn("Ana");
    logInToTheCommunity("Ana");
    const std::string ana = uid();
    ASSERT_EQ(bind(), "帳戶綁定成功！");

    // Ben's device logs in to Ana's community account and binds it.
    playOn("Ben");
    KTPlayStandIn::scriptNextLogin(ana);
    logInToTheCommunity("Ben");
    ASSERT_EQ(uid(), ana);
    EXPECT_EQ(bind(), "此KTPlay 帳戶已被綁定！");
    EXPECT_EQ(serverCount("SELECT COUNT(*) FROM community_links WHERE player_id = " + std::to_string(ids["Ben"])), 0);
}

}  // namespace
