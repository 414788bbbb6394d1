#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace gildmarch::server {

// A reward paid once: "Gem", "Gold" or "FriendPoint".
struct ClearReward {
    std::string itemKey = "Gem";
    int32_t amount = 5;
};

// What a card draw costs, in one currency: "gold", "friendPoint" or "gem".
struct DrawPrice {
    std::string currency;
    int32_t single = 0;    // one pick
    int32_t ten = 0;       // ten picks (eleven free picks)
    int32_t refresh = 0;   // a new board while nothing is picked
    int32_t extra = 0;     // a pick after the free ones
};

struct DrawOffer {
    int32_t itemType = 1;  // 1 devil card, 2 element card
    int32_t itemId = 0;
    int32_t itemLv = 1;
};

// One offer of the exchange centre: `unit` gold (currency 1) or friend
// points (2) for `price` gems.
struct ExchangeOffer {
    int32_t exchangeItemId = 0;
    std::string title;
    std::string descriptions;
    int32_t currencyType = 1;
    int32_t unit = 0;
    int32_t price = 0;
    std::string priceString;
    std::string discount;
    std::string promotion;
};

// The gameplay members of the settings file; every one optional.
struct GameplaySettings {
    ClearReward firstClearReward{"Gem", 5};
    ClearReward allClearReward{"Gem", 30};
    // By draw key; "SpecialDraw" only when configured.
    std::map<std::string, DrawPrice> draws = {{"GoldDraw", {"gold", 500, 5000, 500, 500}},
                                              {"FriendPointDraw", {"friendPoint", 500, 5000, 500, 500}},
                                              {"GemDraw", {"gem", 20, 200, 20, 20}}};
    // Empty: every album devil at level 1 and every element card.
    std::vector<DrawOffer> drawPool;
    std::vector<ExchangeOffer> exchangeOffers = defaultExchangeOffers();

    static std::vector<ExchangeOffer> defaultExchangeOffers();
    // Reads the members present in `doc`; false with `error` on a bad one.
    static bool read(const rapidjson::Value& doc, GameplaySettings& out, std::string& error);
};

}  // namespace gildmarch::server
