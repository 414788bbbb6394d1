/*
 * Runs a card draw as a small state machine whose state (the offers, the next index and the free
 * picks left) sits in DrawStore between requests. run finds the draw key's price and picks the
 * step: make opens, refresh re-rolls, accept advances the index, finish turns the passed offers
 * into cards. Paid steps check, charge and then save. No transaction is opened here, so the
 * caller's must span run to keep draw and balance together.
 */
#include "DrawActions.h"

#include "Json.h"
#include "Wallet.h"

namespace gildmarch::server {

namespace {

constexpr int32_t kDrawState = 1;  // a draw is open
constexpr int32_t kTenDrawFreePicks = 11;

ActionOutcome refuse(const std::string& fault) { return ActionOutcome::refuse("UnExpectedError", fault); }

}  // namespace

DrawActions::DrawActions(const GameplayContext& context) : _c(context), _pool(context.settings.gameplay.drawPool) {
    // Without a configured pool, devils go in as type 1 and element cards as type 2, one entry
    // each at level 1.
    if (!_pool.empty()) return;
    for (const auto& [id, devil] : _c.data.devils()) _pool.push_back({1, id, 1});
    for (const auto& [id, element] : _c.data.elementCards()) _pool.push_back({2, id, 1});
}

bool DrawActions::handles(const std::string& key) {
    return key == "luckyDraw_getIsResume" || key == "luckyDraw_makeLuckyDraw" || key == "luckyDraw_refreshDrawResult" ||
           key == "luckyDraw_acceptDrawResult" || key == "luckyDraw_finishLuckyDraw";
}

ActionOutcome DrawActions::run(Database& db, const GameRequest& request) const {
    auto key = Json::text(request.body(), "drawKey");
    if (!key) return refuse("drawKey is missing or not a string");
    auto price = _c.settings.gameplay.draws.find(*key);
    // SpecialDraw gets its own fault code only while the settings hold no price for it; with one
    // it runs like the other keys.
    if (price == _c.settings.gameplay.draws.end())
        return ActionOutcome::refuse(*key == "SpecialDraw" ? "ApiNotReady" : "UnExpectedError", "draw key not offered");
    const std::string& action = request.actionKey();
    if (action == "luckyDraw_getIsResume") return isResume(db, request, *key);
    if (action == "luckyDraw_makeLuckyDraw") return make(db, request, *key, price->second);
    if (action == "luckyDraw_refreshDrawResult") return refresh(db, request, *key, price->second);
    if (action == "luckyDraw_acceptDrawResult") return accept(db, request, *key, price->second);
    return finish(db, request, *key);
}

std::vector<DrawOffer> DrawActions::rollOffers() const {
    std::vector<DrawOffer> offers;
    // Picks with replacement, so one card can fill several offers, and an entry repeated in the
    // pool has more chances. An empty pool gives an empty list without asking for a random number.
    for (int32_t i = 0; i < kOffers && !_pool.empty(); ++i)
        offers.push_back(_pool[_c.random.below(static_cast<uint32_t>(_pool.size()))]);
    return offers;
}

void DrawActions::writeBalances(JsonWriter& w, const PlayerRow& p) {
    Json::intMember(w, "curGold", p.gold);
    Json::intMember(w, "curGem", p.gem);
    Json::intMember(w, "curFriendPoint", p.friendPoint);
}

std::string DrawActions::boardAnswer(const PlayerRow& p, const OpenDraw& draw, const DrawPrice& price,
                                     const bool* resumed) const {
    rapidjson::StringBuffer buffer;
    JsonWriter w(buffer);
    w.StartObject();
    writeBalances(w, p);
    // Null leaves the member out: make passes true or false, refresh passes null.
    if (resumed) Json::boolMember(w, "isResume", *resumed);
    Json::intMember(w, "drawState", kDrawState);
    Json::textMember(w, "drawKey", draw.drawKey);
    Json::key(w, "resultAry");
    w.StartArray();
    for (const DrawOffer& o : draw.offers) {
        w.StartObject();
        Json::intMember(w, "itemType", o.itemType);
        Json::intMember(w, "itemId", o.itemId);
        Json::intMember(w, "itemLv", o.itemLv);
        Json::intMember(w, "itemExp", 0);
        w.EndObject();
    }
    w.EndArray();
    Json::intMember(w, "nextDrawIndex", draw.nextIndex);
    Json::intMember(w, "availableDrawCount", draw.freePicks);
    Json::intMember(w, "refreshCost", price.refresh);
    Json::intMember(w, "additionDrawCost", price.extra);
    w.EndObject();
    return Json::finish(buffer);
}

ActionOutcome DrawActions::isResume(Database& db, const GameRequest& request, const std::string& key) const {
    bool open = DrawStore(db).find(request.playerId(), key).has_value();
    return ActionOutcome::answer(request.actionKey(), open ? "{\"isResume\":true}" : "{\"isResume\":false}");
}

ActionOutcome DrawActions::make(Database& db, const GameRequest& request, const std::string& key,
                                const DrawPrice& price) const {
    PlayerStore store(db);
    PlayerRow p = *store.find(request.playerId());
    DrawStore draws(db);
    // A draw left open (the app closed, a lost answer) is answered again for free.
    if (auto open = draws.find(p.playerId, key)) {
        bool resumed = true;
        // drawCnt is not read on this path, so asking for ten returns an open single draw as it
        // stands.
        return ActionOutcome::answer(request.actionKey(), boardAnswer(p, *open, price, &resumed));
    }
    auto count = Json::int32(request.body(), "drawCnt");
    if (!count || (*count != 1 && *count != 10)) return refuse("drawCnt must be 1 or 10");
    // Both refusals return before the two saves below, so the stored draw and balance stay as they
    // were.
    if (auto full = Wallet::refuseWhenBackpackFull(store, p)) return *full;
    if (auto refused = Wallet::charge(p, price.currency, *count == 10 ? price.ten : price.single)) return *refused;
    OpenDraw draw{key, rollOffers(), 0, *count == 10 ? kTenDrawFreePicks : 1};
    draws.save(p.playerId, draw);
    store.saveGameplay(p);
    bool resumed = false;
    return ActionOutcome::answer(request.actionKey(), boardAnswer(p, draw, price, &resumed));
}

ActionOutcome DrawActions::refresh(Database& db, const GameRequest& request, const std::string& key,
                                   const DrawPrice& price) const {
    PlayerStore store(db);
    PlayerRow p = *store.find(request.playerId());
    DrawStore draws(db);
    auto draw = draws.find(p.playerId, key);
    // Once a pick is made the offers are fixed, as finish reads the picked ones from this list.
    if (!draw || draw->nextIndex > 0) return refuse("refresh needs an open draw with nothing picked");
    if (auto refused = Wallet::charge(p, price.currency, price.refresh)) return *refused;
    // The free picks stay at 1 or 11, since none can have been used yet.
    draw->offers = rollOffers();
    draws.save(p.playerId, *draw);
    store.saveGameplay(p);
    return ActionOutcome::answer(request.actionKey(), boardAnswer(p, *draw, price, nullptr));
}

ActionOutcome DrawActions::accept(Database& db, const GameRequest& request, const std::string& key,
                                  const DrawPrice& price) const {
    PlayerStore store(db);
    PlayerRow p = *store.find(request.playerId());
    DrawStore draws(db);
    auto draw = draws.find(p.playerId, key);
    // nextIndex counts the picks so far and is also the index of the next offer: with 16 offers
    // the last pick moves it from 15 to 16, and a further one is refused.
    if (!draw || draw->nextIndex >= static_cast<int32_t>(draw->offers.size()))
        return refuse("a pick needs an open draw with offers left");
    // Free picks go first: a single draw pays price.extra from its second pick on, a ten draw from
    // its twelfth.
    if (draw->freePicks > 0)
        --draw->freePicks;
    else if (auto refused = Wallet::charge(p, price.currency, price.extra))
        return *refused;
    // The pick only moves the index; the card is added in finish.
    ++draw->nextIndex;
    draws.save(p.playerId, *draw);
    store.saveGameplay(p);
    rapidjson::StringBuffer buffer;
    JsonWriter w(buffer);
    w.StartObject();
    writeBalances(w, p);
    Json::intMember(w, "nextDrawIndex", draw->nextIndex);
    Json::intMember(w, "availableDrawCount", draw->freePicks);
    Json::intMember(w, "additionDrawCost", price.extra);
    w.EndObject();
    return ActionOutcome::answer(request.actionKey(), Json::finish(buffer));
}

ActionOutcome DrawActions::finish(Database& db, const GameRequest& request, const std::string& key) const {
    PlayerStore store(db);
    PlayerRow p = *store.find(request.playerId());
    DrawStore draws(db);
    auto draw = draws.find(p.playerId, key);
    if (!draw) return refuse("no open draw to finish");
    // Takes the offers before nextIndex, so 3 picks add offers 0 to 2. With no picks the draw
    // still closes, adds no card and pays nothing back. The size check keeps the index inside a
    // shorter stored list.
    for (int32_t i = 0; i < draw->nextIndex && i < static_cast<int32_t>(draw->offers.size()); ++i) {
        const DrawOffer& o = draw->offers[static_cast<size_t>(i)];
        store.addCard(p, o.itemId, o.itemType, o.itemLv);
    }
    // With the draw closed, a repeated finish is refused and the next make charges for a new one.
    draws.close(p.playerId, key);
    store.saveGameplay(p);
    rapidjson::StringBuffer buffer;
    JsonWriter w(buffer);
    w.StartObject();
    Json::intMember(w, "newItemUid", p.nextItemUid);
    Json::key(w, "devilCardData");
    store.writeOwnedCards(w, p.playerId);
    w.EndObject();
    return ActionOutcome::answer(request.actionKey(), Json::finish(buffer));
}

}  // namespace gildmarch::server
