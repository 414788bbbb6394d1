// The battle screen: building it from its scene file through the start-up,
// one quiet frame while it waits for the player's cards, whole rounds of
// sending three cards, the turn's steps, drawing and the devil's turn, one
// frame with every effect at once, and 1,000 damage effects through the list.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "SampleBattle.h"
#include "Core/GameLayerFlowController.h"
#include "Core/GameManager.h"
#include "Deck/CardObject.h"
#include "Deck/CardSprite.h"
#include "Deck/DeckManager.h"
#include "Battle/Effect.h"
#include "Battle/EffectObject.h"
#include "Battle/PlayerDevil.h"
#include "Battle/PlayerMain.h"
#include "InGame/DevilAvatarSprite.h"
#include "InGame/DevilIconSprite.h"
#include "InGame/InGameLayer.h"
#include "InGame/PackedList.h"
#include "InGame/PlayerAvatarSprite.h"
#include "actions/MoveTo.h"
#include "Tools/ServerManager.h"
#include "base/AutoreleasePool.h"
#include "base/Clock.h"
#include "base/Log.h"
#include "base/Random.h"
#include "network/HttpRequest.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/TestClock.h"

using namespace engine;

namespace {

GameManager* game() { return GameManager::sharedManager(); }

void leaveBattle(InGameLayer* battle)
{
    battle->cleanGame();
    battle->removeFromParentAndCleanup(true);
    GameLayerFlowController::sharedManager()->reset();
    DeckManager::sharedManager()->cleanDeck();
    AutoreleasePool::getInstance()->clear();
}

void runLoopFrames(TestClock& clock, unsigned int frames)
{
    for (unsigned int i = 0; i < frames; ++i) {
        clock.advanceFrames(1);
        GameLayerFlowController::sharedManager()->inGameLoop();
    }
}

// Runs the loop until the player's next send waits for cards; false when it never came.
bool runUntilPlayersSend(TestClock& clock)
{
    for (unsigned int frame = 0; frame < TestClock::framesFor(20); ++frame) {
        if (game()->_curLoopState == GameLoopState_SendCard && game()->_nextLoopState == 0 && game()->isPlayerActive())
            return true;
        runLoopFrames(clock, 1);
    }
    return false;
}

// Runs the loop until the send step is over; false when it never was.
bool runUntilTheTurnGoesOn(TestClock& clock)
{
    for (unsigned int frame = 0; frame < TestClock::framesFor(5); ++frame) {
        if (game()->_curLoopState != GameLoopState_SendCard) return true;
        runLoopFrames(clock, 1);
    }
    return false;
}

// Places the first three hand cards on the bottom row; false when the hand has fewer.
bool placeThreeCards()
{
    Array* hand = DeckManager::sharedManager()->getDeckArry(CardBelongTo_PlayerHand);
    if (!hand || hand->count() < 3) return false;
    for (int column = 0; column < 3; ++column)
        static_cast<CardObject*>(hand->objectAtIndex(column))->cardBoardPos = Vec2(static_cast<float>(column), 2);
    return true;
}

// The board's cards go to the discard pile, as the check would take them.
void clearBoard()
{
    DeckManager* deck = DeckManager::sharedManager();
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            CardObject* card = deck->cardAt(x, y);
            if (!card) continue;
            if (CardSprite* sprite = card->getSprite()) sprite->removeFromParentAndCleanup(true);
            deck->transferCard(card, CardBelongTo_Discard);
        }
    }
}

struct World {
    World()
    {
        char pattern[] = "/tmp/gildmarch-ingame-bench-XXXXXX";
        if (mkdtemp(pattern)) folder = pattern;
        stage = samplebattle::buildBenchStage(folder);
    }
    ~World()
    {
        GameLayerFlowController::sharedManager()->reset();
        game()->resetGame();
        Director::getInstance()->reset();
        FileUtils::getInstance()->restoreDefaults();
        Clock::useSystemTime();
        std::filesystem::remove_all(folder);
    }
    std::string folder;
    Scene* stage = nullptr;
    TestClock clock;
};

Effect* lastEffect(InGameLayer* battle)
{
    Array* list = battle->getEffectArry();
    return list->count() > 0 ? static_cast<Effect*>(list->objectAtIndex(list->count() - 1)) : nullptr;
}

// A started battle at the player's first send; null (the run marked) when it never came.
InGameLayer* battleWaitingForCards(World& world, benchmark::State& state)
{
    InGameLayer* battle = samplebattle::startBattle(world.stage, world.clock);
    if (battle && runUntilPlayersSend(world.clock)) return battle;
    state.SkipWithError("the battle never waited for the player's cards");
    return nullptr;
}

void BM_BuildAndStartUpTheBattleScreen(benchmark::State& state)
{
    LogCapture quiet;
    World world;
    for (auto _ : state) {
        InGameLayer* battle = samplebattle::startBattle(world.stage, world.clock);
        if (!battle) {
            state.SkipWithError("the battle layer could not be built");
            break;
        }
        state.PauseTiming();
        leaveBattle(battle);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildAndStartUpTheBattleScreen)->Unit(benchmark::kMillisecond);

void BM_QuietFrameWaitingForCards(benchmark::State& state)
{
    LogCapture quiet;
    World world;
    InGameLayer* battle = battleWaitingForCards(world, state);
    if (!battle) return;
    for (auto _ : state) runLoopFrames(world.clock, 1);
    leaveBattle(battle);
}
BENCHMARK(BM_QuietFrameWaitingForCards)->Unit(benchmark::kMicrosecond);

// Neither side falls however long the benchmark plays.
void keepBothStanding()
{
    for (Player* side : {static_cast<Player*>(game()->getPlayer()), static_cast<Player*>(game()->getDevil())}) {
        side->setMaxHP(1000000000);
        side->restoreFullHP();
    }
}

// One iteration: 200 rounds of three cards sent, the player's steps, the draw
// and the devil's turn, back to the player's next send.
void BM_TwoHundredRounds(benchmark::State& state)
{
    LogCapture quiet;
    World world;
    InGameLayer* battle = battleWaitingForCards(world, state);
    if (!battle) return;
    keepBothStanding();
    int rounds = 0;
    const unsigned int framesBefore = Director::getInstance()->getTotalFrames();
    for (auto _ : state) {
        for (int round = 0; round < 200; ++round, ++rounds) {
            if (!placeThreeCards()) {
                state.SkipWithError("the hand was not refilled");
                return;
            }
            battle->sendCardForPlayer();
            if (!runUntilTheTurnGoesOn(world.clock) || !runUntilPlayersSend(world.clock)) {
                state.SkipWithError("a round never came back to the player's send");
                return;
            }
            clearBoard();
        }
    }
    const unsigned int frames = Director::getInstance()->getTotalFrames() - framesBefore;
    state.counters["per_round"] = benchmark::Counter(rounds, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["frames_per_round"] = static_cast<double>(frames) / rounds;
    leaveBattle(battle);
}
BENCHMARK(BM_TwoHundredRounds)->Unit(benchmark::kMillisecond)->Iterations(3);

// One iteration: a battle of 100 rounds, each the best play of the hand
// placed by the auto-send (hands on several lines, the team's icons
// charged), the hero's hits, the push with the devil's extra attacks, the
// devil's own turns with its skills, and the upkeep.
void BM_AHundredRoundBattle(benchmark::State& state)
{
    LogCapture quiet;
    World world;
    InGameLayer* battle = battleWaitingForCards(world, state);
    if (!battle) return;
    keepBothStanding();
    int lines = 0;
    const unsigned int framesBefore = Director::getInstance()->getTotalFrames();
    for (auto _ : state) {
        for (int round = 0; round < 100; ++round) {
            battle->autoSendCard(nullptr);
            if (!runUntilTheTurnGoesOn(world.clock)) {
                state.SkipWithError("the auto-send never sent");
                return;
            }
            if (!runUntilPlayersSend(world.clock)) {
                state.SkipWithError("a round never came back to the player's send");
                return;
            }
            lines += game()->_pokerHandCount;
        }
    }
    state.counters["frames_per_round"] =
        static_cast<double>(Director::getInstance()->getTotalFrames() - framesBefore) / (100.0 * state.iterations());
    state.counters["lines_per_round"] = static_cast<double>(lines) / (100.0 * state.iterations());
    leaveBattle(battle);
}
BENCHMARK(BM_AHundredRoundBattle)->Unit(benchmark::kMillisecond)->Iterations(1);

// Everything the battle shows at once: seven damage labels with their
// flashes, a heal, six crystals flying from the icons to the devil, an
// explosion and a fireball, a card catch and a treasure box, the banner, the
// rage glow, both HP bars moving and six rolling devil-card icons.
void showEveryEffect(InGameLayer* battle)
{
    GameManager* manager = game();
    PlayerDevil* devil = manager->getDevil();
    PlayerMain* hero = manager->getPlayer();
    for (int hit = 0; hit < 7; ++hit)
        battle->addDamageEffect(devil, 10, Vec2(200 + 5 * hit, 320), hit % 5, AttackEffectType_None, nullptr);
    battle->addHealEffect(hero, 10);
    const Vec2 devilPoint = battle->getAvatarAbsorbPos(devil);
    for (int tag = 0; tag < 6; ++tag) {
        DevilIconSprite* icon = battle->getDevilIconSprite(tag);
        const Vec2 from = icon ? icon->getPosition() : Vec2(30 + 52 * tag, 105);
        battle->addGeneralParticleEffect("woodatk.plist", from, 0.8f);
        if (Effect* crystal = lastEffect(battle)) {
            if (Node* ball = crystal->getEffectNode(4)) ball->runAction(MoveTo::create(0.8f, devilPoint));
        }
        if (icon) {
            icon->devilId = tag + 1;
            icon->cardATK = 100 + tag;
            icon->absorbedPercent = 100;
            icon->setDevilIconDamageLabelAnim();
        }
    }
    battle->addExplosionEffect(packed::list({hero, packed::coordinateText(devilPoint.x), packed::coordinateText(devilPoint.y)}));
    battle->addFireballAttackEffect(packed::list({hero, packed::coordinateText(60), packed::coordinateText(300),
                                                  packed::coordinateText(devilPoint.x), packed::coordinateText(devilPoint.y)}));
    battle->addAnimtaionEffect(effectObject::create(animationEffect_CardCatch, battle->devilAvatarSprite.get(), battle));
    battle->addAnimtaionEffect(effectObject::create(animationEffect_TreasureBox, battle->playerAvatarSprite.get(), battle));
    battle->addGeneralDebuffEffect("3回合後逃跑");
    battle->addRageEffect();
    battle->setHPBar(hero, 0.4f);
    battle->setHPBar(devil, 0.7f);
}

void clearEveryEffect(InGameLayer* battle, TestClock& clock)
{
    battle->removeEffect(EffectType_DevilMessage);
    battle->removeRageEffect();
    for (int frame = 0; frame < 120 && !battle->isEffectArryNoEffect(); ++frame) runLoopFrames(clock, 1);
    runLoopFrames(clock, 60);  // the one-shot animations end on their own
    DevilAvatarSprite* avatar = battle->devilAvatarSprite.get();
    avatar->resumeSchedulerAndActions();
}

// One iteration: the second frame after every effect started (the first
// only starts their actions), with the battle loop's own work.
void BM_BusyFrameWithEveryEffect(benchmark::State& state)
{
    LogCapture quiet;
    World world;
    InGameLayer* battle = battleWaitingForCards(world, state);
    if (!battle) return;
    game()->getDevil()->setMaxHP(100000000);
    game()->getDevil()->restoreFullHP();
    unsigned int effects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        showEveryEffect(battle);
        runLoopFrames(world.clock, 1);
        effects = battle->getEffectArry()->count();
        state.ResumeTiming();
        runLoopFrames(world.clock, 1);
        state.PauseTiming();
        clearEveryEffect(battle, world.clock);
        state.ResumeTiming();
    }
    state.counters["list_records"] = effects;
    leaveBattle(battle);
}
BENCHMARK(BM_BusyFrameWithEveryEffect)->Unit(benchmark::kMicrosecond)->Iterations(60);

// One iteration: 1,000 damage effects added in one go, then frames until the
// effect list has drained (labels fade for 0.9 s, then leave).
void BM_AThousandDamageEffectsAddedAndDrained(benchmark::State& state)
{
    LogCapture quiet;
    World world;
    InGameLayer* battle = battleWaitingForCards(world, state);
    if (!battle) return;
    PlayerDevil* devil = game()->getDevil();
    devil->setMaxHP(100000000);
    devil->restoreFullHP();
    int frames = 0;
    for (auto _ : state) {
        for (int hit = 0; hit < 1000; ++hit)
            battle->addDamageEffect(devil, 1, Vec2(200, 320), hit % 5, AttackEffectType_None, nullptr);
        frames = 0;
        while (!battle->isEffectArryNoEffect() && frames < 300) {
            runLoopFrames(world.clock, 1);
            ++frames;
        }
        if (!battle->isEffectArryNoEffect()) {
            state.SkipWithError("the effect list never drained");
            return;
        }
    }
    state.counters["frames_to_drain"] = frames;
    leaveBattle(battle);
}
BENCHMARK(BM_AThousandDamageEffectsAddedAndDrained)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
