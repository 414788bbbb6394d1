// The end of a battle: the result sent for a win, the lose popup and its two
// ways out, the revive and the pause popup's guards.
#include <gtest/gtest.h>

#include <string>

#include "BattleScreenWorld.h"
#include "Battle/PlayerDevil.h"
#include "Core/GameLayerFlowController.h"
#include "GamePopupManager.h"
#include "InGame/PlayerAvatarSprite.h"
#include "Popup/FriendPointCheckPopup.h"
#include "Popup/GameLosePopup.h"
#include "Popup/PausePopup.h"
#include "Tutorial/TutorialManager.h"
#include "base/Log.h"
#include "labels/LabelBMFont.h"
#include "labels/LabelTTF.h"

namespace {

using BattleEndTest = BattleScreenWorld;

// May be null when no popup is open. The tests pass it through dynamic_cast, which turns both null
// and a popup of another class into null.
RQPopup* topPopup() { return GamePopupManager::sharedInstance()->topOfStack(); }

// Builds the text of a result request as the request log holds it. The battle id is a bare number
// and the result is the enum's name in quotes: id 77 with a win gives "battleId" : 77 and
// "gameResult" : "GameResult_PlayerWin".
std::string resultRequest(int battleId, const char* result)
{
    return "inGame_submitBattleResult { \"battleId\" : " + std::to_string(battleId) + ", \"gameResult\" : \"" + result + "\" }";
}

TEST_F(BattleEndTest, TheLastDevilsFallSendsTheResultByNameWithTheBattleId)
{
    struct Case { const char* what; bool treasureEarlier; const char* result; };
    for (const Case& c : {Case{"an ordinary win", false, "GameResult_PlayerWin"},
                          Case{"a treasure devil beaten earlier", true, "GameResult_PlayerWinWithTreasure"}}) {
        // Both cases need a fresh battle, because the first one ends with its result sent and its
        // last devil fallen.
        leaveBattle();
        game()->getGameData()->battleId = 77;
        startBattle();
        ASSERT_TRUE(runUntilStep(GameLoopState_SendCard)) << c.what;
        game()->_devilDoneCount = 4;  // the last boss is on
        // The devil that falls here is an ordinary one in both cases. The flag left by an earlier
        // treasure devil is enough to change the result's name.
        game()->_treasureDevilDone = c.treasureEarlier;
        // The request count and the wave label are noted just before the fall, so the checks
        // measure what the fall itself adds or changes.
        const size_t sent = requests().size();
        const std::string wave = battle->devilCntLabel->getString();
        devil->subtractHP(devil->getMaxHP());
        runLoop(4);
        ASSERT_EQ(requests().size(), sent + 1) << c.what << ": one result, no walk";
        EXPECT_EQ(requests().back(), resultRequest(77, c.result)) << c.what;
        EXPECT_FALSE(game()->_isMovingToNextDevil) << c.what;
        EXPECT_EQ(battle->devilCntLabel->getString(), wave) << c.what << ": the label keeps its last text";
    }
}

TEST_F(BattleEndTest, AFallenHeroFreezesTheLoopAndOpensTheLosePopup)
{
    startBattle();
    ASSERT_TRUE(runUntilStep(GameLoopState_SendCard));
    // Raised on purpose, so that the check below can show that opening the popup clears it.
    InGameLayer::isReviveChosen = true;
    hero->subtractHP(hero->getMaxHP());
    // The fade and the wait add up to 1.0 s. This check at 0.9 s and the next at 1.1 s enclose
    // that moment.
    runLoop(0.9f);
    EXPECT_EQ(game()->_gameResult, GameResult_None) << "the hero fades for 0.5 s and waits 0.5 s";
    runLoop(0.2f);
    EXPECT_EQ(game()->_gameResult, GameResult_DevilWin);
    EXPECT_FALSE(InGameLayer::isReviveChosen) << "every lose popup starts without a revive";
    auto* lose = dynamic_cast<GameLosePopup*>(topPopup());
    ASSERT_NE(lose, nullptr);
    // The battle has to be the popup's delegate, because its popupTriggerClose decides what
    // happens when the popup closes.
    EXPECT_EQ(lose->getPopupDelegate(), battle);
    // The step is due after 0.01 s, yet it is still pending a full second later, which shows that
    // the loop stands still once a result is set.
    battle->setNextState(GameLoopState_Attack, 0.01f);
    runLoop(1);
    EXPECT_EQ(game()->_nextLoopState, GameLoopState_Attack) << "a set result runs no step";
}

TEST_F(BattleEndTest, TheLosePopupsConfirmSendsTheLossAndItsReviveNever)
{
    startBattle();
    ASSERT_TRUE(runUntilStep(GameLoopState_SendCard));
    game()->_gameResult = GameResult_DevilWin;
    struct Case { const char* what; bool confirmed; bool revived; bool sends; };
    // A loss is sent only when the popup was confirmed and no revive was chosen. The middle case
    // has both flags set, and the revive wins.
    const Case cases[] = {{"confirmed", true, false, true},
                          {"left by the revive", true, true, false},
                          {"closed otherwise", false, false, false}};
    for (const Case& c : cases) {
        GameLosePopup* lose = GameLosePopup::create();
        lose->loseConfirmed = c.confirmed;
        InGameLayer::isReviveChosen = c.revived;
        const size_t sent = requests().size();
        battle->popupTriggerClose(lose);
        EXPECT_EQ(requests().size(), sent + (c.sends ? 1 : 0)) << c.what;
        if (c.sends) { EXPECT_EQ(requests().back(), resultRequest(0, "GameResult_DevilWin")) << c.what; }
    }
    // The flag is static and outlives this battle, so it is put back for the tests that follow.
    InGameLayer::isReviveChosen = false;
}

TEST_F(BattleEndTest, AConfirmedLoseWithoutALossResultLeavesForTheFriendOffer)
{
    startBattle();
    game()->_gameResult = GameResult_None;
    GameLosePopup* lose = GameLosePopup::create();
    lose->loseConfirmed = true;
    battle->popupTriggerClose(lose);
    EXPECT_NE(dynamic_cast<FriendPointCheckPopup*>(topPopup()), nullptr);
    // No result goes out; the only request is the friend offer's look-up of the partner.
    ASSERT_EQ(requests().size(), 1u);
    // rfind with position 0 can match only at the start, so this asks whether the request begins
    // with that name, whatever parameters follow.
    EXPECT_EQ(requests()[0].rfind("option_searchId", 0), 0u) << requests()[0];
}

TEST_F(BattleEndTest, ARevivedHeroGoesOnFromThePendingStep)
{
    startBattle();
    ASSERT_TRUE(runUntilStep(GameLoopState_SendCard));
    // The attack bonus and the glow are put on so that the revive has something to clear. Without
    // them the checks for 0 percent and no glow would pass by themselves.
    devil->addBuffBaseATKPercent(80);
    battle->addRageEffect();
    hero->subtractHP(hero->getMaxHP());
    // This step stays pending while the hero's fall ends the battle. The revive clears the result,
    // which lets the loop move again and reach it.
    battle->setNextState(GameLoopState_SwapActivePlayer, 0.01f);
    runLoop(1.2f);
    ASSERT_EQ(game()->_gameResult, GameResult_DevilWin);
    ASSERT_EQ(game()->_nextLoopState, GameLoopState_SwapActivePlayer);
    battle->revivePlayer();
    EXPECT_EQ(game()->_gameResult, GameResult_None);
    EXPECT_EQ(hero->getCurHP(), hero->getMaxHP());
    EXPECT_EQ(devil->buffBaseATKPercent, 0);
    EXPECT_FALSE(battle->isRageEffectShown());
    EXPECT_EQ(battle->playerAvatarSprite->avatarState, PlayerAvatarSprite::State_Idle);
    EXPECT_TRUE(runUntilStep(GameLoopState_SwapActivePlayer, 2)) << "the pending step runs";
}

TEST_F(BattleEndTest, ThePauseOpensOnlyInTheSendStepWithoutAnInputLock)
{
    startBattle();
    ASSERT_TRUE(runUntilStep(GameLoopState_SendCard));
    struct Case { const char* what; void (*set)(InGameLayer*); bool opens; };
    // Each of the first three cases breaks one condition. The opening case comes last because its
    // popup stays on top of the stack, where it would make a later refused case look as if it had
    // opened.
    const Case cases[] = {
        {"a skill in use", [](InGameLayer* layer) { layer->isUsingSkill = true; }, false},
        {"another step", [](InGameLayer*) { GameManager::sharedManager()->_curLoopState = GameLoopState_Attack; }, false},
        {"the tutorial", [](InGameLayer*) { GameManager::sharedManager()->getGameData()->tutorialStartState = 33; }, false},
        {"the send step", [](InGameLayer*) {}, true},
    };
    for (const Case& c : cases) {
        // All three conditions are made good again before the case breaks its own, so a refusal
        // comes from that one alone.
        battle->isUsingSkill = false;
        game()->_curLoopState = GameLoopState_SendCard;
        game()->getGameData()->tutorialStartState = TutorialManager::FinishedState;
        c.set(battle);
        clearSounds();
        battle->loadPauseLayer(nullptr);
        // The click sounds even when the pause is refused, so it is played before or apart from
        // the guards.
        EXPECT_EQ(effectsPlayed("SE_Click.mp3"), 1) << c.what;
        EXPECT_EQ(dynamic_cast<PausePopup*>(topPopup()) != nullptr, c.opens) << c.what;
    }
    auto* pause = dynamic_cast<PausePopup*>(topPopup());
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(pause->getTitleLabel()->getString(), "第9關");
    EXPECT_EQ(battle->pauseLayer, nullptr) << "the shown popup is not registered";
    pause->backToBattle();
    EXPECT_TRUE(requests().empty()) << "cancel sends nothing";
    EXPECT_EQ(game()->_gameResult, GameResult_None);
    // Closing by backToBattle sent nothing, so a second popup is used for giving up. The battle id
    // is 0 because this test never sets one.
    PausePopup* again = PausePopup::create("x");
    again->cacelBattle();
    ASSERT_EQ(requests().size(), 1u);
    EXPECT_EQ(requests().back(), resultRequest(0, "GameResult_GiveUp"));
}

}  // namespace
