// The exchange centre: its two tabs of offers, the tab switch, an offer's
// confirmation and the exchange's answer.
#include <gtest/gtest.h>

#include "DrawShopWorld.h"
#include "Popup/ExchangeConfirmationPopup.h"
#include "Popup/MenuItemSpriteSwitch.h"
#include "Popup/RewardPopup.h"
#include "Popup/StoreExchangeCenterItem.h"
#include "Popup/StoreExchangeCenterPopup.h"
#include "Tools/ExchangeCenterItem.h"
#include "menus/Menu.h"
#include "sprites/Sprite.h"

using namespace engine;

namespace {

// The index is the promotion's number: the answer carries the name, and the product read from it
// holds the number.
const char* const kPromotions[] = {"ExchangePromotion_None", "ExchangePromotion_OnSale", "ExchangePromotion_BestValue",
                                   "ExchangePromotion_Popular"};

// Gold offers get ids from 1, friend-point offers from 101; offer 2 gives 5000 gold for 50 gems.
std::string offers(int gold, int friendPoints)
{
    // The lambda appends one offer and puts a comma before all but the first.
    std::string list;
    auto add = [&](int id, int currency, int unit, int price, int promotion) {
        list += std::string(list.empty() ? "" : ",") + R"({"exchangeItemId":)" + std::to_string(id) +
                R"(,"title":"t","descriptions":"d","currencyType":)" + std::to_string(currency) + R"(,"unit":)" +
                std::to_string(unit) + R"(,"price":)" + std::to_string(price) + R"(,"promotion":")" + kPromotions[promotion] +
                "\"}";
    };
    // Offer 3, for example, gives 3000 gold for 30 gems. Promotions run through i % 4, so offers 1
    // to 6 get 1, 2, 3, 0, 1, 2.
    for (int i = 1; i <= gold; ++i) add(i, 1, i == 2 ? 5000 : 1000 * i, i == 2 ? 50 : 10 * i, i % 4);
    for (int i = 1; i <= friendPoints; ++i) add(100 + i, 2, 100 * i, 5 * i, i % 4);
    return R"({"exchangeItemList":[)" + list + "]}";
}

bool shows(Sprite* sprite, const char* frame)
{
    // A missing sprite counts as not showing the frame, so a check on an absent banner fails
    // instead of crashing.
    return sprite && sprite->isFrameDisplayed(SpriteFrameCache::getInstance()->spriteFrameByName(frame));
}

// Opens the centre with a prepared list, then reads back what its tabs display.
class Exchange : public drawshoptest::DrawShopWorld, public ::testing::Test {
protected:
    StoreExchangeCenterPopup* open(bool friendPointTab, const std::string& list)
    {
        centre = StoreExchangeCenterPopup::create(friendPointTab);
        showPopup(centre.get());
        // Showing the popup is what sends the list request, and the one answer fills both tabs.
        EXPECT_EQ(sent().back().actionKey, "shop_getExchangeItemList");
        reply("shop_getExchangeItemList", list);
        return centre.get();
    }
    std::vector<int> shownIds() const
    {
        std::vector<int> ids;
        // Places count from 1 and empty ones are skipped, so a tab without offers gives an empty
        // vector. Callers that use front() need a filled tab.
        for (int i = 1; i <= 6; ++i)
            if (StoreExchangeCenterItem* button = centre->getOfferButton(i)) ids.push_back(button->getProduct()->exchangeItemId);
        return ids;
    }
    std::string frameShown(MenuItemSprite* item) const { return centre->getTabSwitch()->shownFrame(item); }
    RefPtr<StoreExchangeCenterPopup> centre;
};

// Six offers make a page: of twelve gold offers the first six are shown, while five are too few
// and leave the tab with no menu at all.
TEST_F(Exchange, EachTabShowsTheFirstSixOffersOfItsCurrencyOrNone)
{
    open(false, offers(12, 6));
    EXPECT_EQ(shownIds(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(shows(centre->getBanner(), "exchange/shop_exchange_banner_coin.png"));
    MenuItemSpriteSwitch* tabs = centre->getTabSwitch();
    // Red marks the active tab and green the other one.
    EXPECT_EQ(frameShown(tabs->getItemA()), "button_long_red.png");
    EXPECT_EQ(frameShown(tabs->getItemB()), "button_long_green.png");
    EXPECT_EQ(client()->getShopRequestEventHandler(), nullptr) << "the slot is cleared after the list";
    centre->triggerClose();
    advance(0.3f);

    open(true, offers(12, 6));
    EXPECT_EQ(shownIds(), (std::vector<int>{101, 102, 103, 104, 105, 106}));
    EXPECT_EQ(frameShown(centre->getTabSwitch()->getItemB()), "button_long_red.png");
    centre->triggerClose();
    advance(0.3f);

    open(false, offers(5, 6));
    EXPECT_TRUE(shownIds().empty());
    EXPECT_EQ(centre->getOffersMenu(), nullptr);
    // The gold tab stayed empty for want of a sixth offer, but the six friend-point offers of the
    // same list still appear.
    tapNode(centre->getTabSwitch()->getItemB());
    advance(0.3f);
    EXPECT_EQ(shownIds(), (std::vector<int>{101, 102, 103, 104, 105, 106})) << "the other tab is not affected";
}

// A switch runs in two steps. The tab pictures change with the tap, while the offers and the
// banner follow after 0.2 s, hidden behind a fade.
TEST_F(Exchange, OnlyTheInactiveTabSwitchesItsPicturesAtOnceAndItsOffersAfterAFifthOfASecond)
{
    open(false, offers(6, 6));
    MenuItemSpriteSwitch* tabs = centre->getTabSwitch();
    tapNode(tabs->getItemA());  // the active tab
    advance(0.3f);
    EXPECT_EQ(frameShown(tabs->getItemA()), "button_long_red.png");
    EXPECT_EQ(shownIds().front(), 1);

    tapNode(tabs->getItemB());
    EXPECT_EQ(frameShown(tabs->getItemA()), "button_long_green.png");
    EXPECT_EQ(frameShown(tabs->getItemB()), "button_long_red.png");
    // Halfway to the change the old offers are still in place and the banner is already fading.
    advance(0.1f);
    EXPECT_EQ(shownIds().front(), 1);
    EXPECT_LT(centre->getBanner()->getOpacity(), 255);
    // Together with the 0.1 s before, this passes the 0.2 s mark, so the first offer is now 101
    // instead of 1.
    advance(0.15f);
    EXPECT_EQ(shownIds().front(), 101);
    EXPECT_TRUE(shows(centre->getBanner(), "exchange/shop_exchange_banner_hp.png"));
    // By now the new banner has faded in completely.
    advance(0.2f);
    EXPECT_EQ(centre->getBanner()->getOpacity(), 255);
    EXPECT_EQ(sent().size(), 1u) << "the tabs share one list";

    // Switching back works the same way, with the tab roles reversed.
    tapNode(tabs->getItemA());
    advance(0.3f);
    EXPECT_EQ(frameShown(tabs->getItemA()), "button_long_red.png");
    EXPECT_EQ(shownIds().front(), 1);
}

// Promotions 2 and 3 have a banner, 0 and 1 have none. With the numbers from offers(), the buttons
// at places 2, 3 and 6 carry one.
TEST_F(Exchange, OfferButtonsCarryTheirPromotionAndTheIconOfTheirPlace)
{
    open(false, offers(6, 6));
    for (int i = 1; i <= 6; ++i) {
        StoreExchangeCenterItem* button = centre->getOfferButton(i);
        const int promotion = button->getProduct()->promotion;
        const char* banner = promotion == 3 ? "shop_item_banner_popular.png" : promotion == 2 ? "shop_item_banner_economic.png" : "";
        // The left side becomes the expected name if the right banner is shown, "?" if a different
        // one is, and empty if there is none, so a missing banner and a wrong one both fail.
        EXPECT_EQ(button->getPromotionBanner() ? (shows(button->getPromotionBanner(), banner) ? banner : "?") : "", std::string(banner)) << i;
        EXPECT_EQ(button->getIndexID(), i);
    }
    // The arguments are the currency and the place: 1 picks the coin icons, 2 the friend-point
    // icons, and the place becomes the two-digit number.
    EXPECT_EQ(StoreExchangeCenterItem::iconFrame(1, 2), "exchange/shop_exchange_icon_coin_02.png");
    EXPECT_EQ(StoreExchangeCenterItem::iconFrame(2, 6), "exchange/shop_exchange_icon_hp_06.png");
    // Places run from 1 to 6, so creating a button for place 7 gives null.
    EXPECT_EQ(StoreExchangeCenterItem::create(centre->getOfferButton(1)->getProduct(), 7, nullptr, nullptr), nullptr);
}

// Cancels the offer once and then confirms it, to show that the first way sends nothing and leaves
// the centre open.
TEST_F(Exchange, AConfirmedOfferIsExchangedAndRewardedWithTheAnsweredBalances)
{
    open(false, offers(12, 6));
    tapNode(centre->getOfferButton(2));
    advance(0.3f);
    auto* confirmation = dynamic_cast<ExchangeConfirmationPopup*>(top());
    ASSERT_TRUE(confirmation);
    EXPECT_EQ(confirmation->getTitleLabel()->getString(), "確認兌換");
    EXPECT_TRUE(confirmation->isGoldOffer());
    EXPECT_EQ(confirmation->getIconFrame(), "exchange/shop_exchange_icon_coin_02.png");
    EXPECT_EQ(confirmation->getQuestionLabel()->getString(), "確認用50魔晶石兌換5000金幣嗎？");
    tapNode(confirmation->getCloseItem());  // "取消"
    advance(0.3f);
    // The one request is still the list from open().
    EXPECT_EQ(sent().size(), 1u);
    EXPECT_EQ(top(), centre.get());

    tapNode(centre->getOfferButton(2));
    advance(0.3f);
    tapNode(static_cast<ExchangeConfirmationPopup*>(top())->getConfirmItem());
    advance(0.3f);
    ASSERT_EQ(sent().back().actionKey, "shop_makeExchange");
    // The request names the offer without its price or amount, so those are left to the server.
    EXPECT_EQ(sent().back().body, R"({"itemId": 2})");
    // The centre holds the handler slot while the exchange is under way, and the slot is empty
    // again after the answer.
    EXPECT_EQ(client()->getShopRequestEventHandler(), centre.get());
    reply("shop_makeExchange", R"({"curGem":50,"curGold":6000,"curFriendPoint":70})");
    EXPECT_EQ(client()->getShopRequestEventHandler(), nullptr);
    advance(0.3f);
    auto* reward = dynamic_cast<RewardPopup*>(top());
    ASSERT_TRUE(reward);
    // The answer holds balances and no reward, so the 5000 comes from the offer itself. The boxes
    // below show the answered balances as they are, not sums worked out by the client.
    EXPECT_EQ(reward->getRewardItem()->getGold(), 5000);
    EXPECT_EQ(reward->getRewardItem()->getFriendPoint(), 0);
    EXPECT_EQ(centre->getGemBox()->getLabel()->getString(), "50");
    EXPECT_EQ(centre->getGoldBox()->getLabel()->getString(), "6000");
    EXPECT_EQ(centre->getFriendPointBox()->getLabel()->getString(), "70");
    // The arguments are gems, gold and friend points; with 0 gold the question names the points.
    EXPECT_EQ(ExchangeConfirmationPopup::questionText(5, 0, 100), "確認用5魔晶石兌換100榮譽點嗎？");
}

}  // namespace
