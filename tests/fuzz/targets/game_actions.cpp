// Game actions against a real database: the server's "/Game" endpoint (no
// HTTP) over SQLite in a private folder, with the sample general data and two
// registered players. An input is up to eight requests, one a line: the
// line's first byte picks the action and the player, the rest is the request
// body. Invariants: no request crashes; a refused request changes no table
// (the answer log and the event calendar, which every request may write,
// aside); every player's gold, gems and friend points stay within 0 and the
// largest int.
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "DatabasePool.h"
#include "FuzzCheck.h"
#include "GameEndpoint.h"
#include "GeneralData.h"
#include "Json.h"
#include "Migrations.h"
#include "ServerSettings.h"
#include "WireCipher.h"

namespace {

using namespace gildmarch::server;

const char* const kActions[] = {
    "handshake", "gameLogin_login", "tutorial_updateTutorialStartState", "inGame_startSinglePlayBattle",
    "inGame_submitBattleResult", "inGame_revive", "playerSetting_upgradeDevilCard", "playerSetting_heroEvolution",
    "playerSetting_devilEvolution", "playerSetting_sellItem", "playerSetting_synchronizePlayerDevilData",
    "playerSetting_unlockHero", "playerSetting_levelUpHero", "shop_extendBag", "shop_recoverSta",
    "shop_getExchangeItemList", "shop_makeExchange", "luckyDraw_makeLuckyDraw", "luckyDraw_refreshDrawResult",
    "luckyDraw_acceptDrawResult", "luckyDraw_finishLuckyDraw", "luckyDraw_getIsResume", "option_searchId",
    "option_updatePlayerName", "option_updatePlayerQuote", "friend_refreshFdList", "friend_sendFdReq",
    "friend_acceptFdReq", "friend_removeFd", "inbox_getUnreadMsg", "inbox_sendMsg", "inbox_getMsgReward",
    "dungeon_createNewDungeon", "dungeonGame_activate", "dungeonGame_join", "dungeonGame_submitResult",
    "invitation_getInviteInfo", "invitation_acceptInvitation", "system_checkUpdate", "registration_register"};
constexpr int kMostRequests = 8;
const char* const kKey = "1700000000";

// Tables a request writes whatever its outcome.
bool writtenByEveryRequest(const std::string& table)
{
    return table == "answer_log" || table == "dungeon_events" || table == "boosters" || table == "sqlite_sequence";
}

struct Server {
    std::filesystem::path folder;
    ServerSettings settings;
    std::optional<GeneralData> data;
    std::unique_ptr<DatabasePool> pool;
    ServerClock clock;
    ServerRandom random;
    std::unique_ptr<GameEndpoint> endpoint;
    sqlite3* reader = nullptr;
    std::vector<int32_t> players;

    Server()
    {
        folder = std::filesystem::temp_directory_path() / ("gildmarch-fuzz-actions-" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        std::string error;
        settings = *ServerSettings::parse("{}", folder.string(), error);
        data = GeneralData::load(std::string(GILDMARCH_ASSETS_DIR) + "/Common/GeneralData", error);
        const std::string file = (folder / "gildmarch.sqlite").string();
        fuzz::require(Database::open(file, error)->migrate(Migrations::all(), error), "the database opens");
        pool = std::make_unique<DatabasePool>(file);
        clock.fix(1700000000);
        endpoint = std::make_unique<GameEndpoint>(settings, *data, *pool, clock, random);
        sqlite3_open_v2(file.c_str(), &reader, SQLITE_OPEN_READONLY, nullptr);
        for (const char* name : {"Mira", "Tomas"}) {
            const std::string body = std::string(R"({"udid":"0000","fbid":"0","playerName":")") + name +
                                     R"(","selectedHero":2})";
            rapidjson::Document inner;
            send(0, "registration_register", body, inner);
            players.push_back(Json::int32(*Json::member(inner, "resBody"), "newPlayerId").value_or(0));
        }
    }

    // One request; the answer's inner document, null when it does not open.
    void send(int32_t player, const std::string& action, std::string_view body, rapidjson::Document& inner)
    {
        static const WireCipher cipher(kKey);
        std::string text = R"({"playerId":)" + std::to_string(player) +
                           R"(,"version":"1.0.0","patchCnt":0,"platform":"android","actionKey":")" + action +
                           R"(","reqBody":)" + std::string(body) + R"(,"b_Env":0})";
        const std::string answer =
            endpoint->handle(R"({"key":)" + std::string(kKey) + R"(,"hashedStr":")" + cipher.encipher(text) + "\"}",
                             "127.0.0.1");
        rapidjson::Document outer;
        inner.SetNull();
        if (!Json::parse(outer, answer) || !outer.IsObject()) return;
        auto key = Json::text(outer, "key");
        auto hashed = Json::text(outer, "hashedStr");
        if (!key || !hashed) return;
        if (auto plain = WireCipher(*key).decipher(*hashed)) Json::parse(inner, *plain);
    }

    // Every row of every table but those every request writes.
    std::string tables() const
    {
        std::string out;
        std::vector<std::string> names;
        sqlite3_stmt* list = nullptr;
        sqlite3_prepare_v2(reader, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", -1, &list, nullptr);
        while (sqlite3_step(list) == SQLITE_ROW) names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(list, 0)));
        sqlite3_finalize(list);
        for (const std::string& name : names) {
            if (writtenByEveryRequest(name)) continue;
            sqlite3_stmt* rows = nullptr;
            sqlite3_prepare_v2(reader, ("SELECT * FROM \"" + name + "\" ORDER BY 1").c_str(), -1, &rows, nullptr);
            out += name + "\n";
            while (sqlite3_step(rows) == SQLITE_ROW) {
                for (int c = 0; c < sqlite3_column_count(rows); ++c) {
                    const unsigned char* v = sqlite3_column_text(rows, c);
                    out += v ? reinterpret_cast<const char*>(v) : "NULL";
                    out += '|';
                }
                out += '\n';
            }
            sqlite3_finalize(rows);
        }
        return out;
    }

    bool balancesInRange() const
    {
        sqlite3_stmt* rows = nullptr;
        sqlite3_prepare_v2(reader,
                           "SELECT COUNT(*) FROM players WHERE gold NOT BETWEEN 0 AND 2147483647 OR gem NOT BETWEEN 0 "
                           "AND 2147483647 OR friend_point NOT BETWEEN 0 AND 2147483647",
                           -1, &rows, nullptr);
        const bool inRange = sqlite3_step(rows) == SQLITE_ROW && sqlite3_column_int(rows, 0) == 0;
        sqlite3_finalize(rows);
        return inRange;
    }
};

Server& server()
{
    static Server* shared = new Server();  // kept for the whole run
    return *shared;
}

}  // namespace

// Set-up before the first input, so no input's clock counts it.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    server();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::InputClock clock;
    Server& s = server();
    std::string_view input(reinterpret_cast<const char*>(data), size);
    for (int n = 0; n < kMostRequests && !input.empty(); ++n) {
        const size_t end = input.find('\n');
        std::string_view line = input.substr(0, end);
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
        if (line.empty()) continue;
        const unsigned pick = static_cast<unsigned char>(line[0]);
        const std::string action = kActions[pick % std::size(kActions)];
        const int32_t player = s.players[(pick / std::size(kActions)) % s.players.size()];
        // Every request is a new one: the clock moves, so none is taken for a resend.
        s.clock.advance(61);
        const std::string before = s.tables();
        rapidjson::Document inner;
        s.send(player, action, line.substr(1), inner);
        const auto answered = inner.IsObject() ? Json::text(inner, "actionKey") : std::nullopt;
        fuzz::require(answered.has_value(), "every request has an answer");
        if (*answered == "error") fuzz::require(s.tables() == before, "a refused request changes no table");
        fuzz::require(s.balancesInRange(), "balances stay within 0 and the largest int");
    }
    return 0;
}
