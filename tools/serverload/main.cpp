// serverload: concurrent players against a running game server.
//
//   serverload --port N --ca FILE [options]
//     --host NAME        server name to connect and verify (localhost)
//     --mode MODE        play (default): registered players past the
//                          tutorial play on: battles (a revive now and then,
//                          stamina refilled with gems), sales when the
//                          backpack fills, card draws, the team upload, the
//                          hub's reads and a login now and then;
//                        newplayers: each player registers, logs in, stores
//                          a tutorial checkpoint and logs in again, then
//                          starts over as a new player;
//                        login: logs in again and again as one player;
//                        handshake: the cheapest "/Game" action;
//                        static: GET /health
//     --players N        concurrent players, one connection each (64)
//     --seconds S        measured time (5)
//     --new-connections  a new connection (TCP and TLS) for every request
//     --bench            static, handshake and login at 8, 64 and 512
//                          players, each for --seconds, then the ratios
//     --server-pid PID   also the server's CPU time per answer, and its
//                          memory at the end
#include "LoadClient.h"
#include "LoadRun.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

struct Options {
    std::string host = "localhost";
    int port = 0;
    std::string caFile;
    std::string mode = "play";
    int players = 64;
    double seconds = 5;
    bool keepAlive = true;
    bool bench = false;
    int serverPid = 0;
};

class Connected : public Player {
public:
    Connected(const Options& o, int index) : client(o.host, o.port, o.caFile, o.keepAlive), index(index) {}

protected:
    // Unique per registration (the server answers a repeated one from its log).
    std::string newName() {
        std::string name = std::to_string(index);
        name += 'x';
        name += std::to_string(++count);
        return name;
    }
    // What went wrong with the request just made, for the failure counts.
    std::function<std::string()> why() {
        return [this] { return client.lastFailure(); };
    }
    LoadClient client;
    int index;
    int count = 0;
};

class StaticPlayer : public Connected {
public:
    using Connected::Connected;
    void play(Recorder& r) override {
        r.time([&] { return client.health(); }, why());
    }
};

class HandshakePlayer : public Connected {
public:
    using Connected::Connected;
    void play(Recorder& r) override {
        r.time([&] { return client.act(0, "handshake", "{}"); }, why());
    }
};

class LoginPlayer : public Connected {
public:
    using Connected::Connected;
    bool prepare() override { return (id = client.registerPlayer(newName())) > 0; }
    void play(Recorder& r) override {
        r.time([&] { return client.act(id, "gameLogin_login", "{}"); }, why());
    }

private:
    int id = 0;
};

// A new player's first minutes: registration, login, the first tutorial
// checkpoint and a login as after a restart of the game.
class NewPlayer : public Connected {
public:
    using Connected::Connected;
    void play(Recorder& r) override {
        int id = 0;
        if (!r.time([&] { return (id = client.registerPlayer(newName())) > 0; }, why())) return;
        r.time([&] { return client.act(id, "gameLogin_login", "{}"); }, why());
        r.time([&] { return client.act(id, "tutorial_updateTutorialStartState", "{ \"newTutorialState\" : 3 }"); },
               why());
        r.time([&] { return client.act(id, "gameLogin_login", "{}"); }, why());
    }
};

// A registered player past the tutorial playing on, as the hub lets it:
// battles of its next level (then the first levels again), a revive in every
// fourth, stamina refilled with gems, cards sold when the backpack is nearly
// full, a gold draw now and then, the team upload, the hub's reads and a
// login every sixteenth round. It keeps what the answers tell (stamina,
// gems, gold, cards), so it sends only what the game would allow.
class PlayingPlayer : public Connected {
public:
    using Connected::Connected;
    bool prepare() override {
        id = client.registerPlayer(newName());
        return id > 0 && client.act(id, "tutorial_updateTutorialStartState", "{ \"newTutorialState\" : -1 }") &&
               act(nullptr, "gameLogin_login", "{}");
    }
    void play(Recorder& r) override {
        ++round;
        if (round % 16 == 0) act(&r, "gameLogin_login", "{}");
        if (sta < kMostStamina && gem >= 5) act(&r, "shop_recoverSta", "{}");
        if (sta >= kMostStamina && static_cast<int>(cards.size()) + 3 <= rows * 5) battle(r);
        if (static_cast<int>(cards.size()) + 6 > rows * 5) sell(r);
        if (round % 8 == 0 && gold >= 500 && static_cast<int>(cards.size()) + 3 <= rows * 5) draw(r);
        if (round % 4 == 0)
            act(&r, "playerSetting_synchronizePlayerDevilData",
                "{ \"curSelectedHero\": 2, \"curSelectedHeroLevel\": 1, \"equipmentAry\": [] }");
        static const char* reads[] = {"friend_refreshFdList", "inbox_getUnreadMsg", "shop_getExchangeItemList"};
        act(&r, reads[round % 3], "{}");
    }

private:
    static constexpr int kMostStamina = 12;  // the dearest level of the sample data
    static constexpr int kLevels = 36;

    // One request, timed when `r` is given; the answer's balances and cards are kept.
    bool act(Recorder* r, const char* action, const std::string& body) {
        rapidjson::Document answer;
        auto request = [&] { return client.act(id, action, body, &answer); };
        bool ok = r ? r->time(request, why()) : request();
        if (ok) keep(answer);
        return ok;
    }
    void keep(const rapidjson::Document& answer) {
        auto body = answer.FindMember("resBody");
        if (body == answer.MemberEnd() || !body->value.IsObject()) return;
        const rapidjson::Value& b = body->value;
        auto number = [&](const char* name, int& into) {
            if (b.HasMember(name) && b[name].IsInt()) into = b[name].GetInt();
        };
        number("playerSta", sta);
        number("curGem", gem);
        number("curGold", gold);
        number("playerProgress", progress);
        number("curBackpackSlotRowCnt", rows);
        number("backpackSlot", rows);
        number("battleId", battleId);
        if (b.HasMember("devilCardData") && b["devilCardData"].IsArray()) {
            cards.clear();
            for (const auto& card : b["devilCardData"].GetArray())
                if (card.IsObject() && card.HasMember("itemUniqueId") && card["itemUniqueId"].IsInt())
                    cards.push_back(card["itemUniqueId"].GetInt());
        }
    }
    void battle(Recorder& r) {
        int level = progress <= kLevels ? progress : 1 + battles % kLevels;
        ++battles;
        if (!act(&r, "inGame_startSinglePlayBattle",
                 "{\"levelKey\" : \"level" + std::to_string(level) + "\", \"friendId\" : -1}"))
            return;
        if (battles % 4 == 0 && gem >= 3) act(&r, "inGame_revive", "{}");
        act(&r, "inGame_submitBattleResult",
            "{\"battleId\" : " + std::to_string(battleId) + ", \"gameResult\" : \"GameResult_PlayerWin\"}");
    }
    // Sells every card but the first three (the starters).
    void sell(Recorder& r) {
        std::string list;
        for (size_t i = 3; i < cards.size() && i < 100; ++i) list += (list.empty() ? "" : ",") + std::to_string(cards[i]);
        act(&r, "playerSetting_sellItem", "{ \"sellItemAry\": [ " + list + " ] }");
    }
    void draw(Recorder& r) {
        const char* key = "{\"drawKey\" : \"GoldDraw\"}";
        if (!act(&r, "luckyDraw_makeLuckyDraw", "{ \"drawKey\" : \"GoldDraw\", \"drawCnt\" : 1}")) return;
        act(&r, "luckyDraw_acceptDrawResult", key);
        act(&r, "luckyDraw_finishLuckyDraw", key);
    }

    int id = 0, round = 0, battles = 0, battleId = 0;
    int sta = 0, gem = 0, gold = 0, progress = 1, rows = 4;
    std::vector<int> cards;
};

// CPU seconds the process has used (user and system), or 0 when unknown.
double cpuSeconds(int pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    size_t end = text.rfind(')');  // the command name may hold spaces
    if (end == std::string::npos) return 0;
    std::istringstream fields(text);
    fields.seekg(static_cast<std::streamoff>(end + 1));
    std::string field;
    double ticks = 0;
    for (int i = 3; fields >> field && i <= 15; ++i)
        if (i == 14 || i == 15) ticks += std::atof(field.c_str());
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

LoadResult run(const Options& o, const std::string& mode, int players) {
    return runLoad(players, o.seconds, [&](int i) -> std::unique_ptr<Player> {
        if (mode == "static") return std::make_unique<StaticPlayer>(o, i);
        if (mode == "handshake") return std::make_unique<HandshakePlayer>(o, i);
        if (mode == "login") return std::make_unique<LoginPlayer>(o, i);
        if (mode == "newplayers") return std::make_unique<NewPlayer>(o, i);
        return std::make_unique<PlayingPlayer>(o, i);
    });
}

// Runs one measurement and prints it; with the server's process id also the
// server's CPU time per answer, which the machine's load hardly changes.
LoadResult measure(const Options& o, const std::string& mode, int players) {
    double cpuBefore = o.serverPid > 0 ? cpuSeconds(o.serverPid) : 0;
    LoadResult r = run(o, mode, players);
    std::printf("%-9s players=%-4d %-11s answers/s=%8.0f p50=%6.2fms p99=%6.2fms failures=%ld", mode.c_str(), players,
                o.keepAlive ? "keep-alive" : "new-conns", r.perSecond, r.p50, r.p99, r.failures);
    if (o.serverPid > 0 && r.answers > 0)
        std::printf(" server-cpu/answer=%.0fus", (cpuSeconds(o.serverPid) - cpuBefore) * 1e6 / r.answers);
    std::printf("\n");
    for (const auto& [kind, count] : r.failuresByKind) std::printf("  failures: %ld %s\n", count, kind.c_str());
    std::fflush(stdout);
    return r;
}

void printMemory(int pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0 || line.rfind("VmHWM:", 0) == 0 || line.rfind("Threads:", 0) == 0)
            std::printf("server %s\n", line.c_str());
}

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--host")
            o.host = value();
        else if (a == "--port")
            o.port = std::atoi(value());
        else if (a == "--ca")
            o.caFile = value();
        else if (a == "--mode")
            o.mode = value();
        else if (a == "--players")
            o.players = std::atoi(value());
        else if (a == "--seconds")
            o.seconds = std::atof(value());
        else if (a == "--new-connections")
            o.keepAlive = false;
        else if (a == "--bench")
            o.bench = true;
        else if (a == "--server-pid")
            o.serverPid = std::atoi(value());
        else
            return false;
    }
    bool knownMode = o.mode == "play" || o.mode == "newplayers" || o.mode == "login" || o.mode == "handshake" ||
                     o.mode == "static";
    return o.port > 0 && !o.caFile.empty() && o.players > 0 && o.seconds > 0 && knownMode;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        std::fprintf(stderr,
                     "usage: serverload --port N --ca FILE [--host NAME] [--mode play|newplayers|login|handshake|static]\n"
                     "       [--players N] [--seconds S] [--new-connections] [--bench] [--server-pid PID]\n");
        return 2;
    }
    long failures = 0;
    if (o.bench) {
        for (int players : {8, 64, 512}) {
            LoadResult results[3];
            const char* modes[3] = {"static", "handshake", "login"};
            for (int m = 0; m < 3; ++m) {
                results[m] = measure(o, modes[m], players);
                failures += results[m].failures;
            }
            std::printf("players=%d login/handshake=%.2f login/static=%.2f\n", players,
                        results[1].perSecond > 0 ? results[2].perSecond / results[1].perSecond : 0,
                        results[0].perSecond > 0 ? results[2].perSecond / results[0].perSecond : 0);
        }
    } else {
        failures = measure(o, o.mode, o.players).failures;
    }
    if (o.serverPid > 0) printMemory(o.serverPid);
    std::printf("failed requests: %ld\n", failures);
    return failures == 0 ? 0 : 1;
}
