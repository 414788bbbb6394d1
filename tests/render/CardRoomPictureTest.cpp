// The card room as a player sees it with a full team and a full backpack:
// the stats view with the five team slots, and the equip view's first page
// of twenty cells (levels and element cards among them), drawn on the test clock.
#include "Battle/Item.h"
#include "HubWorld.h"
#include "PictureTest.h"
#include "PlayerSetting/PlayerSettingLayer.h"
#include "renderer/Renderer.h"
#include "scene/Director.h"

using namespace engine;

using CardRoomPicture = HubWorld;

TEST_F(CardRoomPicture, AFullTeamAndAFullBackpack)
{
    SKIP_WITHOUT_RENDERER();
    game()->getPlayerData()->getPlayerItemArray()->removeAllObjects();
    for (int i = 0; i < game()->getBackpackSize(); ++i) {
        Item* card = i % 6 == 5 ? Item::createItemElementCard(1 + i % 5)
                                : Item::createItemDevilCardFromDevil(1 + (i * 7) % 24, 1 + (i * 13) % 30);
        card->setUniqueID();
        if (i < 5) card->setItemSelectedPos(i);
        game()->addPlayerItem(card);
    }
    openHub(GameMenuState_PlayerSetting);
    advance(1.5f);
    ASSERT_TRUE(Director::getInstance()->drawFrame());
    EXPECT_TRUE(picturetest::matchesReference(Renderer::getInstance()->readFrame(), "card_room_stats"));

    hub()->getPlayerSettingLayer()->swapLayer(PlayerSettingModeEquip);
    advance(1.5f);
    ASSERT_TRUE(Director::getInstance()->drawFrame());
    EXPECT_TRUE(picturetest::matchesReference(Renderer::getInstance()->readFrame(), "card_room_backpack"));
}
