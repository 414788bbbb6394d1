// What the card-room, draw, shop and exchange completions make of answers,
// good and malformed.
#include <gtest/gtest.h>

#include "Core/GameLayerFlowController.h"
#include "GameMenu/GameMenuLayer.h"
#include "PlayerSetting/PlayerSettingLayer.h"
#include "RequestWorld.h"
#include "Tools/ExchangeCenterItem.h"
#include "base/Number.h"

using namespace requesttest;

namespace {

// A card room that notes what the server client asked of it.
class RoomHandler : public PlayerSettingEventHandler {
public:
    // Goes through the ids without a null check, so the client has to pass an array even when it
    // reports a failed evolution. The numbers are copied out, and calls add to the same list.
    void devilEvolveCompleted(bool ok, Item* old, Item* made, engine::Array* ids) override
    {
        calls.push_back(ok);
        oldCard = old;
        newCard = made;
        for (engine::Ref* id : *ids) elementIds.push_back(static_cast<engine::Integer*>(id)->getValue());
    }
    void handleRequestFailed(const std::string& actionKey) override { failed.push_back(actionKey); }
    std::vector<bool> calls;
    std::vector<std::string> failed;
    std::vector<int> elementIds;
    Item* oldCard = nullptr;
    Item* newCard = nullptr;
};

// Keeps what the draw completions pass on, in order of arrival. Boards, picks, resume answers and
// failures have separate lists, so a test can see that an answer took one road and not another.
class DrawHandler : public CardDrawRequestEventHandler {
public:
    void handleDrawRequestCompleted(bool isResume, bool isRefresh, engine::String*, engine::Array* results, int next,
                                    int available, int refresh, int extra) override
    {
        boards.push_back({isResume, isRefresh, static_cast<int>(results->count()), next, available, refresh, extra});
        // Held by a counted reference, so the cards can be examined after the callback has
        // returned. A later board replaces them.
        cards = results;
    }
    void handlePickRequestCompleted(int next, int available, int extra) override { picks.push_back({next, available, extra}); }
    void handleGetIsResumeCompleted(bool isResume) override { resumes.push_back(isResume); }
    void handleRequestFailed(const std::string& actionKey) override { failed.push_back(actionKey); }
    // The callback's numbers under their names, with the result array reduced to its count.
    struct Board {
        bool isResume, isRefresh;
        int count, next, available, refresh, extra;
    };
    std::vector<Board> boards;
    std::vector<std::vector<int>> picks;
    std::vector<bool> resumes;
    std::vector<std::string> failed;
    engine::RefPtr<engine::Array> cards;
};

class ShopHandler : public ShopRequestEventHandler {
public:
    void handleExtendBagCompleted(int rows, int gems) override { bags.push_back({rows, gems}); }
    void handleRecoverStaCompleted(int sta, int maxSta, int gems) override { refills.push_back({sta, maxSta, gems}); }
    // Keeps the list alive past the callback; it stays null until an offer list has been
    // delivered, which the offer test checks before reading it.
    void handleGetExchangeItemListCompleted(engine::Array* list) override { offers = list; }
    void handleMakeExchangeCompleted(bool done) override { exchanges.push_back(done); }
    void handleRequestFailed(const std::string& actionKey) override { failed.push_back(actionKey); }
    std::vector<std::vector<int>> bags, refills;
    engine::RefPtr<engine::Array> offers;
    std::vector<bool> exchanges;
    std::vector<std::string> failed;
};

// Builds a draw answer from a raw JSON array of results and a raw run of balance members. The
// balances go in without an outer comma, as the text after them supplies it. Replacing them lets a
// test spoil the balances while the board stays good.
std::string board(const std::string& results, const char* balances = R"("curGold":900,"curGem":40,"curFriendPoint":60)")
{
    return std::string("{") + balances + R"(,"isResume":false,"drawState":1,"drawKey":"GoldDraw","resultAry":)" + results +
           R"(,"nextDrawIndex":0,"availableDrawCount":1,"refreshCost":500,"additionDrawCost":500})";
}

class Answers : public RequestWorld, public ::testing::Test {
protected:
    // Puts a hub with a loaded card room where the completions look for it. Tests that want the
    // handler in the client's slot to hear of a failure set the hub pointer back to null first.
    void SetUp() override
    {
        hub = GameMenuLayer::create();
        hub->loadPlayerSettingLayer();
        GameLayerFlowController::sharedManager()->_gameMenuLayer = hub.get();
    }
    // Runs before the fixture's members are destroyed, so the shared controller does not keep a
    // pointer to a hub that the fixture is about to release.
    void TearDown() override { GameLayerFlowController::sharedManager()->_gameMenuLayer = nullptr; }
    PlayerSettingLayer* room() const { return hub->getPlayerSettingLayer(); }
    engine::RefPtr<GameMenuLayer> hub;
};

TEST_F(Answers, AnUpgradeAnswerPaysTheRoomsCardItsEarnedEXP)
{
    Item* card = own(1);
    card->setItemUpgrading(true);
    room()->setCurUpgradingItem(card);
    // The request goes out before its answer is set, with the card already marked and chosen, as
    // in a real upgrade.
    client()->playerSetting_upgradeDevilCard();
    answer("playerSetting_upgradeDevilCard", R"({"curGold":700,"devilCardData":[],"curUpgradeEarnedExp":150,"upgradeBonus":"None"})");
    client()->playerSetting_upgradeDevilCardCompleted();
    EXPECT_EQ(game()->getGameData()->gold, 700);
    EXPECT_EQ(room()->getUpgradeEarnedExp(), 150);
    EXPECT_EQ(room()->getCurUpgradingItem(), card);  // it stays chosen for the next upgrade
    // The expected level and EXP are worked out by the game's own rule on a fresh level 1 card, so
    // the test does not depend on the numbers of the EXP table. It does require that the owned
    // card also starts as devil 1 at level 1.
    Item* expected = Item::createItemDevilCardFromDevil(1, 1);
    game()->updateItemEXP(expected, 150);
    EXPECT_EQ(card->itemCurLevel, expected->itemCurLevel);
    EXPECT_EQ(card->itemCurEXP, expected->itemCurEXP);

    // A member missing: the popup, the room told, nothing changed.
    room()->setCurUpgradingItem(card);
    // Lacks upgradeBonus. Its gold of 1 differs from the 700 already stored, so a partly applied
    // answer would show.
    answer("playerSetting_upgradeDevilCard", R"({"curGold":1,"devilCardData":[],"curUpgradeEarnedExp":150})");
    client()->playerSetting_upgradeDevilCardCompleted();
    EXPECT_EQ(game()->getGameData()->gold, 700);
    EXPECT_EQ(unexpectedPopups(), 1);
}

TEST_F(Answers, AnEvolutionAnswerWithoutItsNewCardTellsTheRoomFalse)
{
    RoomHandler handler;
    client()->setPlayerSettingEventHandler(&handler);
    Item* card = own(4, 40);
    // The request is what fixes the old card: the answers below do not name it, yet the handler is
    // given this very object.
    client()->playerSetting_devilEvolution(card);
    // Neither the new card's id nor the card list is present. The gold is still taken, because the
    // server has already charged for the evolution, and the room hears false.
    answer("playerSetting_devilEvolution", R"({"curGold":100,"evolveElementAry":[11,16,25]})");
    client()->playerSetting_devilEvolutionCompleted();
    EXPECT_EQ(handler.calls, std::vector<bool>{false});
    EXPECT_EQ(handler.oldCard, card);
    EXPECT_EQ(game()->getGameData()->gold, 100);

    answer("playerSetting_devilEvolution", R"({"curGold":50,"evolveItemId":5,"evolveElementAry":[3,null,"x",7],"devilCardData":[]})");
    client()->playerSetting_devilEvolutionCompleted();
    EXPECT_EQ(handler.calls, (std::vector<bool>{false, true}));
    // Covers both calls. The elements 11, 16 and 25 of the first answer are absent, so the failed
    // evolution passed an empty array. Of the second answer's four entries the null and the text
    // are skipped, which leaves 3 and 7.
    EXPECT_EQ(handler.elementIds, (std::vector<int>{3, 7}));
    ASSERT_NE(handler.newCard, nullptr);
    EXPECT_EQ(handler.newCard->itemID, 5);
    EXPECT_EQ(handler.newCard->itemCurLevel, 1);
    // Positions in the log count from zero and refer to the array as sent, so the entry "x" is
    // element 2 although a null before it was skipped.
    EXPECT_TRUE(logs.contains("element 1 is null"));
    EXPECT_TRUE(logs.contains("element 2 != int"));

    GameLayerFlowController::sharedManager()->_gameMenuLayer = nullptr;  // the slot's handler hears
    // A body that is JSON null has no members to read at all. It is the first answer here to raise
    // the popup; the evolution without its new card did not.
    answer("playerSetting_devilEvolution", "null");
    client()->playerSetting_devilEvolutionCompleted();
    EXPECT_TRUE(logs.contains("resBody is null"));
    EXPECT_EQ(unexpectedPopups(), 1);
    EXPECT_EQ(handler.failed, std::vector<std::string>{"playerSetting_devilEvolution"});
}

TEST_F(Answers, ABadUnlockOrASaleWithoutItsCardsTakesTheUnexpectedRoad)
{
    RoomHandler handler;
    client()->setPlayerSettingEventHandler(&handler);
    GameLayerFlowController::sharedManager()->_gameMenuLayer = nullptr;  // the slot's handler hears
    // The balance is well formed but the card list that a sale must return is absent, so the gold
    // of 900 is refused with it.
    answer("playerSetting_sellItem", R"({"curGold":900})");
    client()->playerSetting_sellItemCompleted();
    // Two faults at once: the gem count is text and the hero list is empty.
    answer("playerSetting_unlockHero", R"({"curGem":"3","heroCardData":[]})");
    client()->playerSetting_unlockHeroCompleted();
    // The save cannot keep an empty hero list or a type outside 1 to 4.
    answer("playerSetting_unlockHero", R"({"curGem":3,"heroCardData":[{"heroCardType":7,"heroCardCurLevel":1,)"
                                       R"("isHeroCardUnlocked":true}]})");
    // Here the gem count is a proper 3 and only the hero type is out of range. The check below
    // that the balance is not 3 therefore shows that the heroes are examined before the gems are
    // stored.
    client()->playerSetting_unlockHeroCompleted();
    EXPECT_EQ(unexpectedPopups(), 3);
    EXPECT_EQ(handler.failed, (std::vector<std::string>{"playerSetting_sellItem", "playerSetting_unlockHero",
                                                        "playerSetting_unlockHero"}));
    EXPECT_NE(game()->getMagicGem(), 3);
    EXPECT_NE(game()->getGameData()->gold, 900);
}

TEST_F(Answers, AnUnlockKeepsTheWellFormedHeroesAndIsSavedWithoutARoom)
{
    GameLayerFlowController::sharedManager()->_gameMenuLayer = nullptr;
    // Four heroes, of which the second gives its level as text and is dropped. The locked third
    // one is well formed and stays, so three are expected.
    answer("playerSetting_unlockHero", R"({"curGem":90,"heroCardData":[
        {"heroCardType":1,"heroCardCurLevel":3,"isHeroCardUnlocked":true},
        {"heroCardType":2,"heroCardCurLevel":"1","isHeroCardUnlocked":true},
        {"heroCardType":3,"heroCardCurLevel":1,"isHeroCardUnlocked":false},
        {"heroCardType":4,"heroCardCurLevel":1,"isHeroCardUnlocked":true}]})");
    client()->playerSetting_unlockHeroCompleted();
    EXPECT_EQ(game()->getMagicGem(), 90);
    // Emptying the list in memory makes sure that the three heroes counted afterwards were read
    // from the store.
    game()->getPlayerData()->getPlayerHeroCardArray()->removeAllObjects();
    reloadRecords();
    EXPECT_EQ(game()->getPlayerData()->getPlayerHeroCardArray()->count(), 3u);
}

TEST_F(Answers, ADrawBoardReachesItsHandlerAndABoardItCannotShowIsAFailure)
{
    DrawHandler handler;
    client()->setCardDrawRequestEventHandler(&handler);
    // Five entries to three cards: the first has a level but no EXP, the second an unknown type,
    // the third is complete, the fourth has no type and the fifth is null. The last two leave no
    // card behind.
    answer("luckyDraw_makeLuckyDraw", board(R"([{"itemType":1,"itemId":2,"itemLv":5},{"itemType":3,"itemId":1},
        {"itemType":2,"itemId":3,"itemLv":1,"itemExp":0},{"itemId":4},null])"));
    client()->luckyDraw_makeLuckyDrawCompleted();
    ASSERT_EQ(handler.boards.size(), 1u);
    EXPECT_EQ(handler.boards[0].count, 3);  // the entry without a type is left out, a null skipped
    auto* first = static_cast<Item*>(handler.cards->objectAtIndex(0));
    // The answer said level 5. Level and EXP are taken as a pair, so without the EXP the card
    // stays at level 1.
    EXPECT_EQ(first->itemCurLevel, 1);  // a level without EXP is not taken
    auto* unknown = static_cast<Item*>(handler.cards->objectAtIndex(1));
    EXPECT_EQ(unknown->itemID, -1);  // an empty card for a type it does not know
    EXPECT_EQ(game()->getGameData()->gold, 900);
    EXPECT_EQ(unexpectedPopups(), 1);

    // Bad balances, good board: one popup, the board still shown.
    logs.clear();
    // The gold is text this time, so the balances are refused while the single card is still
    // delivered.
    answer("luckyDraw_makeLuckyDraw", board(R"([{"itemType":1,"itemId":2}])", R"("curGold":"1","curGem":40,"curFriendPoint":60)"));
    client()->luckyDraw_makeLuckyDrawCompleted();
    EXPECT_EQ(handler.boards.size(), 2u);
    EXPECT_EQ(unexpectedPopups(), 1);
    EXPECT_EQ(game()->getGameData()->gold, 900);

    // An empty board and one of seventeen are both more than the layer can show or less than it
    // needs; a full board from the live server has sixteen.
    std::string seventeen = "[";
    // The comma goes before each entry but the first, so the joined text stays a valid array.
    for (int i = 0; i < 17; ++i) seventeen += std::string(i ? "," : "") + R"({"itemType":1,"itemId":2})";
    for (const std::string& results : {std::string("[]"), seventeen + "]"}) {
        answer("luckyDraw_refreshDrawResult", board(results));
        client()->luckyDraw_refreshDrawResultCompleted();
    }
    // Still the two boards from before: neither refresh reached the board callback, and both are
    // listed as failures instead.
    EXPECT_EQ(handler.boards.size(), 2u);
    EXPECT_EQ(handler.failed, (std::vector<std::string>{"luckyDraw_refreshDrawResult", "luckyDraw_refreshDrawResult"}));

    answer("luckyDraw_acceptDrawResult", R"({"curGold":400,"curGem":40,"curFriendPoint":60,"nextDrawIndex":2,"availableDrawCount":0,"additionDrawCost":500})");
    client()->luckyDraw_acceptDrawResultCompleted();
    // In the order next index, available draws, extra cost, taken from the 2, 0 and 500 of the
    // answer.
    EXPECT_EQ(handler.picks, (std::vector<std::vector<int>>{{2, 0, 500}}));
    // A number in place of a boolean is refused, not read as true, so the resume callback stays
    // silent and the failure callback is called.
    answer("luckyDraw_getIsResume", R"({"isResume":1})");
    client()->luckyDraw_getIsResumeCompleted();
    EXPECT_TRUE(handler.resumes.empty());
    EXPECT_EQ(handler.failed.back(), "luckyDraw_getIsResume");
}

TEST_F(Answers, TheShopAppliesWhatWasPaidWhoeverListens)
{
    // No shop handler is registered anywhere in this test. What was paid for must reach the game
    // state even when the shop has been closed before the answer came.
    answer("shop_extendBag", R"({"backpackSlot":6,"curGem":20})");
    client()->shop_extendBagCompleted();
    EXPECT_EQ(game()->getGameData()->backpackSize, 6);
    // A bad backpack answer changes nothing and tells nobody.
    answer("shop_extendBag", R"({"backpackSlot":7})");
    // The gem count is missing, so the 7 rows are not taken. Unlike the other malformed answers,
    // this one raises no popup.
    client()->shop_extendBagCompleted();
    EXPECT_EQ(game()->getGameData()->backpackSize, 6);
    EXPECT_EQ(unexpectedPopups(), 0);
    answer("shop_recoverSta", R"({"playerSta":30,"playerCurMaxSta":30,"curGem":15})");
    client()->shop_recoverStaCompleted();
    game()->getPlayerData()->playerSTA = 0;
    // The stamina was set to 0 in memory, so the 30 found afterwards can only come from the saved
    // profile.
    reloadRecords();
    EXPECT_EQ(game()->getPlayerData()->playerSTA, 30);  // saved
    answer("shop_makeExchange", R"({"curGem":5,"curGold":9000,"curFriendPoint":70})");
    client()->shop_makeExchangeCompleted();  // the centre has cleared its slot
    EXPECT_EQ(game()->getGameData()->gold, 9000);
    EXPECT_EQ(game()->getMagicGem(), 5);
}

TEST_F(Answers, ExchangeOffersArePricedTowardZeroAndBadOnesLeftOut)
{
    ShopHandler handler;
    // The same empty list is sent again at the end with a handler in place, and there it is a
    // failure. The difference between the two is the listener alone.
    answer("shop_getExchangeItemList", R"({"exchangeItemList":[]})");
    client()->shop_getExchangeItemListCompleted();
    EXPECT_EQ(unexpectedPopups(), 0);  // nobody listens: not read
    client()->setShopRequestEventHandler(&handler);
    // Of the five entries the second has no unit, the third gives its price as text and the last
    // is null. Offers 1 and 4 remain, in their order.
    answer("shop_getExchangeItemList", R"({"exchangeItemList":[
        {"exchangeItemId":1,"title":"a","descriptions":"b","currencyType":1,"unit":10,"price":4.99,"promotion":"ExchangePromotion_Popular"},
        {"exchangeItemId":2,"title":"a","descriptions":"b","currencyType":2,"price":5},
        {"exchangeItemId":3,"title":"a","descriptions":"b","currencyType":2,"unit":10,"price":"5"},
        {"exchangeItemId":4,"title":"a","descriptions":"b","currencyType":2,"unit":10,"price":5,"promotion":"Sale","discount":"-10%"},
        null]})");
    client()->shop_getExchangeItemListCompleted();
    // Stops the test if the callback never came, before the null list would be read.
    ASSERT_TRUE(handler.offers);
    ASSERT_EQ(handler.offers->count(), 2u);
    auto* first = static_cast<ExchangeCenterItem*>(handler.offers->objectAtIndex(0));
    auto* second = static_cast<ExchangeCenterItem*>(handler.offers->objectAtIndex(1));
    // The price 4.99 loses its fraction and is not rounded to 5.
    EXPECT_EQ(first->price, 4);
    EXPECT_EQ(first->promotion, 3);
    EXPECT_EQ(second->exchangeItemId, 4);
    EXPECT_EQ(second->price, 5);
    // "Sale" is not a promotion name the client knows. The offer is kept with promotion 0 rather
    // than left out, and its discount text is passed on unchanged.
    EXPECT_EQ(second->promotion, 0);
    EXPECT_EQ(second->discount, "-10%");
    answer("shop_getExchangeItemList", R"({"exchangeItemList":[]})");
    client()->shop_getExchangeItemListCompleted();
    // The popup count was still 0 after the unheard empty list, so this one belongs to the second.
    EXPECT_EQ(unexpectedPopups(), 1);
    EXPECT_EQ(handler.failed, std::vector<std::string>{"shop_getExchangeItemList"});
}

}  // namespace
