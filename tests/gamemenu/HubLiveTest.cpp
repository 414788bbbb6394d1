// The hub with the host's Java side in a JVM: the full-stamina notification
// the bar schedules, and a player who logs in against the real game server
// and finds the server's sample dungeons and boosters in the hub, and sees
// the hub drawn over the world map.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "HubWorld.h"
#include "JavaVmFixture.h"
#include "MainThreadQueue.h"
#include "Panel/DungeonListTable.h"
#include "Panel/DungeonListTableCell.h"
#include "Panel/DungeonPanel.h"
#include "Popup/CreditPagePopup.h"
#include "PictureTest.h"
#include "ProtocolHelpers.h"
#include "TestServer.h"
#include "Tools/ServerManager.h"
#include "Tutorial/TutorialManager.h"
#include "platform/FileUtils.h"
#include "base/Clock.h"
#include "jni/JniBridge.h"
#include "labels/LabelBMFont.h"
#include "network/HttpClient.h"
#include "renderer/Renderer.h"
#include "scene/Director.h"
#include "sprites/Sprite.h"

using namespace engine;

namespace {

const char* const kHostLog = "com/tarnwick/gildmarchapp/HostLog";
const char* const kHostSettings = "com/tarnwick/gildmarchapp/HostSettings";

std::string lastHostEvent()
{
    std::string event;
    JniBridge::callStaticStringMethod(event, kHostLog, "lastEvent", "()Ljava/lang/String;");
    return event;
}

void setHostSetting(const char* key, const std::string& value)
{
    JniBridge::callStaticVoidMethod(kHostSettings, "set", "(Ljava/lang/String;Ljava/lang/String;)V", key, value);
}

// The calendar of the sample server settings, as settings members.
std::string sampleCalendar()
{
    std::ifstream in(GILDMARCH_SOURCE_DIR "/server/gildmarch-server.json");
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document settings;
    settings.Parse(text.str().c_str());
    std::string members;
    for (const char* name : {"dungeonEvents", "boosters"}) {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        settings[name].Accept(writer);
        members += std::string(members.empty() ? "" : ", ") + "\"" + name + "\": " + buffer.GetString();
    }
    return members;
}

class HubLive : public HubWorld {
protected:
    static void SetUpTestSuite() { startTestJavaVm(GILDMARCH_HOST_JAR_PATH); }
    void SetUp() override
    {
        HubWorld::SetUp();
        setHostSetting("writableFolder", FileUtils::getInstance()->getWritablePath());
        JniBridge::callStaticVoidMethod(kHostLog, "clearEvents", "()V");
    }
    void TearDown() override
    {
        ServerManager::purgeSharedManager();
        HttpClient::destroyInstance();  // no completion may outlive the test
        JniBridge::callStaticVoidMethod(kHostSettings, "resetToDefaults", "()V");
        HubWorld::TearDown();
    }
    void logInAndCloseTheGreetings(gildmarch::testing::TestServer& server, MainThreadQueue& main);
};

}  // namespace

TEST_F(HubLive, NotificationTwoIsScheduledForTheMomentStaminaIsFull)
{
    openHub();
    struct Case {
        const char* name;
        int stamina, maximum;
        long sinceStart;
        std::string event;
    } cases[] = {
        {"two points and a part to go", 3, 5, 100,
         R"({"event":"showLocalNotification","text":"你的體力經已回滿,是時候繼續旅程","delay":1100,"id":2})"},
        {"the last point", 19, 20, 590,
         R"({"event":"showLocalNotification","text":"你的體力經已回滿,是時候繼續旅程","delay":10,"id":2})"},
        {"full: only cancelled", 5, 5, 0, R"({"event":"cancelLocalNotification","id":2})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setStamina(c.stamina, c.maximum, c.sinceStart);
        hub()->refreshPlayerInfoLayer();
        EXPECT_EQ(lastHostEvent(), c.event);
    }
}

// A registered player who has finished the tutorial logs in against the
// server and closes the day's greeting popups; the hub is in front then.
void HubLive::logInAndCloseTheGreetings(gildmarch::testing::TestServer& server, MainThreadQueue& main)
{
    gildmarch::testing::ProtocolClient protocol = server.client();
    const int id = gildmarch::testing::registerPlayer(protocol, "Mira");
    ASSERT_GT(id, 0);
    server.sql("UPDATE players SET tutorial_state = -1 WHERE player_id = " + std::to_string(id));
    Clock::setFixedTime(gildmarch::testing::TestServer::kStartTime);

    HttpClient::getInstance()->setMainThreadPoster([&main](std::function<void()> task) { main.post(std::move(task)); });
    setHostSetting("server.address", "https://127.0.0.1:" + std::to_string(server.server().port()));
    setHostSetting("tls.caFile", server.server().caFile());
    ServerManager::purgeSharedManager();  // the next one reads the host settings
    game()->getPlayerData()->playerId = id;
    game()->getGameData()->tutorialStartState = 1;

    ServerManager::sharedManager()->gameLogin_login();
    ASSERT_TRUE(main.runUntil([this] { return log.contains("GameLayerFlowController::setLoginFinish()"); },
                              std::chrono::seconds(20), [this] { frames(1); }));
    for (int frame = 0; frame < 90 && !hub(); ++frame) frames(1);
    ASSERT_NE(hub(), nullptr) << "the login opens the hub";
    advance(0.6f);
    EXPECT_EQ(bar()->getNameLabel()->getString(), "Mira");
    EXPECT_EQ(game()->getGameData()->tutorialStartState, TutorialManager::FinishedState);

    // The day's first login greets the player with its popups first.
    advance(0.5f);
    std::vector<int> greeted;
    for (int popup = 0; popup < 8 && topPopup(); ++popup) {
        greeted.push_back(topPopup()->getIdentity());
        topPopup()->triggerClose();
        advance(0.6f);
    }
    EXPECT_FALSE(greeted.empty());
    EXPECT_TRUE(hub()->getTouchEnableState());
}

TEST_F(HubLive, APlayerLogsInAgainstTheServerAndFindsItsDungeonsInTheHub)
{
    gildmarch::testing::TestServer server(sampleCalendar() + R"(, "generalDataDir": ")" GILDMARCH_SOURCE_DIR
                                                             "/assets/Common/GeneralData\"");
    MainThreadQueue main;
    ASSERT_NO_FATAL_FAILURE(logInAndCloseTheGreetings(server, main));

    tap(bar()->getItemDungeon());
    advance(0.4f);
    auto* list = dynamic_cast<DungeonPanel*>(topPopup());
    ASSERT_NE(list, nullptr);
    // At the server's start time one sample dungeon is open, with its booster.
    ASSERT_EQ(list->getEvents()->count(), 1u);
    auto* row = dynamic_cast<DungeonListTableCell*>(list->getTable()->cellAtIndex(0));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->getDungeonData()->getDungeonKey()->getString(), "dungeon1");
    EXPECT_TRUE(row->getBoosterIcon()->isVisible());
    EXPECT_TRUE(showsFrame(row->getBoosterIcon(), "level_buff_treasure_up.png"));
}

TEST_F(HubLive, APlayerWhoLogsInSeesTheHubOverTheWorldMap)
{
    SKIP_WITHOUT_RENDERER();
    gildmarch::testing::TestServer server(R"("generalDataDir": ")" GILDMARCH_SOURCE_DIR "/assets/Common/GeneralData\"");
    MainThreadQueue main;
    ASSERT_NO_FATAL_FAILURE(logInAndCloseTheGreetings(server, main));
    advance(1.0f);
    ASSERT_TRUE(Director::getInstance()->drawFrame());
    EXPECT_TRUE(picturetest::matchesReference(Renderer::getInstance()->readFrame(), "hub_after_login"));
}

TEST_F(HubLive, TheCreditsTellTheHostsVersionAndBuild)
{
    setHostSetting("app.version", "1.4.0");
    setHostSetting("app.buildNumber", "57");
    RefPtr<CreditPagePopup> credits = CreditPagePopup::create();
    ASSERT_NE(credits->lineAt(3), nullptr);
    EXPECT_EQ(credits->lineAt(3)->getString(), "Version 1.4.0 (57)");
}
