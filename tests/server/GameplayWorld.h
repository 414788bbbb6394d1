#pragma once

#include "GeneralData.h"
#include "ProtocolHelpers.h"
#include "TestServer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace gildmarch::testing {

// A game server on the sample general data with one registered, logged-in
// player out of the tutorial; the tests shape the player's rows with SQL
// and act as the game's client would.
class GameplayWorld : public ::testing::Test {
protected:
    void SetUp() override {
        std::string extra = extraSettings();
        server = std::make_unique<TestServer>((extra.empty() ? "" : extra + ", ") + "\"generalDataDir\": \"" +
                                              generalDataDir() + "\"");
        client = std::make_unique<ProtocolClient>(server->server().port(), server->server().caFile());
        id = registerPlayer(*client, "Mira", 1);
        ASSERT_GT(id, 0);
        set("tutorial_state = -1");
        ASSERT_EQ(send("gameLogin_login", "{}").actionKey(), "gameLogin_login");
        std::string error;
        data = server::GeneralData::load(generalDataDir(), error);
        ASSERT_TRUE(data) << error;
    }
    virtual std::string extraSettings() const { return ""; }
    virtual std::string generalDataDir() const { return GILDMARCH_SOURCE_DIR "/assets/Common/GeneralData"; }

    ProtocolClient::Answer send(const std::string& action, const std::string& body) {
        return client->send(id, action, body);
    }
    // Sets columns of the player's row, e.g. "gold = 100, gem = 0".
    void set(const std::string& assignments) {
        server->sql("UPDATE players SET " + assignments + " WHERE player_id = " + std::to_string(id));
    }
    long long column(const std::string& name) const {
        return server->count("SELECT " + name + " FROM players WHERE player_id = " + std::to_string(id));
    }
    long long cards() const {
        return server->count("SELECT COUNT(*) FROM owned_cards WHERE player_id = " + std::to_string(id));
    }
    // Gives the player a card; answers its unique id.
    int give(int itemId, int itemType = 1, int level = 1, int selectedPos = -1) {
        int uid = static_cast<int>(column("next_item_uid"));
        server->sql("INSERT INTO owned_cards (player_id, item_uid, item_id, item_type, level, exp, selected_pos) VALUES (" +
                    std::to_string(id) + ", " + std::to_string(uid) + ", " + std::to_string(itemId) + ", " +
                    std::to_string(itemType) + ", " + std::to_string(level) + ", 0, " + std::to_string(selectedPos) + ")");
        set("next_item_uid = " + std::to_string(uid + 1));
        return uid;
    }
    long long cardColumn(int uid, const std::string& name) const {
        return server->count("SELECT " + name + " FROM owned_cards WHERE player_id = " + std::to_string(id) +
                             " AND item_uid = " + std::to_string(uid));
    }
    // Every balance and count a refused request must leave as it was.
    std::string snapshot() const {
        std::string s;
        for (const char* c : {"gold", "gem", "friend_point", "sta", "max_sta", "level", "exp", "progress",
                              "backpack_rows", "next_item_uid", "max_cost"})
            s += std::string(c) + "=" + std::to_string(column(c)) + " ";
        s += "cards=" + std::to_string(cards());
        s += " battles=" + std::to_string(server->count("SELECT COUNT(*) FROM battles WHERE state = 'open'"));
        s += " team=" + std::to_string(server->count("SELECT COALESCE(SUM(selected_pos * 10 + item_uid), 0) FROM "
                                                      "owned_cards WHERE selected_pos >= 0"));
        s += " heroes=" + std::to_string(server->count("SELECT SUM(level * 2 + unlocked) FROM hero_cards WHERE "
                                                       "player_id = " + std::to_string(id)));
        s += " draws=" + std::to_string(server->count("SELECT COUNT(*) + COALESCE(SUM(next_index), 0) FROM open_draws"));
        return s;
    }

    // A request the server must refuse with its reason (and, for a short
    // balance, that balance's corrected value), changing nothing.
    struct Refusal {
        std::string name;
        const char* action;
        std::string body;
        const char* reason;
        const char* corrected = nullptr;  // a member of resBody that must be an int
    };
    void expectRefusedAndUnchanged(const std::vector<Refusal>& cases) {
        std::string before = snapshot();
        for (const Refusal& c : cases) {
            auto answer = send(c.action, c.body);
            EXPECT_EQ(answer.reason(), c.reason) << c.name << ": " << answer.innerText;
            if (c.corrected) {
                EXPECT_TRUE(at(answer.resBody(), c.corrected).IsInt()) << c.name;
            }
            EXPECT_EQ(snapshot(), before) << c.name;
        }
    }

    std::unique_ptr<TestServer> server;
    std::unique_ptr<ProtocolClient> client;
    std::optional<server::GeneralData> data;
    int id = 0;
};

}  // namespace gildmarch::testing
