#pragma once

#include <rapidjson/document.h>

#include <memory>
#include <string>

namespace httplib {
class SSLClient;
}

// One player's HTTPS connection to the game server (verified against the
// server's CA). With keep-alive off every request opens a new connection.
// Like the game it keeps the secret its registration handed out and sends it
// with every request; every request gets a time stamp of its own (the tool
// sends many a second, and equal stamps with equal texts are resends).
class LoadClient {
public:
    LoadClient(const std::string& host, int port, const std::string& caFile, bool keepAlive);
    ~LoadClient();

    // Posts one enciphered "/Game" action; true when the answer came back
    // under the same action key. `answer` receives the inner answer; on
    // false, lastFailure() says what went wrong.
    bool act(int playerId, const std::string& actionKey, const std::string& body,
             rapidjson::Document* answer = nullptr);
    // Registers a new player; its id, or 0 on failure.
    int registerPlayer(const std::string& name);
    // The static endpoint: GET /health.
    bool health();

    // "no answer", "HTTP <status>", "bad envelope", "refused <reason>" or "other action <key>".
    const std::string& lastFailure() const { return _lastFailure; }

private:
    bool fail(std::string why);
    std::unique_ptr<httplib::SSLClient> _http;
    int _playerId = 0;
    std::string _secret;
    long _stamp = 0;
    std::string _lastFailure;
};
