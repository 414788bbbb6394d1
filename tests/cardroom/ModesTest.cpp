// The switch between the card room's six views: where each panel goes, the
// refusal while a view still moves, the tag-1 chaining of the upgrade panel,
// the menus' touch priorities and the mode buttons.
#include <gtest/gtest.h>

#include "CardRoomWorld.h"
#include "Core/HeroCard.h"
#include "PlayerSetting/HeroCardBoardSprite.h"
#include "PlayerSetting/HeroCardScrollView.h"
#include "audio/AudioEngine.h"
#include "labels/LabelTTF.h"
#include "menus/Menu.h"
#include "menus/MenuItemImage.h"

using namespace engine;

namespace {
using Modes = CardRoomWorld;

// The tests press the mode buttons, move time on and read where the panels stand and which mode
// the room reports. Each switch slides several layers, and a new one is refused until the views
// that matter have arrived, so most checks depend on how much time has passed. The upgrade panel
// queues its moves instead, and the menus trade touch priorities with the mode. Click sounds are
// counted from the audio engine's event list, which a test clears before the press it measures.
int clicks()
{
    int count = 0;
    for (const AudioEvent& event : AudioEngine::getInstance()->events())
        count += event.call == "playEffect" && event.path.find("SE_Click") != std::string::npos;
    return count;
}

// The team menu is reached through one of its slot images. The result is null if that image ever
// hangs under something other than a menu.
Menu* teamMenu(PlayerSettingLayer* room) { return dynamic_cast<Menu*>(room->devilCard1MenuImage->getParent()); }

// Eased moves inside a sequence end within rounding of their point.
testing::AssertionResult standsAt(const Node* node, const Vec2& point)
{
    const Vec2 at = node->getPosition();
    if (at.fuzzyEquals(point, 1e-3f)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "at (" << at.x << ", " << at.y << "), not (" << point.x << ", " << point.y << ")";
}
}  // namespace

TEST_F(Modes, EachViewPutsThePanelsInPlace)
{
    // Each row gives the resting place of five layers. The stats layer, for example, rests at 272
    // in equip, at 0 in sell and stats, and at -300 in the hero view.
    struct Case {
        int mode;
        Vec2 stats, table, backpack, sell, heroTop;
    } cases[] = {
        {PlayerSettingModeEquip, {0, 272}, {0, 0}, {0, 0}, {0, 240}, {0, 100}},
        {PlayerSettingModeSell, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 100}},
        {PlayerSettingModeStat, {0, 0}, {0, -380}, {0, -120}, {0, 240}, {0, 100}},
        {PlayerSettingModeHeroChange, {0, -300}, {0, -380}, {0, -120}, {0, 240}, {0, 0}},
    };
    for (const Case& c : cases) {
        enterMode(c.mode);
        ASSERT_EQ(room()->getLayerMode(), c.mode);
        EXPECT_EQ(room()->playerStatLayer->getPosition(), c.stats) << c.mode;
        EXPECT_EQ(room()->itemTableLayer->getPosition(), c.table) << c.mode;
        EXPECT_EQ(room()->backpackLayer->getPosition(), c.backpack) << c.mode;
        EXPECT_EQ(room()->itemSellLayer->getPosition(), c.sell) << c.mode;
        EXPECT_EQ(room()->heroChangeTopLayer->getPosition(), c.heroTop) << c.mode;
        if (c.mode == PlayerSettingModeSell) {
            EXPECT_EQ(room()->sellGold->getString(), "0");
            EXPECT_EQ(room()->inventorySpace->getString(), "0/" + std::to_string(game()->getBackpackSize()));
        }
        // Every other view returns to the stats before the next row. The hero view is left open,
        // because the zoom is checked after the loop.
        if (c.mode != PlayerSettingModeHeroChange) enterMode(PlayerSettingModeStat);
    }
    EXPECT_EQ(room()->playerAvatarLayer->getScale(), 1.15f) << "the hero view zooms the hero in";
    enterMode(PlayerSettingModeStat);
    EXPECT_EQ(room()->playerAvatarLayer->getScale(), 1.0f);
    EXPECT_EQ(room()->playerAvatarLayer->getPosition(), PlayerSettingLayer::kAvatarAsideAt);
}

TEST_F(Modes, ASwitchWaitsForTheMovingViews)
{
    room()->startEquipItem(room()->equipButton.get());
    // The two presses straddle the end of the page's slide: at 0.2 s it still moves and the switch
    // is refused, at 0.3 s it has arrived.
    advance(0.2f);
    room()->startUpgradeItem(room()->upgradeButton.get());
    EXPECT_EQ(room()->getLayerMode(), PlayerSettingModeEquip) << "the inventory page still slides in";
    advance(0.1f);
    // This makes sure the frame really is still moving; otherwise the accepted switch would not
    // prove that its motion is ignored.
    EXPECT_GT(room()->backpackLayer->getNumberOfRunningActions(), 0u) << "only the inventory frame still moves";
    room()->startUpgradeItem(room()->upgradeButton.get());
    EXPECT_EQ(room()->getLayerMode(), PlayerSettingModeUpgrade);
    // Exactly one upload shows that the refused press sent nothing.
    EXPECT_EQ(sent("playerSetting_synchronizePlayerDevilData"), 1) << "leaving equip uploads the team";
}

TEST_F(Modes, TheShownModesButtonBouncesAndClicksButSwitchesNothing)
{
    enterMode(PlayerSettingModeEquip);
    // Entering the mode may have clicked already, so the list is emptied to count this press
    // alone.
    AudioEngine::getInstance()->clearEvents();
    room()->startEquipItem(room()->equipButton.get());
    // A few frames are enough to catch the button above its resting scale of 0.8; 0.3 s later it
    // must be back there exactly.
    frames(4);
    EXPECT_EQ(clicks(), 1);
    EXPECT_GT(room()->equipButton->getScale(), 0.8f) << "the button bounces";
    advance(0.3f);
    EXPECT_EQ(room()->equipButton->getScale(), 0.8f);
    EXPECT_EQ(room()->getLayerMode(), PlayerSettingModeEquip);
    // The upload belongs to leaving equip, so pressing the button of the mode already shown must
    // not trigger it.
    EXPECT_EQ(sent("playerSetting_synchronizePlayerDevilData"), 0);
}

TEST_F(Modes, TheUpgradePanelsShowAndHideChainOnTagOne)
{
    enterMode(PlayerSettingModeEquip);
    room()->swapLayer(PlayerSettingModeUpgrade);
    // The hide is asked for while the show has only just begun. It must queue behind it: the panel
    // is in place at 0.25 s, still there at 0.4 s and gone by 0.7 s.
    room()->hideUpgradeDevilCardLayer();
    advance(0.25f);
    EXPECT_TRUE(standsAt(room()->upgradeDevilCardLayer.get(), Vec2(0, 0))) << "the show ends first";
    advance(0.15f);
    EXPECT_TRUE(standsAt(room()->upgradeDevilCardLayer.get(), Vec2(0, 0))) << "then 0.2 s more";
    advance(0.3f);
    EXPECT_TRUE(standsAt(room()->upgradeDevilCardLayer.get(), Vec2(0, PlayerSettingLayer::kPanelHiddenY)));
    EXPECT_FALSE(room()->actionInProgress);

    // Showing while the hide runs waits for the hide to end.
    room()->hideUpgradeDevilCardLayer();
    // The panel is already hidden when this hide starts, yet the hide still takes its time. So the
    // panel is still away at 0.3 s and in place by 0.8 s.
    room()->showUpgradeDevilCardLayer(true);
    advance(0.3f);
    EXPECT_TRUE(standsAt(room()->upgradeDevilCardLayer.get(), Vec2(0, PlayerSettingLayer::kPanelHiddenY)));
    advance(0.5f);
    EXPECT_TRUE(standsAt(room()->upgradeDevilCardLayer.get(), Vec2(0, 0)));
    EXPECT_TRUE(room()->evolutionBackground->isVisible());
}

TEST_F(Modes, TheTeamSlotsYieldInTheStatsViewAndComeFirstInEquip)
{
    EXPECT_EQ(teamMenu(room())->getTouchPriority(), PlayerSettingLayer::kMenuPriorityBehind);
    enterMode(PlayerSettingModeEquip);
    EXPECT_EQ(teamMenu(room())->getTouchPriority(), PlayerSettingLayer::kMenuPriorityAhead);
    // The two menus swap places: the one that should react in the current view goes ahead and the
    // other falls behind. Changing one without the other would let both claim the same touch.
    EXPECT_EQ(room()->backpackMenu->getTouchPriority(), PlayerSettingLayer::kMenuPriorityBehind);
    enterMode(PlayerSettingModeStat);
    EXPECT_EQ(teamMenu(room())->getTouchPriority(), PlayerSettingLayer::kMenuPriorityBehind);
    EXPECT_EQ(room()->backpackMenu->getTouchPriority(), PlayerSettingLayer::kMenuPriorityAhead);
    EXPECT_TRUE(room()->backpackButton->isEnabled());
}

TEST_F(Modes, TheHeroViewOpensOnTheSelectedHero)
{
    ASSERT_NE(room()->getHeroCardScrollView(), nullptr);
    for (int type = 1; type <= 4; ++type) {
        HeroCardBoardSprite* board = room()->getHeroCardBoardSprite(type);
        ASSERT_NE(board, nullptr) << type;
        HeroCard* hero = game()->getPlayerHeroCardByType(type);
        EXPECT_EQ(board->heroCardLock->isVisible(), !hero->isUnlocked()) << type;
        // The boards stand 100 points apart from x = 160, so type 3 is at 360.
        EXPECT_EQ(board->getPosition(), Vec2(160 + 100.0f * (type - 1), 36));
        // The star nodes are tagged from 0. Tag 0 shows from one star on and tag 3 only from the
        // fourth.
        EXPECT_EQ(board->heroCardHPBuffNode->getChildByTag(0)->isVisible(), hero->heroCardHPStar > 0);
        EXPECT_EQ(board->heroCardHPBuffNode->getChildByTag(3)->isVisible(), hero->heroCardHPStar > 3);
    }
    // The hero is unlocked before being selected, so the view opens on a hero the player may use.
    game()->getPlayerHeroCardByType(3)->isHeroCardUnlocked = true;
    game()->setPlayerSelectedHeroCard(3);
    room()->startHeroChange(room()->heroRoomButton.get());
    advance(1.2f);
    EXPECT_EQ(room()->getLayerMode(), PlayerSettingModeHeroChange);
    // The offset is the negative of the board's distance from the first: (3 - 1) × 100 = 200.
    // Pages count from 1, so hero 3 is page 3.
    EXPECT_EQ(room()->getHeroCardScrollView()->getContentOffset(), Vec2(-200, 0));
    EXPECT_EQ(room()->getHeroCardScrollView()->getHorizontalPageNumber(), 3);
    // The hero button works only from the stats view.
    enterMode(PlayerSettingModeStat);
    // The mode is read straight after the press, since an accepted switch changes it at once,
    // before the panels arrive.
    enterMode(PlayerSettingModeEquip);
    room()->startHeroChange(room()->heroRoomButton.get());
    EXPECT_EQ(room()->getLayerMode(), PlayerSettingModeEquip);
}
