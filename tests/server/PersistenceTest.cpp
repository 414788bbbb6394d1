/*
 * Checks what the server keeps in SQLite across restarts, upgrades, resent requests and
 * simultaneous registrations. Most tests drive a TestServer through a ProtocolClient and then read
 * the tables directly with count(); the upgrade test opens a Database by itself. Two times are
 * moved separately: client.keySeconds is the stamp inside the envelope, while the server's clock
 * decides how old a row is. Row counts are absolute, so a test that needs a server makes its own
 * and shares none.
 */
#include "Database.h"
#include "Migrations.h"
#include "ProtocolHelpers.h"
#include "TestServer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <thread>

using namespace gildmarch::testing;

namespace {

// Hero 4 and tutorial state 20 are set on purpose: registerPlayer() would pick hero 2 by default,
// so a player rebuilt from defaults after the restart would not pass.
TEST(Persistence, ARegisteredPlayerSurvivesARestart) {
    TestServer server;
    int id;
    std::string before;
    {
        // The first client lives in this block so that it and its connection are gone before the
        // server restarts.
        auto client = server.client();
        id = registerPlayer(client, "Marrow", 4);
        client.send(id, "tutorial_updateTutorialStartState", R"({ "newTutorialState" : 20 })");
        client.keySeconds += 1;
        before = client.send(id, "gameLogin_login", "{}").innerText;
    }
    server.restart();
    auto client = server.client();
    // Counting from the default 1700000000, the login before the restart carried stamp 1700000004
    // and this one carries 1700000003. The inner text is the same, so the stamps must differ for
    // this to be a new request.
    client.keySeconds += 2;
    auto answer = client.send(id, "gameLogin_login", "{}");
    // resBody() returns a reference into the answer's document, so the answer is held in a named
    // variable for as long as res is used.
    const auto& res = answer.resBody();
    EXPECT_STREQ(at(res, "playerName").GetString(), "Marrow");
    EXPECT_EQ(at(res, "selectedHero").GetInt(), 4);
    EXPECT_EQ(at(res, "tutorialStartState").GetInt(), 20);
    EXPECT_EQ(at(res, "devilCardData").Size(), 3u);
    EXPECT_EQ(at(res, "friendInfo").Size(), 1u);
    rapidjson::Document old;
    old.Parse(before.c_str());
    EXPECT_EQ(at(res, "curGold").GetInt(), at(old["resBody"], "curGold").GetInt());
    EXPECT_EQ(at(res, "secretCode").GetInt(), at(old["resBody"], "secretCode").GetInt());
    EXPECT_GT(answer.gameLogId(), at(old, "gameLogId").GetInt());  // the log goes on, never reused
    // The restart and the second login must not add another companion row.
    EXPECT_EQ(server.count("SELECT COUNT(*) FROM players WHERE is_companion = 1"), 1);
}

TEST(Persistence, SchemaIsVersionedAndWriteAheadLogged) {
    TestServer server;
    EXPECT_GE(server.count("PRAGMA user_version"), 1);
    server.restart();  // migrating twice changes nothing
    // The table is quite empty here, so the companion row counted in other tests does not come
    // from starting the server.
    EXPECT_EQ(server.count("SELECT COUNT(*) FROM players"), 0);
    // SQLite deletes the -wal file when the last connection closes cleanly, so the journal mode is
    // accepted as proof as well.
    EXPECT_TRUE(std::filesystem::exists(server.server().databaseFile() + "-wal") ||
                server.count("SELECT COUNT(*) FROM pragma_journal_mode WHERE journal_mode = 'wal'") == 1);
}

// A database kept from an older build, at migration 3, is brought up to
// date keeping its rows, also when it already has the network-id index.
TEST(Persistence, AnOlderDatabaseIsUpgradedKeepingItsRows) {
    struct Case {
        const char* name;
        const char* before;  // run on the database at migration 3
    } cases[] = {
        {"at migration 3", ""},
        {"with the network-id index made already", "CREATE INDEX players_by_facebook_id ON players(facebook_id)"},
    };
    const std::vector<std::string>& all = gildmarch::server::Migrations::all();
    // With only three migrations the slice below would be the whole list, and nothing would be
    // left to upgrade.
    ASSERT_GE(all.size(), 4u);
    const std::filesystem::path base = std::filesystem::path(GILDMARCH_BINARY_DIR) / "test-tmp";
    std::filesystem::create_directories(base);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string folder = (base / "older-XXXXXX").string();
        // mkdtemp() replaces the X's in place, so it needs the string's writable buffer, and
        // folder holds the real name afterwards.
        ASSERT_TRUE(mkdtemp(folder.data()));
        std::string error;
        auto db = gildmarch::server::Database::open(folder + "/game.sqlite", error);
        ASSERT_TRUE(db) << error;
        // Only the first three migrations are applied, which gives the older schema the row is
        // inserted into.
        ASSERT_TRUE(db->migrate({all.begin(), all.begin() + 3}, error)) << error;
        if (*c.before) db->exec(c.before);
        // The column list belongs to the schema at migration 3. It runs before the later
        // migrations, so columns they add must not be named here.
        db->exec("INSERT INTO players (udid, facebook_id, name, level, exp, sta, max_sta, sta_regen_start, max_cost,"
                 " selected_hero, secret_code, next_item_uid, gold, gem, friend_point, backpack_rows, progress,"
                 " tutorial_state, created_at, last_seen) VALUES ('u', '0', 'Kept', 1, 0, 5, 5, 0, 10, 1, 1, 1, 0, 0,"
                 " 0, 1, 1, -1, 0, 0)");

        EXPECT_TRUE(db->migrate(all, error)) << error;
        // The version equals the number of migrations applied, so it grows by one with each entry
        // added to the list.
        EXPECT_EQ(db->schemaVersion(), static_cast<int>(all.size()));
        {
            // Statements go out of scope before db.reset(), since SQLite wants them finalized
            // before their connection closes. The folder is removed after that.
            auto players = db->prepare("SELECT name FROM players");
            ASSERT_TRUE(players.step());
            EXPECT_EQ(players.text(0), "Kept");
            auto index = db->prepare("SELECT COUNT(*) FROM sqlite_master WHERE name = 'players_by_facebook_id'");
            ASSERT_TRUE(index.step());
            EXPECT_EQ(index.int32(0), 1);
        }
        db.reset();
        std::filesystem::remove_all(folder);
    }
}

TEST(RepeatedRequests, AResentRegistrationGetsTheSameAnswerInsteadOfASecondPlayer) {
    TestServer server;
    auto client = server.client();
    // The text is built once and sent with sendInner(), because send() would move the stamp and
    // turn the second request into a new one.
    std::string inner = ProtocolClient::innerText(0, "1.0.0", 0, "registration_register", registrationBody("Echo"));
    auto first = client.sendInner(inner);
    auto second = client.sendInner(inner);  // the resend: the same envelope, time stamp and all
    ASSERT_TRUE(second.opened());
    EXPECT_EQ(second.gameLogId(), first.gameLogId());
    EXPECT_EQ(intAt(second.resBody(), "newPlayerId"), intAt(first.resBody(), "newPlayerId"));
    EXPECT_EQ(server.count("SELECT COUNT(*) FROM players WHERE is_companion = 0"), 1);
    EXPECT_TRUE(server.logContains("result=repeat"));
    // The secret is not stored with the answer: the resend brings a new one,
    // and only the last one handed out is good.
    std::string lost = at(first.inner, "playerSecret").GetString();
    std::string kept = at(second.inner, "playerSecret").GetString();
    EXPECT_NE(lost, kept);
    int id = intAt(first.resBody(), "newPlayerId");
    // The client has already filed the second secret over the first, so the old one has to be
    // passed explicitly through sendAs().
    EXPECT_EQ(client.sendAs(id, lost, "gameLogin_login", "{}").reason(), "PlayerStatusIncorrect");
    EXPECT_EQ(client.sendAs(id, kept, "gameLogin_login", "{}").actionKey(), "gameLogin_login");
    // The same text under a time stamp of its own is a new request.
    client.keySeconds += 7;
    auto third = client.sendInner(inner);
    EXPECT_NE(intAt(third.resBody(), "newPlayerId"), id);
    // Outside the window a resend acts again.
    client.keySeconds -= 7;
    server.server().clock().advance(61);
    auto late = client.sendInner(inner);
    EXPECT_NE(intAt(late.resBody(), "newPlayerId"), id);
}

// A stored answer lasts until the player's next request (the game resends
// only its latest) or the end of the window, and log rows past the window go.
TEST(RepeatedRequests, StoredAnswersLastOnlyAsLongAsAResendCanCome) {
    TestServer server;
    auto client = server.client();
    int id = registerPlayer(client, "Kept");
    EXPECT_EQ(server.count("SELECT COUNT(*) FROM kept_answers"), 1);
    client.send(id, "tutorial_updateTutorialStartState", "{ \"newTutorialState\" : 3 }");
    EXPECT_EQ(server.count("SELECT COUNT(*) FROM kept_answers"), 1) << "a background request replaces nothing";
    client.send(id, "gameLogin_login", "{}");
    // The login drops the registration's stored answer and leaves none of its own.
    EXPECT_EQ(server.count("SELECT COUNT(*) FROM kept_answers"), 0);
    registerPlayer(client, "Other");
    server.server().clock().advance(61);
    // Expired rows must be gone after this many further requests; advancing the clock alone is not
    // what the test relies on.
    for (int i = 0; i < 256; ++i) client.send(0, "handshake", "{}");
    EXPECT_EQ(server.count("SELECT COUNT(*) FROM answer_log WHERE created_at < " +
                           std::to_string(TestServer::kStartTime + 1)),
              0);
    EXPECT_EQ(server.count("SELECT COUNT(*) FROM kept_answers"), 0);
    // Four requests came before the loop: two registrations, the tutorial update and a login. With
    // 256 handshakes and this login the id is 261, so deleting old log rows must not free their
    // ids.
    EXPECT_EQ(client.send(id, "gameLogin_login", "{}").gameLogId(), 4 + 256 + 1) << "ids go on from the highest";
}

TEST(RepeatedRequests, RefusalsAreNotRepeatedOnceTheCauseIsGone) {
    TestServer server(R"("maintenance": true)");
    auto client = server.client();
    std::string inner = ProtocolClient::innerText(0, "1.0.0", 0, "registration_register", registrationBody("Late"));
    // Both sends use the same text and stamp. If the refusal were stored like an answer, the
    // second would bring ServerInMaintain again after maintenance ends.
    EXPECT_EQ(client.sendInner(inner).reason(), "ServerInMaintain");
    server.server().setMaintenance(false);
    EXPECT_EQ(client.sendInner(inner).actionKey(), "registration_register");
}

TEST(RepeatedRequests, WindowZeroTurnsRepeatsOff) {
    TestServer server(R"("repeatWindowSeconds": 0)");
    auto client = server.client();
    std::string inner = ProtocolClient::innerText(0, "1.0.0", 0, "registration_register", registrationBody("Twice"));
    client.sendInner(inner);
    client.sendInner(inner);
    // Identical envelopes make two players here, where the default window makes one.
    EXPECT_EQ(server.count("SELECT COUNT(*) FROM players WHERE is_companion = 0"), 2);
}

TEST(Concurrency, FiftyClientsRegisterAndLogInAtOnce) {
    TestServer server;
    constexpr int kClients = 50;
    // The defaults are values the checks reject, so a thread that got no usable answer shows up as
    // a failure after the join.
    struct Outcome {
        int id = -1;
        std::string loginName;
        int cards = 0;
        int friends = 0;
    };
    std::vector<Outcome> outcomes(kClients);
    std::vector<std::thread> threads;
    for (int i = 0; i < kClients; ++i) {
        // i is captured by value because the loop variable changes while threads run. Each thread
        // writes only its own element of a vector that is never resized, so outcomes needs no
        // lock, and each has its own client.
        threads.emplace_back([&, i] {
            auto client = server.client();
            // Heroes cycle through 1 to 4; racer5, for example, gets 1 + 5 % 4 = 2.
            outcomes[i].id = registerPlayer(client, "racer" + std::to_string(i), 1 + i % 4);
            auto res = client.send(outcomes[i].id, "gameLogin_login", "{}");
            if (at(res.resBody(), "playerName").IsString())
                outcomes[i].loginName = at(res.resBody(), "playerName").GetString();
            outcomes[i].cards = static_cast<int>(
                at(res.resBody(), "devilCardData").IsArray() ? at(res.resBody(), "devilCardData").Size() : 0);
            outcomes[i].friends = static_cast<int>(
                at(res.resBody(), "friendInfo").IsArray() ? at(res.resBody(), "friendInfo").Size() : 0);
        });
    }
    for (auto& t : threads) t.join();
    std::set<int> ids;
    for (int i = 0; i < kClients; ++i) {
        EXPECT_GT(outcomes[i].id, 0) << i;
        EXPECT_EQ(outcomes[i].loginName, "racer" + std::to_string(i));
        EXPECT_EQ(outcomes[i].cards, 3) << i;
        EXPECT_EQ(outcomes[i].friends, 1) << i;
        ids.insert(outcomes[i].id);
    }
    // The set drops duplicates, so a smaller size means two players were given the same id.
    EXPECT_EQ(ids.size(), static_cast<size_t>(kClients));
    EXPECT_EQ(server.count("SELECT COUNT(*) FROM players WHERE is_companion = 1"), 1);
    // Three cards for each of 50 players plus one more row, 151 in all. Setup repeated by racing
    // registrations would raise this count or the companion count above.
    EXPECT_EQ(server.count("SELECT COUNT(*) FROM owned_cards"), kClients * 3 + 1);
}

}  // namespace
