// What the battle completions make of the server's answers.
#include <gtest/gtest.h>

#include "Core/GameLayerFlowController.h"
#include "Core/SoundManager.h"
#include "InGame/InGameLayer.h"
#include "RequestWorld.h"
#include "Tools/DevilData.h"

using namespace requesttest;

namespace {

// Collects the outcomes instead of keeping the last one, so a comparison with a one-element vector
// checks the value and the number of calls together.
class Starter : public GeneralHelperEventHandler {
public:
    void singleBattleRequestCompleted(bool ok) override { results.push_back(ok); }
    std::vector<bool> results;
};

class BattleAnswers : public RequestWorld, public ::testing::Test {
protected:
    // A start answer that is good apart from one planned flaw: the second basic devil gives its
    // level as the text "2" where its neighbours give a number. The literal is also edited by the
    // missing-booster case, which searches for the exact spelling of the curBooster member, so a
    // change of spacing there breaks that test.
    const std::string kStart = R"({"battleId":12,"isDungeonGame":true,"levelKey":"dungeon1-C",
        "basicDevilDataAry":[{"devilID":"devil0013","devilLevel":2,"devilRewardSet":"TB010","rewardSetIndex":0},
                             {"devilID":"devil0007","devilLevel":"2","devilRewardSet":"TB010","rewardSetIndex":0},
                             {"devilID":"devil0019","devilLevel":3,"devilRewardSet":"EC01","rewardSetIndex":1}],
        "bossDevilDataAry":[{"devilID":"devil0016","devilLevel":5,"devilRewardSet":"LV05","rewardSetIndex":0}],
        "curBooster":{},"playerSta":17,"playerStartStaRegenTime":1700000600})";
    // Builds a result answer around the members that a win and a loss share. The argument is
    // pasted in just before the closing brace, so it must be empty or begin with a comma; an empty
    // one gives the answer for a lost battle.
    std::string result(const std::string& winMembers) const
    {
        return R"({"curGem":105,"curGold":1180,"playerSta":17,"playerCurMaxSta":22,"playerCurMaxCost":24,
            "devilCardData":[],"playerProgress":4,"playerLevel":2,"playerExp":15,"curFriendPoint":210,
            "randomPlayerArray":[],"friendInfo":[])" +
               winMembers + "}";
    }
};

TEST_F(BattleAnswers, AStartStoresTheBattleAndTellsItsSenderOnce)
{
    Starter starter;
    client()->setGeneralHelperEventHandler(&starter);
    answer("inGame_startSinglePlayBattle", kStart);
    client()->inGame_startSinglePlayBattleCompleted();
    EXPECT_EQ(starter.results, std::vector<bool>{true});
    // The completion empties the slot, which is why a sender has to register again before its next
    // start.
    EXPECT_EQ(client()->getGeneralHelperEventHandler(), nullptr);
    EXPECT_EQ(game()->getGameData()->battleId, 12);
    EXPECT_TRUE(game()->_isDungeonGame);
    EXPECT_EQ(game()->getLevelKey(), "dungeon1-C");
    EXPECT_EQ(game()->getPlayerData()->playerSTA, 17);
    // The devil with a text level is left out; the others keep their order.
    engine::Array* basics = game()->getCurBasicDevilDataAry();
    ASSERT_EQ(basics->count(), 2u);
    EXPECT_EQ(static_cast<DevilData*>(basics->objectAtIndex(0))->getDevilId()->getString(), "devil0013");
    // The entry left out had reward set 0 and the third entry has 1, so a 1 at index 1 shows that
    // devil0019 moved up into the gap.
    EXPECT_EQ(static_cast<DevilData*>(basics->objectAtIndex(1))->getRewardSetIndex()->getValue(), 1);
    EXPECT_EQ(game()->getCurBossDevilDataAry()->count(), 1u);
}

TEST_F(BattleAnswers, AStartWithoutItsBoosterFailsAndStoresNothing)
{
    Starter starter;
    client()->setGeneralHelperEventHandler(&starter);
    std::string noBooster = kStart;
    // The 16 characters are the quoted name (12), the colon, the two braces and the trailing
    // comma. Taking the comma too keeps the rest valid JSON, so what is tested is the absent
    // member and not a parse error.
    noBooster.replace(noBooster.find("\"curBooster\":{},"), 16, "");
    answer("inGame_startSinglePlayBattle", noBooster);
    client()->inGame_startSinglePlayBattleCompleted();
    EXPECT_EQ(starter.results, std::vector<bool>{false});
    // The answer still carried battleId 12. A zero here means that the members which were present
    // were not stored either.
    EXPECT_EQ(game()->getGameData()->battleId, 0);
    // A failed start is reported through the sender's callback alone, without the popup that other
    // malformed answers bring up.
    EXPECT_EQ(unexpectedPopups(), 0);
}

TEST_F(BattleAnswers, AReviveKeepsTheServersGemsAndRevivesTheHero)
{
    InGameLayer* battle = InGameLayer::create();
    // The flow controller is shared between tests, so this pointer is set back to null at the end
    // of the body.
    GameLayerFlowController::sharedManager()->_inGameLayer = battle;
    // Starts from a lost battle, so that finding GameResult_None later proves the revive reset it.
    game()->_gameResult = GameResult_DevilWin;
    answer("inGame_revive", R"({"curGem":7})");
    client()->inGame_reviveCompleted();
    EXPECT_EQ(game()->_gameResult, GameResult_None);
    EXPECT_EQ(game()->getMagicGem(), 7);
    // The same amount written as a decimal. It is not taken as an integer, and this second answer
    // accounts for the one popup expected below.
    answer("inGame_revive", R"({"curGem":7.0})");
    client()->inGame_reviveCompleted();
    EXPECT_EQ(unexpectedPopups(), 1);
    GameLayerFlowController::sharedManager()->_inGameLayer = nullptr;
}

TEST_F(BattleAnswers, AWonResultAppliesSavesAndFillsTheRewardDictionaries)
{
    struct Case {
        const char* name;
        const char* firstClearReward;
        int gem, gold, friendPoint;
    } cases[] = {
        {"gold reward", R"({"itemKey":"Gold","amount":300})", 0, 300, 0},
        {"a card names no key", R"({"itemKey":"DevilCard","amount":3})", 0, 0, 0},
        {"no reward", "null", 0, 0, 0},
    };
    // The result and the partner id are set afresh in each round, so the -1 checked at the end
    // comes from that round's completion and is not left over from the one before.
    for (const Case& c : cases) {
        game()->_gameResult = GameResult_PlayerWin;
        game()->getFriendListData()->partnerPlayerId = 8;
        answer("inGame_submitBattleResult",
               result(std::string(R"(,"curEarnedGold":180,"curEarnedExp":9,"isFirstClear":true,"isFirstAllClear":false,)"
                                  R"("firstClearReward":)") + c.firstClearReward + R"(,"allClearReward":null)"));
        client()->inGame_submitBattleResultCompleted();
        engine::Dictionary* first = game()->getFirstClearRewardDict();
        // Holds for the "null" reward as well: the dictionary exists with all three keys at zero,
        // so its readers need no null check.
        ASSERT_NE(first, nullptr) << c.name;
        EXPECT_EQ(static_cast<engine::Integer*>(first->objectForKey("Gem"))->getValue(), c.gem) << c.name;
        EXPECT_EQ(static_cast<engine::Integer*>(first->objectForKey("Gold"))->getValue(), c.gold) << c.name;
        EXPECT_EQ(static_cast<engine::Integer*>(first->objectForKey("FriendPoint"))->getValue(), c.friendPoint) << c.name;
        // The gold earned in the battle (180) is kept apart from the new balance (1180), which the
        // game record holds.
        EXPECT_EQ(game()->_earnedGold, 180) << c.name;
        EXPECT_TRUE(game()->_isFirstClear) << c.name;
        EXPECT_EQ(game()->getFriendListData()->partnerPlayerId, -1) << c.name;
        EXPECT_EQ(SoundManager::sharedManager()->getBMGVolume(), 0.0f) << c.name;
    }
    // The progress reaches the game record too, not only the game state.
    EXPECT_EQ(game()->_progressLevel, 4);
    EXPECT_EQ(game()->getGameData()->playerProgress, 4);
    EXPECT_EQ(game()->getGameData()->gold, 1180);
    // Saved: the profile comes back from the preference store.
    game()->getPlayerData()->playerLevel = 1;
    // The level was just set to 1 in memory only. Reading the records again must bring back the 2
    // from the answer, which can happen only if the completion saved it.
    reloadRecords();
    EXPECT_EQ(game()->getPlayerData()->playerLevel, 2);
    EXPECT_EQ(game()->getPlayerData()->playerMaxSTA, 22);
}

TEST_F(BattleAnswers, ALossOfADungeonBattleOpensTheHubOnTheDungeonList)
{
    game()->_gameResult = GameResult_GiveUp;
    game()->_isDungeonGame = true;
    game()->_curGameState = GameState_GameMenu;  // the switch itself is the flow controller's
    // No win members are sent: a loss is complete without the earned amounts and the clear
    // rewards.
    answer("inGame_submitBattleResult", result(""));
    client()->inGame_submitBattleResultCompleted();
    EXPECT_EQ(GameLayerFlowController::sharedManager()->_nextGameMenuState, GameMenuState_Dungeon);
    // The balances of the answer are applied after a loss too.
    EXPECT_EQ(game()->getGameData()->gold, 1180);
}

TEST_F(BattleAnswers, AMalformedResultBringsTheMusicBackAndAsksAgainWhenItsPopupCloses)
{
    // Gives the music a known volume to come back to; after a well-formed win the volume is 0
    // instead.
    SoundManager::sharedManager()->setBMGVolume(0.9f);
    game()->_gameResult = GameResult_PlayerWin;
    game()->getGameData()->battleId = 12;
    // The request has to go out first, since the resend at the end repeats it.
    client()->inGame_submitBattleResult();
    // The gem count is text and the other members are absent, so nothing may be applied.
    answer("inGame_submitBattleResult", R"({"curGem":"105"})");
    const int goldBefore = game()->getGameData()->gold;
    client()->inGame_submitBattleResultCompleted();
    EXPECT_FLOAT_EQ(SoundManager::sharedManager()->getBMGVolume(), 0.9f);
    EXPECT_EQ(unexpectedPopups(), 1);
    EXPECT_EQ(game()->getGameData()->gold, goldBefore);
    EXPECT_EQ(client()->getPendingPopupAction(), ServerManager::PendingPopupAction_Resend);
    EXPECT_TRUE(client()->isResendSlotOpen());
    const size_t before = sent().size();
    // Stands for the popup closing. The resend waits for this moment: the count of sent requests
    // is taken just before and must grow by exactly one.
    client()->popupFinishHide(nullptr);
    ASSERT_EQ(sent().size(), before + 1);
    EXPECT_EQ(sent().back().actionKey, "inGame_submitBattleResult");
    // The repeated body still names battle 12 and the win, so neither was lost when the malformed
    // answer arrived.
    EXPECT_EQ(sent().back().body, "{ \"battleId\" : 12, \"gameResult\" : \"GameResult_PlayerWin\" }");
}

}  // namespace
