// Card draws, the shop and the exchange centre against the real server.
#include "GameplayWorld.h"

using namespace gildmarch::testing;

namespace {

// With the defaults, drawBody("GoldDraw") asks for a single draw. The key goes in unescaped, so it
// must not contain quotes or backslashes.
std::string drawBody(const char* key, int count = 1) {
    return std::string("{ \"drawKey\" : \"") + key + "\", \"drawCnt\" : " + std::to_string(count) + "}";
}
std::string keyBody(const char* key) { return std::string("{\"drawKey\" : \"") + key + "\"}"; }

class DrawShopRules : public GameplayWorld {};

// Follows one gold draw from opening to finish. Gold goes from 2000 to 1500 for the opening, 1000
// after the re-roll, stays there for the free pick and ends at 500 after the paid one.
TEST_F(DrawShopRules, ADrawChargesOpensSixteenOffersAndItsPicksBecomeCards) {
    set("gold = 2000");
    auto opened = send("luckyDraw_makeLuckyDraw", drawBody("GoldDraw"));
    const auto& o = opened.resBody();
    ASSERT_EQ(opened.actionKey(), "luckyDraw_makeLuckyDraw") << opened.innerText;
    EXPECT_EQ(intAt(o, "curGold"), 1500);
    EXPECT_FALSE(at(o, "isResume").GetBool());
    ASSERT_EQ(at(o, "resultAry").Size(), 16u);
    EXPECT_EQ(intAt(o, "nextDrawIndex"), 0);
    // One pick is included in the price of a single draw; further picks cost additionDrawCost.
    EXPECT_EQ(intAt(o, "availableDrawCount"), 1);
    EXPECT_EQ(intAt(o, "refreshCost"), 500);
    EXPECT_EQ(intAt(o, "additionDrawCost"), 500);

    // A re-roll while nothing is picked costs one draw and changes the board.
    server->server().random().script(std::vector<uint32_t>(16, 0));
    auto rerolled = send("luckyDraw_refreshDrawResult", keyBody("GoldDraw"));
    EXPECT_EQ(intAt(rerolled.resBody(), "curGold"), 1000);
    // Unlike the opening answer, the re-roll's answer holds no boolean isResume.
    EXPECT_FALSE(at(rerolled.resBody(), "isResume").IsBool());
    const auto& offers = at(rerolled.resBody(), "resultAry");
    // The first offer of the re-rolled board is kept, because the first pick must later turn into
    // exactly this card.
    int firstType = offers[0]["itemType"].GetInt(), firstId = offers[0]["itemId"].GetInt();

    // The first pick uses up the included one, so the index moves to 1 and the gold stays at 1000.
    auto free = send("luckyDraw_acceptDrawResult", R"({"drawKey": "GoldDraw"})");
    EXPECT_EQ(intAt(free.resBody(), "nextDrawIndex"), 1);
    EXPECT_EQ(intAt(free.resBody(), "availableDrawCount"), 0);
    EXPECT_EQ(intAt(free.resBody(), "curGold"), 1000);
    // No included pick is left, so this one costs 500.
    auto paid = send("luckyDraw_acceptDrawResult", R"({"drawKey": "GoldDraw"})");
    EXPECT_EQ(intAt(paid.resBody(), "nextDrawIndex"), 2);
    EXPECT_EQ(intAt(paid.resBody(), "curGold"), 500);
    EXPECT_EQ(send("luckyDraw_refreshDrawResult", keyBody("GoldDraw")).reason(), "UnExpectedError");  // picked already

    long long before = cards();
    // The inner text is built once and sent twice, so the second sending repeats the same request
    // rather than making a new one. A fresh call to send would be a separate finish, which is
    // refused at the end of this test.
    std::string finish = client->innerFor(id, "luckyDraw_finishLuckyDraw", keyBody("GoldDraw"));
    auto finished = client->sendInner(finish);
    // The reconnect's resend gets the same answer.
    EXPECT_EQ(client->sendInner(finish).innerText, finished.innerText);
    // Two picks give two cards, even though the finish was sent twice.
    EXPECT_EQ(cards(), before + 2);
    EXPECT_EQ(intAt(finished.resBody(), "newItemUid"), column("next_item_uid"));
    const auto& owned = at(finished.resBody(), "devilCardData");
    // The new cards stand at the end of the list in the order they were picked, so the first pick
    // is second from last.
    EXPECT_EQ(owned[owned.Size() - 2]["itemType"].GetInt(), firstType);
    EXPECT_EQ(owned[owned.Size() - 2]["itemId"].GetInt(), firstId);
    // Finishing closes the draw, so there is nothing left to resume.
    EXPECT_FALSE(at(send("luckyDraw_getIsResume", keyBody("GoldDraw")).resBody(), "isResume").GetBool());
    // A new finish without an open draw is a step out of order.
    EXPECT_EQ(send("luckyDraw_finishLuckyDraw", keyBody("GoldDraw")).reason(), "UnExpectedError");
}

// Ten gem draws cost 200 of the 250 gems and include eleven picks. One pick is made before the
// restart, so index 1 and ten remaining picks must come back afterwards.
TEST_F(DrawShopRules, ATenDrawHasElevenFreePicksAndAnOpenDrawResumesFreeAfterARestart) {
    set("gem = 250");
    auto opened = send("luckyDraw_makeLuckyDraw", drawBody("GemDraw", 10));
    EXPECT_EQ(intAt(opened.resBody(), "curGem"), 50);
    EXPECT_EQ(intAt(opened.resBody(), "availableDrawCount"), 11);
    send("luckyDraw_acceptDrawResult", R"({"drawKey": "GemDraw"})");

    client.reset();  // the old connection would hold the stopping server
    server->restart();
    // The client is built after the restart because it takes its port and CA file from the server
    // as it now runs.
    client = std::make_unique<ProtocolClient>(server->server().port(), server->server().caFile());
    EXPECT_TRUE(at(send("luckyDraw_getIsResume", keyBody("GemDraw")).resBody(), "isResume").GetBool());
    // This asks for a single draw while a ten draw is open. The open one wins: the gems stay at 50
    // and ten picks remain.
    auto resumed = send("luckyDraw_makeLuckyDraw", drawBody("GemDraw", 1));
    EXPECT_TRUE(at(resumed.resBody(), "isResume").GetBool());
    EXPECT_EQ(intAt(resumed.resBody(), "curGem"), 50);
    EXPECT_EQ(intAt(resumed.resBody(), "nextDrawIndex"), 1);
    EXPECT_EQ(intAt(resumed.resBody(), "availableDrawCount"), 10);
    // The board must be the one opened before the restart, offer by offer, and not a new roll.
    EXPECT_EQ(at(resumed.resBody(), "resultAry"), at(opened.resBody(), "resultAry"));
}

// The first part sends requests that must change nothing. The second opens a real draw to check
// that a refused pick leaves it in place.
TEST_F(DrawShopRules, DrawStepsOutOfOrderAndShortBalancesAreRefused) {
    set("gold = 100, friend_point = 100, gem = 5");
    // Each entry gives a label, the action, its body, the expected reason and the balance field
    // that must come back as an integer, or nullptr where none is expected. The first three rely
    // on the player having no open draw, and the refused openings after them must not create one.
    std::vector<Refusal> cases = {
        {"pick before a start", "luckyDraw_acceptDrawResult", R"({"drawKey": "GoldDraw"})", "UnExpectedError", nullptr},
        {"re-roll before a start", "luckyDraw_refreshDrawResult", keyBody("GoldDraw"), "UnExpectedError", nullptr},
        {"finish before a start", "luckyDraw_finishLuckyDraw", keyBody("GoldDraw"), "UnExpectedError", nullptr},
        {"gold draw short of gold", "luckyDraw_makeLuckyDraw", drawBody("GoldDraw"), "NotEnoughGold", "curGold"},
        {"friend-point draw short", "luckyDraw_makeLuckyDraw", drawBody("FriendPointDraw"), "NotEnoughFriendPoint",
         "correctFriendPoint"},
        {"gem draw short", "luckyDraw_makeLuckyDraw", drawBody("GemDraw"), "NotEnoughGem", "curGem"},
        {"special draw not offered", "luckyDraw_makeLuckyDraw", drawBody("SpecialDraw"), "ApiNotReady", nullptr},
        {"unknown key", "luckyDraw_makeLuckyDraw", drawBody("none"), "UnExpectedError", nullptr},
        {"draw count 3", "luckyDraw_makeLuckyDraw", drawBody("GoldDraw", 3), "UnExpectedError", nullptr},
        {"key as a number", "luckyDraw_makeLuckyDraw", R"({ "drawKey" : 1, "drawCnt" : 1})", "UnExpectedError", nullptr},
        {"old draw key", "luckyDraw_multGemDraw", R"({"drawCnt":1})", "ApiNotReady", nullptr},
    };
    // The snapshot is taken once before the list and compared after each case, so a change made by
    // one request shows up under its own label.
    expectRefusedAndUnchanged(cases);
    // A paid pick short of the price keeps the draw where it was.
    set("gem = 20");
    // The 20 gems pay exactly for opening the draw. The first pick is included, and the second
    // finds a balance of 0.
    send("luckyDraw_makeLuckyDraw", drawBody("GemDraw"));
    send("luckyDraw_acceptDrawResult", R"({"drawKey": "GemDraw"})");
    auto shortPick = send("luckyDraw_acceptDrawResult", R"({"drawKey": "GemDraw"})");
    EXPECT_EQ(shortPick.reason(), "NotEnoughGem");
    EXPECT_EQ(intAt(shortPick.resBody(), "curGem"), 0);
    // Only the included pick counted; the refused one did not move the index on.
    EXPECT_EQ(server->count("SELECT next_index FROM open_draws"), 1);
}

// The 12 gems are enough for one backpack row and one refill at 5 each: 12, then 7, then 2. Later
// purchases are refused, first for full stamina and then for too few gems.
TEST_F(DrawShopRules, TheShopSellsRowsAndRefillsAndTheExchangeCentreItsOffers) {
    set("gem = 12, sta = 3");
    auto row = send("shop_extendBag", "{}");
    EXPECT_EQ(intAt(row.resBody(), "backpackSlot"), 5);
    EXPECT_EQ(intAt(row.resBody(), "curGem"), 7);
    auto refill = send("shop_recoverSta", "{}");
    EXPECT_EQ(intAt(refill.resBody(), "playerSta"), 20);
    EXPECT_EQ(intAt(refill.resBody(), "playerCurMaxSta"), 20);
    EXPECT_EQ(intAt(refill.resBody(), "curGem"), 2);
    // A refill at full stamina is refused and still reports the current stamina.
    auto full = send("shop_recoverSta", "{}");
    EXPECT_EQ(full.reason(), "UnExpectedError");
    EXPECT_EQ(intAt(full.resBody(), "playerSta"), 20);
    // With 2 gems left a row at 5 is out of reach, and the answer carries the unchanged balance.
    auto shortRow = send("shop_extendBag", "{}");
    EXPECT_EQ(shortRow.reason(), "NotEnoughGem");
    EXPECT_EQ(intAt(shortRow.resBody(), "curGem"), 2);

    auto list = send("shop_getExchangeItemList", "{}");
    const auto& offers = at(list.resBody(), "exchangeItemList");
    ASSERT_EQ(offers.Size(), 12u);
    int goldOffers = 0;
    // The comparison adds 1 for each offer whose currencyType is 1 and 0 otherwise.
    for (const auto& offer : offers.GetArray()) goldOffers += offer["currencyType"].GetInt() == 1;
    EXPECT_EQ(goldOffers, 6);
    // This refers into the parsed answer held by list, which has to stay alive while pick is used.
    const auto& pick = offers[7];  // a friend-point offer
    set("gem = 100");
    // Both balances are read just before the purchase, so the checks show that the friend points
    // grew by the offer's unit while the gold stayed put.
    long long gold = column("gold"), points = column("friend_point");
    auto bought = send("shop_makeExchange", "{\"itemId\": " + std::to_string(pick["exchangeItemId"].GetInt()) + "}");
    // Price and unit come from the offer itself, so these checks don't depend on the amounts
    // configured.
    EXPECT_EQ(intAt(bought.resBody(), "curGem"), 100 - pick["price"].GetInt());
    EXPECT_EQ(intAt(bought.resBody(), "curFriendPoint"), points + pick["unit"].GetInt());
    EXPECT_EQ(intAt(bought.resBody(), "curGold"), gold);
    // Neither an id that is not on offer nor a valid number sent as a string is accepted.
    EXPECT_EQ(send("shop_makeExchange", R"({"itemId": 99})").reason(), "UnExpectedError");
    EXPECT_EQ(send("shop_makeExchange", R"({"itemId": "1"})").reason(), "UnExpectedError");
}

// The settings replace the twelve standard offers with six and put a price on SpecialDraw, which
// is refused as ApiNotReady when it is not configured.
TEST(GameplaySettings, ExchangeOffersAndDrawsComeFromTheSettings) {
    // The adjacent raw strings join into one piece of settings text, so the commas between the
    // entries have to be inside the strings.
    TestServer server(R"("exchangeOffers": [)"
                      R"({"exchangeItemId": 4, "title": "a", "descriptions": "b", "currencyType": 1, "unit": 10, "price": 1},)"
                      R"({"exchangeItemId": 5, "title": "a", "descriptions": "b", "currencyType": 1, "unit": 10, "price": 1},)"
                      R"({"exchangeItemId": 6, "title": "a", "descriptions": "b", "currencyType": 1, "unit": 10, "price": 1},)"
                      R"({"exchangeItemId": 7, "title": "a", "descriptions": "b", "currencyType": 1, "unit": 10, "price": 1},)"
                      R"({"exchangeItemId": 8, "title": "a", "descriptions": "b", "currencyType": 1, "unit": 10, "price": 1},)"
                      R"({"exchangeItemId": 9, "title": "a", "descriptions": "b", "currencyType": 1, "unit": 10, "price": 2}],)"
                      R"("draws": {"SpecialDraw": {"currency": "gem", "single": 1, "ten": 9}})");
    auto client = server.client();
    int id = registerPlayer(client, "Set");
    EXPECT_EQ(at(client.send(id, "shop_getExchangeItemList", "{}").resBody(), "exchangeItemList").Size(), 6u);
    auto special = client.send(id, "luckyDraw_makeLuckyDraw", R"({ "drawKey" : "SpecialDraw", "drawCnt" : 1})");
    // The re-roll costs the same as the configured single draw, here 1.
    EXPECT_EQ(intAt(special.resBody(), "refreshCost"), 1);
}

// A backpack with more cards than its rows hold takes no new battle or draw
// (the rows the server holds come back with the refusal) until cards go;
// a battle or draw already open goes on.
TEST_F(DrawShopRules, AFullBackpackTakesNoBattleOrDrawUntilCardsGo) {
    set("backpack_rows = 1, gold = 5000, sta = 99, max_sta = 99");
    // Gold and stamina are set high so that the number of cards is the only reason left for a
    // refusal.
    std::vector<int> extra;
    for (int i = 0; i < 3; ++i) extra.push_back(give(4));  // 6 cards in 5 places
    const char* level1 = R"({"levelKey" : "level1", "friendId" : -1})";
    // The first entry spells out the pair type; the second, given only in braces, takes its type
    // from it.
    for (const auto& [action, body] : {std::pair<const char*, std::string>{"inGame_startSinglePlayBattle", level1},
                                       {"luckyDraw_makeLuckyDraw", drawBody("GoldDraw", 1)}}) {
        std::string before = snapshot();
        auto refused = send(action, body);
        EXPECT_EQ(refused.reason(), "UnExpectedError") << action;
        // The answer repeats the player's one row as the server holds it.
        EXPECT_EQ(intAt(refused.resBody(), "backpackSlot"), 1) << action;
        EXPECT_EQ(snapshot(), before) << action;
    }
    // Selling one card leaves 5 cards in 5 places, which is enough to be let in again.
    ASSERT_EQ(send("playerSetting_sellItem", "{ \"sellItemAry\": [ " + std::to_string(extra[0]) + " ] }").actionKey(),
              "playerSetting_sellItem");
    // Exactly full is not too full: the game's own rule.
    EXPECT_EQ(send("inGame_startSinglePlayBattle", level1).actionKey(), "inGame_startSinglePlayBattle");
    // Opening a battle adds no card, so the backpack is still exactly full and the draw is
    // accepted as well.
    EXPECT_EQ(send("luckyDraw_makeLuckyDraw", drawBody("GoldDraw", 1)).actionKey(), "luckyDraw_makeLuckyDraw");
}

}  // namespace
