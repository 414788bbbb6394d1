/*
 * Each test sends requests through a ProtocolClient to a running TestServer and checks the decoded
 * answer, and where that is not enough the database or the log. Tests of the Protocol fixture
 * share its setup, while the calendar and gate tests build a server from their own settings
 * fragment. Time is under the test's control: the server clock moves only by advance(), and tests
 * that repeat a login or a checkpoint step client.keySeconds so that the request counts as new.
 * ASSERT guards sizes, kinds and ids that later lines index or read, and EXPECT is used where the
 * test can go on.
 */
#include "EventCalendar.h"
#include "ProtocolHelpers.h"
#include "TestServer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

using namespace gildmarch::testing;

namespace {

// Walks an answer and reports any number the client would read with the
// wrong kind: integers must be plain ints, adjustRate must be a double.
void expectClientKinds(const rapidjson::Value& v, const std::string& path = "resBody") {
    // Recurses through objects and arrays and extends the path on the way, so a failure names the
    // member, as in resBody.friendInfo[].lastseen. Strings, booleans and nulls match no branch and
    // pass.
    if (v.IsObject()) {
        for (auto& m : v.GetObject()) {
            std::string name = m.name.GetString();
            // RapidJSON keeps the kind it parsed: 2 is an int and 2.0 a double. A whole rate
            // therefore has to be written with its decimal point to pass here.
            if (name == "adjustRate")
                EXPECT_TRUE(m.value.IsDouble()) << path << "." << name;
            else
                expectClientKinds(m.value, path + "." + name);
        }
    } else if (v.IsArray()) {
        for (auto& e : v.GetArray()) expectClientKinds(e, path + "[]");
    } else if (v.IsNumber()) {
        // IsInt also fails for whole numbers outside 32 bits, so a value such as 3000000000 is
        // reported too.
        EXPECT_TRUE(v.IsInt() && !v.IsDouble()) << path;
    }
}

// GoogleTest builds a new fixture object for each test, so players registered in one test are not
// there in the next.
class Protocol : public ::testing::Test {
protected:
    TestServer server;
    // Members are initialised in the order of declaration, so server must stay above client.
    ProtocolClient client = server.client();
};

TEST_F(Protocol, UpdateCheckEchoesTheSceneForAnUnregisteredPlayer) {
    auto answer = client.send(0, "system_checkUpdate", R"({ "gameScene" : "mainMenu" })");
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.actionKey(), "system_checkUpdate");
    EXPECT_EQ(answer.playerId(), 0);
    EXPECT_STREQ(at(answer.resBody(), "gameScene").GetString(), "mainMenu");
    EXPECT_GT(answer.gameLogId(), 0);
}

TEST_F(Protocol, AnswerEnvelopeKeyIsAStringThatDerivesTheCipher) {
    auto answer = client.send(0, "handshake", "{}");
    rapidjson::Document outer;
    outer.Parse(answer.outerText.c_str());
    // GetString on a value that is no string is a RapidJSON assertion failure, so the kind is
    // settled before the next line reads it.
    ASSERT_TRUE(outer["key"].IsString());
    EXPECT_EQ(std::string(outer["key"].GetString()), std::to_string(TestServer::kStartTime));
    EXPECT_EQ(answer.actionKey(), "handshake");
}

TEST_F(Protocol, RegistrationSeedsAPlayerTheTutorialCanRun) {
    // After C++ unescaping the name still holds backslash-quote pairs, which is JSON escaping. The
    // stored name is expected below with bare quotes, so the escapes must be decoded exactly once.
    auto answer = client.send(0, "registration_register", registrationBody("Mira \\\"the\\\" Bold", 3));
    ASSERT_EQ(answer.actionKey(), "registration_register") << answer.innerText;
    EXPECT_EQ(answer.playerId(), 0);  // the client stores the new id only in the completion
    const auto& res = answer.resBody();
    expectClientKinds(res);
    int id = at(res, "newPlayerId").GetInt();
    EXPECT_GT(id, 0);
    const auto& p = at(res, "newPlayerBody");
    EXPECT_STREQ(at(p, "playerName").GetString(), "Mira \"the\" Bold");
    EXPECT_STREQ(at(p, "facebookId").GetString(), "0");
    EXPECT_EQ(at(p, "tutorialStartState").GetInt(), 1);
    EXPECT_EQ(at(p, "selectedHero").GetInt(), 3);
    EXPECT_EQ(at(p, "playerSta").GetInt(), 20);  // minSTA of the general data
    EXPECT_EQ(at(p, "playerCurMaxSta").GetInt(), 20);
    EXPECT_EQ(at(p, "playerCurMaxCost").GetInt(), 15);
    EXPECT_GE(at(p, "curGem").GetInt(), 100);
    EXPECT_GE(at(p, "curFriendPoint").GetInt(), 200);
    ASSERT_EQ(at(p, "heroCardData").Size(), 4u);
    // Just the hero whose type equals the selectedHero sent above, 3, may be unlocked; the other
    // three must be locked.
    for (const auto& hero : at(p, "heroCardData").GetArray())
        EXPECT_EQ(at(hero, "isHeroCardUnlocked").GetBool(), at(hero, "heroCardType").GetInt() == 3);
    for (const char* member : {"playerTitle", "playerQuote"}) EXPECT_TRUE(at(p, member).IsString()) << member;
    for (const char* member :
         {"playerLevel", "playerExp", "secretCode", "newItemUid", "curGold", "curBackpackSlotRowCnt", "playerProgress",
          "friendPointBuffA", "friendPointBuffB", "friendPointBuffC", "curLoginRow", "totalLoginDays"})
        EXPECT_TRUE(at(p, member).IsInt()) << member;
    // Owned cards come directly below resBody, with unique ids below newItemUid.
    const auto& cards = at(res, "devilCardData");
    ASSERT_EQ(cards.Size(), 3u);
    for (const auto& card : cards.GetArray()) {
        EXPECT_EQ(at(card, "itemType").GetInt(), 1);
        EXPECT_GE(at(card, "itemUniqueId").GetInt(), 0);
        // newItemUid has to lie above every id handed out, or the next item would take the id of a
        // starter card.
        EXPECT_LT(at(card, "itemUniqueId").GetInt(), at(p, "newItemUid").GetInt());
        EXPECT_EQ(at(card, "itemSelectedPos").GetInt(), -1);
    }
    EXPECT_EQ(at(p, "unlockedItem").Size(), 3u);
}

TEST_F(Protocol, LoginAnswersTheWholePlayerStateWithACompanion) {
    int id = registerPlayer(client, "Tobin");
    // The id goes into the login request, so a failed registration ends the test here and not in a
    // confusing login answer.
    ASSERT_GT(id, 0);
    auto answer = client.send(id, "gameLogin_login", "{}");
    ASSERT_EQ(answer.actionKey(), "gameLogin_login") << answer.innerText;
    EXPECT_EQ(answer.playerId(), id);
    const auto& res = answer.resBody();
    expectClientKinds(res);
    EXPECT_STREQ(at(res, "playerName").GetString(), "Tobin");
    EXPECT_TRUE(at(res, "hasInitGemGiveAway").GetBool());
    // The clock has not been advanced since the server started, so regeneration still counts from
    // kStartTime.
    EXPECT_EQ(at(res, "playerStartStaRegenTime").GetInt(), TestServer::kStartTime);
    EXPECT_EQ(at(res, "heroCardData").Size(), 4u);
    EXPECT_EQ(at(res, "devilCardData").Size(), 3u);
    EXPECT_EQ(at(res, "tutorialStartState").GetInt(), 1);
    for (const char* list : {"unreadMsgs", "randomPlayerArray", "activeDungeons", "activeBattleBoosters",
                             "activeLuckyDrawBoosters", "activeUpgradeBoosters", "news"})
        EXPECT_TRUE(at(res, list).IsArray()) << list;
    for (const char* member : {"goldReward", "friendPointReward", "gemReward"})
        EXPECT_TRUE(at(at(res, "loginRowRewards"), member).IsInt()) << member;
    EXPECT_EQ(at(res, "maxProgress").GetInt(), 136);
    EXPECT_EQ(at(res, "fbShareProgressReward").GetInt(), 500);
    EXPECT_FALSE(at(res, "isFBShared").GetBool());
    // One available partner for the tutorial's lessons, with all sixteen members.
    const auto& friends = at(res, "friendInfo");
    ASSERT_EQ(friends.Size(), 1u);
    EXPECT_STREQ(at(friends[0], "playerName").GetString(), "Aldric");
    EXPECT_EQ(friends[0].MemberCount(), 16u);
    EXPECT_GT(at(friends[0], "masterDevilId").GetInt(), 0);
    // The first login of the day counts and pays.
    EXPECT_EQ(at(res, "totalLoginDays").GetInt(), 1);
    EXPECT_EQ(at(at(res, "loginRowRewards"), "goldReward").GetInt(), 100);
    // The answer already includes the day's reward: 1100 is 1000 from before the login plus the
    // goldReward of 100.
    EXPECT_EQ(at(res, "curGold").GetInt(), 1100);
}

TEST_F(Protocol, LoginDaysCountOncePerDayAndTheRowBreaksAfterAGap) {
    int id = registerPlayer(client, "Wren");
    // Each advance is relative to the step before. An hour after the first login nothing counts or
    // pays, a day later both counters reach 2, and after three more days the row restarts at 1
    // while the total goes on to 3.
    struct Step {
        long advance;
        int row;
        int total;
        int reward;
        const char* loginType;  // the day's first login greets with the whole chain
    } steps[] = {{0, 1, 1, 100, "fullLogin"},
                 {3600, 1, 1, 0, "guest"},
                 {86400, 2, 2, 100, "fullLogin"},
                 {3 * 86400, 1, 3, 100, "fullLogin"}};
    for (const Step& step : steps) {
        server.server().clock().advance(step.advance);
        // The extra second matters most in a step that advances by 0, where keySeconds would
        // otherwise not change. It puts the client one more second ahead of the server clock with
        // each step.
        client.keySeconds += step.advance + 1;  // a new request, not a resend
        auto answer = client.send(id, "gameLogin_login", "{}");
        const auto& res = answer.resBody();
        EXPECT_EQ(at(res, "curLoginRow").GetInt(), step.row) << step.advance;
        EXPECT_EQ(at(res, "totalLoginDays").GetInt(), step.total) << step.advance;
        EXPECT_EQ(at(at(res, "loginRowRewards"), "goldReward").GetInt(), step.reward) << step.advance;
        EXPECT_STREQ(at(res, "loginType").GetString(), step.loginType) << step.advance;
    }
}

TEST_F(Protocol, RandomPlayersAreOtherPlayersWithFifteenMembers) {
    int a = registerPlayer(client, "Ash");
    int b = registerPlayer(client, "Birch");
    auto answer = client.send(b, "gameLogin_login", "{}");
    const auto& res = answer.resBody();
    const auto& others = at(res, "randomPlayerArray");
    // Two players exist, and the one logging in must not be listed, which leaves Ash alone in
    // Birch's answer.
    ASSERT_EQ(others.Size(), 1u);
    EXPECT_EQ(at(others[0], "playerId").GetInt(), a);
    EXPECT_EQ(others[0].MemberCount(), 15u);
}

TEST_F(Protocol, BoostersAndEventsInTheirWindowWithRatesAsDoubles) {
    int id = registerPlayer(client, "Sol");
    long t = TestServer::kStartTime;
    // The windows are laid around the current time t: battle and upgrade run from t - 10 to t +
    // 10, while luckyDraw starts only at t + 10 and has to stay out of the answer.
    server.sql(
        "INSERT INTO boosters (kind, booster_type, level_key, adjust_rate, start_date, end_date) VALUES "
        "('battle', 'moneyDropRate', 'level3', 2, " +
        std::to_string(t - 10) + ", " + std::to_string(t + 10) +
        "),"
        "('upgrade', 'playerExp', '', 1.5, " +
        std::to_string(t - 10) + ", " + std::to_string(t + 10) +
        "),"
        "('luckyDraw', 'playerExp', '', 1.5, " +
        std::to_string(t + 10) + ", " + std::to_string(t + 20) + ")");
    server.sql("INSERT INTO dungeon_events VALUES ('dungeon12', " + std::to_string(t - 5) + ", " +
               std::to_string(t + 5) + ")");
    auto answer = client.send(id, "gameLogin_login", "{}");
    const auto& res = answer.resBody();
    ASSERT_EQ(at(res, "activeBattleBoosters").Size(), 1u);
    // The rate was inserted as a plain 2. Searching the raw text pins the spelling the client
    // receives, which must keep the .0.
    EXPECT_NE(answer.innerText.find("\"adjustRate\":2.0"), std::string::npos);
    EXPECT_STREQ(at(at(res, "activeBattleBoosters")[0], "levelKey").GetString(), "level3");
    EXPECT_EQ(at(res, "activeUpgradeBoosters").Size(), 1u);
    EXPECT_FALSE(at(res, "activeUpgradeBoosters")[0].HasMember("levelKey"));
    EXPECT_EQ(at(res, "activeLuckyDrawBoosters").Size(), 0u);  // not started yet
    EXPECT_STREQ(at(at(res, "activeDungeons")[0], "dungeonKey").GetString(), "dungeon12");
}

TEST(EventCalendar, AnOpeningStartsEveryPeriodAndLastsItsOpenSeconds) {
    struct Case {
        int64_t period, open, now;
        bool isOpen;
        int64_t start, end;
    } cases[] = {
        {100, 100, 250, true, 200, 300},   // always open, one opening after another
        {100, 40, 239, true, 200, 240},    // within the opening
        {100, 40, 240, false, 0, 0},       // the opening has just ended
        {100, 40, 300, true, 300, 340},    // the next one starts
        {100, 40, -70, true, -100, -60},   // before the epoch the periods go on
        {0, 10, 50, false, 0, 0},          // no period: never
    };
    // The expected openings follow start = period * floor(now / period) and end = start + open,
    // with the end excluded. For now = -70 and period 100 the floor is -1, giving -100 to -60;
    // division that truncates toward zero would give a start of 0.
    for (const Case& c : cases) {
        auto opening = gildmarch::server::EventCalendar::openingAt(c.period, c.open, c.now);
        // Where isOpen is false the start and end of the case are placeholders that are not
        // compared.
        ASSERT_EQ(opening.has_value(), c.isOpen) << c.now;
        if (opening) {
            EXPECT_EQ(*opening, std::make_pair(c.start, c.end)) << c.now;
        }
    }
}

// The sample calendar: the login lists what is open, once however many
// logins come, and a battle in a listed dungeon is accepted.
TEST(EventCalendar, TheLoginListsTheOpeningsOfTheCalendarOnce) {
    // The argument is a list of settings members without the outer braces. Adjacent literals are
    // joined around GILDMARCH_SOURCE_DIR, and the escaped quote in the last one closes the JSON
    // string of generalDataDir.
    TestServer server(R"("dungeonEvents": [
        {"dungeonKey": "dungeon1", "periodSeconds": 604800, "openSeconds": 604800},
        {"dungeonKey": "dungeon2", "periodSeconds": 86400, "openSeconds": 3600}],
      "boosters": [
        {"kind": "battle", "boosterType": "devilDropRate", "levelKey": "dungeon1-SS", "adjustRate": 1.5,
         "periodSeconds": 604800, "openSeconds": 604800},
        {"kind": "upgrade", "boosterType": "devilExp", "periodSeconds": 86400, "openSeconds": 3600}],
      "generalDataDir": ")" GILDMARCH_SOURCE_DIR "/assets/Common/GeneralData\"");
    ProtocolClient client = server.client();
    int id = registerPlayer(client, "Ilse");
    // The second login finds the opening the first one met, so anything added twice would show in
    // the sizes checked below.
    for (int login = 0; login < 2; ++login) {
        // Without a new keySeconds the second round would count as a resend of the first and test
        // nothing about a second login.
        client.keySeconds += 1;
        auto answer = client.send(id, "gameLogin_login", "{}");
        const auto& res = answer.resBody();
        const long t = TestServer::kStartTime;
        ASSERT_EQ(at(res, "activeDungeons").Size(), 1u) << "dungeon2 opens an hour a day, not now";
        EXPECT_STREQ(at(at(res, "activeDungeons")[0], "dungeonKey").GetString(), "dungeon1");
        // Periods are counted from the epoch, so t - t % 604800 is the start of the seven-day
        // period that holds t. With t = 604805 it would be 604800. Since openSeconds equals
        // periodSeconds, the opening ends where the next one begins.
        EXPECT_EQ(at(at(res, "activeDungeons")[0], "startDate").GetInt64(), t - t % 604800);
        EXPECT_EQ(at(at(res, "activeDungeons")[0], "endDate").GetInt64(), t - t % 604800 + 604800);
        ASSERT_EQ(at(res, "activeBattleBoosters").Size(), 1u);
        EXPECT_STREQ(at(at(res, "activeBattleBoosters")[0], "levelKey").GetString(), "dungeon1-SS");
        EXPECT_EQ(at(res, "activeUpgradeBoosters").Size(), 0u);
    }
    // Two logins leave a single row: the opening of dungeon1 is stored once, and dungeon2, which
    // is closed now, has none.
    EXPECT_EQ(server.count("SELECT COUNT(*) FROM dungeon_events"), 1);
    // A refusal would come back with the action key "error", so getting the request's own key
    // means the battle was accepted.
    auto started = client.send(id, "inGame_startSinglePlayBattle", R"({"dungeonKey" : "dungeon1-C", "friendId" : -1})");
    EXPECT_EQ(started.actionKey(), "inGame_startSinglePlayBattle") << started.innerText;
}

TEST(EventCalendar, SettingsThatCannotOpenAreRefused) {
    struct Case {
        const char* settings;
        const char* error;
    } cases[] = {
        {R"({"dungeonEvents": [{"dungeonKey": "dungeon1", "periodSeconds": 10, "openSeconds": 20}]})",
         "dungeon event dungeon1 needs 0 < openSeconds <= periodSeconds"},
        {R"({"dungeonEvents": [{"periodSeconds": 10, "openSeconds": 5}]})", "a dungeon event needs a dungeonKey"},
        {R"({"boosters": [{"kind": "shop", "boosterType": "x", "periodSeconds": 10, "openSeconds": 5}]})",
         "a booster's kind must be battle, luckyDraw or upgrade"},
    };
    // A refused setting gives no settings object and fills error. The whole text is compared, so
    // rewording a message means changing the case as well.
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(gildmarch::server::ServerSettings::parse(c.settings, "/tmp", error)) << c.settings;
        EXPECT_EQ(error, c.error);
    }
    std::string error;
    // An empty object is valid: the settings that are left out take their defaults, and those
    // include a calendar of three dungeon events and three boosters.
    auto defaults = gildmarch::server::ServerSettings::parse("{}", "/tmp", error);
    ASSERT_TRUE(defaults) << error;
    EXPECT_EQ(defaults->dungeonEvents.size(), 3u) << "the sample calendar";
    EXPECT_EQ(defaults->boosters.size(), 3u);
}

TEST_F(Protocol, StaminaRegeneratesFromItsStartTime) {
    int id = registerPlayer(client, "Kestrel");
    // Sets stamina below its maximum directly in the table, as a new player starts full at 20 and
    // would have nothing to regenerate.
    server.sql("UPDATE players SET sta = 2 WHERE player_id = " + std::to_string(id));
    server.server().clock().advance(1250);
    client.keySeconds += 1250;
    auto answer = client.send(id, "gameLogin_login", "{}");
    const auto& res = answer.resBody();
    // One point comes back per 600 seconds: 1250 seconds give 2 points, so 2 becomes 4. The start
    // time moves by the 1200 seconds used up, and the remaining 50 count toward the next point.
    EXPECT_EQ(at(res, "playerSta").GetInt(), 4);
    EXPECT_EQ(at(res, "playerStartStaRegenTime").GetInt(), TestServer::kStartTime + 1200);
}

TEST_F(Protocol, CheckpointsOnlyMoveForward) {
    int id = registerPlayer(client, "Moss");
    struct Step {
        int sent;
        const char* reason;  // "" when answered
        int answered;
    } steps[] = {{3, "", 3}, {14, "", 14}, {5, "UnExpectedError", 0}, {3, "", 14}, {20, "", 20}, {101, "", 101},
                 {1, "", 101}, {-1, "", -1}, {52, "", -1}, {102, "UnExpectedError", 0}};
    // The steps build on one another. A higher checkpoint is stored, and a lower one is answered
    // with the stored value, so 3 after 14 gives 14. The values 5 and 102 are refused outright.
    // After 101 the -1 is accepted although it is smaller, and from then on it is final: 52 still
    // gives -1.
    for (const Step& s : steps) {
        auto answer = client.send(id, "tutorial_updateTutorialStartState",
                                  "{ \"newTutorialState\" : " + std::to_string(s.sent) + " }");
        client.keySeconds += 1;
        // A reason that is not empty marks a refusal. Such an answer has no checkpoint to compare,
        // so the rest of the step is skipped.
        if (*s.reason) {
            EXPECT_EQ(answer.reason(), s.reason) << s.sent;
            continue;
        }
        EXPECT_EQ(at(answer.resBody(), "tutorialStartState").GetInt(), s.answered) << s.sent;
        // The login reads the state back in a separate request, which shows that the answered
        // value was stored and not just echoed.
        EXPECT_EQ(at(client.send(id, "gameLogin_login", "{}").resBody(), "tutorialStartState").GetInt(), s.answered);
        client.keySeconds += 1;
    }
}

TEST_F(Protocol, TheTutorialsNewPlayerSeed) {
    // What the tutorial's lessons need of a new player: the starter cards to
    // equip (off the team), a partner who is free now, gems for one gem draw
    // (20) and one hero unlock (10), friend points for a level-1 hero level-up
    // (the game's minHoP, 100), and the first checkpoint.
    int id = registerPlayer(client, "Nell");
    auto answer = client.send(id, "gameLogin_login", "{}");
    const auto& res = answer.resBody();
    ASSERT_TRUE(at(res, "devilCardData").IsArray());
    EXPECT_GE(at(res, "devilCardData").Size(), 2u);
    for (const auto& card : at(res, "devilCardData").GetArray()) EXPECT_EQ(at(card, "itemSelectedPos").GetInt(), -1);
    ASSERT_GE(at(res, "friendInfo").Size(), 1u);
    const auto& partner = at(res, "friendInfo")[0];
    // The kind is asserted first because GetInt on a value of another kind is a RapidJSON
    // assertion failure.
    ASSERT_TRUE(at(partner, "lastseen").IsInt());
    EXPECT_LE(at(partner, "lastseen").GetInt(), TestServer::kStartTime);
    EXPECT_GT(at(partner, "lastseen").GetInt(), 0);
    EXPECT_GE(at(res, "curGem").GetInt(), 20 + 10);
    EXPECT_GE(at(res, "curFriendPoint").GetInt(), 100);
    EXPECT_EQ(at(res, "tutorialStartState").GetInt(), 1);
}

TEST_F(Protocol, TutorialCheckpointIsStoredAndEchoed) {
    int id = registerPlayer(client, "Pip");
    // Both values are accepted moves from the first checkpoint: 14 lies ahead of 1, and -1 is
    // taken from any state seen in these tests.
    for (int state : {14, -1}) {
        auto answer = client.send(id, "tutorial_updateTutorialStartState",
                                  "{ \"newTutorialState\" : " + std::to_string(state) + " }");
        EXPECT_EQ(at(answer.resBody(), "tutorialStartState").GetInt(), state);
        client.keySeconds += 1;
        EXPECT_EQ(at(client.send(id, "gameLogin_login", "{}").resBody(), "tutorialStartState").GetInt(), state);
    }
}

TEST_F(Protocol, PushTokenIsStoredEvenBeforeRegistrationAndNeverLogged) {
    auto answer = client.send(0, "pushNotification_UpdateToken", R"({"token" : "tok-SECRET-123" })");
    EXPECT_EQ(answer.actionKey(), "pushNotification_UpdateToken");
    // The token is kept under player 0, the id a client sends before it has registered.
    EXPECT_EQ(server.count("SELECT COUNT(*) FROM push_tokens WHERE token = 'tok-SECRET-123' AND player_id = 0"), 1);
    EXPECT_FALSE(server.logContains("tok-SECRET-123"));
    // Shows that the request did reach the log, so the missing token above is not just the result
    // of an empty log.
    EXPECT_TRUE(server.logContains("action=pushNotification_UpdateToken"));
}

TEST_F(Protocol, NamesAndBodiesStayOutOfTheLog) {
    registerPlayer(client, "HiddenName");
    // The action is logged with player 0 because the request was sent before the player had an id.
    // The line also proves that logging was on when the name was left out.
    EXPECT_TRUE(server.logContains("action=registration_register player=0"));
    EXPECT_FALSE(server.logContains("HiddenName"));
}

TEST_F(Protocol, HandshakeTestKeyAndPatchRequestsEchoWhenNothingIsMissing) {
    for (const char* key : {"handshake", "testKey", "downloadPatch", "reDownloadPatch"}) {
        auto answer = client.send(0, key, "{}");
        EXPECT_EQ(answer.actionKey(), key);
        EXPECT_TRUE(answer.resBody().IsObject()) << key;
    }
}

TEST_F(Protocol, UnknownActionIsRefusedAsNotReadyWhateverThePlayerId) {
    // A missing feature must never look like an abnormal account to the client.
    int id = registerPlayer(client, "Rook");
    // Covers a registered id, the id of an unregistered client, one that was never handed out and
    // a negative one. All get the same reason, and the answer repeats the id that was sent.
    for (int playerId : {id, 0, 4242, -3}) {
        auto answer = client.send(playerId, "playerSetting_heroEvolution", "{}");
        EXPECT_EQ(answer.actionKey(), "error");
        EXPECT_EQ(answer.reason(), "ApiNotReady") << playerId;
        EXPECT_EQ(answer.playerId(), playerId);
    }
}

TEST(ProtocolGates, MaintenanceRefusesEverythingBeforeTheOtherGates) {
    TestServer server(R"("maintenance": true, "minClientVersion": "0.5.0")");
    auto client = server.client();
    // This version is below the minimum, so both gates apply, and the reason shows that
    // maintenance is checked first.
    client.version = "0.1.0";
    EXPECT_EQ(client.send(0, "system_checkUpdate", R"({ "gameScene" : "mainMenu" })").reason(), "ServerInMaintain");
    client.version = "1.0.0";
    auto answer = client.send(0, "system_checkUpdate", R"({ "gameScene" : "mainMenu" })");
    EXPECT_EQ(answer.actionKey(), "error");
    EXPECT_EQ(answer.reason(), "ServerInMaintain");
    // Maintenance can be lifted while the server runs. Version 1.0.0 is above the minimum, so the
    // same request then passes without a restart.
    server.server().setMaintenance(false);
    EXPECT_EQ(client.send(0, "system_checkUpdate", R"({ "gameScene" : "mainMenu" })").actionKey(),
              "system_checkUpdate");
}

TEST(ProtocolGates, OldClientIsSentToTheStore) {
    TestServer server(R"("minClientVersion": "1.2.0", "storeAddress": "https://store.test/app")");
    auto client = server.client();
    client.version = "1.1.9";
    auto answer = client.send(0, "system_checkUpdate", R"({ "gameScene" : "mainMenu" })");
    EXPECT_EQ(answer.actionKey(), "versionUpdate");
    EXPECT_STREQ(at(answer.resBody(), "storeAddress").GetString(), "https://store.test/app");
    // The minimum itself is accepted; only versions below it are sent to the store.
    client.version = "1.2.0";
    EXPECT_EQ(client.send(0, "system_checkUpdate", R"({ "gameScene" : "mainMenu" })").actionKey(),
              "system_checkUpdate");
}

// A settings fragment like the ones above, to be joined with others by a comma. Name and type
// together give the path below each copy's folder: patch 3 is read from
// patches/3/Default/output/sprite_sheet/worldmap.png and from the same path under Retina.
const char* kPatchSettings = R"("patches": [
    {"patchId": 3, "files": [{"fileName": "/output/sprite_sheet/worldmap", "fileType": ".png"}]},
    {"patchId": 5, "files": [{"fileName": "/DevilGeneralData", "fileType": ".plist"}]}])";

// Needs a TestServer that already exists, as the path starts at its data directory. The temporary
// stream is closed at the end of its statement, so the bytes are on disk before a following
// restart() reads them.
void writePatchFile(const TestServer& server, const std::string& relative, const std::string& bytes) {
    std::filesystem::path path = std::filesystem::path(server.dataDir()) / "patches" / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(ProtocolGates, ClientBehindGetsThePatchesItLacksInOrder) {
    TestServer server(kPatchSettings);
    // The keys are the files' digests, computed at start.
    writePatchFile(server, "5/Default/DevilGeneralData.plist", "list bytes");
    writePatchFile(server, "5/Retina/DevilGeneralData.plist", "list bytes");
    writePatchFile(server, "3/Default/output/sprite_sheet/worldmap.png", "small");
    writePatchFile(server, "3/Retina/output/sprite_sheet/worldmap.png", "large");
    // The first start found no patch files. Only this second start, after all four copies are
    // written, can compute their digests.
    server.restart();
    auto client = server.client();
    // patchCnt acts as the highest patch id the client has, not as a number of patches: those with
    // a greater id are sent, in ascending order. That is why 4 still gets patch 5 although no
    // patch 4 exists.
    struct Case {
        int patchCnt;
        std::vector<int> ids;
    } cases[] = {{0, {3, 5}}, {3, {5}}, {4, {5}}};
    for (const Case& c : cases) {
        client.patchCnt = c.patchCnt;
        auto answer = client.send(0, "system_checkUpdate", R"({ "gameScene" : "mainMenu" })");
        ASSERT_EQ(answer.actionKey(), "patchUpdate") << c.patchCnt;
        const auto& list = at(answer.resBody(), "patchesData");
        ASSERT_EQ(list.Size(), c.ids.size());
        for (size_t i = 0; i < c.ids.size(); ++i) EXPECT_EQ(at(list[i], "patchId").GetInt(), c.ids[i]);
        std::string url = at(list[0], "pFileUrl").GetString();
        EXPECT_EQ(url, "https://127.0.0.1:" + std::to_string(server.server().port()) + "/patch/" +
                           std::to_string(c.ids[0]) + "/");
    }
    // patchCnt is still 4 from the last case of the loop, so patch 5 is the first entry here. Its
    // two copies hold the same bytes and share one digest.
    auto download = client.send(0, "downloadPatch", "{}");
    const auto& plist = at(at(download.resBody(), "patchesData")[0], "pFileInfo")[0];
    EXPECT_EQ(std::string(at(plist, "fileKey").GetString()), ProtocolClient::sha256Hex("list bytes"));
    // Going back to 0 puts patch 3 first in the list, the one whose copies were written with
    // different bytes.
    client.patchCnt = 0;
    auto all = client.send(0, "downloadPatch", "{}");
    const auto& picture = at(at(all.resBody(), "patchesData")[0], "pFileInfo")[0];
    EXPECT_TRUE(at(picture, "fileKey").IsNull()) << "copies that differ get no key";
    EXPECT_TRUE(server.logContains("the two copies of /output/sprite_sheet/worldmap.png differ"));
    // Up to date: the patch requests get their own harmless answers, so the
    // client's automatic resend after a run does not loop.
    client.patchCnt = 5;
    EXPECT_EQ(client.send(0, "reDownloadPatch", "{}").actionKey(), "reDownloadPatch");
    EXPECT_EQ(client.send(0, "downloadPatch", "{}").actionKey(), "downloadPatch");
    // Background requests are never answered with a patch run or a store visit.
    client.patchCnt = 0;
    EXPECT_EQ(client.send(0, "pushNotification_UpdateToken", R"({"token" : "t" })").actionKey(),
              "pushNotification_UpdateToken");
}

TEST(ProtocolGates, BackgroundRequestsPassTheGates) {
    // The first literal is wrapped in std::string because two character pointers cannot be added
    // with +.
    TestServer server(std::string(R"("minClientVersion": "2.0.0", )") + kPatchSettings);
    auto client = server.client();
    client.version = "2.0.0";
    client.patchCnt = 5;
    // Registers while version and patchCnt are up to date, so that no gate stands in the way; both
    // are lowered only afterwards.
    int id = registerPlayer(client, "Lark");
    client.version = "1.0.0";
    client.patchCnt = 0;
    EXPECT_EQ(client.send(id, "tutorial_updateTutorialStartState", R"({ "newTutorialState" : 3 })").actionKey(),
              "tutorial_updateTutorialStartState");
    EXPECT_EQ(client.send(id, "pushNotification_UpdateToken", R"({"token" : "t" })").actionKey(),
              "pushNotification_UpdateToken");
    EXPECT_EQ(client.send(id, "ktp_submit", R"({"kt_uid" : "u", "lbid" : "lbid_lv", "score" : "3"})").actionKey(),
              "ktp_submit") << "not gated";
    // The client is now behind in version and in patches, and the answer is versionUpdate, so the
    // version gate comes before the patch gate. It also shows that the requests above passed while
    // a gate was really closed.
    EXPECT_EQ(client.send(id, "gameLogin_login", "{}").actionKey(), "versionUpdate");
}

}  // namespace
