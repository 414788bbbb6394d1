#pragma once

#include "GameServer.h"
#include "ProtocolClient.h"
#include "ServerSettings.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace gildmarch::testing {

// A game server on a free loopback port with its own data folder, the
// fixture general data and a fixed clock; it can be restarted on the same
// folder, and it collects the server's log lines.
class TestServer {
public:
    static constexpr long kStartTime = 1700000000;

    // `extraSettings`: further settings members, which override the test
    // defaults (among them an empty event calendar).
    explicit TestServer(const std::string& extraSettings = "");
    ~TestServer();

    // A loopback port free now, for a peer the settings must name before it starts.
    static int freeLoopbackPort();

    void start();
    void restart();
    server::GameServer& server() { return *_server; }
    ProtocolClient client() const;
    const std::string& dataDir() const { return _dir; }

    std::vector<std::string> logLines() const;
    bool logContains(const std::string& text) const;
    // Runs SQL on the server's database from outside, e.g. to shape a player.
    void sql(const std::string& statement) const;
    long long count(const std::string& query) const;
    // The first column of the first row as text ("" for none or NULL).
    std::string text(const std::string& query) const;
    // The first column of the query's first row in that database file (-1 for none),
    // for a server this process did not start.
    static long long countIn(const std::string& databaseFile, const std::string& query);

private:
    std::string _dir;
    server::ServerSettings _settings;
    std::unique_ptr<server::GameServer> _server;
    mutable std::mutex _mutex;
    std::vector<std::string> _lines;
};

}  // namespace gildmarch::testing
