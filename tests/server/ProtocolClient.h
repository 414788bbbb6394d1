#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <memory>
#include <string>

namespace httplib {
class SSLClient;
}

namespace gildmarch::testing {

// A small client of the game protocol written apart from the server's own
// code (its cipher included): it builds the inner request with the game's
// exact spacing, enciphers it under a time-stamp key, posts it over verified
// HTTPS and opens the answer envelope. One instance per thread.
class ProtocolClient {
public:
    struct Answer {
        int status = 0;
        std::string outerText;
        std::string innerText;  // empty when the envelope could not be opened
        rapidjson::Document inner;

        bool opened() const { return inner.IsObject(); }
        std::string actionKey() const;
        std::string reason() const;
        int gameLogId() const;
        int playerId() const;
        const rapidjson::Value& resBody() const;
    };

    ProtocolClient(int port, const std::string& caFile);
    ~ProtocolClient();

    std::string version = "1.0.0";
    int patchCnt = 0;
    long keySeconds = 1700000000;  // the envelope's time stamp

    static std::string innerText(int playerId, const std::string& version, int patchCnt, const std::string& actionKey,
                                 const std::string& reqBody);
    Answer send(int playerId, const std::string& actionKey, const std::string& reqBody);
    // Sends a prepared inner text (a resend repeats it unchanged).
    Answer sendInner(const std::string& inner);
    Answer postGame(const std::string& rawBody);
    // Plain POST or GET; answers status and body (status 0: no response).
    std::pair<int, std::string> post(const std::string& path, const std::string& body);
    std::pair<int, std::string> get(const std::string& path);

    static std::string encipher(const std::string& plain, const std::string& keyText);
    static std::string decipher(const std::string& base64, const std::string& keyText);
    static std::string keyFor(const std::string& keyText);
    static std::string sha256Hex(const std::string& bytes);
    static std::string ivFor(const std::string& keyText);

private:
    std::unique_ptr<httplib::SSLClient> _http;
};

}  // namespace gildmarch::testing
