/*
 * Carries out the shop requests: a further bag row, a stamina refill, the list of exchange offers
 * and the exchange itself. handles names the accepted keys and run picks the method. The paying
 * actions load the player's row, charge gems through Wallet, apply the gain to the same copy, save
 * it and answer with the new values. A refusal returns before saveGameplay, so the stored row
 * stays as it was.
 */
#include "ShopActions.h"

#include "Json.h"
#include "PlayerStore.h"
#include "Stamina.h"
#include "Wallet.h"

#include <algorithm>

namespace gildmarch::server {

bool ShopActions::handles(const std::string& key) {
    return key == "shop_extendBag" || key == "shop_recoverSta" || key == "shop_getExchangeItemList" ||
           key == "shop_makeExchange";
}

ActionOutcome ShopActions::run(Database& db, const GameRequest& request, int64_t now) const {
    const std::string& key = request.actionKey();
    if (key == "shop_extendBag") return extendBag(db, request);
    if (key == "shop_recoverSta") return recoverStamina(db, request, now);
    if (key == "shop_getExchangeItemList") return exchangeList(request);
    // The remaining key is not tested, so run relies on handles having accepted the key. A new
    // action needs an entry in handles and its own test above this line, or it would end up as an
    // exchange.
    return exchange(db, request);
}

ActionOutcome ShopActions::extendBag(Database& db, const GameRequest& request) const {
    PlayerStore store(db);
    PlayerRow p = *store.find(request.playerId());
    // The price is a constant on the server's side; the request has no say in it.
    if (auto refused = Wallet::charge(p, "gem", kBackpackRowGems)) return *refused;
    p.backpackRows = Wallet::add(p.backpackRows, 1);
    store.saveGameplay(p);
    rapidjson::StringBuffer buffer;
    JsonWriter w(buffer);
    w.StartObject();
    Json::intMember(w, "backpackSlot", p.backpackRows);
    Json::intMember(w, "curGem", p.gem);
    w.EndObject();
    return ActionOutcome::answer(request.actionKey(), Json::finish(buffer));
}

ActionOutcome ShopActions::recoverStamina(Database& db, const GameRequest& request, int64_t now) const {
    PlayerStore store(db);
    PlayerRow p = *store.find(request.playerId());
    // The stored stamina dates from the last save, so it is brought up to now before the test for
    // full. Otherwise a player whose stamina has refilled by itself in the meantime would still
    // pay gems.
    Stamina::State sta = Stamina::regenerate({p.sta, p.staRegenStart}, p.maxSta, now);
    p.sta = sta.sta;
    p.staRegenStart = sta.regenStart;
    if (p.sta >= p.maxSta) {
        // Borrows the not-enough-stamina answer and replaces its reason and fault. The regenerated
        // value is not saved on this path; the next action can work it out again from the stored
        // start.
        ActionOutcome full = Wallet::notEnoughStamina(p);
        full.reason = "UnExpectedError";
        full.fault = "stamina is full";
        return full;
    }
    if (auto refused = Wallet::charge(p, "gem", kStaminaRefillGems)) return *refused;
    p.sta = p.maxSta;
    // Moves the start of regeneration to the refill, so that time from before it is not counted
    // again later.
    p.staRegenStart = now;
    store.saveGameplay(p);
    rapidjson::StringBuffer buffer;
    JsonWriter w(buffer);
    w.StartObject();
    Json::intMember(w, "playerSta", p.sta);
    Json::intMember(w, "playerCurMaxSta", p.maxSta);
    Json::intMember(w, "curGem", p.gem);
    w.EndObject();
    return ActionOutcome::answer(request.actionKey(), Json::finish(buffer));
}

// Reads only the settings, so it needs neither the database nor the player's row.
ActionOutcome ShopActions::exchangeList(const GameRequest& request) const {
    rapidjson::StringBuffer buffer;
    JsonWriter w(buffer);
    w.StartObject();
    Json::key(w, "exchangeItemList");
    w.StartArray();
    for (const ExchangeOffer& o : _c.settings.gameplay.exchangeOffers) {
        w.StartObject();
        Json::intMember(w, "exchangeItemId", o.exchangeItemId);
        Json::textMember(w, "title", o.title);
        Json::textMember(w, "descriptions", o.descriptions);
        Json::intMember(w, "currencyType", o.currencyType);
        Json::intMember(w, "unit", o.unit);
        Json::intMember(w, "price", o.price);
        // The three optional texts are left out when empty instead of being sent as empty strings.
        if (!o.priceString.empty()) Json::textMember(w, "priceString", o.priceString);
        if (!o.discount.empty()) Json::textMember(w, "discount", o.discount);
        if (!o.promotion.empty()) Json::textMember(w, "promotion", o.promotion);
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
    return ActionOutcome::answer(request.actionKey(), Json::finish(buffer));
}

ActionOutcome ShopActions::exchange(Database& db, const GameRequest& request) const {
    auto id = Json::int32(request.body(), "itemId");
    const auto& offers = _c.settings.gameplay.exchangeOffers;
    // Testing id inside the condition makes a missing itemId match nothing, so it ends in the same
    // refusal as an unknown one. If two offers share an id, the first wins.
    auto offer = std::find_if(offers.begin(), offers.end(),
                              [&](const ExchangeOffer& o) { return id && o.exchangeItemId == *id; });
    if (offer == offers.end()) return ActionOutcome::refuse("UnExpectedError", "itemId is not an exchange offer");
    PlayerStore store(db);
    PlayerRow p = *store.find(request.playerId());
    // Only the id comes from the request; price, unit and currency are taken from the configured
    // offer.
    if (auto refused = Wallet::charge(p, "gem", offer->price)) return *refused;
    // Type 1 pays gold and any other value friend points. An offer of type 1 with price 5 and unit
    // 500 takes 5 gems and gives 500 gold.
    Wallet::pay(p, offer->currencyType == 1 ? "gold" : "friendPoint", offer->unit);
    store.saveGameplay(p);
    rapidjson::StringBuffer buffer;
    JsonWriter w(buffer);
    w.StartObject();
    // Sends all three balances, whichever currency the offer paid out.
    Json::intMember(w, "curGem", p.gem);
    Json::intMember(w, "curGold", p.gold);
    Json::intMember(w, "curFriendPoint", p.friendPoint);
    w.EndObject();
    return ActionOutcome::answer(request.actionKey(), Json::finish(buffer));
}

}  // namespace gildmarch::server
