#pragma once

#include <rapidjson/document.h>

#include <memory>
#include <string>

namespace httplib {
class SSLClient;
}

// One player's HTTPS connection to the game server (verified against the
// server's CA). With keep-alive off every request opens a new connection.
class LoadClient {
public:
    LoadClient(const std::string& host, int port, const std::string& caFile, bool keepAlive);
    ~LoadClient();

    // Posts one enciphered "/Game" action; true when the answer came back
    // under the same action key. `answer` receives the inner answer.
    bool act(int playerId, const std::string& actionKey, const std::string& body,
             rapidjson::Document* answer = nullptr);
    // Registers a new player; its id, or 0 on failure.
    int registerPlayer(const std::string& name);
    // The static endpoint: GET /health.
    bool health();

private:
    std::unique_ptr<httplib::SSLClient> _http;
};
