// The draw entry popups, opened from the shop page as the player does: the
// backpack check, the resume question, the entry prices and what is queued.
#include <gtest/gtest.h>

#include "DrawShopWorld.h"
#include "Panel/ShopPanel.h"
#include "Popup/DrawCardFPPopup.h"
#include "Popup/DrawCardGemPopup.h"
#include "Popup/DrawCardGoldPopup.h"
#include "Popup/InsufficientGemNoticePopup.h"
#include "Popup/InsufficientInventoryNoticePopup.h"
#include "Popup/SimpleNoticePopup.h"
#include "labels/LabelTTF.h"
#include "menus/MenuItemSprite.h"

using namespace engine;

namespace {

// The shop page stays at the bottom of the popup stack through each test, so a flow has closed
// properly when top() is the shop again.
class Entry : public drawshoptest::DrawShopWorld, public ::testing::Test {
protected:
    void SetUp() override
    {
        game()->getGameData()->backpackSize = 4;  // 20 places
        // An empty backpack keeps the space check out of the way; the test that needs a full one
        // fills it itself.
        game()->getPlayerData()->getPlayerItemArray()->removeAllObjects();
        shop = ShopPanel::create();
        showPopup(shop.get());
    }
    // Opens the draw popup of the shop's button and waits for its pop-in.
    DrawCardPopup* openDraw(bool friendPoints)
    {
        tapNode(friendPoints ? shop->getFriendPointDrawButton() : shop->getGemDrawButton());
        advance(0.3f);
        // EXPECT lets the test run on with a null popup, so a failure here shows up again where
        // the caller uses it.
        auto* popup = dynamic_cast<DrawCardPopup*>(top());
        EXPECT_TRUE(popup);
        return popup;
    }
    // Taps one of the two draw buttons and answers the resume question; what the shop shows next.
    RQPopup* draw(bool friendPoints, bool ten, bool isResume)
    {
        // Returns null when the tap did not end in the resume question, for example when the
        // backpack check stopped it. Otherwise it answers and gives the popup on top 0.3 s later,
        // which is either the draw panel or a notice.
        DrawCardPopup* popup = openDraw(friendPoints);
        tapNode(ten ? popup->getTenButton() : popup->getSingleButton());
        if (sent().empty() || sent().back().actionKey != "luckyDraw_getIsResume") return nullptr;
        reply("luckyDraw_getIsResume", isResume ? R"({"isResume":true})" : R"({"isResume":false})");
        advance(0.3f);
        return top();
    }
    RefPtr<ShopPanel> shop;
};

// The balances sit on the edges of the prices: 199 gems fall short of the 200 for ten draws and
// 200 are enough, just as 499 points fall short of 500. An unfinished draw skips the price, so it
// opens the panel with a balance of 0, and it asks for 1 draw although the ten button was tapped.
TEST_F(Entry, TheEntryPriceDecidesBetweenThePanelAndTheCurrencysNotice)
{
    struct Case {
        const char* name;
        bool friendPoints, ten, isResume;
        int balance;
        const char* shown;  // "panel", "gems" or "points"
        int drawCount;      // what the panel asks the server for
    } cases[] = {
        {"20 gems, one draw", false, false, false, 20, "panel", 1},
        {"199 gems, ten draws", false, true, false, 199, "gems", 0},
        {"200 gems, ten draws", false, true, false, 200, "panel", 10},
        {"an unfinished draw with nothing", false, true, true, 0, "panel", 1},
        {"499 points, one draw", true, false, false, 499, "points", 0},
        {"5000 points, ten draws", true, true, false, 5000, "panel", 10},
    };
    for (const Case& c : cases) {
        // The other currency is set to 0, so a price checked against the wrong balance would turn
        // the affordable cases into notices.
        game()->setMagicGem(c.friendPoints ? 0 : c.balance);
        game()->setFriendPoint(c.friendPoints ? c.balance : 0);
        RQPopup* shown = draw(c.friendPoints, c.ten, c.isResume);
        // A null result fails every cast and ends as "?", which matches no case and so fails the
        // comparison below.
        const std::string kind = dynamic_cast<DrawCardPanel*>(shown)                ? "panel"
                                 : dynamic_cast<InsufficientGemNoticePopup*>(shown) ? "gems"
                                 : dynamic_cast<SimpleNoticePopup*>(shown)           ? "points"
                                                                                     : "?";
        EXPECT_EQ(kind, c.shown) << c.name;
        if (auto* panel = dynamic_cast<DrawCardPanel*>(shown)) {
            EXPECT_EQ(panel->getDrawType(), c.friendPoints ? LuckyDrawType_FriendPointDraw : LuckyDrawType_GemDraw);
            // The closing brace belongs to the search text: without it, a count of 1 would also be
            // found in a body that says 10.
            EXPECT_NE(sent().back().body.find("\"drawCnt\" : " + std::to_string(c.drawCount) + "}"), std::string::npos)
                << c.name << ": " << sent().back().body;
            EXPECT_FALSE(bar.enabled) << c.name;
            // The draw is answered and finished at once, because the panel has to leave the stack
            // before the next case can tap the shop's buttons.
            reply("luckyDraw_makeLuckyDraw", drawAnswer(devils({})));
            panel->finishDraw();
            reply("luckyDraw_finishLuckyDraw", R"({"newItemUid":5,"devilCardData":[]})");
        } else if (shown) {
            shown->triggerClose();
        }
        // Every case must end on the shop, since openDraw() taps by position and would hit a popup
        // left open.
        advance(0.5f);
        EXPECT_EQ(top(), shop.get()) << c.name;
    }
}

// The limit is tested from both sides with 20 places: 21 cards bring the notice and no request,
// while 20 cards still let a draw through.
TEST_F(Entry, AFullBackpackSendsNothingAndOneExactlyFullStillDraws)
{
    game()->setMagicGem(500);
    for (int i = 0; i < 21; ++i) own(1);
    DrawCardPopup* popup = openDraw(false);
    tapNode(popup->getSingleButton());
    advance(0.3f);
    EXPECT_TRUE(sent().empty());
    EXPECT_TRUE(dynamic_cast<InsufficientInventoryNoticePopup*>(top()));
    top()->triggerClose();
    advance(0.5f);

    game()->getPlayerData()->getPlayerItemArray()->removeObjectAtIndex(0);  // 20 cards, 20 places
    popup = openDraw(false);
    // Ten draws are asked for with no free place left, so the check looks at the cards already
    // owned and not at those to come.
    tapNode(popup->getTenButton());
    // ASSERT guards the index below. The first half sent nothing, so this single request comes
    // from the ten button.
    ASSERT_EQ(sent().size(), 1u);
    EXPECT_EQ(sent()[0].body, R"({"drawKey" : "GemDraw"})") << "the resume question";
    EXPECT_TRUE(popup->getIsTenDraw());
    EXPECT_EQ(top(), popup) << "open until the answer";
}

TEST_F(Entry, EachPopupShowsItsPricesBannerAndTitle)
{
    struct Case {
        bool friendPoints;
        int single, ten;
        const char* title;
    } cases[] = {{false, 20, 200, "魔晶石召喚"}, {true, 500, 5000, "榮譽點召喚"}};
    for (const Case& c : cases) {
        DrawCardPopup* popup = openDraw(c.friendPoints);
        // The popups are told apart by identity: 16 for gems, 18 for friend points and, further
        // down, 17 for gold.
        EXPECT_EQ(popup->getIdentity(), c.friendPoints ? 18 : 16);
        EXPECT_EQ(popup->getSingleCostBox()->getLabel()->getString(), std::to_string(c.single));
        EXPECT_EQ(popup->getTenCostBox()->getLabel()->getString(), std::to_string(c.ten));
        EXPECT_EQ(popup->getTitleLabel()->getString(), c.title);
        const char* banner = c.friendPoints ? "confirmation/shop_confirm_banner_hp.png" : "confirmation/shop_confirm_banner_gem.png";
        EXPECT_TRUE(popup->getBanner()->isFrameDisplayed(SpriteFrameCache::getInstance()->spriteFrameByName(banner)));
        tapNode(popup->getCloseItem());
        advance(0.3f);
        EXPECT_EQ(top(), shop.get());
    }
    // The gold popup is created without being shown. It has a draw type but neither cost box nor
    // title label, so code that handles all three kinds must expect null from those getters.
    RefPtr<DrawCardPopup> gold = DrawCardGoldPopup::create();
    EXPECT_EQ(gold->getIdentity(), 17);
    EXPECT_EQ(gold->getDrawType(), LuckyDrawType_GoldDraw);
    EXPECT_EQ(gold->getSingleCostBox(), nullptr);
    EXPECT_EQ(gold->getTitleLabel(), nullptr);
}

// After setDrawEnable() the ten button and the close item ignore taps, so the player can go on
// through the single draw alone.
TEST_F(Entry, TheTutorialsFirstDrawLeavesOnlyTheOneDrawButton)
{
    auto* popup = static_cast<DrawCardGemPopup*>(openDraw(false));
    popup->setDrawEnable();
    tapNode(popup->getTenButton());
    tapNode(popup->getCloseItem());
    advance(0.3f);
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(top(), popup);
    // The one running action belongs to the button that is left to tap.
    EXPECT_EQ(popup->getSingleButton()->getNumberOfRunningActions(), 1u);
    tapNode(popup->getSingleButton());
    EXPECT_EQ(sent().size(), 1u);
}

}  // namespace
