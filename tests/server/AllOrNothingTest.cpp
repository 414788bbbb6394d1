// Every action against the real server: a refused request leaves every table
// as it was (the refusal's own answer-log row aside) and answers its reason;
// a request in another player's name without that player's secret is refused
// the same way; and logins racing each other and players at play all succeed,
// paying the day's gold once.
#include "GameplayWorld.h"

#include <atomic>
#include <thread>

using namespace gildmarch::testing;

namespace {

// Refusals are checked by dumping the whole SQLite database to one string before and after a
// request and comparing the two. The two refusal tests share that dump; one walks a list of
// requests through the fixture's helper, the other sends its own in a loop and compares once at
// the end. The dump must be taken after all setup and with no other requests running, since any
// unrelated write would show up as a difference. The race test does not use the dump and relies on
// counters shared by its threads, followed by a look at each player's gold.
class AllOrNothing : public GameplayWorld {
protected:
    // Every row of every table, in a stable order; of the answer log only the
    // rows that were there before the request.
    std::string everyTable(long long answerLogBefore) const {
        std::string dump;
        // Reading the table list from sqlite_master means a table added to the schema later is
        // covered without touching this test. SQLite's own sqlite_ tables are left out.
        std::string names = server->text(
            "SELECT group_concat(name, ',') FROM (SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT "
            "LIKE 'sqlite_%' ORDER BY name)");
        // Splits the comma-joined list. For "a,bc" the first pass takes "a" and moves start to 2;
        // the second finds no comma, takes "bc" and moves start to 5, past the size of 4, which
        // ends the loop.
        for (size_t start = 0; start < names.size();) {
            // With no comma left, find returns npos, and min turns that into the end of the string
            // so that the last name is taken too.
            size_t end = std::min(names.find(',', start), names.size());
            std::string name = names.substr(start, end - start);
            start = end + 1;
            // Every column of every row as one text.
            std::string columns = server->text("SELECT group_concat('quote(' || name || ')', ' || ''|'' || ') FROM "
                                               "pragma_table_info('" + name + "')");
            // The limit has to be on the id, not on a row count, so that a change to an older log
            // row still shows while the row added by the refusal does not.
            std::string where = name == "answer_log" ? " WHERE game_log_id <= " + std::to_string(answerLogBefore) : "";
            // For columns a and b the inner query selects quote(a) || '|' || quote(b). quote turns
            // NULL into the text NULL; without it one NULL column would make the whole row NULL,
            // and group_concat would skip it. ORDER BY 1 sorts by the row text, so the dump does
            // not depend on storage order.
            dump += name + ":" + server->text("SELECT group_concat(r, ';') FROM (SELECT " + columns + " AS r FROM " +
                                              name + where + " ORDER BY 1)") + "\n";
        }
        return dump;
    }

    // A request the server must refuse, changing nothing.
    struct Case {
        const char* action;
        std::string body;
        const char* reason;
        // An empty string is not the default: it is sent as an empty secret. Cases that leave this
        // member out get "mine".
        std::string secret = "mine";  // "mine": the player's own; else sent as it stands
    };

    void expectRefusedChangingNothing(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            // Names the failing case in the test output. The secret is not part of it, so the two
            // gameLogin_login cases print the same text.
            SCOPED_TRACE(std::string(c.action) + " " + c.body);
            // Kept answer texts that a new request of the player lets go, so
            // that a refusal which kept its work would show.
            server->sql("INSERT OR REPLACE INTO kept_answers (game_log_id, player_id, answer_text) VALUES (1, " +
                        std::to_string(id) + ", 'kept')");
            // Taken after the kept answer is put back and before the request, so the log row of
            // this request gets a higher id and falls outside both dumps.
            long long lastLog = server->count("SELECT MAX(game_log_id) FROM answer_log");
            // Each case gets a fresh dump, so a case that does change something is not reported
            // again by the cases after it.
            std::string before = everyTable(lastLog);
            auto answer = c.secret == "mine" ? send(c.action, c.body) : client->sendAs(id, c.secret, c.action, c.body);
            EXPECT_EQ(answer.actionKey(), "error") << answer.innerText;
            EXPECT_EQ(answer.reason(), c.reason) << answer.innerText;
            // Must use the same lastLog as the first dump, or the two would cover different answer
            // log rows.
            EXPECT_EQ(everyTable(lastLog), before);
            // The dump leaves the new log rows out, so they are counted here: the refusal must be
            // logged, and exactly once.
            EXPECT_EQ(server->count("SELECT COUNT(*) FROM answer_log WHERE game_log_id > " + std::to_string(lastLog)), 1);
        }
    }
};

TEST_F(AllOrNothing, EveryRefusalOfEveryActionChangesNoTable) {
    // A player with some of everything: cards on and off the team, an open
    // battle and draw, a closed battle, a friend and mail.
    int teamCard = give(1, 1, 1, 0);
    int maxCard = give(1, 1, 99);
    int feeder = give(2);
    give(3);
    // The battle id is kept because the result below closes this battle, and a later case tries to
    // share it.
    int won = intAt(send("inGame_startSinglePlayBattle", R"({"levelKey" : "level1", "friendId" : -1})").resBody(),
                    "battleId");
    ASSERT_EQ(send("inGame_submitBattleResult",
                   "{\"battleId\" : " + std::to_string(won) + ", \"gameResult\" : \"GameResult_PlayerWin\"}")
                  .actionKey(),
              "inGame_submitBattleResult");
    // No result is sent for this one, so it stays open while the refusals run.
    ASSERT_EQ(send("inGame_startSinglePlayBattle", R"({"levelKey" : "level1", "friendId" : -1})").actionKey(),
              "inGame_startSinglePlayBattle");
    // The draw is neither accepted nor finished and so stays open. It is a GoldDraw; the accept
    // and finish cases below name GemDraw, which was never drawn.
    ASSERT_EQ(send("luckyDraw_makeLuckyDraw", R"({ "drawKey" : "GoldDraw", "drawCnt" : 1})").actionKey(),
              "luckyDraw_makeLuckyDraw");
    // A second account that has no friendship or request with the player, which the friend cases
    // rely on. Its secret also serves as a real but wrong one.
    auto other = server->client();
    int stranger = registerPlayer(other, "Stranger");
    auto uid = [](int n) { return std::to_string(n); };

    set("gold = 0, gem = 0, friend_point = 0, sta = 0");
    // The balances are emptied only after the setup, which needs them to start battles and draw.
    // All cases run against this one state, so the reason shows which check wins: with no gold,
    // [1,2,3] gives NotEnoughGold, but the repeated [1,1,1] gives UnExpectedError.
    expectRefusedChangingNothing({
        {"system_checkUpdate", "{}", "UnExpectedError"},
        {"gameLogin_login", "{}", "PlayerStatusIncorrect", ""},
        {"gameLogin_login", "{}", "PlayerStatusIncorrect", other.secretOf(stranger)},
        {"handshake", "{}", "PlayerStatusIncorrect", "00000000000000000000000000000000"},
        {"tutorial_updateTutorialStartState", R"({ "newTutorialState" : 15 })", "UnExpectedError"},
        {"pushNotification_UpdateToken", R"({"token" : "" })", "UnExpectedError"},
        {"downloadPatch", "{}", "PlayerStatusIncorrect", "wrong"},
        {"inGame_startSinglePlayBattle", R"({"levelKey" : "level1", "friendId" : -1})", "NotEnoughSTA"},
        {"inGame_startSinglePlayBattle", R"({"levelKey" : "level9", "friendId" : -1})", "UnExpectedError"},
        {"inGame_startSinglePlayBattle", R"({"tutorialKey" : "level1", "friendId" : -1})", "UnExpectedError"},
        {"inGame_revive", "{}", "NotEnoughGem"},
        {"inGame_submitBattleResult", R"({"battleId" : 999, "gameResult" : "GameResult_PlayerWin"})", "UnExpectedError"},
        {"playerSetting_upgradeDevilCard", "{ \"upgradingItem\" : " + uid(feeder) + ", \"upgradeElementAry\" : [1,2,3]}",
         "NotEnoughGold"},
        {"playerSetting_upgradeDevilCard", "{ \"upgradingItem\" : " + uid(feeder) + ", \"upgradeElementAry\" : [1,1,1]}",
         "UnExpectedError"},
        {"playerSetting_upgradeDevilCard", "{ \"upgradingItem\" : " + uid(maxCard) + ", \"upgradeElementAry\" : [1,2,3]}",
         "DevilCardIsMax"},
        {"playerSetting_devilEvolution", "{\"itemUid\" : " + uid(feeder) + "}", "UnExpectedError"},
        {"playerSetting_sellItem", "{ \"sellItemAry\": [ " + uid(teamCard) + " ] }", "UnExpectedError"},
        {"playerSetting_synchronizePlayerDevilData",
         R"({ "curSelectedHero": 2, "curSelectedHeroLevel": 1, "equipmentAry": [] })", "HeroCardLocked"},
        {"playerSetting_unlockHero", R"({ "unlockHeroCardType": 2 })", "NotEnoughGem"},
        {"playerSetting_unlockHero", R"({ "unlockHeroCardType": 1 })", "HeroCardUnLocked"},
        {"playerSetting_levelUpHero", R"({ "curHeroCardType" : 1 })", "NotEnoughFriendPoint"},
        {"playerSetting_levelUpHero", R"({ "curHeroCardType" : 3 })", "HeroCardLocked"},
        {"playerSetting_heroEvolution", "{}", "ApiNotReady"},
        {"luckyDraw_getIsResume", R"({"drawKey" : "NoDraw"})", "UnExpectedError"},
        {"luckyDraw_makeLuckyDraw", R"({ "drawKey" : "GemDraw", "drawCnt" : 1})", "NotEnoughGem"},
        {"luckyDraw_makeLuckyDraw", R"({ "drawKey" : "SpecialDraw", "drawCnt" : 1})", "ApiNotReady"},
        {"luckyDraw_refreshDrawResult", R"({"drawKey" : "GoldDraw"})", "NotEnoughGold"},
        {"luckyDraw_acceptDrawResult", R"({"drawKey": "GemDraw"})", "UnExpectedError"},
        {"luckyDraw_finishLuckyDraw", R"({"drawKey" : "GemDraw"})", "UnExpectedError"},
        {"shop_extendBag", "{}", "NotEnoughGem"},
        {"shop_recoverSta", "{}", "NotEnoughGem"},
        {"shop_getExchangeItemList", "{}", "PlayerStatusIncorrect", ""},
        {"shop_makeExchange", R"({"itemId": 1})", "NotEnoughGem"},
        {"shop_makeExchange", R"({"itemId": 999})", "UnExpectedError"},
        {"option_searchId", R"({ "targetPlayerId" : "7" })", "UnExpectedError"},
        {"friend_sendFdReq", "{ \"senderName\" : \"M\", \"targetPlayerId\" : " + uid(id) + " }", "UnExpectedError"},
        {"friend_acceptFdReq", "{ \"targetPlayerId\" : " + uid(stranger) + " }", "UnExpectedError"},
        {"friend_acceptMultiFdReq", R"({"msgIdAry":[999]})", "UnExpectedError"},
        {"friend_removeFd", "{ \"targetId\" : " + uid(stranger) + " }", "UnExpectedError"},
        {"friend_refreshFdList", "{}", "PlayerStatusIncorrect", "wrong"},
        {"inbox_getMsgReward", R"({"messageId":999})", "UnExpectedError"},
        {"inbox_getUnreadMsg", "{}", "PlayerStatusIncorrect", ""},
        {"invitation_getInviteInfo", "{}", "PlayerStatusIncorrect", ""},
        {"invitation_acceptInvitation", "{\"inviteCode\": \"" + std::string(40, 'A') + "\"}", "UnExpectedError"},
        {"facebook_bindFb", R"({ "fb_ids_for_business" : [  ] })", "UnExpectedError"},
        {"facebook_fbImportFds", R"({ "fbfdsIdAry" : [] })", "UnExpectedError"},
        {"facebook_fbShare", R"({ "post_id" : "p1" })", "UnExpectedError"},
        {"facebook_fbShare_inGameBattleResult", "{ \"battleId\" : " + uid(won) + " }", "UnExpectedError"},
        {"facebook_fbRestore", R"({ "pFbid" : "x" })", "ApiNotReady"},
        {"ktp_bind", R"({"uid" : ""})", "UnExpectedError"},
        {"ktp_submit", R"({"kt_uid" : "1", "lbid" : "lbid_x", "score" : "5"})", "UnExpectedError"},
        {"option_getCommunityList", "{}", "PlayerStatusIncorrect", ""},
    });
    set("sta = max_sta, gem = 100");
    // The same action was refused above for lack of gems. With 100 gems and full stamina, the
    // reason must now be the full stamina.
    expectRefusedChangingNothing({{"shop_recoverSta", "{}", "UnExpectedError"}});  // full already
}

TEST_F(AllOrNothing, AnotherPlayersIdWithoutItsSecretChangesNothing) {
    auto thief = server->client();
    int own = registerPlayer(thief, "Thief");
    std::string ownSecret = thief.secretOf(own);
    give(5);
    // Sent before the dump, so anything this request itself changes is already part of it.
    send("inbox_getUnreadMsg", "{}");
    long long lastLog = server->count("SELECT MAX(game_log_id) FROM answer_log");
    std::string before = everyTable(lastLog);
    for (const char* action : {"gameLogin_login", "shop_extendBag", "playerSetting_sellItem", "inbox_getMsgReward",
                               "option_searchId"}) {
        // No secret, a valid secret that belongs to another account, and a plainly wrong one. With
        // five actions this makes 15 requests.
        for (const std::string& secret : {std::string(), ownSecret, std::string("0123")}) {
            // One body carries the fields of several actions, so the same text can be sent to each
            // of them.
            auto answer = thief.sendAs(id, secret, action, R"({ "sellItemAry": [ 1 ], "messageId": 1, "targetPlayerId" : 1 })");
            EXPECT_EQ(answer.reason(), "PlayerStatusIncorrect") << action << ": " << answer.innerText;
            EXPECT_FALSE(at(answer.resBody(), "curGold").IsInt()) << "nothing of the player is shown";
        }
    }
    // Compared once after all 15 requests, so a failure here does not tell which of them made the
    // change.
    EXPECT_EQ(everyTable(lastLog), before);
    // Comes after the comparison because a successful login may write to the tables. It shows that
    // the refusals came from pairing the secret with the wrong id.
    EXPECT_EQ(thief.send(own, "gameLogin_login", "{}").actionKey(), "gameLogin_login") << "the thief's own account works";
}

// 64 players log in at once, each twice in a race with itself, while eight
// others play battles; every request succeeds and the day's gold is paid
// once per player.
TEST_F(AllOrNothing, ConcurrentLoginsAllSucceedAndPayTheDaysGoldOnce) {
    constexpr int kPlayers = 64, kPlaying = 8;
    std::vector<int> players, playing;
    for (int i = 0; i < kPlayers; ++i) players.push_back(registerPlayer(*client, "L" + std::to_string(i)));
    for (int i = 0; i < kPlaying; ++i) playing.push_back(registerPlayer(*client, "P" + std::to_string(i)));
    // Day 0 makes the daily gold due for everyone, 1000 is the known starting balance for the sums
    // below, and 999 stamina keeps the battle loops from running dry.
    server->sql("UPDATE players SET last_login_day = 0, gold = 1000, sta = 999, max_sta = 999");
    std::atomic<int> failures{0};
    std::atomic<bool> loginsDone{false};
    std::vector<std::thread> threads;
    // p is captured by value because the loop variable changes while the threads run; the counters
    // and the flag are shared by reference.
    for (int p : playing)
        threads.emplace_back([&, p] {
            ProtocolClient c = server->client();
            while (!loginsDone) {
                auto started = c.send(p, "inGame_startSinglePlayBattle", R"({"levelKey" : "level1", "friendId" : -1})");
                auto result = c.send(p, "inGame_submitBattleResult",
                                     "{\"battleId\" : " + std::to_string(intAt(started.resBody(), "battleId")) +
                                         ", \"gameResult\" : \"GameResult_DevilWin\"}");
                // A round counts as one failure even if both requests failed, so the counter is
                // only meaningful as zero or not zero.
                if (started.actionKey() != "inGame_startSinglePlayBattle" ||
                    result.actionKey() != "inGame_submitBattleResult")
                    ++failures;
            }
        });
    std::vector<std::thread> logins;
    std::atomic<int> paid{0};
    for (int p : players)
        for (int twice = 0; twice < 2; ++twice)
            logins.emplace_back([&, p] {
                ProtocolClient c = server->client();
                auto answer = c.send(p, "gameLogin_login", "{}");
                if (answer.actionKey() != "gameLogin_login") ++failures;
                // Adds up what the answers claim to have paid. The total only fits if the second
                // login of a player reports 0.
                paid += intAt(at(answer.resBody(), "loginRowRewards"), "goldReward");
            });
    // The logins are joined first, then the flag is set, then the battle threads are joined.
    // Joining the battle threads before setting the flag would wait forever, as they loop until it
    // is true.
    for (auto& t : logins) t.join();
    loginsDone = true;
    for (auto& t : threads) t.join();
    EXPECT_EQ(failures.load(), 0);
    // 64 players at 100 each make 6400; a single double payment would give 6500.
    EXPECT_EQ(paid.load(), kPlayers * 100) << "one day's gold per player, whichever login came first";
    // The stored balance must be 1000 + 100 = 1100 for each player. This catches what the total
    // could hide, such as one player paid twice and another not at all.
    for (int p : players)
        EXPECT_EQ(server->count("SELECT gold FROM players WHERE player_id = " + std::to_string(p)), 1100);
    // Looks for lock errors in the server's log as well, since the answers alone would not show
    // one that did not fail a request.
    EXPECT_FALSE(server->logContains("database is locked"));
}

}  // namespace
