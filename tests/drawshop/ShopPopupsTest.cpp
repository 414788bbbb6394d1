// The shop page and the popups that spend gems on the backpack and on
// stamina: their checks, their requests, the answers and the notices they
// leave for their owner.
#include <gtest/gtest.h>

#include <filesystem>

#include "Core/CCDate.h"
#include "Core/LanguageManager.h"
#include "base/Clock.h"
#include "DrawShopWorld.h"
#include "Panel/ShopPanel.h"
#include "Popup/BeyoundUserSTAPopup.h"
#include "Popup/ExtendInventoryNoticePopup.h"
#include "Popup/InsufficientGemNoticePopup.h"
#include "Popup/RestoreEnergyNoticePopup.h"
#include "Popup/SimpleNoticePopup.h"
#include "Popup/StoreExchangeCenterPopup.h"
#include "UIElement/MZCurrencyBox.h"
#include "labels/LabelTTF.h"
#include "menus/MenuItemSprite.h"
#include "platform/FileUtils.h"
#include "sprites/Sprite.h"

using namespace engine;

namespace {

std::string text(MessageKey key) { return LanguageManager::sharedManager()->getLocalizedStringByKey(key)->getString(); }

// Opens the shop page or a popup on it, taps a button and reads what is on top afterwards. Gem
// counts and replies are set by the tests themselves, so a test sees a request in sent() and
// decides when the answer arrives.
class Shop : public drawshoptest::DrawShopWorld, public ::testing::Test {
protected:
    void openShop()
    {
        shop = ShopPanel::create();
        showPopup(shop.get());
    }
    // A shop button's popup, once popped in.
    RQPopup* press(MenuItemSprite* button)
    {
        tapNode(button);
        advance(0.3f);
        // A tap that opens nothing leaves the previous popup on top, so the result can be the shop
        // page itself; the tutorial test depends on that.
        return top();
    }
    int notice() const
    {
        // The cast gives null for any other popup, and for no popup at all, and both turn into -1.
        auto* shown = dynamic_cast<SimpleNoticePopup*>(top());
        return shown ? shown->getNoticeType() : -1;
    }
    // Holds its own reference, so the page can still be asked about its buttons while other popups
    // cover it. Stays null until openShop() runs.
    RefPtr<ShopPanel> shop;
};

TEST_F(Shop, OnlyThePatchedPicturesReplaceTheBuiltInOnes)
{
    openShop();
    // Unpatched, both pictures come from one shared texture, so comparing texture pointers tells a
    // built-in picture from a replaced one.
    Texture2D* sheet = shop->getExchangePicture()->getTexture();
    EXPECT_EQ(shop->getStaminaPicture()->getTexture(), sheet);
    shop->triggerClose();
    advance(0.1f);

    // Puts a file under the stamina picture's name only; the exchange picture gets none and must
    // stay on the sheet. copy_file throws if the target exists, so the writable path has to start
    // without it.
    std::filesystem::copy_file(std::string(GILDMARCH_ASSETS_DIR) + "/SD/popup/popup_small.png",
                               FileUtils::getInstance()->getWritablePath() + "shop_home_item_energy.png");
    // Comes before the page is built again, so that lookups remembered from the first opening
    // cannot hide the new file.
    FileUtils::getInstance()->purgeCachedEntries();  // as the patch download does
    openShop();
    EXPECT_NE(shop->getStaminaPicture()->getTexture(), sheet);
    EXPECT_EQ(shop->getStaminaPicture()->getContentSize(), Size(240, 160));
    EXPECT_EQ(shop->getExchangePicture()->getTexture(), sheet);
    EXPECT_EQ(shop->getBackpackButton()->getPosition(), Vec2(0, -168));
    // Works out to -(45 + 8 + 45) = -98.
    EXPECT_EQ(shop->getFriendPointDrawButton()->getPositionX(), -(90 / 2 + 8 + 90 / 2));
}

TEST_F(Shop, StaminaAtTheMaximumIsAlreadyFullAndBelowItOffersTheRefill)
{
    openShop();
    struct Case {
        int stamina;
        // True when the press must open the refill, false when it must show the already-full
        // notice: 20 and 21 of 20 are full, 19 is not.
        bool offered;
    } cases[] = {{20, false}, {21, false}, {19, true}};
    for (const Case& c : cases) {
        game()->setPlayerMaxSTA(20);
        game()->setPlayerSTA(c.stamina);
        // Starting the regeneration at the current clock leaves no elapsed time that could raise
        // 19 to 20 before the press.
        game()->setPlayerStartSTARegenTime(CCDate(static_cast<long>(Clock::now())));
        RQPopup* shown = press(shop->getStaminaButton());
        if (c.offered) {
            auto* refill = dynamic_cast<RestoreEnergyNoticePopup*>(shown);
            ASSERT_TRUE(refill) << c.stamina;
            EXPECT_TRUE(refill->isFromShop());
            EXPECT_EQ(refill->getTitleLabel()->getString(), text(MessageKey_STARecoverTitle));
            EXPECT_EQ(refill->getQuestionLabel()->getString(), "需要用魔晶石來恢復滿體力嗎？");
            EXPECT_EQ(refill->getStaminaLabel()->getString(), "你現在的體力為 19 （MAX 20）");
        } else {
            EXPECT_EQ(notice(), SimpleNoticeType_Potion) << c.stamina;
        }
        // Closes whichever popup came up, so that the next case's tap reaches the shop page again.
        shown->triggerClose();
        advance(0.3f);
    }
}

TEST_F(Shop, TheTutorialsDrawLessonLeavesOnlyThePulsingGemDraw)
{
    // Set before the page is built and before the flash starts, so both see the tutorial state.
    game()->getGameData()->tutorialStartState = 97;
    openShop();
    shop->setItemGemDrawFlashAnim();
    for (MenuItemSprite* other : {shop->getExchangeButton(), shop->getFriendPointDrawButton(), shop->getBackpackButton(),
                                  shop->getStaminaButton()})
        EXPECT_EQ(press(other), shop.get());
    // Looks at the button in the middle of a pulse, when its tint is below full white. The press
    // that follows has to end the pulse and put the white back.
    advance(0.25f);
    EXPECT_LT(shop->getGemDrawButton()->getColor().r, 255);
    RQPopup* draw = press(shop->getGemDrawButton());
    EXPECT_EQ(draw->getIdentity(), 16);
    EXPECT_EQ(shop->getGemDrawButton()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(shop->getGemDrawButton()->getColor(), Color3B::WHITE);
    // The tap on this button opened nothing above; with the draw popup up it is enabled.
    EXPECT_TRUE(shop->getStaminaButton()->isEnabled());
}

TEST_F(Shop, TheBackpackExtensionSpendsFiveGemsAndItsNoticeFollowsTheHide)
{
    openShop();
    // The stored size counts steps of five places: 3 means 15, and the 4 in the reply below means
    // 20.
    game()->getGameData()->backpackSize = 3;
    // One gem short of the price of five, so confirming must lead to the gem notice without a
    // request.
    game()->setMagicGem(4);
    auto* extend = dynamic_cast<ExtendInventoryNoticePopup*>(press(shop->getBackpackButton()));
    ASSERT_TRUE(extend);
    EXPECT_EQ(extend->getSizeLabel()->getString(), "背包空間將增加 5 格 （15 -> 20）");
    tapNode(extend->getConfirmItem());
    advance(0.3f);
    EXPECT_TRUE(sent().empty());
    EXPECT_TRUE(dynamic_cast<InsufficientGemNoticePopup*>(top())) << "shown by the shop once the extension hid";
    top()->triggerClose();
    advance(0.3f);

    game()->setMagicGem(5);
    extend = static_cast<ExtendInventoryNoticePopup*>(press(shop->getBackpackButton()));
    tapNode(extend->getConfirmItem());
    ASSERT_EQ(sent().size(), 1u);
    EXPECT_EQ(sent()[0].actionKey, "shop_extendBag");
    EXPECT_EQ(top(), extend) << "waits for the answer";
    // A reply through an operation the popup does not answer changes nothing of it.
    reply("shop_recoverSta", R"({"playerSta":3,"playerCurMaxSta":20,"curGem":5})");
    EXPECT_EQ(top(), extend);
    // The unrelated reply has not queued a notice behind the extension either.
    EXPECT_EQ(popups()->getQueueLength(), 0u);

    // Paying 5 out of 5 would leave 0, so finding 95 afterwards shows that the gem count is taken
    // from the answer and not worked out locally.
    reply("shop_extendBag", R"({"backpackSlot":4,"curGem":95})");
    EXPECT_EQ(game()->getBackpackSize(), 20);
    EXPECT_EQ(game()->getMagicGem(), 95);
    advance(0.3f);
    EXPECT_EQ(notice(), SimpleNoticeType_Backpack);
}

TEST_F(Shop, TheRefillSetsWhatTheServerAnsweredAndItsNoticeFollows)
{
    openShop();
    // The maximum is 30 here and 20 in the reply, so the checks at the end pass only if the answer
    // replaces both stamina values.
    game()->setPlayerMaxSTA(30);
    game()->setPlayerSTA(3);
    game()->setMagicGem(4);
    auto* refill = static_cast<RestoreEnergyNoticePopup*>(press(shop->getStaminaButton()));
    tapNode(refill->getConfirmItem());
    advance(0.3f);
    EXPECT_TRUE(sent().empty());
    EXPECT_TRUE(dynamic_cast<InsufficientGemNoticePopup*>(top()));
    top()->triggerClose();
    advance(0.3f);

    game()->setMagicGem(5);
    refill = static_cast<RestoreEnergyNoticePopup*>(press(shop->getStaminaButton()));
    tapNode(refill->getConfirmItem());
    EXPECT_EQ(sent().back().actionKey, "shop_recoverSta");
    reply("shop_recoverSta", R"({"playerSta":20,"playerCurMaxSta":20,"curGem":45})");
    EXPECT_EQ(game()->getPlayerData()->playerSTA, 20);
    EXPECT_EQ(game()->getPlayerMaxSTA(), 20);
    EXPECT_EQ(game()->getMagicGem(), 45);
    advance(0.3f);
    EXPECT_EQ(notice(), SimpleNoticeType_Potion);
}

TEST_F(Shop, ARefillTheServerClientOpenedShowsItsNoticeRightAfterIt)
{
    game()->setMagicGem(5);
    game()->setPlayerSTA(0);
    // No ShopPanel is open in this test, so the final notice has to appear without the page
    // passing it on.
    client()->showRestoreEnergyPopup();
    advance(0.3f);
    auto* refill = dynamic_cast<RestoreEnergyNoticePopup*>(top());
    ASSERT_TRUE(refill);
    EXPECT_FALSE(refill->isFromShop());
    EXPECT_EQ(refill->getQuestionLabel()->getString(), "你的體力不足，需要恢復體力嗎？");
    tapNode(refill->getConfirmItem());
    reply("shop_recoverSta", R"({"playerSta":20,"playerCurMaxSta":20,"curGem":0})");
    advance(0.3f);
    EXPECT_EQ(notice(), SimpleNoticeType_Potion);
}

TEST_F(Shop, TheOverMaximumNoticeHasOneButtonAndSendsNothing)
{
    RefPtr<BeyoundUserSTAPopup> popup = BeyoundUserSTAPopup::create(true);
    showPopup(popup.get());
    advance(0.3f);
    EXPECT_EQ(popup->getIdentity(), 15);
    EXPECT_EQ(popup->getTitleLabel()->getString(), text(MessageKey_BeyoundSTA_Title));
    EXPECT_FALSE(popup->getQuestionLabel()->isVisible());
    EXPECT_FALSE(popup->getPriceBox()->isVisible());
    EXPECT_FALSE(popup->getCloseItem()->isVisible());
    // With the close button hidden, the remaining button sits in the middle.
    EXPECT_EQ(popup->getConfirmItem()->getPositionX(), 0);
    // The content size does not include the scale, so the product is the width as drawn. It may
    // fill two thirds of the popup, with 1 to spare for rounding.
    EXPECT_LE(popup->getStaminaLabel()->getContentSize().width * popup->getStaminaLabel()->getScaleX(),
              popup->getContentSize().width * 2 / 3 + 1);
    tapNode(popup->getConfirmItem());
    advance(0.3f);
    EXPECT_NE(top(), popup.get());
    EXPECT_TRUE(sent().empty());
}

}  // namespace
