// Round trips of the gameplay requests through the real server (verified
// HTTPS on loopback, one keep-alive client): battle start and result, an
// upgrade, a draw (start, pick, finish), an exchange, and a battle result
// for a player who owns 1,000 cards (its answer lists them all).
//   server_gameplay_bench [round trips per measurement, default 200]
#include "ProtocolHelpers.h"
#include "RoundTrips.h"
#include "ServerLog.h"
#include "TestServer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using namespace gildmarch::testing;

namespace {

// Drives the server from two sides: SQL statements put a player into the needed state, and
// protocol requests are what gets measured. Player ties one player id to both. The main function
// registers two players, gives one of them 1,000 cards, then runs the measurements in turn,
// passing card or battle set-up as a separate callback where a request needs it.
struct Player {
    TestServer& server;
    ProtocolClient& client;
    int id;

    void sql(const std::string& text) { server.sql(text); }
    void set(const std::string& assignments) {
        sql("UPDATE players SET " + assignments + " WHERE player_id = " + std::to_string(id));
    }
    // Inserts count cards with consecutive ids from the player's counter, then moves the counter
    // past them: at 40, three cards get 40, 41 and 42 and the counter becomes 43. The count must
    // be at least 1, since zero leaves VALUES without a row.
    void give(int count, int itemId, int itemType) {
        std::string values;
        int uid = static_cast<int>(
            server.count("SELECT next_item_uid FROM players WHERE player_id = " + std::to_string(id)));
        for (int i = 0; i < count; ++i)
            values += std::string(i ? "," : "") + "(" + std::to_string(id) + "," + std::to_string(uid + i) + "," +
                      std::to_string(itemId) + "," + std::to_string(itemType) + ",1,0,-1)";
        sql("INSERT INTO owned_cards (player_id, item_uid, item_id, item_type, level, exp, selected_pos) VALUES " +
            values);
        set("next_item_uid = " + std::to_string(uid + count));
    }
    int nextUid() { return static_cast<int>(server.count("SELECT next_item_uid FROM players WHERE player_id = " + std::to_string(id))); }
    // Success means the answer carries the same action key as the request; the body isn't looked
    // at.
    bool ok(const char* action, const std::string& body) { return client.send(id, action, body).actionKey() == action; }
    // Gives -1 when the answer has no integer battleId, and result() would then send that -1 on.
    int battle() {
        auto answer = client.send(id, "inGame_startSinglePlayBattle", R"({"levelKey" : "level1", "friendId" : -1})");
        return at(answer.resBody(), "battleId").IsInt() ? answer.resBody()["battleId"].GetInt() : -1;
    }
    bool result(int battleId) {
        return ok("inGame_submitBattleResult",
                  "{\"battleId\" : " + std::to_string(battleId) + ", \"gameResult\" : \"GameResult_PlayerWin\"}");
    }
};


}  // namespace

int main(int argc, char** argv) {
    // Text that isn't a number reads as 0 and is raised to 1, as are negative counts.
    int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    gildmarch::server::ServerLog::setSink([](const std::string&) {});
    TestServer server("\"generalDataDir\": \"" GILDMARCH_SOURCE_DIR "/assets/Common/GeneralData\"");
    ProtocolClient client(server.server().port(), server.server().caFile());
    auto newPlayer = [&](const char* name) {
        // Player keeps references, so the server and client above must outlive it.
        Player p{server, client, registerPlayer(client, name, 1)};
        // Large balances keep repeated paid requests from running out.
        p.set("tutorial_state = -1, gold = 2000000000, gem = 2000000000, sta = 1000000, max_sta = 1000000");
        return p;
    };
    Player p = newPlayer("Bench");
    Player rich = newPlayer("Rich");
    rich.give(1000, 2, 1);

    std::printf("%d round trips each, one keep-alive HTTPS client on loopback\n", count);
    measureRoundTrips("battle start + result", count, nullptr, [&] { return p.result(p.battle()); });
    // Read before give(), which assigns exactly this id to the one card it adds.
    int target = p.nextUid();
    p.give(1, 5, 1);
    int feeder = 0;
    // The first callback stores the first new id in feeder and the second builds the list from it,
    // so 50 gives "50,51,52". The target card stays the same throughout.
    measureRoundTrips("upgrade (three feeders)", count, [&] { feeder = p.nextUid(); p.give(3, 1, 2); }, [&] {
        std::string uids = std::to_string(feeder) + "," + std::to_string(feeder + 1) + "," + std::to_string(feeder + 2);
        return p.ok("playerSetting_upgradeDevilCard",
                    "{ \"upgradingItem\" : " + std::to_string(target) + ", \"upgradeElementAry\" : [" + uids + "]}");
    });
    // The steps depend on this order, and && skips the remaining ones after a failure.
    measureRoundTrips("draw start + pick + finish", count, nullptr, [&] {
        return p.ok("luckyDraw_makeLuckyDraw", R"({ "drawKey" : "GoldDraw", "drawCnt" : 1})") &&
               p.ok("luckyDraw_acceptDrawResult", R"({"drawKey": "GoldDraw"})") &&
               p.ok("luckyDraw_finishLuckyDraw", R"({"drawKey" : "GoldDraw"})");
    });
    measureRoundTrips("exchange", count, nullptr, [&] { return p.ok("shop_makeExchange", R"({"itemId": 1})"); });
    int richBattle = 0;
    // Here the battle starts in the set-up callback, so the measured callback sends only the
    // result, unlike the first measurement.
    measureRoundTrips("result, player with 1,000 cards", count, [&] { richBattle = rich.battle(); },
            [&] { return rich.result(richBattle); });
    gildmarch::server::ServerLog::setSink({});
    return 0;
}
