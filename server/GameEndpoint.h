#pragma once

#include "ActionOutcome.h"
#include "DatabasePool.h"
#include "GameActions.h"
#include "GameRequest.h"
#include "GeneralData.h"
#include "ServerClock.h"
#include "ServerRandom.h"
#include "ServerSettings.h"

#include <atomic>
#include <optional>
#include <string>
#include <variant>

namespace gildmarch::server {

// The "/Game" protocol without HTTP: opens the envelope, applies the gates
// (maintenance, client version, patches), checks the player and the
// player's secret, answers a resent request from the answer log, runs the
// action in one transaction and wraps the answer in its envelope. Every
// outcome is an envelope.
class GameEndpoint {
public:
    GameEndpoint(const ServerSettings& settings, const GeneralData& data, DatabasePool& pool, ServerClock& clock,
                 ServerRandom& random);

    // `peer` tells apart unregistered clients sending identical requests.
    std::string handle(const std::string& httpBody, const std::string& peer);

    void setMaintenance(bool on) { _maintenance.store(on); }
    void setPublicBaseUrl(std::string url) { _publicBaseUrl = std::move(url); }

    // Dotted numeric comparison ("1.10.0" > "1.9.2"); missing parts count 0.
    static int compareVersions(const std::string& a, const std::string& b);

private:
    struct Result {
        ActionOutcome outcome;
        int32_t gameLogId = 0;
        std::string innerText;  // as stored and logged: without a secret
        bool repeated = false;
        std::string secret;  // goes out beside innerText only
    };
    // What one attempt in a write transaction gave: the finished result, or a
    // refusal to log once everything it did has rolled back.
    using Attempt = std::variant<Result, ActionOutcome>;

    Result answer(const GameRequest& request, const std::string& peer, int64_t now);
    Result transact(const GameRequest& request, const std::string& digest, int64_t now);
    Attempt attempt(Database& db, const GameRequest& request, const std::string& digest, int64_t now,
                    const SocialNetworkAnswer& network);
    std::optional<ActionOutcome> checkPlayer(Database& db, const GameRequest& request) const;
    std::optional<Result> repeat(Database& db, const GameRequest& request, const std::string& digest, int64_t now);
    void pruneNow(int64_t now);
    std::optional<ActionOutcome> gate(const GameRequest& request) const;
    Result refusal(int32_t playerId, const std::string& actionKey, ActionOutcome outcome, int64_t now);
    std::string patchList(int32_t patchCnt) const;
    std::string envelope(const std::string& innerText, int64_t now) const;
    static std::string withSecret(const std::string& innerText, const std::string& secret);
    static std::string innerAnswer(int32_t playerId, const ActionOutcome& outcome, int32_t gameLogId);
    void logRequest(const GameRequest& request, const Result& result, size_t inSize, size_t outSize,
                    double millis) const;

    const ServerSettings& _settings;
    GameActions _actions;
    DatabasePool& _pool;
    ServerClock& _clock;
    std::atomic<bool> _maintenance;
    std::atomic<uint32_t> _answersSincePrune{0};
    std::string _publicBaseUrl;
};

}  // namespace gildmarch::server
