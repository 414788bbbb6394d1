// The battle loop: the turn-step gate, the restart, the hero's and the
// devils' end sequences and the battle's result.
#include "FlowWorld.h"

#include <filesystem>
#include <fstream>

#include "Battle/PlayerDevil.h"
#include "Battle/PlayerMain.h"
#include "Deck/CardObject.h"
#include "Deck/CardSprite.h"
#include "Deck/DeckManager.h"
#include "InGame/DevilAvatarSprite.h"
#include "InGame/InGameLayer.h"
#include "InGame/PlayerAvatarSprite.h"
#include "Tools/DevilData.h"
#include "Tutorial/TutorialManager.h"
#include "actions/DelayTime.h"
#include "actions/MoveBy.h"
#include "audio/AudioEngine.h"
#include "platform/FileUtils.h"

using namespace engine;

// The battle entered through the flow's own switch, on a plain battle scene
// file (only the layer the cards move in); the hero and the devil with plain
// numbers.
class BattleLoopWorld : public FlowWorld {
protected:
    // Writes the scene file and fills the level's devil lists first, because switching the state
    // builds the battle from them. Once the battle has settled in the player's send step, the
    // combatants get round numbers and the avatars are added by hand, since the plain scene has
    // none.
    void SetUp() override
    {
        FlowWorld::SetUp();
        const std::string folder = FileUtils::getInstance()->getWritablePath() + "battle-scene";
        std::filesystem::create_directories(folder);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the battle loads it.
        std::ofstream(folder + "/InGameLayer.ccbi")
            << R"({ "format": "gildmarch-scene", "version": 1, "root": { "class": "InGameLayer", "children": [)"
               R"({ "class": "Layer", "member": { "name": "botLayer" } } ] } })";
        std::vector<std::string> paths = FileUtils::getInstance()->getSearchPaths();
        // Placed in front, so this file is found before any other scene of the same name.
        paths.insert(paths.begin(), folder);
        FileUtils::getInstance()->setSearchPaths(paths);
        game()->setLevelKey("level1");
        Array* bosses = game()->getLevelDataBossList();
        game()->setCurBasicDevilDataAry(serverDevilList(game()->getLevelDataBasicDevilSet(), game()->getLevelBasicDevilCnt()));
        game()->setCurBossDevilDataAry(serverDevilList(bosses, bosses ? static_cast<int>(bosses->count()) : 0));
        hero = game()->getPlayer();
        devil = game()->getDevil();

        flow()->switchState(GameState_InGame);
        // Settled: the loading layer's removal, which the battle layer runs,
        // holds the first step until it is done.
        advance(3.2f);
        battle = flow()->_inGameLayer;
        ASSERT_NE(battle, nullptr);
        ASSERT_EQ(game()->_gameResult, GameResult_None) << "the level's first devil is on the board";
        // The maximum comes first, because restoring fills up to it.
        hero->setMaxHP(800);
        hero->restoreFullHP();
        devil->setMaxHP(1000);
        devil->restoreFullHP();
        // Without skills and with the normal type, the devil's turn and end run their plain
        // course; tests that need another type set it themselves.
        devil->cleanDevilSkillArry();
        devil->devilEnemyType = DevilEnemyType_Normal;
        ASSERT_EQ(game()->_curLoopState, GameLoopState_SendCard) << "the battle waits for the player's cards";
        heroAvatar = PlayerAvatarSprite::playerAvatarSprite(static_cast<SceneReader*>(nullptr));
        devilAvatar = DevilAvatarSprite::devilAvatarSprite(static_cast<SceneReader*>(nullptr));
        battle->addChild(heroAvatar);
        battle->addChild(devilAvatar);
        battle->setPlayerAvatarSprite(heroAvatar);
        battle->setDevilAvatarSprite(devilAvatar);
    }
    // Undoes what a test may have left in the managers and the devil, also when it stopped early:
    // the deck, the tutorial lock and the reward. This comes before the base class takes the flow
    // down.
    void TearDown() override
    {
        DeckManager::sharedManager()->cleanDeck();
        TutorialManager::sharedManager()->setLockingGameLoop(false);
        devil->setRewardSet(nullptr);
        devil->resetPlayer();
        FlowWorld::TearDown();
    }

    // The server's devils for the level: its devils in the level's order.
    static Array* serverDevilList(Array* level, int count)
    {
        Array* list = Array::create();
        // A null or empty level gives an empty list, and the check also keeps the modulo below
        // from dividing by zero.
        for (int i = 0; level && level->count() > 0 && i < count; ++i) {
            // Wraps around when more devils are wanted than the level lists: two entries and a
            // count of five give 0, 1, 0, 1, 0.
            auto* entry = dynamic_cast<Dictionary*>(level->objectAtIndex(i % level->count()));
            DevilData* record = DevilData::create();
            record->setDevilId(String::create(entry ? entry->valueForKey("devilID")->getString() : ""));
            record->setDevilLevel(Integer::create(1));
            record->setDevilRewardSet(String::create("NONE"));
            record->setRewardSetIndex(Integer::create(0));
            list->addObject(record);
        }
        return list;
    }
    // Starts the loop on a step with everything idle.
    void pend(int step) { game()->_nextLoopState = step; }
    // Runs frames until the loop takes a step; the step taken (0: none in time).
    int nextStepTaken(int frameLimit = 10)
    {
        // Only a change of the number counts as a step, so taking the current step again would go
        // unnoticed and the call would answer 0.
        const int before = game()->_curLoopState;
        for (int frame = 0; frame < frameLimit; ++frame) {
            frames(1);
            if (game()->_curLoopState != before) return game()->_curLoopState;
        }
        return 0;
    }
    // Puts a card into the player's hand whose sprite moves for the given time. The sprite has to
    // be a child of the battle layer for its action to run; the card then counts as busy until the
    // move ends.
    CardObject* movingHandCard(float seconds)
    {
        CardObject* card = CardObject::normalCard(CardNum_5, CardSuit_Heart);
        DeckManager::sharedManager()->transferCard(card, CardBelongTo_PlayerHand);
        battle->addChild(card->getSprite());
        card->getSprite()->runAction(MoveBy::create(seconds, Vec2(10, 0)));
        return card;
    }
    // setHP takes a change, not a new value: at 1000 of 1000 points it adds -1000 and leaves 0.
    // The reward is set first, so it is in place when the loop notices the fall.
    void killDevil(const char* reward)
    {
        devil->setRewardSet(String::create(reward));
        devil->setHP(-devil->getCurHP());
    }

    InGameLayer* battle = nullptr;       // the flow's, on stage
    PlayerMain* hero = nullptr;          // the game's combatants
    PlayerDevil* devil = nullptr;
    PlayerAvatarSprite* heroAvatar = nullptr;  // children of the battle layer
    DevilAvatarSprite* devilAvatar = nullptr;
};

TEST_F(BattleLoopWorld, TheBattleStartsUpWithItsMusicAndItsLoop)
{
    EXPECT_EQ(game()->_curGameState, GameState_InGame);
    EXPECT_TRUE(log.contains("InGameLayer::startUp()"));
    // Compares only the file name, since the folder in front of it depends on the search paths.
    EXPECT_NE(AudioEngine::getInstance()->currentMusicPath().find("BGM_InGame.mp3"), std::string::npos);
    EXPECT_TRUE(runningScene()->isScheduled("generalUpdateLoop"));
}

// Each step asks for its successor 0.01 s later, so a turn runs its steps
// in order, never two in one frame: the player's turn from its cast step
// (an empty board makes no hand, so no attack), then the devil's, whose
// countdown runs out, back to the player's SendCard, which waits for cards.
TEST_F(BattleLoopWorld, TurnStepsRunInOrderOneAtATime)
{
    DeckManager::sharedManager()->cleanDeck();  // nothing to draw: no card moves
    game()->setPlayerActive();
    // At 1 the countdown runs out in the devil's next turn, so that turn contains an attack.
    devil->setAttackCD(1);
    pend(GameLoopState_CastCardSkill);
    std::vector<int> taken;
    std::vector<int> takenAt;
    for (int frame = 0; frame < 150; ++frame) {
        const int before = game()->_curLoopState;
        frames(1);
        if (game()->_curLoopState != before) {
            taken.push_back(game()->_curLoopState);
            takenAt.push_back(frame);
        }
    }
    // The numbers are the loop's step values. The player's half is 2, 3, 5, 6, 7, beginning with
    // the requested cast step; the devil's is 1, 4, 7; the last 1 is the player's send step, where
    // the loop stays for want of cards.
    const std::vector<int> turn = {2, 3, 5, 6, 7, 1, 4, 7, 1};
    EXPECT_EQ(taken, turn);
    // One frame lets the delay of the request run out, the next one takes the step.
    for (size_t i = 1; i < takenAt.size(); ++i) EXPECT_GE(takenAt[i] - takenAt[i - 1], 2) << "at least two frames a step";
    // This message marks a dropped request, so none here means that no step asked for two
    // successors.
    EXPECT_EQ(log.count("nextGameLoopState stopped!"), 0);
}

// Two requests whose delays end in one frame: the first is taken, the
// second dropped.
TEST_F(BattleLoopWorld, TheFirstStepRequestWins)
{
    battle->setNextState(GameLoopState_Attack, 0.01f);
    battle->setNextState(GameLoopState_PushCard, 0.01f);
    // In this frame both delays end and the first request becomes the pending step. It is not
    // taken until the next frame, so the state has not changed yet.
    frames(1);
    EXPECT_EQ(game()->_curLoopState, GameLoopState_SendCard) << "still the player's send";
    EXPECT_EQ(nextStepTaken(1), GameLoopState_Attack);
    EXPECT_EQ(log.count("nextGameLoopState stopped!"), 1);
    EXPECT_EQ(nextStepTaken(150), GameLoopState_PushCard);  // the attack's own successor, once it has played
}

TEST_F(BattleLoopWorld, AMovingCardHoldsTheStep)
{
    movingHandCard(0.5f);
    pend(GameLoopState_CheckPokerHand);
    // Stops 0.1 s before the move ends; the ten frames allowed below cover the rest.
    advance(0.4f);
    EXPECT_EQ(game()->_curLoopState, GameLoopState_SendCard) << "still the player's send";
    EXPECT_EQ(nextStepTaken(), GameLoopState_CheckPokerHand);
}

TEST_F(BattleLoopWorld, ARunningEffectHoldsTheStep)
{
    // An action on the battle layer itself is enough to hold the loop, even one that shows
    // nothing.
    battle->runAction(DelayTime::create(0.5f));
    pend(GameLoopState_Attack);
    advance(0.4f);
    EXPECT_EQ(game()->_curLoopState, GameLoopState_SendCard) << "still the player's send";
    EXPECT_EQ(nextStepTaken(), GameLoopState_Attack);
}

TEST_F(BattleLoopWorld, TheTutorialLockHoldsTheStep)
{
    TutorialManager::sharedManager()->setLockingGameLoop(true);
    pend(GameLoopState_DrawCard);
    advance(0.5f);
    EXPECT_EQ(game()->_curLoopState, GameLoopState_SendCard) << "still the player's send";
    // The held step stays pending instead of being lost, so it can be taken in the first frame
    // after the lock is lifted.
    EXPECT_EQ(game()->_nextLoopState, GameLoopState_DrawCard);
    TutorialManager::sharedManager()->setLockingGameLoop(false);
    EXPECT_EQ(nextStepTaken(1), GameLoopState_DrawCard);
}

TEST_F(BattleLoopWorld, NoStepPendingIsNeverTakenAndAnUnknownOneIsOnlyCleared)
{
    // Starting the battle has already logged steps, which would spoil the check below.
    log.clear();
    game()->_curLoopState = GameLoopState_Attack;
    advance(0.3f);
    EXPECT_EQ(game()->_curLoopState, GameLoopState_Attack);
    EXPECT_FALSE(log.contains("Updated to new state!"));
    // A number that no step uses. The gate clears it, or it would stay pending and block later
    // requests.
    pend(9);
    frames(1);
    EXPECT_EQ(game()->_nextLoopState, GameLoopState_None);
    // Far longer than the 0.01 s after which a step's successor would become pending.
    advance(0.2f);
    EXPECT_EQ(game()->_nextLoopState, GameLoopState_None);  // no handler asked for a successor
}

TEST_F(BattleLoopWorld, ARestartWaitsUntilEveryCardIsIdle)
{
    // The card moves for 0.5 s: after 0.3 s the restart must still be waiting, after 0.6 s it must
    // be done.
    movingHandCard(0.5f);
    game()->_isRestartRequested = true;
    advance(0.3f);
    EXPECT_TRUE(game()->_isRestartRequested);
    EXPECT_FALSE(log.contains("InGameLayer::cleanGame()"));
    advance(0.3f);
    EXPECT_FALSE(game()->_isRestartRequested);
    EXPECT_TRUE(log.contains("InGameLayer::cleanGame()"));
    EXPECT_EQ(log.count("InGameLayer::startGame()"), 2);  // the start-up's and the restart's
}

TEST_F(BattleLoopWorld, AFallenHeroFadesOutThenLosesTheBattle)
{
    hero->setHP(-hero->getCurHP());
    // One frame is enough for the loop to notice the fall, raise the flag and start the fade.
    frames(1);
    EXPECT_TRUE(game()->_isResolvingDefeat);
    EXPECT_EQ(heroAvatar->getNumberOfRunningActions(), 1u);
    // The fade lasts about a second, so the result is still open just before that and decided just
    // after.
    advance(0.9f);
    EXPECT_EQ(game()->_gameResult, GameResult_None);
    advance(0.2f);
    EXPECT_EQ(game()->_gameResult, GameResult_DevilWin);
    EXPECT_FALSE(game()->_isResolvingDefeat);
    EXPECT_TRUE(log.contains("InGameLayer::setResultBoard() result 2"));
    EXPECT_EQ(heroAvatar->getOpacity(), 0);
    // A lost battle is not submitted to the server.
    EXPECT_EQ(sent("inGame_submitBattleResult"), 0);
}

TEST_F(BattleLoopWorld, AHeroAndADevilFallingInOneFrameLoseTheBattle)
{
    // Both have no points left when the next frame looks. The hero's fall decides: the devil's end
    // sequence does not start, so there is no reward effect and the devil is not counted as done.
    hero->setHP(-hero->getCurHP());
    killDevil("LV01");
    advance(1.2f);
    EXPECT_EQ(game()->_gameResult, GameResult_DevilWin);
    EXPECT_FALSE(log.containsSubstring("InGameLayer::addAnimtaionEffect()"));
    EXPECT_EQ(game()->_devilDoneCount, 0);
}

// One way for a devil to leave the board, with the wait, the reward animation, the sound and the
// speech bubble expected for it. The name becomes the test's name.
struct DevilEndCase {
    const char* name;
    const char* reward;
    bool treasure;
    bool escapes;      // alive and escaped instead of killed
    float wait;        // before the result is decided, seconds
    int effect;        // the reward animation, 0 for none
    bool dropSound;
    // Null when no bubble is expected.
    const char* bubble;
};

class DevilEnd : public BattleLoopWorld, public ::testing::WithParamInterface<DevilEndCase> {};

TEST_P(DevilEnd, TheRewardAndTheExitDecideTheWaitBeforeTheResult)
{
    const DevilEndCase& c = GetParam();
    devil->devilEnemyType = c.treasure ? DevilEnemyType_Treasure : DevilEnemyType_Normal;
    if (c.escapes) {
        devil->setRewardSet(String::create(c.reward));
        devil->setEscape(true);
    } else {
        killDevil(c.reward);
    }
    // The first frame starts the end sequence, and the second shows its effects.
    frames(1);
    EXPECT_TRUE(game()->_isResolvingDefeat);
    frames(1);
    if (c.effect) {
        EXPECT_TRUE(log.contains("InGameLayer::addAnimtaionEffect() " + std::to_string(c.effect)));
    } else {
        EXPECT_FALSE(log.containsSubstring("InGameLayer::addAnimtaionEffect()"));
    }
    EXPECT_EQ(effectsPlayed("SE_DevilDropCard.mp3"), c.dropSound ? 1 : 0);
    // An empty effect list already means no bubble, so the lookup by type is skipped then.
    const bool bubbled = !battle->getEffectArry()->count() ? false : battle->getEffectByType(35) != nullptr;
    EXPECT_EQ(bubbled, c.bubble != nullptr);
    // Brackets the wait: for 3.1 s the sequence must still run after 2.95 s and be over after 3.15
    // s, each plus the two frames above.
    advance(c.wait - 0.15f);
    EXPECT_TRUE(game()->_isResolvingDefeat);
    advance(0.2f);
    EXPECT_FALSE(game()->_isResolvingDefeat);
    // A devil that escaped counts as done just like a beaten one.
    EXPECT_EQ(game()->_devilDoneCount, 1);
    // Follows the devil's type alone, so a treasure devil that got away sets it too.
    EXPECT_EQ(game()->_treasureDevilDone, c.treasure);
}

// Without a reward the wait is 1.0 s; a caught card makes it 3.1 s and a box 3.7 s. Escaping
// devils have a reward set as well, but no animation is expected for it. Only the caught card
// plays the drop sound.
INSTANTIATE_TEST_SUITE_P(
    Devils, DevilEnd,
    ::testing::Values(DevilEndCase{"CardCaught", "LV01", false, false, 3.1f, 3, true, nullptr},
                      DevilEndCase{"GoldInABox", "TB010", false, false, 3.7f, 6, false, nullptr},
                      DevilEndCase{"ElementCardInABox", "EC01", false, false, 3.7f, 6, false, nullptr},
                      DevilEndCase{"NoReward", "NONE", false, false, 1.0f, 0, false, nullptr},
                      DevilEndCase{"TreasureBeaten", "TB010", true, false, 3.7f, 6, false, "你欺負我..."},
                      DevilEndCase{"TreasureEscaped", "TB010", true, true, 2.0f, 0, false, "拜拜你條尾~"},
                      DevilEndCase{"DevilEscaped", "LV01", false, true, 1.0f, 0, false, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BattleLoopWorld, TheLastDevilWinsAndSendsTheResult)
{
    // One short of the level's total, so the devil that falls next is the last.
    game()->_devilDoneCount = game()->getLevelTotDevilCnt() - 1;
    game()->_treasureDevilDone = true;  // a treasure devil beaten earlier
    killDevil("NONE");
    // Just past the 1.0 s wait of a devil without a reward.
    advance(1.2f);
    EXPECT_EQ(game()->_gameResult, GameResult_PlayerWinWithTreasure);
    EXPECT_EQ(sent("inGame_submitBattleResult"), 1);
    EXPECT_FALSE(game()->_isMovingToNextDevil);
}

TEST_F(BattleLoopWorld, ALastDevilWithoutTreasureIsAPlainWin)
{
    game()->_devilDoneCount = game()->getLevelTotDevilCnt() - 1;
    killDevil("NONE");
    // Asks for the result directly instead of waiting for the end sequence.
    flow()->setGameResult();
    EXPECT_EQ(game()->_gameResult, GameResult_PlayerWin);
    EXPECT_EQ(sent("inGame_submitBattleResult"), 1);
}

// How the devil left and where the loop stood at that moment, with the expected outcome: whether
// the walk to the next devil starts at once, and whether the fall counts as mid-turn.
struct WalkCase {
    const char* name;
    bool escaped;
    int pending;
    int current;
    bool walksNow;
    bool fellMidTurn;
};

class NextDevil : public BattleLoopWorld, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(NextDevil, TheWalkStartsNowOrInThePushStep)
{
    const WalkCase& c = GetParam();
    if (c.escaped) {
        devil->setEscape(true);
    } else {
        killDevil("NONE");
    }
    game()->_nextLoopState = c.pending;
    game()->_curLoopState = c.current;
    // A probe: this long action is still found by its tag afterwards unless the layer's actions
    // were stopped.
    Action* busy = battle->runAction(DelayTime::create(5.0f));
    busy->setTag(77);
    flow()->setGameResult();
    EXPECT_TRUE(game()->_isMovingToNextDevil);
    EXPECT_EQ(game()->_gameResult, GameResult_None);
    EXPECT_EQ(log.contains("InGameLayer::moveForward()"), c.walksNow);
    EXPECT_EQ(game()->_devilFellMidTurn, c.fellMidTurn);
    // Falling mid-turn stops the layer's actions.
    EXPECT_EQ(battle->getActionByTag(77) == nullptr, c.fellMidTurn);
}

// The walk starts at once after an escape, or when the player's send step is already pending.
// After a fall during the attack it has to wait and the turn is broken off; after a fall in the
// send step it waits too, but the layer's actions go on.
INSTANTIATE_TEST_SUITE_P(
    Walks, NextDevil,
    ::testing::Values(WalkCase{"Escaped", true, GameLoopState_None, GameLoopState_Attack, true, false},
                      WalkCase{"SendCardPending", false, GameLoopState_SendCard, GameLoopState_SwapActivePlayer, true, false},
                      WalkCase{"FellDuringTheAttack", false, GameLoopState_None, GameLoopState_Attack, false, true},
                      WalkCase{"FellWhileSendingCards", false, GameLoopState_None, GameLoopState_SendCard, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A devil that fell mid-turn walks on in the push step, and the swap after
// it leaves the turn with the player.
TEST_F(BattleLoopWorld, ADevilFallenMidTurnWalksInThePushStepAndKeepsTheTurn)
{
    game()->setPlayerActive();
    // Both flags are set by hand to the state that a fall in the middle of a turn leaves behind.
    game()->_isMovingToNextDevil = true;
    game()->_devilFellMidTurn = true;
    pend(GameLoopState_PushCard);
    advance(0.3f);
    EXPECT_TRUE(log.contains("InGameLayer::moveForward()"));
    // Long enough for the walk and for the swap step behind it, which uses up the mid-turn flag
    // instead of handing the turn to the devil.
    advance(3.5f);  // the walk
    EXPECT_FALSE(game()->_devilFellMidTurn);
    EXPECT_TRUE(game()->isPlayerActive());
}
