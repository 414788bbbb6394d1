/*
 * Changes balances on a PlayerRow in memory and builds the refusals for too little money, stamina
 * or backpack room. charge() and pay() both find the field through balance() and change it through
 * add(). Nothing here saves the row, so a change lasts only if it is stored afterwards.
 */
#include "Wallet.h"

#include "Json.h"

#include <algorithm>
#include <limits>

namespace gildmarch::server {

// Sums in 64 bits so the int32 range cannot overflow before the clamp: 2147483600 + 100 gives
// 2147483647, and 50 - 80 gives 0.
int32_t Wallet::add(int32_t balance, int64_t amount) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(static_cast<int64_t>(balance) + amount, 0, std::numeric_limits<int32_t>::max()));
}

// The result points into the row itself, so writing through it changes the row; it is null for an
// unknown name.
int32_t* Wallet::balance(PlayerRow& row, const std::string& currency) {
    if (currency == "gold" || currency == "Gold") return &row.gold;
    if (currency == "gem" || currency == "Gem") return &row.gem;
    if (currency == "friendPoint" || currency == "FriendPoint") return &row.friendPoint;
    return nullptr;
}

std::optional<ActionOutcome> Wallet::charge(PlayerRow& row, const std::string& currency, int64_t amount) {
    int32_t* b = balance(row, currency);
    if (!b) return ActionOutcome::refuse("UnExpectedError", "unknown currency " + currency);
    // A negative amount would raise the balance, so it is refused too. An amount equal to the
    // balance passes and leaves 0.
    if (amount < 0 || *b < amount) return notEnough(row, currency);
    *b = add(*b, -amount);
    return std::nullopt;
}

void Wallet::pay(PlayerRow& row, const std::string& currency, int64_t amount) {
    if (int32_t* b = balance(row, currency)) *b = add(*b, amount);
}

ActionOutcome Wallet::notEnough(const PlayerRow& row, const std::string& currency) {
    rapidjson::StringBuffer buffer;
    JsonWriter w(buffer);
    w.StartObject();
    std::string reason;
    if (currency == "gold" || currency == "Gold") {
        reason = "NotEnoughGold";
        Json::intMember(w, "curGold", row.gold);
        Json::intMember(w, "correctGold", row.gold);
    } else if (currency == "gem" || currency == "Gem") {
        reason = "NotEnoughGem";
        Json::intMember(w, "curGem", row.gem);
    } else {
        // Every name other than gold and gem lands here; charge() turns unknown ones away before
        // it calls.
        reason = "NotEnoughFriendPoint";
        Json::intMember(w, "correctFriendPoint", row.friendPoint);
    }
    w.EndObject();
    return ActionOutcome::refuse(reason, "balance too low", Json::finish(buffer));
}

ActionOutcome Wallet::notEnoughStamina(const PlayerRow& row) {
    rapidjson::StringBuffer buffer;
    JsonWriter w(buffer);
    w.StartObject();
    Json::intMember(w, "playerSta", row.sta);
    Json::intMember(w, "playerCurMaxSta", row.maxSta);
    w.EndObject();
    return ActionOutcome::refuse("NotEnoughSTA", "stamina too low", Json::finish(buffer));
}

std::optional<ActionOutcome> Wallet::refuseWhenBackpackFull(PlayerStore& store, const PlayerRow& row) {
    // A row counts as five cards, and an exactly full backpack still passes: with 10 rows, 50
    // cards pass and 51 are refused.
    if (store.cardCount(row.playerId) <= int64_t{row.backpackRows} * 5) return std::nullopt;
    return ActionOutcome::refuse("UnExpectedError", "the backpack is full",
                                 "{\"backpackSlot\":" + std::to_string(row.backpackRows) + "}");
}

}  // namespace gildmarch::server
