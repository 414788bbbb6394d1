// Battles against the real server on the sample data: the start's rolls and
// stamina, the revive, the result paid once, and every refusal.
#include "GameRules.h"
#include "GameplayWorld.h"

using namespace gildmarch::testing;
using gildmarch::server::GameRules;

namespace {

// A friendId of -1 stands for no partner. Other negative numbers are refused, as the -5 case in
// the refusal test shows.
const char* kLevel1 = R"({"levelKey" : "level1", "friendId" : -1})";

// The result name goes into the JSON unescaped, so pass plain names without quotes or backslashes.
// The battle id is written as a number because the server refuses one sent as text.
std::string resultBody(int battleId, const char* result) {
    return "{\"battleId\" : " + std::to_string(battleId) + ", \"gameResult\" : \"" + result + "\"}";
}

// Fixture for battles of the logged-in player. A test opens a battle with start() or a raw send,
// keeps the battle id from the answer and closes the battle with resultBody(). payOf() works out
// the expected pay from the start's answer, because the devils are rolled there and cannot be
// known beforehand.
class BattleRules : public GameplayWorld {
protected:
    // Each successful call spends the level's stamina, 3 for level1, so read balances before or
    // after it with care. A refusal is recorded as a failure but does not end the test, since
    // EXPECT_EQ does not return.
    int start(const std::string& body = kLevel1) {
        auto answer = send("inGame_startSinglePlayBattle", body);
        EXPECT_EQ(answer.actionKey(), "inGame_startSinglePlayBattle") << answer.innerText;
        return intAt(answer.resBody(), "battleId");
    }
    // What a won battle of these devils pays, by the same rules the client shows.
    struct Pay {
        long long gold = 0, exp = 0;
    };
    // Walks the normal and the boss devils and adds up gold and EXP by level for each of them,
    // plus the gold of those reward sets that hold gold. Cards and boosters are left out, so the
    // sum is the plain pay of the devils.
    Pay payOf(const rapidjson::Value& startAnswer) {
        GameRules rules(*data);
        Pay pay;
        for (const char* list : {"basicDevilDataAry", "bossDevilDataAry"})
            for (const auto& d : at(startAnswer, list).GetArray()) {
                std::string set = d["devilRewardSet"].GetString();
                // Parameter 0 is gold just for sets of type 2. In a devil card set the same
                // parameter is the card's level, as the boss check in the next test shows, so
                // adding it without this test would inflate the gold.
                if (GameRules::rewardSetType(set) == 2) pay.gold += rules.rewardParam(set, 0);
                pay.gold += rules.killedDevilGold(d["devilLevel"].GetInt());
                pay.exp += rules.killedDevilExp(d["devilLevel"].GetInt());
            }
        return pay;
    }
};

TEST_F(BattleRules, AWonLevelPaysItsDevilsTheFirstClearAndAnswersAResendTheSame) {
    // The booster covers level1 in a time window that starts at 0, so the start's answer has a
    // curBooster to report. payOf() does not apply its rate of 2, so the gold expected after the
    // win is the unmultiplied sum.
    server->sql("INSERT INTO boosters (kind, booster_type, level_key, adjust_rate, start_date, end_date) VALUES "
                "('battle', 'moneyDropRate', 'level1', 2, 0, 2000000000)");
    // Both balances are read before the battle, so the later checks compare differences and do not
    // depend on what a new player owns.
    long long gold = column("gold"), gem = column("gem");
    auto started = send("inGame_startSinglePlayBattle", kLevel1);
    const auto& s = started.resBody();
    const auto* level = data->level("level1");
    // The two size checks are assertions because the next lines index into the boss list. An empty
    // list would otherwise be read out of range.
    ASSERT_EQ(at(s, "basicDevilDataAry").Size(), static_cast<unsigned>(level->basicCount));
    ASSERT_EQ(at(s, "bossDevilDataAry").Size(), level->bosses.size());
    EXPECT_EQ(std::string(at(s, "bossDevilDataAry")[0]["devilID"].GetString()), level->bosses[0].devilKey);
    EXPECT_FALSE(at(s, "isDungeonGame").GetBool());
    EXPECT_EQ(std::string(at(s, "levelKey").GetString()), "level1");
    // RapidJSON calls a number a double when it was written with a fraction or exponent, so the
    // rate stored as 2 has to go out as 2.0. A plain 2 would fail here.
    EXPECT_TRUE(at(at(s, "curBooster"), "adjustRate").IsDouble());
    EXPECT_EQ(intAt(s, "playerSta"), 20 - level->requireSta);
    // The answer and the database row are checked separately: the first shows what the client is
    // told, the second that the charge was stored. For level1 both are 20 - 3 = 17.
    EXPECT_EQ(column("sta"), 20 - level->requireSta);
    Pay pay = payOf(s);

    int battle = intAt(s, "battleId");
    // The envelope is built once and kept, because the resend further down must be the identical
    // request. Calling send() again would make a new one.
    std::string result = client->innerFor(id, "inGame_submitBattleResult", resultBody(battle, "GameResult_PlayerWin"));
    auto won = client->sendInner(result);
    const auto& r = won.resBody();
    ASSERT_EQ(won.actionKey(), "inGame_submitBattleResult") << won.innerText;
    EXPECT_EQ(intAt(r, "curEarnedGold"), pay.gold);
    EXPECT_EQ(intAt(r, "curEarnedExp"), pay.exp);
    EXPECT_EQ(intAt(r, "curGold"), gold + pay.gold);
    EXPECT_TRUE(at(r, "isFirstClear").GetBool());
    EXPECT_FALSE(at(r, "isFirstAllClear").GetBool());
    EXPECT_EQ(std::string(at(at(r, "firstClearReward"), "itemKey").GetString()), "Gem");
    EXPECT_EQ(intAt(at(r, "firstClearReward"), "amount"), 5);
    EXPECT_TRUE(at(r, "allClearReward").IsNull());
    EXPECT_EQ(intAt(r, "curGem"), gem + 5);
    EXPECT_EQ(intAt(r, "playerProgress"), 2);
    // The player's total equals the battle's pay because this player had no EXP before the win.
    EXPECT_EQ(intAt(r, "playerExp"), pay.exp);
    EXPECT_TRUE(at(r, "randomPlayerArray").IsArray());
    EXPECT_TRUE(at(r, "friendInfo").IsArray());
    // The boss's reward set is a devil card of the boss at the set's level.
    const auto& cardsAfter = at(r, "devilCardData");
    // Three starter cards and the boss's card make four, with the new one last. The assertion
    // protects the reads of index 3 below.
    ASSERT_EQ(cardsAfter.Size(), 4u);
    EXPECT_EQ(cardsAfter[3]["itemId"].GetInt(), level->bosses[0].devilId);
    EXPECT_EQ(cardsAfter[3]["itemCurLevel"].GetInt(), GameRules(*data).rewardParam(level->bosses[0].rewardSet, 0));
    EXPECT_EQ(server->count("SELECT COUNT(*) FROM unlocked_items WHERE item_id = " +
                            std::to_string(level->bosses[0].devilId)), 1);

    // The reconnect's resend gets the stored answer.
    EXPECT_EQ(client->sendInner(result).innerText, won.innerText);
    // A late second result, a new request, is answered afresh with what the
    // battle paid; nothing is paid twice.
    for (const char* again : {"GameResult_PlayerWin", "GameResult_GiveUp"}) {
        // send() wraps the body as a new request, so the stored answer cannot serve it and the
        // server has to go by what it recorded for the battle. A late GiveUp therefore still
        // reports the win's gold and first clear.
        auto late = send("inGame_submitBattleResult", resultBody(battle, again));
        EXPECT_EQ(intAt(late.resBody(), "curEarnedGold"), pay.gold) << again;
        EXPECT_TRUE(at(late.resBody(), "isFirstClear").GetBool()) << again;
        EXPECT_EQ(intAt(late.resBody(), "curGold"), gold + pay.gold) << again;
    }
    EXPECT_EQ(column("gold"), gold + pay.gold);
    EXPECT_EQ(column("gem"), gem + 5);

    // A second win of the same level is no first clear.
    auto again = send("inGame_submitBattleResult", resultBody(start(), "GameResult_PlayerWin"));
    // The level is already cleared, so the new battle gives no first-clear flag and the progress
    // stays at 2 instead of moving to 3.
    EXPECT_FALSE(at(again.resBody(), "isFirstClear").GetBool());
    EXPECT_EQ(intAt(again.resBody(), "playerProgress"), 2);
}

TEST_F(BattleRules, ALossOrGiveUpPaysNothingAndTheStaminaStaysSpent) {
    for (const char* result : {"GameResult_DevilWin", "GameResult_GiveUp"}) {
        long long gold = column("gold"), exp = column("exp");
        int battle = start();
        // Stamina is read after the start, when the cost is already taken. Comparing the answer
        // with this value shows that a loss gives nothing back.
        long long sta = column("sta");
        auto lost = send("inGame_submitBattleResult", resultBody(battle, result));
        ASSERT_EQ(lost.actionKey(), "inGame_submitBattleResult") << result;
        EXPECT_EQ(column("gold"), gold) << result;
        EXPECT_EQ(column("exp"), exp) << result;
        EXPECT_EQ(column("progress"), 1) << result;
        EXPECT_EQ(intAt(lost.resBody(), "playerSta"), sta) << result;
        // A loss sends no integer here, not even 0. This differs from a tutorial level won again,
        // whose earned gold is the number 0.
        EXPECT_FALSE(at(lost.resBody(), "curEarnedGold").IsInt()) << result;
    }
}

// The player is put one EXP short of the second level, so a pay of 1 is enough to rise. How far
// the rise goes depends on the devils rolled, so the limits below are worked out from the level in
// the answer instead of being fixed numbers.
TEST_F(BattleRules, EnoughEXPRaisesTheLevelWithItsStaminaAndCostAndRefills) {
    GameRules rules(*data);
    set("exp = " + std::to_string(rules.playerLevelUpExp(1) - 1));
    auto won = send("inGame_submitBattleResult", resultBody(start(), "GameResult_PlayerWin"));
    const auto& r = won.resBody();
    int level = intAt(r, "playerLevel");
    EXPECT_GE(level, 2);
    // EXP left over must be less than the next level needs. A larger remainder would mean that a
    // further level-up was skipped.
    EXPECT_LT(intAt(r, "playerExp"), rules.playerLevelUpExp(level));
    EXPECT_EQ(intAt(r, "playerCurMaxSta"), rules.maxStaminaForLevel(level));
    EXPECT_EQ(intAt(r, "playerCurMaxCost"), rules.maxCostForLevel(level));
    // The start spent stamina, so a full bar at the new level's maximum shows that the level-up
    // refilled it and did not merely raise the limit.
    EXPECT_EQ(intAt(r, "playerSta"), rules.maxStaminaForLevel(level));
}

TEST_F(BattleRules, ATreasureDevilIsNeverFirstAtMostOnceAndPaysOnlyWhenBeaten) {
    set("progress = 3");
    const auto* level = data->level("level3");
    // The scripted draws below rely on the treasure devil being the last entry, above all other
    // chances. If the data is reordered, this stops the test before the draws pick the wrong
    // devils.
    ASSERT_EQ(level->basics.back().devilId, 24);  // the sample's treasure devil comes last
    long long withoutTreasure = 0;
    for (const auto& d : level->basics)
        if (d.devilId != 24) withoutTreasure += d.chance;
    // Say the other devils had chances of 60 and 30 and the treasure 10. The sums would be 90 and
    // 100, and the scripted draws 89 and 99: the last value below the treasure's share, then the
    // last value inside it.
    long long withTreasure = withoutTreasure + level->basics.back().chance;
    // The heaviest draw first still cannot take the treasure; the second takes it.
    server->server().random().script({static_cast<uint32_t>(withoutTreasure - 1),
                                      static_cast<uint32_t>(withTreasure - 1)});
    auto started = send("inGame_startSinglePlayBattle", R"({"levelKey" : "level3", "friendId" : -1})");
    const auto& basics = at(started.resBody(), "basicDevilDataAry");
    ASSERT_EQ(basics.Size(), 2u);
    EXPECT_STRNE(basics[0]["devilID"].GetString(), "devil0024");
    EXPECT_STREQ(basics[1]["devilID"].GetString(), "devil0024");
    // Cards are counted after the start and before the result, so the difference of two comes from
    // the win alone.
    long long cardsBefore = cards();
    int battle = intAt(started.resBody(), "battleId");
    auto won = send("inGame_submitBattleResult", resultBody(battle, "GameResult_PlayerWinWithTreasure"));
    ASSERT_EQ(won.actionKey(), "inGame_submitBattleResult") << won.innerText;
    EXPECT_EQ(cards(), cardsBefore + 2);  // the treasure's element card and the boss's devil card

    // Without a treasure devil rolled, result 3 is refused.
    server->server().random().script({0, 0});
    // Draws of 0 land at the head of the list, away from the treasure devil at its end. The battle
    // is otherwise like the one before, so the refusal comes from the missing treasure.
    auto plain = send("inGame_startSinglePlayBattle", R"({"levelKey" : "level3", "friendId" : -1})");
    int plainBattle = intAt(plain.resBody(), "battleId");
    EXPECT_EQ(send("inGame_submitBattleResult", resultBody(plainBattle, "GameResult_PlayerWinWithTreasure")).reason(),
              "UnExpectedError");
}

TEST_F(BattleRules, TheSixthFirstClearedDifficultyOfADungeonIsItsAllClear) {
    // A dungeon can be started just while its event runs; without this row each start would be
    // refused. The raised stamina then pays for seven battles in a row.
    server->sql("INSERT INTO dungeon_events (dungeon_key, start_date, end_date) VALUES ('dungeon1', 0, 2000000000)");
    set("sta = 500, max_sta = 500");
    long long gem = column("gem");
    int allClears = 0;
    // C comes a second time after five different difficulties are cleared. Counting wins would
    // make it the sixth and give the reward too early; counting different difficulties leaves it
    // at five, and SSS completes the six.
    for (const char* difficulty : {"C", "B", "A", "S", "SS", "C", "SSS"}) {
        auto started = send("inGame_startSinglePlayBattle",
                            std::string(R"({"dungeonKey" : "dungeon1-)") + difficulty + R"(", "friendId" : -1})");
        ASSERT_TRUE(at(started.resBody(), "isDungeonGame").GetBool()) << started.innerText;
        auto won = send("inGame_submitBattleResult",
                        resultBody(intAt(started.resBody(), "battleId"), "GameResult_PlayerWin"));
        // Dungeon wins do not report a first clear, even when a difficulty is beaten for the first
        // time. Their one-time reward is the all-clear alone.
        EXPECT_FALSE(at(won.resBody(), "isFirstClear").GetBool());
        if (at(won.resBody(), "isFirstAllClear").GetBool()) {
            ++allClears;
            EXPECT_STREQ(difficulty, "SSS");
            EXPECT_EQ(intAt(at(won.resBody(), "allClearReward"), "amount"), 30);
        }
    }
    // The checks inside the branch would pass unnoticed if no all-clear came at all. This count
    // demands exactly one, and the gems below confirm a single payment of 30.
    EXPECT_EQ(allClears, 1);
    EXPECT_EQ(column("gem"), gem + 30);
    EXPECT_EQ(column("progress"), 1);  // dungeons do not move the map
}

TEST_F(BattleRules, APartnerIsAFriendOrAnOfferedPlayerAndBringsFriendPoints) {
    auto other = server->client();
    int offered = registerPlayer(other, "Offered");
    // The order matters: this login offers the players registered so far. Stranger is registered
    // after it and so is neither friend nor offered, which is what makes the refusal below
    // meaningful.
    ASSERT_EQ(send("gameLogin_login", "{}").actionKey(), "gameLogin_login");  // now offered as a random player
    int stranger = registerPlayer(other, "Stranger");
    int companion = static_cast<int>(
        server->count("SELECT friend_id FROM friends WHERE player_id = " + std::to_string(id)));

    auto body = [](int friendId) { return R"({"levelKey" : "level1", "friendId" : )" + std::to_string(friendId) + "}"; };
    EXPECT_EQ(send("inGame_startSinglePlayBattle", body(stranger)).reason(), "UnExpectedError");
    for (int partner : {companion, offered}) {
        // The balance is read again for each partner because the first win has already added 10
        // points.
        long long points = column("friend_point");
        int battle = start(body(partner));
        send("inGame_submitBattleResult", resultBody(battle, "GameResult_PlayerWin"));
        EXPECT_EQ(column("friend_point"), points + 10) << partner;
    }
}

TEST_F(BattleRules, ReviveTakesThreeGemsInAnOpenBattle) {
    EXPECT_EQ(send("inGame_revive", "{}").reason(), "UnExpectedError");  // no battle
    // The returned id is not needed: a revive has an empty body and applies to the player's open
    // battle.
    start();
    set("gem = 2");
    auto refused = send("inGame_revive", "{}");
    EXPECT_EQ(refused.reason(), "NotEnoughGem");
    // The refusal carries the current gems, still 2, so nothing was taken although the price of 3
    // was not met.
    EXPECT_EQ(intAt(refused.resBody(), "curGem"), 2);
    set("gem = 10");
    std::string inner = client->innerFor(id, "inGame_revive", "{}");
    auto revived = client->sendInner(inner);
    EXPECT_EQ(intAt(revived.resBody(), "curGem"), 7);
    // The reconnect's resend (the same envelope) is the same revive ...
    EXPECT_EQ(client->sendInner(inner).innerText, revived.innerText);
    EXPECT_EQ(column("gem"), 7);
    // ... while every new revive, with the same empty body, is charged.
    for (int gems : {4, 1}) EXPECT_EQ(intAt(send("inGame_revive", "{}").resBody(), "curGem"), gems);
    // The charges ran 10, 7, 4, 1. The last gem does not cover another 3, so the revive is refused
    // and the gem stays.
    EXPECT_EQ(send("inGame_revive", "{}").reason(), "NotEnoughGem");
    EXPECT_EQ(column("gem"), 1);
}

TEST_F(BattleRules, AResentStartIsOneBattleAndTheSameBodyAfterAResultIsANewOne) {
    std::string inner = client->innerFor(id, "inGame_startSinglePlayBattle", kLevel1);
    auto first = client->sendInner(inner);
    auto resent = client->sendInner(inner);
    EXPECT_EQ(resent.innerText, first.innerText);
    // Two identical envelopes cost one start: 20 - 3 = 17. Charging both would leave 14.
    EXPECT_EQ(column("sta"), 17);
    int battle = intAt(first.resBody(), "battleId");
    send("inGame_submitBattleResult", resultBody(battle, "GameResult_DevilWin"));
    // The same body under a new time stamp is a new battle.
    EXPECT_NE(intAt(send("inGame_startSinglePlayBattle", kLevel1).resBody(), "battleId"), battle);
    // 17 - 3 = 14: the second battle is paid for, although its body equals the first one's.
    EXPECT_EQ(column("sta"), 14);
    // The game resends only its latest request: the first start's stored
    // answer went with the next request, and only the last one is kept.
    EXPECT_EQ(server->count("SELECT COUNT(*) FROM kept_answers WHERE player_id = " + std::to_string(id)), 1);
}

TEST_F(BattleRules, BadStartsAndResultsAreRefusedAndChangeNothing) {
    // The battle is opened before stamina drops to 1, so the result cases have a battle of this
    // player to name. With 1 left, even a valid level1 start fails, but the malformed starts must
    // still answer UnExpectedError: the request is checked before the stamina.
    int battle = start();
    set("sta = 1");
    std::vector<Refusal> cases = {
        {"locked level", "inGame_startSinglePlayBattle", R"({"levelKey" : "level5", "friendId" : -1})", "UnExpectedError"},
        {"unknown level", "inGame_startSinglePlayBattle", R"({"levelKey" : "level0", "friendId" : -1})", "UnExpectedError"},
        {"tutorial key outside the tutorial", "inGame_startSinglePlayBattle",
         R"({"tutorialKey" : "level1", "friendId" : -1})", "UnExpectedError"},
        {"dungeon without its event", "inGame_startSinglePlayBattle",
         R"({"dungeonKey" : "dungeon1-C", "friendId" : -1})", "UnExpectedError"},
        {"two keys", "inGame_startSinglePlayBattle", R"({"levelKey" : "level1", "dungeonKey" : "dungeon1-C", "friendId" : -1})",
         "UnExpectedError"},
        {"key of the wrong kind", "inGame_startSinglePlayBattle", R"({"levelKey" : 1, "friendId" : -1})", "UnExpectedError"},
        {"self as partner", "inGame_startSinglePlayBattle",
         R"({"levelKey" : "level1", "friendId" : )" + std::to_string(id) + "}", "UnExpectedError"},
        {"negative partner", "inGame_startSinglePlayBattle", R"({"levelKey" : "level1", "friendId" : -5})", "UnExpectedError"},
        {"partner as 3.0", "inGame_startSinglePlayBattle", R"({"levelKey" : "level1", "friendId" : 3.0})", "UnExpectedError"},
        {"too little stamina", "inGame_startSinglePlayBattle", kLevel1, "NotEnoughSTA"},
        {"another player's battle", "inGame_submitBattleResult", resultBody(battle + 100, "GameResult_PlayerWin"),
         "UnExpectedError"},
        {"negative battle", "inGame_submitBattleResult", resultBody(-1, "GameResult_PlayerWin"), "UnExpectedError"},
        {"result none", "inGame_submitBattleResult", resultBody(battle, "GameResult_None"), "UnExpectedError"},
        {"result unknown", "inGame_submitBattleResult", resultBody(battle, "PlayerWin"), "UnExpectedError"},
        {"battle id as text", "inGame_submitBattleResult",
         R"({"battleId" : ")" + std::to_string(battle) + R"(", "gameResult" : "GameResult_PlayerWin"})", "UnExpectedError"},
        {"treasure without one", "inGame_submitBattleResult", resultBody(battle, "GameResult_PlayerWinWithTreasure"),
         "UnExpectedError"},
    };
    expectRefusedAndUnchanged(cases);
    // A stamina refusal also carries the current and maximum stamina, which the table above does
    // not check.
    auto stamina = send("inGame_startSinglePlayBattle", kLevel1);
    EXPECT_EQ(intAt(stamina.resBody(), "playerSta"), 1);
    EXPECT_EQ(intAt(stamina.resBody(), "playerCurMaxSta"), 20);
}

TEST_F(BattleRules, TheTutorialPlaysItsHeroTableAndRaisesTheProgress) {
    set("tutorial_state = 3");
    auto started = send("inGame_startSinglePlayBattle", R"({"tutorialKey" : "level1", "friendId" : -1})");
    ASSERT_EQ(started.actionKey(), "inGame_startSinglePlayBattle") << started.innerText;
    // The expected values come from the tutorial's own table, not from level("level1"), so a start
    // that used the ordinary level of the same key could be told apart.
    const auto* level = data->tutorialLevel(1, "level1");
    EXPECT_EQ(at(started.resBody(), "basicDevilDataAry").Size(), static_cast<unsigned>(level->basicCount));
    EXPECT_EQ(column("sta"), 20 - level->requireSta);
    auto won = send("inGame_submitBattleResult", resultBody(intAt(started.resBody(), "battleId"), "GameResult_PlayerWin"));
    EXPECT_TRUE(at(won.resBody(), "isFirstClear").GetBool());
    EXPECT_EQ(intAt(won.resBody(), "playerProgress"), 2);
}

TEST_F(BattleRules, EachTutorialBattleWonRaisesTheProgressOnceAndPaysItsDevilCards) {
    // The four battles in the order the tutorial plays them, each behind its
    // checkpoint; the third and fourth with the new player's partner.
    struct Battle {
        // The rows must stay in this order, since each win builds on the progress of the one
        // before. The second row, for example, starts level2 at checkpoint 20 without a partner
        // and expects progress 3 and two more cards.
        int checkpoint;
        const char* key;
        bool withPartner;
        int progressAfter;
        int cardsWon;  // battle 2's first devil drops the card its lesson shows
    } battles[] = {{3, "level1", false, 2, 1}, {20, "level2", false, 3, 2}, {52, "level3", true, 4, 2},
                   {79, "level4", true, 5, 2}};
    set("tutorial_state = 1");
    int partner = intAt(at(send("gameLogin_login", "{}").resBody(), "friendInfo")[0], "playerId");
    for (const Battle& b : battles) {
        SCOPED_TRACE(b.key);
        auto stored = send("tutorial_updateTutorialStartState", "{\"newTutorialState\" : " + std::to_string(b.checkpoint) + "}");
        // A battle can start just at checkpoints that lead into it, so a checkpoint that was not
        // stored would make all later checks of the round pointless.
        ASSERT_EQ(intAt(stored.resBody(), "tutorialStartState"), b.checkpoint) << stored.innerText;
        long long cardsBefore = cards();
        std::string body = std::string("{\"tutorialKey\" : \"") + b.key +
                           "\", \"friendId\" : " + std::to_string(b.withPartner ? partner : -1) + "}";
        auto started = send("inGame_startSinglePlayBattle", body);
        ASSERT_EQ(started.actionKey(), "inGame_startSinglePlayBattle") << started.innerText;
        EXPECT_EQ(at(started.resBody(), "basicDevilDataAry").Size() + at(started.resBody(), "bossDevilDataAry").Size(), 2u);
        int battleId = intAt(started.resBody(), "battleId");
        auto won = send("inGame_submitBattleResult", resultBody(battleId, "GameResult_PlayerWin"));
        EXPECT_TRUE(at(won.resBody(), "isFirstClear").GetBool());
        EXPECT_EQ(intAt(won.resBody(), "playerProgress"), b.progressAfter);
        EXPECT_EQ(cards() - cardsBefore, b.cardsWon);
    }
    // A tutorial level fought again (a resume that replays the battle) is no
    // first clear and pays nothing: the tutorial's free battles cannot be farmed.
    std::string before = snapshot();
    // The checkpoint is still 79 after the loop above, so level4 may start again. Three rounds
    // show that repeating it adds nothing, and the snapshot comparison afterwards covers the
    // stored state.
    for (int round = 0; round < 3; ++round) {
        auto again = send("inGame_submitBattleResult",
                          resultBody(start(R"({"tutorialKey" : "level4", "friendId" : -1})"), "GameResult_PlayerWin"));
        EXPECT_FALSE(at(again.resBody(), "isFirstClear").GetBool());
        EXPECT_EQ(intAt(again.resBody(), "curEarnedGold"), 0);
        EXPECT_EQ(intAt(again.resBody(), "curEarnedExp"), 0);
    }
    EXPECT_EQ(snapshot(), before);
}

TEST_F(BattleRules, ATutorialBattleStartsOnlyAtTheCheckpointsThatLeadIntoIt) {
    // Two checkpoints open each battle: 1 and 3 for level1, 14 and 20 for level2, 33 and 52 for
    // level3, 63 and 79 for level4. The false rows test the neighbours: a battle already passed,
    // one not reached yet, and states outside the tutorial's battles.
    struct Case {
        int checkpoint;
        const char* key;
        bool starts;
    } cases[] = {{1, "level1", true},  {3, "level1", true},   {14, "level1", false}, {14, "level2", true},
                 {20, "level2", true}, {33, "level2", false}, {33, "level3", true},  {52, "level3", true},
                 {63, "level4", true}, {79, "level4", true},  {94, "level4", false}, {79, "level5", false},
                 {3, "level2", false}, {101, "level1", false}, {-1, "level1", false}};
    for (const Case& c : cases) {
        set("tutorial_state = " + std::to_string(c.checkpoint));
        // The accepted battles get no result, so a start must also work while an earlier battle is
        // open. No win raises the progress either, so it is the checkpoint that admits level4
        // here.
        auto answer = send("inGame_startSinglePlayBattle",
                           std::string(R"({"tutorialKey" : ")") + c.key + R"(", "friendId" : -1})");
        // Comparing two truth values lets one line check both directions: a wrong refusal fails
        // just as a wrong start does.
        EXPECT_EQ(answer.actionKey() == "inGame_startSinglePlayBattle", c.starts)
            << c.checkpoint << " " << c.key << ": " << answer.innerText;
    }
}

}  // namespace
