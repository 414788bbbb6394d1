// The hub with the host's Java side in a JVM: the full-stamina notification
// the bar schedules, and a player who logs in against the real game server
// and finds the server's sample dungeons and boosters in the hub, and sees
// the hub drawn over the world map; and whole battles played from the hub
// against the server, won and lost.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "Battle/PlayerDevil.h"
#include "Battle/PlayerMain.h"
#include "GamePopupManager.h"
#include "HubWorld.h"
#include "InGame/GameEndLayer.h"
#include "InGame/InGameLayer.h"
#include "JavaVmFixture.h"
#include "MainThreadQueue.h"
#include "Panel/DungeonListTable.h"
#include "Panel/DungeonListTableCell.h"
#include "Panel/DungeonPanel.h"
#include "Popup/ConfirmBattlePopup.h"
#include "Popup/CreditPagePopup.h"
#include "Popup/GameLosePopup.h"
#include "Popup/SimpleNoticePopup.h"
#include "PictureTest.h"
#include "ProtocolHelpers.h"
#include "TestServer.h"
#include "Tools/ServerManager.h"
#include "Tutorial/TutorialManager.h"
#include "platform/FileUtils.h"
#include "base/Clock.h"
#include "base/Random.h"
#include "jni/JniBridge.h"
#include "labels/LabelBMFont.h"
#include "network/HttpClient.h"
#include "network/HttpRequest.h"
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
    game()->getPlayerData()->playerSecret = protocol.secretOf(id);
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

// ---- whole battles from the hub

namespace {

// The steps of a player's turn (with and without a hand to attack with) and
// of the devil's, as the battle loop logs them.
const std::vector<int> kPlayerTurn = {GameLoopState_SendCard, GameLoopState_CastCardSkill, GameLoopState_CheckPokerHand,
                                      GameLoopState_Attack,   GameLoopState_PushCard,      GameLoopState_DrawCard,
                                      GameLoopState_SwapActivePlayer};
const std::vector<int> kPlayerTurnWithoutHand = {GameLoopState_SendCard,  GameLoopState_CastCardSkill,
                                                 GameLoopState_CheckPokerHand, GameLoopState_PushCard,
                                                 GameLoopState_DrawCard,  GameLoopState_SwapActivePlayer};
const std::vector<int> kDevilTurn = {GameLoopState_SendCard, GameLoopState_Attack, GameLoopState_SwapActivePlayer};

// A logged-in player in the hub whose requests are noted ("actionKey body")
// on their way to the server; the frames wait for each answer that is due.
class HubBattleLive : public HubLive {
protected:
    HubBattleLive() : server(R"("generalDataDir": ")" GILDMARCH_SOURCE_DIR "/assets/Common/GeneralData\"") {}

    void SetUp() override
    {
        HubLive::SetUp();
        ASSERT_NO_FATAL_FAILURE(logInAndCloseTheGreetings(server, main));
        HttpClient::getInstance()->setMainThreadPoster([this](std::function<void()> task) {
            main.post([this, task = std::move(task)] {
                task();
                ++answered;
            });
        });
        ServerManager::sharedManager()->setRequestSender([this](HttpRequest* request) {
            ServerManager* client = ServerManager::sharedManager();
            sentToServer.push_back(client->getCurActionKey()->getString() + " " + client->getCurReqBodyStr()->getString());
            HttpClient::getInstance()->send(request);
        });
        Random::seed(5);  // the deck's order and every draw of the battle
    }
    void TearDown() override
    {
        // As leaving the battle does: its cards go with it.
        if (InGameLayer* layer = battle()) layer->cleanGame();
        HubLive::TearDown();
    }

    // Frames until done holds; false after that much game time.
    bool playUntil(const std::function<bool()>& done, float seconds)
    {
        for (unsigned int frame = 0; frame < TestClock::framesFor(seconds); ++frame) {
            if (answered < static_cast<int>(sentToServer.size()) && !main.runOne(std::chrono::seconds(20))) return false;
            if (done()) return true;
            frames(1);
        }
        return done();
    }
    // Level 1's confirm popup on the hub, its start pressed, played until the battle has started up.
    InGameLayer* enterLevelOne()
    {
        game()->_curLevel = 1;
        game()->setLevelKey();
        ConfirmBattlePopup* popup = ConfirmBattlePopup::create();
        GamePopupManager::sharedInstance()->showPopup(popup, nullptr, hub(), 5, nullptr);
        advance(0.5f);
        popup->buttonPressed(popup->startButton());
        const bool started = playUntil([this] { return battle() && game()->_curGameState == GameState_InGame; }, 10);
        return started ? battle() : nullptr;
    }
    InGameLayer* battle() const { return flow()->_inGameLayer; }
    bool waitsForPlayersCards() const
    {
        return game()->_curLoopState == GameLoopState_SendCard && game()->_nextLoopState == 0 && game()->isPlayerActive();
    }
    // The hand's best play goes out, as the auto-send button places it; played until the send is over.
    bool sendBestPlay()
    {
        battle()->autoSendCard(nullptr);
        return playUntil([this] { return game()->_curLoopState != GameLoopState_SendCard; }, 5);
    }
    std::vector<std::string> sentOf(const std::string& actionKey) const
    {
        std::vector<std::string> found;
        for (const std::string& request : sentToServer)
            if (request.rfind(actionKey + " ", 0) == 0) found.push_back(request);
        return found;
    }
    std::string resultRequest(const char* result) const
    {
        return "inGame_submitBattleResult { \"battleId\" : " + std::to_string(game()->getGameData()->battleId) +
               ", \"gameResult\" : \"" + result + "\" }";
    }
    // The loop's logged steps, cut into turns after each swap.
    std::vector<std::vector<int>> turnsLogged() const
    {
        std::vector<std::vector<int>> turns(1);
        for (const std::string& line : log.lines()) {
            int step = 0;
            if (std::sscanf(line.c_str(), "Current Game Loop State: %d.", &step) != 1) continue;
            turns.back().push_back(step);
            if (step == GameLoopState_SwapActivePlayer) turns.emplace_back();
        }
        if (turns.back().empty()) turns.pop_back();
        return turns;
    }

    gildmarch::testing::TestServer server;
    MainThreadQueue main;
    std::vector<std::string> sentToServer;
    int answered = 0;
};

}  // namespace

TEST_F(HubBattleLive, AWonLevelGoesFromTheStartThroughEveryDevilToOneResultAndTheEndScreensExit)
{
    log.clear();
    InGameLayer* layer = enterLevelOne();
    ASSERT_NE(layer, nullptr) << "the start's answer leads through the tower into the battle";
    EXPECT_TRUE(log.contains("loadInGameLayer")) << "the world map loads the battle";
    ASSERT_EQ(sentOf("inGame_startSinglePlayBattle"),
              std::vector<std::string>{R"(inGame_startSinglePlayBattle { "levelKey" : "level1", "friendId" : -1 })"});
    const int devils = static_cast<int>(game()->getCurBasicDevilDataAry()->count() + game()->getCurBossDevilDataAry()->count());

    // The first devil outlasts the first round and takes its own turn after
    // it; from then on a hero who strikes hard and stands plays the hand's
    // best play each turn.
    ASSERT_TRUE(playUntil([this] { return waitsForPlayersCards(); }, 10));
    PlayerDevil* first = game()->getDevil();
    const int firstHP = first->getMaxHP();
    first->setMaxHP(1000000);
    first->restoreFullHP();
    first->setAttackCD(1);
    ASSERT_TRUE(sendBestPlay());
    int rounds = 1;
    auto resultSent = [this] { return !sentOf("inGame_submitBattleResult").empty(); };
    while (!resultSent() && rounds < 60) {
        ASSERT_TRUE(playUntil([&] { return waitsForPlayersCards() || resultSent(); }, 30)) << "round " << rounds;
        if (resultSent()) break;
        PlayerMain* hero = game()->getPlayer();
        hero->setBaseATK(100000);
        hero->setMaxHP(1000000);
        hero->restoreFullHP();
        if (first) {
            first->setMaxHP(firstHP);
            first = nullptr;
        }
        ASSERT_TRUE(sendBestPlay()) << "round " << rounds;
        ++rounds;
    }
    EXPECT_EQ(game()->_devilDoneCount, devils) << "every devil of the level fell";
    EXPECT_GE(rounds, devils);
    ASSERT_EQ(sentOf("inGame_submitBattleResult"), std::vector<std::string>{resultRequest("GameResult_PlayerWin")});
    // Every turn is one of the step table's; the devil's own came after the
    // first round, and the last blow ends the loop at its attack.
    const std::vector<std::vector<int>> turns = turnsLogged();
    ASSERT_GE(turns.size(), 3u);
    EXPECT_EQ(turns[1], kDevilTurn);
    for (size_t i = 0; i + 1 < turns.size(); ++i) {
        const std::vector<int>& turn = turns[i];
        EXPECT_TRUE(turn == kPlayerTurn || turn == kPlayerTurnWithoutHand || turn == kDevilTurn)
            << "turn " << i << ": " << ::testing::PrintToString(turn);
    }
    const std::vector<int> lastBlow(kPlayerTurn.begin(), kPlayerTurn.begin() + 4);
    EXPECT_EQ(turns.back(), lastBlow);

    // Only the answer opens the end screen; the player taps through it to the exit.
    ASSERT_TRUE(playUntil([&] { return layer->getGameEndLayer() != nullptr; }, 5));
    GameEndLayer* end = layer->getGameEndLayer();
    int frame = 0;
    ASSERT_TRUE(playUntil([&] {
        if (end->exitEnabled) return true;
        if (auto* notice = dynamic_cast<SimpleNoticePopup*>(topPopup())) notice->buttonPressed(notice->getCloseItem());
        else if (++frame % 30 == 0) tapAt(Vec2(160, 300));
        return false;
    }, 60)) << "the exit is enabled";
    EXPECT_TRUE(end->resultBoardShown);
    EXPECT_EQ(sentOf("inGame_submitBattleResult").size(), 1u) << "a win is sent once";
}

TEST_F(HubBattleLive, ALostLevelGoesFromTheHerosFallThroughTheLosePopupToTheLossRequest)
{
    InGameLayer* layer = enterLevelOne();
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(playUntil([this] { return waitsForPlayersCards(); }, 10));
    // A devil that outlasts the hero and takes the next turn; a hero left with 1 HP.
    PlayerDevil* devil = game()->getDevil();
    devil->setMaxHP(100000000);
    devil->restoreFullHP();
    devil->setAttackCD(1);
    PlayerMain* hero = game()->getPlayer();
    hero->subtractHP(hero->getCurHP() - 1);
    ASSERT_TRUE(sendBestPlay());
    ASSERT_TRUE(playUntil([this] { return dynamic_cast<GameLosePopup*>(topPopup()) != nullptr; }, 30));
    EXPECT_EQ(game()->_gameResult, GameResult_DevilWin);
    EXPECT_TRUE(sentOf("inGame_submitBattleResult").empty()) << "nothing is sent while the revive is offered";

    auto* lose = static_cast<GameLosePopup*>(topPopup());
    ASSERT_TRUE(playUntil([&] { return lose->confirmLoseLayer != nullptr && lose->confirmLoseLayer->getParent(); }, 8))
        << "the countdown runs out";
    advance(0.5f);
    lose->buttonPressed(lose->confirmLoseButton.get());
    ASSERT_TRUE(playUntil([this] { return log.contains("ServerManager::inGame_submitBattleResultCompleted()"); }, 10));
    EXPECT_EQ(sentOf("inGame_submitBattleResult"), std::vector<std::string>{resultRequest("GameResult_DevilWin")});
    EXPECT_TRUE(playUntil([this] { return game()->_curGameState == GameState_GameMenu && hub(); }, 10))
        << "the loss's answer leads back to the hub";
}
