// Two hub popups as a player sees them: the news popup with the host's web
// view drawn over it (the host's classes in a JVM lay the page out and hand
// the engine its pixels), and a world leaderboard with two players.
#include <fstream>

#include "HubWorld.h"
#include "JavaVmFixture.h"
#include "KTLeaderboardC.h"
#include "KTPlayStandIn.h"
#include "PictureTest.h"
#include "Platform/HostCallbacks.h"
#include "Popup/LeaderBoardPopup.h"
#include "GamePopupManager.h"
#include "jni/HostEntries.h"
#include "jni/JniBridge.h"
#include "platform/FileUtils.h"
#include "renderer/Renderer.h"
#include "scene/Director.h"
#include "scene/HostOverlay.h"

using namespace engine;

namespace {

class SocialPicture : public HubWorld {
protected:
    void SetUp() override
    {
        JNIEnv* env = startTestJavaVm(GILDMARCH_HOST_JAR_PATH);
        gildmarchRegisterHostCallbacks(env);
        gildmarchRegisterRendererNatives(env);
        HubWorld::SetUp();
        // The host's web view shows the writable folder's pages.
        JniBridge::callStaticVoidMethod("com/tarnwick/gildmarchapp/HostSettings", "set",
                                        "(Ljava/lang/String;Ljava/lang/String;)V", "writableFolder",
                                        FileUtils::getInstance()->getWritablePath());
        KTPlayStandIn::reset();
    }
    void TearDown() override
    {
        KTPlayStandIn::reset();
        HubWorld::TearDown();
        runHost();
    }
    // The host's answers between frames, as the launcher runs them.
    static void runHost()
    {
        int ran = 0;
        JniBridge::callStaticIntMethod(ran, "com/tarnwick/gildmarchapp/MainThread", "runPending", "()I");
    }
};

TEST_F(SocialPicture, TheNewsPopupShowsItsPage)
{
    SKIP_WITHOUT_RENDERER();
    // The page as the login answer writes it: each item's title and text.
    std::ofstream(FileUtils::getInstance()->getWritablePath() + "notices.html")
        << "<html><meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\" /><head></head><body>"
           "<font size='2'>春季活動開始<br />四月一日起，每場戰鬥多得一成金幣。<br /><br />"
           "維護公告<br />四月三日凌晨二時至四時停機維護，請提早領取體力。<br /><br /><br /></font></body></html>";
    openHub();
    tap(bar()->getItemNews());
    advance(0.6f);
    runHost();
    ASSERT_TRUE(HostOverlay::shared().isShown()) << "the host drew the page";
    EXPECT_EQ(HostOverlay::shared().frameRect(), Rect(35, 79, 250, 380));
    ASSERT_TRUE(Director::getInstance()->drawFrame());
    EXPECT_TRUE(picturetest::matchesReference(Renderer::getInstance()->readFrame(), "news_page"));
}

TEST_F(SocialPicture, TheWorldBoardWithTwoPlayers)
{
    SKIP_WITHOUT_RENDERER();
    KTPlayStandIn::addAccount({"100001", "Mira", "", {}});
    KTPlayStandIn::addAccount({"100002", "Rook", "", {}});
    KTPlayStandIn::logInAs("100002");
    KTLeaderboardC::reportScore(12, "lbid_lv", nullptr);
    KTPlayStandIn::logInAs("100001");
    KTLeaderboardC::reportScore(30, "lbid_lv", nullptr);
    openHub();
    LeaderBoardPopup* board = LeaderBoardPopup::create(LeaderboardType_Level);
    GamePopupManager::sharedInstance()->showPopupOnTop(board, nullptr, GamePopupManager::sharedInstance());
    advance(0.6f);
    tap(board->getWorldTabItem());
    advance(0.3f);
    ASSERT_EQ(board->getRows()->count(), 2u);
    ASSERT_TRUE(Director::getInstance()->drawFrame());
    EXPECT_TRUE(picturetest::matchesReference(Renderer::getInstance()->readFrame(), "leaderboard_world"));
}

}  // namespace
