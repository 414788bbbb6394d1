#pragma once
#include <string>

#include "base/Ref.h"

// One offer of the exchange centre: `unit` of a currency (1 gold, 2 friend
// points) for `price` magic gems. Every field starts at zero or empty.
class ExchangeCenterItem : public engine::Ref {
public:
    static ExchangeCenterItem* create();
    // The index of a promotion label ("ExchangePromotion_None", "_OnSale",
    // "_BestValue", "_Popular"); 0 for any other text.
    static int promotionFromText(const std::string& text);

    int exchangeItemId = 0;
    int currencyType = 0;
    int unit = 0;
    int price = 0;
    std::string title;
    std::string descriptions;
    std::string priceString;
    std::string discount;
    int promotion = 0;

private:
    ExchangeCenterItem() = default;
};
