#include "ProtocolHelpers.h"
#include "TestServer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <thread>

using namespace gildmarch::testing;

namespace {

TEST(Persistence, ARegisteredPlayerSurvivesARestart) {
    TestServer server;
    int id;
    std::string before;
    {
        auto client = server.client();
        id = registerPlayer(client, "Marrow", 4);
        client.send(id, "tutorial_updateTutorialStartState", R"({ "newTutorialState" : 20 })");
        client.keySeconds += 1;
        before = client.send(id, "gameLogin_login", "{}").innerText;
    }
    server.restart();
    auto client = server.client();
    client.keySeconds += 2;
    auto answer = client.send(id, "gameLogin_login", "{}");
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
    EXPECT_EQ(server.count("SELECT COUNT(*) FROM players WHERE is_companion = 1"), 1);
}

TEST(Persistence, SchemaIsVersionedAndWriteAheadLogged) {
    TestServer server;
    EXPECT_GE(server.count("PRAGMA user_version"), 1);
    server.restart();  // migrating twice changes nothing
    EXPECT_EQ(server.count("SELECT COUNT(*) FROM players"), 0);
    EXPECT_TRUE(std::filesystem::exists(server.server().databaseFile() + "-wal") ||
                server.count("SELECT COUNT(*) FROM pragma_journal_mode WHERE journal_mode = 'wal'") == 1);
}

TEST(RepeatedRequests, AResentRegistrationGetsTheSameAnswerInsteadOfASecondPlayer) {
    TestServer server;
    auto client = server.client();
    std::string inner = ProtocolClient::innerText(0, "1.0.0", 0, "registration_register", registrationBody("Echo"));
    auto first = client.sendInner(inner);
    client.keySeconds += 7;  // the resend builds a new envelope around the same text
    auto second = client.sendInner(inner);
    EXPECT_EQ(second.innerText, first.innerText);
    EXPECT_EQ(server.count("SELECT COUNT(*) FROM players WHERE is_companion = 0"), 1);
    EXPECT_TRUE(server.logContains("result=repeat"));
    // Outside the window the same text acts again.
    server.server().clock().advance(61);
    auto third = client.sendInner(inner);
    EXPECT_NE(at(third.resBody(), "newPlayerId").GetInt(), at(first.resBody(), "newPlayerId").GetInt());
}

TEST(RepeatedRequests, RefusalsAreNotRepeatedOnceTheCauseIsGone) {
    TestServer server(R"("maintenance": true)");
    auto client = server.client();
    std::string inner = ProtocolClient::innerText(0, "1.0.0", 0, "registration_register", registrationBody("Late"));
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
    EXPECT_EQ(server.count("SELECT COUNT(*) FROM players WHERE is_companion = 0"), 2);
}

TEST(Concurrency, FiftyClientsRegisterAndLogInAtOnce) {
    TestServer server;
    constexpr int kClients = 50;
    struct Outcome {
        int id = -1;
        std::string loginName;
        int cards = 0;
        int friends = 0;
    };
    std::vector<Outcome> outcomes(kClients);
    std::vector<std::thread> threads;
    for (int i = 0; i < kClients; ++i) {
        threads.emplace_back([&, i] {
            auto client = server.client();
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
    EXPECT_EQ(ids.size(), static_cast<size_t>(kClients));
    EXPECT_EQ(server.count("SELECT COUNT(*) FROM players WHERE is_companion = 1"), 1);
    EXPECT_EQ(server.count("SELECT COUNT(*) FROM owned_cards"), kClients * 3 + 1);
}

}  // namespace
