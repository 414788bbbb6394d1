/*
 * Runs whole battles through the game's own loop, in a temporary folder, at a fixed time and with
 * requests recorded and not sent. SetUp prepares the profile and the random seed; startBattle then
 * builds the layer, and runLoop and runUntilStep move the clock and the battle loop together.
 * TearDown resets the shared state and deletes the folder last.
 */
#include "BattleScreenWorld.h"

#include <cstdlib>
#include <filesystem>

#include "SampleBattle.h"

#include "Core/GameLayerFlowController.h"
#include "Deck/DeckManager.h"
#include "Tools/ServerManager.h"
#include "base/Array.h"
#include "base/Clock.h"
#include "base/Random.h"
#include "base/String.h"
#include "network/HttpRequest.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"

using namespace engine;

void BattleScreenWorld::SetUp()
{
    buildStage();
    // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
    // literal.
    char pattern[] = "/tmp/gildmarch-battle-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    _folder = pattern;
    FileUtils::getInstance()->setWritablePath(_folder + "/");
    UserDefault::resetForTests(_folder + "/UserDefault.xml");
    Clock::setFixedTime(1700000000);
    samplebattle::setUpProfileAndLevel();
    // Each request is kept as its action key, a space and its body. The lambda holds this, so
    // TearDown has to replace it before the fixture is gone.
    ServerManager::sharedManager()->setRequestSender([this](HttpRequest* request) {
        ServerManager* server = ServerManager::sharedManager();
        _requests.push_back(server->getCurActionKey()->getString() + " " + server->getCurReqBodyStr()->getString());
        (void)request;
    });
    hero = game()->getPlayer();
    devil = game()->getDevil();
    engine::Random::seed(11);
}

void BattleScreenWorld::TearDown()
{
    ServerManager::sharedManager()->setRequestSender([](HttpRequest*) {});
    resetStage();
    GameLayerFlowController::sharedManager()->reset();
    game()->resetGame();
    Clock::useSystemTime();
    std::filesystem::remove_all(_folder);
}

void BattleScreenWorld::setServerDevils(const std::vector<std::string>& basics, const std::vector<std::string>& bosses)
{
    samplebattle::setServerDevils(basics, bosses);
}

void BattleScreenWorld::startBattle()
{
    GameLayerFlowController* flow = GameLayerFlowController::sharedManager();
    battle = dynamic_cast<InGameLayer*>(flow->loadLayer(GameState_InGame));
    ASSERT_NE(battle, nullptr) << "the battle layer could not be built";
    scene->addChild(battle);
    clock.advanceFrames(1);
    battle->startUp();
}

void BattleScreenWorld::runLoop(float seconds) { runLoopFrames(TestClock::framesFor(seconds)); }

void BattleScreenWorld::runLoopFrames(unsigned int frames)
{
    for (unsigned int i = 0; i < frames; ++i) {
        clock.advanceFrames(1);
        GameLayerFlowController::sharedManager()->inGameLoop();
    }
}

bool BattleScreenWorld::runUntilStep(int step, float limit)
{
    for (unsigned int frame = 0; frame < TestClock::framesFor(limit); ++frame) {
        // The step counts as reached when no next one is pending. Once the limit has run out,
        // being in the step is enough.
        if (game()->_curLoopState == step && game()->_nextLoopState == 0) return true;
        runLoopFrames(1);
    }
    return game()->_curLoopState == step;
}

CardObject* BattleScreenWorld::place(int handIndex, int column)
{
    Array* hand = DeckManager::sharedManager()->getDeckArry(CardBelongTo_PlayerHand);
    auto* card = hand ? dynamic_cast<CardObject*>(hand->objectAtIndex(handIndex)) : nullptr;
    // Row 2 is the third row, counted from 0, and the card stays in the hand. With no card nothing
    // is set and null is returned.
    if (card) card->cardBoardPos = Vec2(static_cast<float>(column), 2);
    return card;
}
