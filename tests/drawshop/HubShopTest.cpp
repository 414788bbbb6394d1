// The backpack-full notice on the hub, reached from the shop page's draw:
// its three ways out and what each leaves its owner.
#include <gtest/gtest.h>

#include "Battle/Item.h"
#include "GameMenu/GameMenuLayer.h"
#include "HubWorld.h"
#include "Panel/ShopPanel.h"
#include "PlayerSetting/PlayerSettingLayer.h"
#include "Popup/DrawCardGemPopup.h"
#include "Popup/ExtendInventoryNoticePopup.h"
#include "Popup/InsufficientInventoryNoticePopup.h"
#include "menus/MenuItemSprite.h"

using namespace engine;

namespace {

class HubShop : public HubWorld {
protected:
    // The shop page's gem draw with a backpack one card over its five places.
    InsufficientInventoryNoticePopup* openNotice()
    {
        hub()->switchMenuLayer(GameMenuState_Shop);
        advance(0.5f);
        auto* shop = dynamic_cast<ShopPanel*>(topPopup());
        EXPECT_TRUE(shop);
        if (!shop) return nullptr;
        tap(shop->getGemDrawButton());
        advance(0.3f);
        tap(static_cast<DrawCardGemPopup*>(topPopup())->getSingleButton());
        advance(0.5f);
        return dynamic_cast<InsufficientInventoryNoticePopup*>(topPopup());
    }
};

TEST_F(HubShop, TheBackpackFullNoticeOpensTheRoomsModesOrTheExtension)
{
    openHub();
    game()->getGameData()->backpackSize = 1;
    for (int i = 0; i < 6; ++i) game()->addPlayerItem(Item::createItemDevilCardFromDevil(1, 1));
    struct Case {
        const char* choice;
        bool dismissed;
        int page;  // the hub's page afterwards
        int mode;  // the card room's mode, or -1 for the extension on the shop page
    } cases[] = {
        {"加大背包", false, GameMenuState_Shop, -1},
        {"close", false, GameMenuState_Shop, 0},
        {"升級魔神", true, GameMenuState_PlayerSetting, 3},
        {"賣出魔神", true, GameMenuState_PlayerSetting, 4},
    };
    for (const Case& c : cases) {
        RefPtr<InsufficientInventoryNoticePopup> notice = openNotice();
        ASSERT_TRUE(notice) << c.choice;
        EXPECT_EQ(sent("luckyDraw_getIsResume"), 0) << "nothing is sent";
        const std::string choice = c.choice;
        tap(choice == "加大背包" ? notice->getEnlargeButton()
            : choice == "升級魔神" ? notice->getLevelUpButton()
            : choice == "賣出魔神" ? notice->getSellButton()
                                   : static_cast<Node*>(notice->getCloseItem()));
        advance(0.6f);
        EXPECT_EQ(notice->ifDismiss(), c.dismissed) << c.choice;
        EXPECT_EQ(hub()->getMenuState(), c.page) << c.choice;
        if (c.mode == -1) {
            EXPECT_TRUE(dynamic_cast<ExtendInventoryNoticePopup*>(topPopup())) << "shown right after the notice hid";
            topPopup()->triggerClose();
            advance(0.3f);
        } else if (c.page == GameMenuState_PlayerSetting) {
            EXPECT_EQ(hub()->getPlayerSettingLayer()->getLayerMode(), c.mode) << c.choice;
        } else {
            EXPECT_TRUE(dynamic_cast<ShopPanel*>(topPopup())) << "the close opens nothing";
        }
    }
}

}  // namespace
