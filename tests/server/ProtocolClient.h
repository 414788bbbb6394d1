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
//
// Like the game, it keeps each player's secret: an answer that hands one out
// (registration, the first login of a player from before secrets, a restore
// through the social network) files it under the player and the server's CA
// file, and every later request for that player carries it, from any client
// of the same server. A test that needs a registered player calls
// registerPlayer() (ProtocolHelpers.h) and then sends as that player;
// secretOf() gives the secret itself.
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
    // The envelope's time stamp: send() moves it on for every new request, so
    // only sendInner() with the same text and stamp is a resend.
    long keySeconds = 1700000000;

    // The game's inner text; with a secret it carries "playerSecret" as the game does.
    static std::string innerText(int playerId, const std::string& version, int patchCnt, const std::string& actionKey,
                                 const std::string& reqBody, const std::string& secret = "");
    // The inner text this client sends for the player (its secret included).
    std::string innerFor(int playerId, const std::string& actionKey, const std::string& reqBody) const;
    Answer send(int playerId, const std::string& actionKey, const std::string& reqBody);
    // Sends with the given secret instead of the player's own ("" for none).
    Answer sendAs(int playerId, const std::string& secret, const std::string& actionKey, const std::string& reqBody);
    // The player's secret on this server as filed from the answers ("" when none came).
    std::string secretOf(int playerId) const;
    void setSecret(int playerId, const std::string& secret) const;
    // Sends a prepared inner text under the current time stamp (sent twice: a resend).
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
    void keepSecret(const Answer& answer) const;
    std::string _caFile;
    std::unique_ptr<httplib::SSLClient> _http;
};

}  // namespace gildmarch::testing
