// The turn-step frame: the step request and the gate of the battle loop, the
// order of a whole round, the restart and the battle loop's own order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BattleScreenWorld.h"
#include "Battle/Effect.h"
#include "Core/GameLayerFlowController.h"
#include "Deck/CardSprite.h"
#include "Deck/DeckManager.h"
#include "InGame/PlayerAvatarSprite.h"
#include "Tutorial/TutorialManager.h"
#include "actions/DelayTime.h"
#include "base/Log.h"
#include "scenefile/AnimationManager.h"

namespace {

using BattleFrameTest = BattleScreenWorld;

// The steps the loop took, in the order it logged them.
std::vector<int> stepsTaken(const engine::LogCapture& log)
{
    std::vector<int> steps;
    for (const std::string& line : log.lines()) {
        int step = 0;
        // sscanf matches from the start of the line and returns 1 once the number is read, so a
        // line of another kind adds nothing. The full stop after %d is not checked by the return
        // value.
        if (std::sscanf(line.c_str(), "Current Game Loop State: %d.", &step) == 1) steps.push_back(step);
    }
    return steps;
}

TEST_F(BattleFrameTest, TheFirstRequestWinsUntilTheLoopTakesIt)
{
    startBattle();
    ASSERT_TRUE(runUntilStep(GameLoopState_SendCard));
    engine::LogCapture log;
    battle->setNextState(GameLoopState_CastCardSkill, 0.01f);
    battle->setNextState(GameLoopState_Attack, 0.01f);
    // The clock is moved without inGameLoop, so an arrived step stays in _nextLoopState where it
    // can be read; runLoopFrames would let the loop take it. The second request came while the
    // first was still in its delay, so what arrives is CastCardSkill, not Attack.
    clock.advanceFrames(1);
    EXPECT_EQ(game()->_nextLoopState, 0) << "a 0.01 s delay started in one frame ends two frames later";
    clock.advanceFrames(1);
    EXPECT_EQ(game()->_nextLoopState, GameLoopState_CastCardSkill);
    EXPECT_TRUE(log.contains("setNextState: 2"));
    EXPECT_TRUE(log.contains("nextGameLoopState stopped!"));
}

TEST_F(BattleFrameTest, AZeroDelayRequestArrivesNextFrameAndAStopDropsOneInItsDelay)
{
    startBattle();
    ASSERT_TRUE(runUntilStep(GameLoopState_SendCard));
    battle->setNextState(GameLoopState_Attack, 0);
    EXPECT_EQ(game()->_nextLoopState, 0);
    clock.advanceFrames(1);
    EXPECT_EQ(game()->_nextLoopState, GameLoopState_Attack);
    game()->resetNextState();

    battle->setNextState(GameLoopState_Attack, 0.01f);
    // Stopped while the delay is still running. The 0.5 s that follow are far more than the two
    // frames it needs, so a surviving request would show.
    battle->stopAllActions();
    clock.advance(0.5f);
    EXPECT_EQ(game()->_nextLoopState, 0) << "the request went with the layer's actions";
}

TEST_F(BattleFrameTest, APendingStepWaitsForTheLayerTheEffectsTheHeroAndTheTutorial)
{
    startBattle();
    ASSERT_TRUE(runUntilStep(GameLoopState_SendCard));
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas below capture nothing and reach what they need
        // through the layer or a shared manager.
        void (*hold)(InGameLayer*);
        bool holds;
    };
    const Case cases[] = {
        {"an action of the layer", [](InGameLayer* layer) { layer->runAction(engine::DelayTime::create(0.5f)); }, true},
        {"a running effect", [](InGameLayer* layer) {
             Effect* effect = Effect::effect();
             engine::Node* spark = engine::Node::create();
             layer->addChild(spark);
             // The delay runs on the spark and not on the layer, so the layer's own actions are
             // not what holds the step here.
             spark->runAction(engine::DelayTime::create(0.5f));
             effect->setEffectNode(1, spark);
             layer->addEffect(effect);
         }, true},
        {"a held effect", [](InGameLayer* layer) {
             Effect* effect = Effect::effect();
             effect->isHold = true;
             layer->addEffect(effect);
         }, false},
        {"the hero's idle loop with its blink", [](InGameLayer* layer) {
             PlayerAvatarSprite* hero = layer->playerAvatarSprite.get();
             hero->getAnimationManager()->runTimeline("HeroIdleWithEyeBlink");
         }, false},
        {"the hero's show", [](InGameLayer* layer) {
             layer->playerAvatarSprite->getAnimationManager()->runTimeline("HeroShow");
         }, true},
        {"the tutorial's lock", [](InGameLayer*) { TutorialManager::sharedManager()->setLockingGameLoop(true); }, true},
    };
    for (const Case& c : cases) {
        c.hold(battle);
        battle->setNextState(GameLoopState_Attack, 0.01f);
        // With 0.01 s of delay the request arrives in the second frame, and the third leaves the
        // loop a frame to spare. A held step leaves _nextLoopState set and SendCard current; a
        // dispatched one leaves 0 and Attack current.
        runLoopFrames(3);
        EXPECT_EQ(game()->_nextLoopState != 0, c.holds) << c.what;
        EXPECT_EQ(game()->_curLoopState != GameLoopState_Attack, c.holds) << c.what;
        // The lock sits in the shared manager, out of reach of the stopAllActions calls below, so
        // it is lifted here.
        TutorialManager::sharedManager()->setLockingGameLoop(false);
        // Everything stops before the next case, the attack a dispatched step began included.
        battle->stopAllActions();
        if (battle->topLayer) battle->topLayer->stopAllActions();
        if (battle->playerAvatarSprite) battle->playerAvatarSprite->stopAllActions();
        battle->removeDarkLayer();
        for (engine::Ref* object : *battle->getEffectArry()) static_cast<Effect*>(object)->cleanEffect();
        battle->getEffectArry()->removeAllObjects();
        game()->resetNextState();
        // A case that did not hold has moved the loop to Attack, so the starting step is put back
        // by hand for the next case.
        game()->_curLoopState = GameLoopState_SendCard;
    }
}

TEST_F(BattleFrameTest, APlayersTurnRunsTheSevenStepsAndTheDevilsTurnThree)
{
    startBattle();
    ASSERT_TRUE(runUntilStep(GameLoopState_SendCard));
    devil->setAttackCD(1);  // the devil's own turn follows this one
    devil->setMaxHP(1000000);  // and it survives the hero's attack
    devil->restoreFullHP();
    // Opened with the loop already in SendCard, so the player's own SendCard is not in the list.
    engine::LogCapture log;
    // place() sets the board position and leaves the card in the hand, so the indices 0, 1 and 2
    // still name three different cards.
    for (int column = 0; column < 3; ++column) place(column, column);
    battle->sendCardForPlayer();
    runLoop(40);  // the round, then the player's next SendCard waits for cards
    // Ten entries: six for the rest of the player's turn, whose seventh step, SendCard, came
    // before the log; three for the devil's turn; one for the player's next SendCard.
    const std::vector<int> round = {GameLoopState_CastCardSkill, GameLoopState_CheckPokerHand, GameLoopState_Attack,
                                    GameLoopState_PushCard, GameLoopState_DrawCard, GameLoopState_SwapActivePlayer,
                                    GameLoopState_SendCard, GameLoopState_Attack, GameLoopState_SwapActivePlayer,
                                    GameLoopState_SendCard};
    EXPECT_EQ(stepsTaken(log), round);
    EXPECT_TRUE(game()->isPlayerActive());
    EXPECT_TRUE(battle->isPlayerTurnStarted);
}

TEST_F(BattleFrameTest, ARestartWaitsForIdleCardsAndIsAskedOnce)
{
    startBattle();
    runLoopFrames(2);
    battle->restartGame();
    EXPECT_FALSE(game()->_isRestartRequested) << "cards are still being dealt";
    ASSERT_TRUE(runUntilStep(GameLoopState_SendCard));
    game()->_devilDoneCount = 2;
    game()->_earnedGold = 300;
    battle->restartGame();
    EXPECT_TRUE(game()->_isRestartRequested);
    // No frame has run since the request, so restartGame itself clears both counts and does not
    // leave it to the loop.
    EXPECT_EQ(game()->_devilDoneCount, 0);
    EXPECT_EQ(game()->_earnedGold, 0);
    battle->restartGame();
    EXPECT_TRUE(game()->_isRestartRequested);
    // The loop restarts the battle once the cards have faded.
    runLoop(2.0f);
    EXPECT_FALSE(game()->_isRestartRequested);
    EXPECT_TRUE(runUntilStep(GameLoopState_SendCard));
    EXPECT_EQ(DeckManager::sharedManager()->getDeckArry(CardBelongTo_PlayerHand)->count(),
              static_cast<unsigned int>(game()->getPlayerCardMaxNum()));
}

TEST_F(BattleFrameTest, TheHerosDeathComesBeforeTheLastDevilsInOneFrame)
{
    startBattle();
    ASSERT_TRUE(runUntilStep(GameLoopState_SendCard));
    game()->_devilDoneCount = 4;  // the fifth and last devil is being fought
    ASSERT_TRUE(game()->isLastDevil());
    // Both reach 0 HP before the loop runs again, so the order in which the loop looks at the two
    // deaths decides the result.
    hero->subtractHP(hero->getMaxHP());
    devil->subtractHP(devil->getMaxHP());
    runLoop(1.5f);
    EXPECT_EQ(game()->_gameResult, GameResult_DevilWin);
    EXPECT_EQ(game()->_devilDoneCount, 4) << "no kill is counted";
    EXPECT_TRUE(requests().empty()) << "a loss is sent only when the lose popup closes";
}

}  // namespace
