// The screens around a battle: the end screen from the win's answer to the
// enabled exit with ten reward cards and three levels gained (the whole
// sequence on the test clock, headless), and building the confirm-battle
// popup with a full team and a partner.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "SampleBattle.h"
#include "Battle/Item.h"
#include "Core/FriendData.h"
#include "Core/GameLayerFlowController.h"
#include "Core/GameManager.h"
#include "Deck/DeckManager.h"
#include "GamePopupManager.h"
#include "InGame/GameEndLayer.h"
#include "InGame/InGameLayer.h"
#include "Popup/ConfirmBattlePopup.h"
#include "Tools/ServerManager.h"
#include "base/Array.h"
#include "base/AutoreleasePool.h"
#include "base/Clock.h"
#include "base/Log.h"
#include "base/Random.h"
#include "base/String.h"
#include "network/HttpRequest.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/TestClock.h"

using namespace engine;

namespace {

// Times two screens around a battle against one shared game state. A fixture builds the stage on a
// scratch folder and a test clock; the first benchmark then starts a battle, queues rewards, feeds
// in a canned server answer and steps frames until the exit opens. The second fills the team and
// partner data once and builds the popup repeatedly. Both work on process-wide singletons, so the
// fixture's teardown has to reset them.
GameManager* game() { return GameManager::sharedManager(); }

struct World {
    World()
    {
        // mkdtemp rewrites the X's in place, so the pattern has to be a writable array. If it
        // fails, folder stays empty and the destructor skips the removal.
        char pattern[] = "/tmp/gildmarch-results-bench-XXXXXX";
        if (mkdtemp(pattern)) folder = pattern;
        stage = samplebattle::buildBenchStage(folder);
    }
    ~World()
    {
        GameLayerFlowController::sharedManager()->reset();
        GamePopupManager::purgeSharedInstance();
        // The time source is shared by the whole process, so it goes back to system time before
        // the next benchmark runs.
        Clock::useSystemTime();
        if (!folder.empty()) std::filesystem::remove_all(folder);
    }
    InGameLayer* startBattle() { return samplebattle::startBattle(stage, clock); }
    void leave(InGameLayer* battle)
    {
        // The battle is cleaned while still attached, because detaching it can drop the last
        // reference and leave this raw pointer dangling.
        battle->cleanGame();
        battle->removeFromParentAndCleanup(true);
        GameLayerFlowController::sharedManager()->reset();
        GamePopupManager::purgeSharedInstance();
        DeckManager::sharedManager()->cleanDeck();
        AutoreleasePool::getInstance()->clear();
    }
    std::string folder;
    Scene* stage = nullptr;
    TestClock clock;
};

// The win's answer: level 10 to 13, no first clear.
void answerTheWin()
{
    PlayerData* profile = game()->getPlayerData();
    // Set before the answer arrives, so the end screen has a gain to show. The curve index is the
    // level minus two on both sides: level 10 starts from expCurve(8), level 13 from expCurve(11).
    profile->playerLevel = 10;
    profile->playerExp = GameEndLayer::expCurve(8) + 10;
    game()->_gameResult = GameResult_PlayerWin;
    ServerManager* client = ServerManager::sharedManager();
    client->inGame_submitBattleResult();
    const std::string body = "{\"curGem\":30,\"curGold\":500,\"playerSta\":20,\"playerCurMaxSta\":30,\"playerCurMaxCost\":40,"
                             "\"devilCardData\":[],\"playerProgress\":13,\"playerLevel\":13,\"playerExp\":" +
                             std::to_string(GameEndLayer::expCurve(11) + 5) +
                             ",\"curFriendPoint\":10,\"randomPlayerArray\":[],\"friendInfo\":[],\"curEarnedGold\":120,"
                             "\"curEarnedExp\":50,\"isFirstClear\":false,\"isFirstAllClear\":false,\"firstClearReward\":null,"
                             "\"allClearReward\":null}";
    // The body goes in between submit and completed, standing in for the network reply; it carries
    // the profile's own player id.
    client->setResBodyStr(String::create("{\"playerId\":" + std::to_string(game()->getPlayerData()->playerId) +
                                         ",\"actionKey\":\"inGame_submitBattleResult\",\"resBody\":" + body + "}"));
    client->inGame_submitBattleResultCompleted();
}

void dropTenKnownCards()
{
    // The index cycles through devils 1, 2 and 3, so ten rewards give devil 1 four times and the
    // other two three times each.
    for (int i = 0; i < 10; ++i) {
        const int devilId = 1 + i % 3;
        game()->setItemUnlocked(devilId, 1);
        game()->removeItem(devilId);
        game()->_rewardItemArray->addObject(Item::createItemDevilCardFromDevil(devilId, 1));
    }
}

void BM_EndScreenFromTheWinToTheEnabledExit(benchmark::State& state)
{
    // Declared before the world, so it is destroyed after it and also captures what the teardown
    // logs.
    LogCapture quiet;
    World world;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        InGameLayer* battle = world.startBattle();
        if (!battle) {
            state.SkipWithError("the battle screen could not be built");
            return;
        }
        world.clock.advanceFrames(3);
        // The rewards are queued untimed and before the win is answered, so the timed part begins
        // with the answer itself.
        dropTenKnownCards();
        state.ResumeTiming();
        answerTheWin();
        GameEndLayer* end = battle->gameEndLayer.get();
        // The cap of 900 frames, 30 seconds at 30 frames a second, ends the loop if the exit never
        // opens; a missing end layer ends it at once. The count restarts each iteration, so the
        // counter reports the last run.
        for (frames = 0; end && !end->exitEnabled && frames < 900; ++frames) world.clock.advanceFrames(1);
        state.PauseTiming();
        if (!end || !end->exitEnabled) {
            state.SkipWithError("the exit was never enabled");
            return;
        }
        world.leave(battle);
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
}
// The count is fixed at five, so the library does not derive it from the timed part alone, which
// leaves out building each battle.
BENCHMARK(BM_EndScreenFromTheWinToTheEnabledExit)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_BuildTheConfirmBattlePopupWithAFullTeamAndAPartner(benchmark::State& state)
{
    LogCapture quiet;
    World world;
    // Team slots 3 and 4 filled as well, and a friend lending card 2.
    for (int slot = 3; slot <= 4; ++slot) {
        Item* card = Item::createItemDevilCardFromDevil(slot + 1, 5);
        card->setUniqueID();
        card->setItemSelectedPos(slot);
        game()->getPlayerData()->getPlayerItemArray()->addObject(card);
    }
    FriendData* partner = FriendData::data();
    partner->playerId = 77;
    partner->masterDevilId = 2;
    partner->masterDevilLevel = 5;
    game()->getFriendListData()->friendArray = Array::create();
    game()->getFriendListData()->friendArray->addObject(partner);
    // This id has to match the friend's playerId above, since it is what ties the partner to an
    // entry of the friend list.
    game()->getFriendListData()->partnerPlayerId = 77;
    for (auto _ : state) {
        ConfirmBattlePopup* popup = ConfirmBattlePopup::create();
        benchmark::DoNotOptimize(popup);
        state.PauseTiming();
        // Draining the pool is untimed, so the figure covers building the popup and not releasing
        // it.
        AutoreleasePool::getInstance()->clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildTheConfirmBattlePopupWithAFullTeamAndAPartner)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
