/*
 * Creates blank, auto-released offers and turns a promotion label into its index in a shared name
 * table.
 */
#include "Tools/ExchangeCenterItem.h"

#include "Core/GameConstants.h"

ExchangeCenterItem* ExchangeCenterItem::create()
{
    return static_cast<ExchangeCenterItem*>((new ExchangeCenterItem())->autorelease());
}

int ExchangeCenterItem::promotionFromText(const std::string& text) { return ExchangePromotionNames.indexOf(text, 0); }
