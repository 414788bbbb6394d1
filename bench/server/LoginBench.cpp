// Login answers per second over loopback HTTPS (keep-alive, 8 client
// threads) beside the same server's trivial "/health" answer and the
// trivial protocol action "handshake" (envelope, cipher, answer-log row) in
// the same run.
//   server_login_bench [seconds per measurement, default 2]
#include "GameServer.h"
#include "ProtocolClient.h"
#include "ServerLog.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>
#include <vector>

using gildmarch::server::GameServer;
using gildmarch::server::ServerSettings;
using gildmarch::testing::ProtocolClient;
using Clock = std::chrono::steady_clock;

namespace {

// Compares answers per second and latency of three requests against one in-process GameServer: GET
// /health, the handshake action and gameLogin_login. main starts the server on a temporary data
// directory, registers one player for each thread, then runs the three measurements one after the
// other so that they do not compete with each other. measure gives each thread its own client and
// its own latency list, and merges the lists after the join. The server must have started before
// its port is read, and the players must exist before the login run.
constexpr int kThreads = 8;

// Latencies are in milliseconds. Requests counted in failures are also part of perSecond and of
// the percentiles, so read the rates together with that count.
struct Measurement {
    double perSecond = 0;
    double p50 = 0;
    double p99 = 0;
    long failures = 0;
};

// Each thread runs `request` with its own client until the time is up.
Measurement measure(const GameServer& server, double seconds,
                    const std::function<bool(ProtocolClient&, int thread)>& request) {
    // One list for each thread, sized before the threads start: each thread appends only to its
    // own element, so no lock is needed.
    std::vector<std::vector<double>> latencies(kThreads);
    std::atomic<long> failures{0};
    auto until = Clock::now() + std::chrono::duration<double>(seconds);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // t is captured by value because the loop changes it while earlier threads run. The
        // references stay valid because the threads are joined before this function returns.
        threads.emplace_back([&, t] {
            ProtocolClient client(server.port(), server.caFile());
            request(client, t);  // opens the connection before timing
            // The deadline is checked between requests, so one begun just before it still finishes
            // and is counted.
            while (Clock::now() < until) {
                auto start = Clock::now();
                if (!request(client, t)) ++failures;
                latencies[t].push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            }
        });
    }
    for (auto& th : threads) th.join();
    std::vector<double> all;
    for (auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
    std::sort(all.begin(), all.end());
    Measurement m;
    m.perSecond = static_cast<double>(all.size()) / seconds;
    m.p50 = all.empty() ? 0 : all[all.size() / 2];
    // With 250 samples p50 is element 125 and p99 is element 250 * 99 / 100 = 247. With one sample
    // both are element 0.
    m.p99 = all.empty() ? 0 : all[std::min(all.size() - 1, all.size() * 99 / 100)];
    m.failures = failures.load();
    return m;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = argc > 1 ? std::atof(argv[1]) : 2.0;
    auto dir = std::filesystem::temp_directory_path() / ("gildmarch-bench-" + std::to_string(getpid()));
    std::string error;
    // Port 0 lets the system pick a free port, which is why the clients ask server.port(). There
    // is one worker for each of the 8 client threads.
    auto settings = ServerSettings::parse("{\"port\": 0, \"workerThreads\": 8, \"dataDir\": \"" + dir.string() +
                                              "\", \"generalDataDir\": \"" +
                                              GILDMARCH_SOURCE_DIR "/tests/server/fixtures/GeneralData\"}",
                                          dir.string(), error);
    gildmarch::server::ServerLog::setSink([](const std::string&) {});  // per-request lines would dominate
    GameServer server(*settings);
    if (!settings || !server.start(error)) {
        std::fprintf(stderr, "bench: %s\n", error.c_str());
        return 1;
    }
    std::vector<int> players(kThreads);
    {
        ProtocolClient client(server.port(), server.caFile());
        for (int t = 0; t < kThreads; ++t) {
            // Sent as player 0, since the player does not exist yet. The new id is kept under the
            // thread's index, so no two login threads share a player.
            auto answer = client.send(0, "registration_register",
                                      "{ \"udid\" : \"0000\", \"fbid\" : \"0\", \"playerName\" : \"bench" +
                                          std::to_string(t) + "\", \"selectedHero\" : 1 }");
            players[t] = answer.resBody()["newPlayerId"].GetInt();
        }
    }
    Measurement health = measure(server, seconds, [](ProtocolClient& c, int) { return c.get("/health").first == 200; });
    Measurement handshake = measure(server, seconds, [](ProtocolClient& c, int) {
        return c.send(0, "handshake", "{}").actionKey() == "handshake";
    });
    Measurement login = measure(server, seconds, [&](ProtocolClient& c, int t) {
        return c.send(players[t], "gameLogin_login", "{}").actionKey() == "gameLogin_login";
    });
    std::printf("threads %d, %.1f s each, keep-alive HTTPS on loopback\n", kThreads, seconds);
    std::printf("trivial /health : %8.0f answers/s  p50 %.3f ms  p99 %.3f ms  failures %ld\n", health.perSecond,
                health.p50, health.p99, health.failures);
    std::printf("handshake /Game : %8.0f answers/s  p50 %.3f ms  p99 %.3f ms  failures %ld\n", handshake.perSecond,
                handshake.p50, handshake.p99, handshake.failures);
    std::printf("gameLogin_login : %8.0f answers/s  p50 %.3f ms  p99 %.3f ms  failures %ld\n", login.perSecond,
                login.p50, login.p99, login.failures);
    // 3,000 logins/s beside 12,000 health answers/s prints 0.25; a rate of zero below the line
    // prints 0.00 instead of dividing by it.
    std::printf("ratio login / trivial /health: %.2f\n",
                health.perSecond > 0 ? login.perSecond / health.perSecond : 0.0);
    std::printf("ratio login / handshake:       %.2f\n",
                handshake.perSecond > 0 ? login.perSecond / handshake.perSecond : 0.0);
    server.stop();
    gildmarch::server::ServerLog::setSink({});
    // The data directory goes last, once the server that works in it has stopped.
    std::filesystem::remove_all(dir);
    return 0;
}
