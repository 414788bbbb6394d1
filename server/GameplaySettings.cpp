/*
 * Reads the optional gameplay settings from parsed JSON over the defaults already in the output,
 * and builds the default exchange offers. Small readers check one value or one entry each and
 * return false on a bad one; GameplaySettings::read turns that into an error text and stops at the
 * first. Members before the bad one have already been written by then, so after a failure the
 * output should be discarded.
 */
#include "GameplaySettings.h"

#include <set>

namespace gildmarch::server {

namespace {

using rapidjson::Value;

// The object must really be a JSON object, since FindMember requires one. The pointer leads into
// the document and is valid only as long as that is unchanged.
const Value* member(const Value& object, const char* name) {
    auto it = object.FindMember(name);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

// An absent member counts as success and leaves `out` at its default; `low` is checked only
// against a value that is present. IsInt turns away text, null, fractions such as 2.5 and numbers
// beyond 32 bits.
bool readInt(const Value& object, const char* name, int32_t& out, int32_t low) {
    const Value* v = member(object, name);
    if (!v) return true;
    if (!v->IsInt() || v->GetInt() < low) return false;
    out = v->GetInt();
    return true;
}

bool readText(const Value& object, const char* name, std::string& out) {
    const Value* v = member(object, name);
    if (!v) return true;
    if (!v->IsString()) return false;
    out = v->GetString();
    return true;
}

// Members left out keep what `out` held. For allClearReward, which starts as 30 Gem, {"amount":
// 10} therefore means 10 Gem.
bool readReward(const Value& v, ClearReward& out) {
    if (!v.IsObject() || !readText(v, "itemKey", out.itemKey) || !readInt(v, "amount", out.amount, 0)) return false;
    return out.itemKey == "Gem" || out.itemKey == "Gold" || out.itemKey == "FriendPoint";
}

bool readDraw(const Value& v, DrawPrice& out) {
    if (!v.IsObject() || !readText(v, "currency", out.currency) || !readInt(v, "single", out.single, 0) ||
        !readInt(v, "ten", out.ten, 0))
        return false;
    // Has to stand between reading `single` and reading the two overrides. With single 300 and
    // neither override given, refresh and extra both become 300; a given refresh of 100 then
    // replaces only refresh.
    out.refresh = out.extra = out.single;  // one draw each unless set
    if (!readInt(v, "refresh", out.refresh, 0) || !readInt(v, "extra", out.extra, 0)) return false;
    // A new DrawPrice names no currency, so an entry that leaves it out fails here.
    return out.currency == "gold" || out.currency == "friendPoint" || out.currency == "gem";
}

// The checks run left to right and stop at the first failure. readInt knows only a lower bound, so
// the upper bound of currencyType is tested right after it is read; the count by currency in read
// relies on that range.
bool readOffer(const Value& v, ExchangeOffer& o) {
    return v.IsObject() && readInt(v, "exchangeItemId", o.exchangeItemId, 1) && readText(v, "title", o.title) &&
           readText(v, "descriptions", o.descriptions) && readInt(v, "currencyType", o.currencyType, 1) &&
           o.currencyType <= 2 && readInt(v, "unit", o.unit, 1) && readInt(v, "price", o.price, 1) &&
           readText(v, "priceString", o.priceString) && readText(v, "discount", o.discount) &&
           readText(v, "promotion", o.promotion);
}

bool fail(std::string& error, const char* text) {
    error = text;
    return false;
}

}  // namespace

// Builds the same six rows once for each currency, which meets the rule of 6 or 12 offers that
// read applies to configured lists.
std::vector<ExchangeOffer> GameplaySettings::defaultExchangeOffers() {
    struct Row {
        int32_t gems, unit;
        const char* promotion;
    };
    static const Row rows[] = {{5, 1000, "ExchangePromotion_None"},    {10, 2200, "ExchangePromotion_None"},
                               {20, 4600, "ExchangePromotion_OnSale"}, {50, 12000, "ExchangePromotion_Popular"},
                               {100, 25000, "ExchangePromotion_None"}, {200, 52000, "ExchangePromotion_BestValue"}};
    std::vector<ExchangeOffer> offers;
    for (int32_t currency = 1; currency <= 2; ++currency) {
        const char* name = currency == 1 ? "金幣" : "友情點數";
        for (const Row& r : rows) {
            ExchangeOffer o;
            // Ids follow the position in the list: gold offers get 1 to 6, friend-point offers 7
            // to 12.
            o.exchangeItemId = static_cast<int32_t>(offers.size()) + 1;
            o.currencyType = currency;
            // Friend points come at a tenth of the gold amount: the 10-gem row gives 2200 gold or
            // 220 friend points. Each amount in the table divides by ten without a remainder.
            o.unit = currency == 1 ? r.unit : r.unit / 10;
            o.price = r.gems;
            o.title = std::to_string(o.unit) + " " + name;
            o.descriptions = "以 " + std::to_string(r.gems) + " 魔石兌換 " + std::to_string(o.unit) + " " + name;
            o.priceString = std::to_string(r.gems);
            o.promotion = r.promotion;
            offers.push_back(o);
        }
    }
    return offers;
}

bool GameplaySettings::read(const Value& doc, GameplaySettings& out, std::string& error) {
    if (const Value* v = member(doc, "firstClearReward"); v && !readReward(*v, out.firstClearReward))
        return fail(error, "setting \"firstClearReward\" must be {itemKey: Gem, Gold or FriendPoint, amount}");
    if (const Value* v = member(doc, "allClearReward"); v && !readReward(*v, out.allClearReward))
        return fail(error, "setting \"allClearReward\" must be {itemKey: Gem, Gold or FriendPoint, amount}");
    if (const Value* v = member(doc, "draws")) {
        if (!v->IsObject()) return fail(error, "setting \"draws\" must be an object");
        for (auto& m : v->GetObject()) {
            // Each entry starts from a blank price, not from the default of the same key. A
            // GoldDraw that gives only currency and single gets ten = 0, not 5000. Keys that are
            // not mentioned keep their defaults.
            DrawPrice price;
            if (!readDraw(m.value, price))
                return fail(error, "a draw needs currency gold, friendPoint or gem and whole prices");
            out.draws[m.name.GetString()] = price;
        }
    }
    if (const Value* v = member(doc, "drawPool")) {
        if (!v->IsArray()) return fail(error, "setting \"drawPool\" must be an array");
        for (const Value& e : v->GetArray()) {
            DrawOffer d;
            // itemType gets its upper bound here, as readInt checks only the lower one. Whether
            // the item exists in the general data is not checked at this point.
            if (!e.IsObject() || !readInt(e, "itemType", d.itemType, 1) || d.itemType > 2 ||
                !readInt(e, "itemId", d.itemId, 1) || !readInt(e, "itemLv", d.itemLv, 1))
                return fail(error, "a drawPool entry needs itemType 1 or 2, itemId and itemLv");
            out.drawPool.push_back(d);
        }
    }
    if (const Value* v = member(doc, "exchangeOffers")) {
        if (!v->IsArray()) return fail(error, "setting \"exchangeOffers\" must be an array");
        // Offers are gathered in a local list and replace the defaults as a whole only after all
        // checks pass; they are never merged with the default offers.
        std::vector<ExchangeOffer> offers;
        std::set<int32_t> ids;
        for (const Value& e : v->GetArray()) {
            ExchangeOffer o;
            // insert reports false in `second` for an id already in the set, so a repeated
            // exchangeItemId is refused.
            if (!readOffer(e, o) || !ids.insert(o.exchangeItemId).second)
                return fail(error, "an exchange offer needs a distinct exchangeItemId, texts, currencyType 1 or 2, "
                                   "unit and price");
            offers.push_back(o);
        }
        // The exchange centre shows a currency's tab only with six offers, or
        // the first six of twelve.
        size_t perCurrency[3] = {0, 0, 0};
        // currencyType is 1 or 2 here, so it can index the array directly; slot 0 stays unused.
        for (const ExchangeOffer& o : offers) ++perCurrency[o.currencyType];
        const auto fits = [](size_t n) { return n == 0 || n == 6 || n == 12; };
        // Six gold offers and no friend-point offers pass, seven gold offers do not. The empty
        // list needs its own test because a count of zero fits each currency.
        if (offers.empty() || !fits(perCurrency[1]) || !fits(perCurrency[2]))
            return fail(error, "setting \"exchangeOffers\" must hold 6 or 12 offers of each currency it offers");
        out.exchangeOffers = offers;
    }
    return true;
}

}  // namespace gildmarch::server
