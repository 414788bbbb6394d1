#pragma once

#include "Checkpointer.h"
#include "DatabasePool.h"
#include "GameEndpoint.h"
#include "GeneralData.h"
#include "HttpServer.h"
#include "ServerClock.h"
#include "ServerRandom.h"
#include "ServerSettings.h"

#include <map>
#include <memory>
#include <string>

namespace gildmarch::server {

// The game server program's body: HTTPS on the configured address with
// "/Game" (the enciphered protocol), "/dlFile" (general-data files by name),
// "/patch/..." (the files of the patch catalogue) and "/health" (a trivial
// answer for monitoring and benchmarks).
class GameServer {
public:
    explicit GameServer(ServerSettings settings);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // Loads the general data, opens and migrates the database, makes the
    // certificates when none are configured, binds and starts serving.
    bool start(std::string& error);
    void stop();

    int port() const { return _port; }
    // The CA file clients verify against (empty with a configured certificate).
    const std::string& caFile() const { return _caFile; }
    const std::string& databaseFile() const { return _databaseFile; }
    ServerClock& clock() { return _clock; }
    ServerRandom& random() { return _random; }
    void setMaintenance(bool on);
    // The write-ahead log's checkpointer; null before start.
    Checkpointer* checkpointer() { return _checkpointer.get(); }

private:
    void addRoutes();
    void serveGame(const HttpRequest& req, HttpResponse& res) const;
    void serveGeneralDataFile(const HttpRequest& req, HttpResponse& res) const;
    void servePatchFile(const HttpRequest& req, HttpResponse& res) const;
    bool certificates(std::string& certFile, std::string& keyFile, std::string& error);
    void indexPatchFiles();

    ServerSettings _settings;
    ServerClock _clock;
    ServerRandom _random;
    std::optional<GeneralData> _data;
    std::unique_ptr<DatabasePool> _pool;
    std::unique_ptr<Checkpointer> _checkpointer;
    std::unique_ptr<GameEndpoint> _endpoint;
    std::unique_ptr<HttpServer> _http;
    std::map<std::string, std::string> _patchFiles;  // URL path → file
    std::string _caFile;
    std::string _databaseFile;
    int _port = 0;
};

}  // namespace gildmarch::server
