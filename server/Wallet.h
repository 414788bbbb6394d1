#pragma once

#include "ActionOutcome.h"
#include "PlayerStore.h"

#include <cstdint>
#include <optional>
#include <string>

namespace gildmarch::server {

// Charges and pays the player's currencies ("gold", "gem", "friendPoint";
// rewards name them "Gold", "Gem", "FriendPoint"). A short balance is refused
// with the client's reason and that balance's corrected value, so the client
// shows what the server holds.
class Wallet {
public:
    // Nothing when paid; otherwise the refusal (the row unchanged).
    static std::optional<ActionOutcome> charge(PlayerRow& row, const std::string& currency, int64_t amount);
    static void pay(PlayerRow& row, const std::string& currency, int64_t amount);
    static ActionOutcome notEnough(const PlayerRow& row, const std::string& currency);
    // The refusal of a battle start without enough stamina.
    static ActionOutcome notEnoughStamina(const PlayerRow& row);
    // A full backpack (more cards than its rows hold) takes no new battle or
    // draw until cards go: the refusal, with the rows the server holds.
    static std::optional<ActionOutcome> refuseWhenBackpackFull(PlayerStore& store, const PlayerRow& row);
    // A balance plus an amount, kept within 0 .. the int32 maximum.
    static int32_t add(int32_t balance, int64_t amount);

private:
    static int32_t* balance(PlayerRow& row, const std::string& currency);
};

}  // namespace gildmarch::server
