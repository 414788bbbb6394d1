#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <optional>
#include <string>

namespace gildmarch::server {

// One "/Game" request: the outer envelope opened and the inner request read.
// On a fault `fault` says what was wrong; `playerId` and `actionKey` then
// hold what could be read (0 and "" otherwise) for the refusal and the log.
class GameRequest {
public:
    static GameRequest parse(const std::string& httpBody);

    bool ok() const { return _fault.empty(); }
    const std::string& fault() const { return _fault; }

    int32_t playerId() const { return _playerId; }
    const std::string& version() const { return _version; }
    int32_t patchCnt() const { return _patchCnt; }
    const std::string& actionKey() const { return _actionKey; }
    const rapidjson::Value& body() const { return _inner["reqBody"]; }
    // The deciphered inner text; a resend carries the same text.
    const std::string& innerText() const { return _innerText; }
    // The envelope's time stamp as text: a resend keeps it, a new request
    // gets its own.
    const std::string& keyText() const { return _keyText; }
    // The player's secret ("" when the request has none).
    const std::string& secret() const { return _secret; }
    // The inner text without the secret, for a debug log.
    std::string loggableText() const;
    // Where the request came from (the connection's address).
    const std::string& peer() const { return _peer; }
    void setPeer(std::string peer) { _peer = std::move(peer); }

private:
    bool fail(std::string fault);
    bool readEnvelope(const std::string& httpBody);
    bool readInner();

    std::string _fault;
    int32_t _playerId = 0;
    std::string _version;
    int32_t _patchCnt = 0;
    std::string _actionKey;
    std::string _innerText;
    std::string _keyText;
    std::string _secret;
    std::string _peer;
    rapidjson::Document _inner;
};

}  // namespace gildmarch::server
