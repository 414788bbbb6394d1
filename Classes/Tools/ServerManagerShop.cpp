// ServerManager: the shop and exchange-centre requests: a backpack row and a
// stamina refill for gems, the exchange offers and one exchange. What the
// server charged is applied and saved here, whoever listens.
#include "Tools/ServerManager.h"

#include "Core/GameManager.h"
#include "Core/RecordStoreManager.h"
#include "Tools/ExchangeCenterItem.h"
#include "base/Log.h"

namespace {

using Value = rapidjson::Value;

// Reads without checking. rapidjson's GetInt requires a value that really holds an int, so each
// caller runs checkMembers on the same name first.
int intOf(const Value& object, const char* name) { return ServerManager::member(object, name).GetInt(); }

// A price may come as 5, 3000000000 or 4.99, which rapidjson stores as different kinds of number.
// Any of the three kinds passes, and offerOf then reads the value as a double.
bool isNumber(const Value& value)
{
    return ServerManager::validateResponse(value, ResValueType_Int) ||
           ServerManager::validateResponse(value, ResValueType_Int64) ||
           ServerManager::validateResponse(value, ResValueType_Double);
}

// One offer, or null when a member it needs is missing or of another kind.
ExchangeCenterItem* offerOf(const Value& entry)
{
    // These checks make the unchecked reads below legal, so a member read with intOf or GetString
    // there must be listed here too. The price is tested apart because checkMembers takes one kind
    // per name.
    if (!entry.IsObject() ||
        !ServerManager::checkMembers(entry, {{"exchangeItemId", ResValueType_Int},
                                             {"title", ResValueType_String},
                                             {"descriptions", ResValueType_String},
                                             {"currencyType", ResValueType_Int},
                                             {"unit", ResValueType_Int}}) ||
        !isNumber(ServerManager::member(entry, "price")))
        return nullptr;
    ExchangeCenterItem* offer = ExchangeCenterItem::create();
    offer->exchangeItemId = intOf(entry, "exchangeItemId");
    offer->title = ServerManager::member(entry, "title").GetString();
    offer->descriptions = ServerManager::member(entry, "descriptions").GetString();
    offer->currencyType = intOf(entry, "currencyType");
    offer->unit = intOf(entry, "unit");
    // Toward zero, within the int range (an offer priced beyond it is unusable anyway).
    const double price = ServerManager::member(entry, "price").GetDouble();
    // 4.99 becomes 4, -4.99 becomes -4 and 3000000000 becomes 2147483647. The bounds are tested
    // before the cast because converting a double outside the int range is undefined. The lowest
    // int is written as a subtraction since 2147483648 itself does not fit an int.
    offer->price = price >= 2147483647.0 ? 2147483647 : price <= -2147483648.0 ? -2147483647 - 1 : static_cast<int>(price);
    // Both texts are optional: one that is missing or not a string leaves the field as create()
    // made it, and the offer is still used. The pairs hold pointers to the fields, so the
    // assignment reaches the offer and not a copy.
    for (auto [name, field] : {std::pair{"priceString", &offer->priceString}, std::pair{"discount", &offer->discount}}) {
        const Value& text = ServerManager::member(entry, name);
        if (text.IsString()) *field = text.GetString();
    }
    // Also optional. Without a string here the offer keeps the promotion it was created with.
    const Value& promotion = ServerManager::member(entry, "promotion");
    if (promotion.IsString()) offer->promotion = ExchangeCenterItem::promotionFromText(promotion.GetString());
    return offer;
}

}  // namespace

// ---- requests ------------------------------------------------------------------------------

void ServerManager::shop_extendBag()
{
    engine::log("ServerManager::shop_extendBag()");
    // doHttpAction is given no arguments, so the name and body have to be set before it is called.
    // The other requests here keep the same order.
    setCurrentRequest("shop_extendBag", "{}");
    doHttpAction();
}

void ServerManager::shop_recoverSta()
{
    engine::log("ServerManager::shop_recoverSta()");
    setCurrentRequest("shop_recoverSta", "{}");
    doHttpAction();
}

void ServerManager::shop_getExchangeItemList()
{
    engine::log("ServerManager::shop_getExchangeItemList()");
    setCurrentRequest("shop_getExchangeItemList", "{}");
    doHttpAction();
}

void ServerManager::shop_makeExchange(int itemId)
{
    engine::log("ServerManager::shop_makeExchange()");
    // Item 12 gives {"itemId": 12}. A number needs no JSON escaping.
    setCurrentRequest("shop_makeExchange", engine::formatString("{\"itemId\": %d}", itemId));
    doHttpAction();
}

// ---- answers --------------------------------------------------------------------------------

void ServerManager::shop_extendBagCompleted()
{
    engine::log("ServerManager::shop_extendBagCompleted()");
    // The document must live as long as resBody is used: the parsed values belong to it, and
    // resBody is only a reference.
    rapidjson::Document document;
    const Value& resBody = parseAnswer(document);
    // A bad answer changes nothing and tells nobody.
    if (!checkMembers(resBody, {{"backpackSlot", ResValueType_Int}, {"curGem", ResValueType_Int}})) return;
    GameManager* game = GameManager::sharedManager();
    // The answer carries new totals, not differences: a curGem of 40 is set as 40, whatever was
    // held before. Values are applied and saved before the screen is called, so its callback
    // already finds the new state.
    game->setBackpackSize(intOf(resBody, "backpackSlot"));
    game->setMagicGem(intOf(resBody, "curGem"));
    RecordStoreManager::sharedManager()->save();
    if (_shopRequestEventHandler)
        _shopRequestEventHandler->handleExtendBagCompleted(intOf(resBody, "backpackSlot"), intOf(resBody, "curGem"));
}

void ServerManager::shop_recoverStaCompleted()
{
    engine::log("ServerManager::shop_recoverStaCompleted()");
    rapidjson::Document document;
    const Value& resBody = parseAnswer(document);
    // All three members are checked before the first setter runs, so a partial answer cannot
    // change the stamina and leave the gems as they were.
    if (!checkMembers(resBody, {{"playerSta", ResValueType_Int},
                                {"playerCurMaxSta", ResValueType_Int},
                                {"curGem", ResValueType_Int}}))
        return;  // a bad answer changes nothing and tells nobody
    GameManager* game = GameManager::sharedManager();
    game->setPlayerSTA(intOf(resBody, "playerSta"));
    game->setPlayerMaxSTA(intOf(resBody, "playerCurMaxSta"));
    game->setMagicGem(intOf(resBody, "curGem"));
    RecordStoreManager::sharedManager()->save();
    if (_shopRequestEventHandler)
        _shopRequestEventHandler->handleRecoverStaCompleted(intOf(resBody, "playerSta"), intOf(resBody, "playerCurMaxSta"),
                                                            intOf(resBody, "curGem"));
}

void ServerManager::shop_getExchangeItemListCompleted()
{
    engine::log("ServerManager::shop_getExchangeItemListCompleted()");
    // The offers are only passed on and nothing is stored, so without a listener there is no work
    // to do. The other three answers have balances to apply and therefore test the handler last.
    if (!_shopRequestEventHandler) return;
    rapidjson::Document document;
    const Value& list = member(parseAnswer(document), "exchangeItemList");
    if (!validateResponse(list, ResValueType_Array)) {
        showUnexpectedErrorPopup();
        notifyRequestFailed("shop_getExchangeItemList");
        return;
    }
    engine::Array* offers = engine::Array::create();
    // An unusable entry is skipped and the rest are kept: of three entries with one lacking its
    // title, two offers reach the screen.
    for (const Value& entry : list.GetArray())
        if (ExchangeCenterItem* offer = offerOf(entry)) offers->addObject(offer);
    // An empty list from the server ends here as well as one whose entries were all refused, so
    // the handler never receives an empty array.
    if (offers->count() == 0) {
        engine::log("no usable exchange offer");
        showUnexpectedErrorPopup();
        notifyRequestFailed("shop_getExchangeItemList");
        return;
    }
    _shopRequestEventHandler->handleGetExchangeItemListCompleted(offers);
}

void ServerManager::shop_makeExchangeCompleted()
{
    engine::log("ServerManager::shop_makeExchangeCompleted()");
    rapidjson::Document document;
    const Value& resBody = parseAnswer(document);
    // The three balances are accepted together or not at all. On failure nothing is written, and
    // the screen hears of it through notifyRequestFailed.
    if (!checkMembers(resBody, {{"curGem", ResValueType_Int},
                                {"curGold", ResValueType_Int},
                                {"curFriendPoint", ResValueType_Int}})) {
        showUnexpectedErrorPopup();
        notifyRequestFailed("shop_makeExchange");
        return;
    }
    // The exchange was paid: applied and saved also when the centre has gone.
    GameData* record = GameManager::sharedManager()->getGameData();
    record->magicGem = intOf(resBody, "curGem");
    record->gold = intOf(resBody, "curGold");
    record->friendPoint = intOf(resBody, "curFriendPoint");
    RecordStoreManager::sharedManager()->save();
    // The flag is true here without exception, because a bad answer has already returned above.
    // The handler stays registered afterwards.
    if (_shopRequestEventHandler) _shopRequestEventHandler->handleMakeExchangeCompleted(true);
}
