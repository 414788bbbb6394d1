#pragma once

#include <cstdint>
#include <string>

namespace gildmarch::server {

// What an action decided: an answer under `actionKey` with its resBody, or a
// refusal with one of the client's reasons (and corrected values in resBody).
struct ActionOutcome {
    std::string actionKey;
    std::string resBody = "{}";
    std::string reason;  // empty: not a refusal
    std::string fault;   // why it was refused, for the log only
    // A secret the action issued for `secretPlayer`: it goes out beside the
    // answer and is never stored with it (PlayerSecrets).
    std::string issuedSecret;
    int32_t secretPlayer = 0;

    bool refused() const { return !reason.empty(); }

    static ActionOutcome answer(std::string key, std::string body) {
        ActionOutcome o;
        o.actionKey = std::move(key);
        o.resBody = std::move(body);
        return o;
    }
    static ActionOutcome refuse(std::string reason, std::string fault, std::string body = "{}") {
        ActionOutcome o;
        o.actionKey = "error";
        o.reason = std::move(reason);
        o.fault = std::move(fault);
        o.resBody = std::move(body);
        return o;
    }
};

}  // namespace gildmarch::server
