// The hub's pages: the start, the black fade around a switch and its
// timings, popup pages over the page in front, a switch asked during one,
// the tutorial's dark band and freeze, and the card room's modes.
#include <gtest/gtest.h>

#include <algorithm>

#include "HubWorld.h"
#include "Panel/DungeonPanel.h"
#include "Panel/ShopPanel.h"
#include "PlayerSetting/PlayerSettingLayer.h"
#include "Tutorial/TutorialManager.h"
#include "UIElement/CCExtScrollView.h"
#include "base/MessageBox.h"
#include "menus/Menu.h"
#include "scene/LayerColor.h"
#include "scene/LayerGradient.h"

using namespace engine;

namespace {
// Finds a whole line, not a part of one. A line that is absent gives the number of lines, which is
// greater than any real index, so a "less than" check alone would pass when its right-hand side is
// absent.
int lineIndex(const LogCapture& log, const std::string& line)
{
    const auto& lines = log.lines();
    return static_cast<int>(std::find(lines.begin(), lines.end(), line) - lines.begin());
}
}  // namespace

TEST_F(HubWorld, StartingOnTheMapBuildsBarsParkedCardRoomAndMapThenComesOutOfBlack)
{
    // Switches the state directly and stops at the first frame that has a hub, because the black
    // layer has to be seen before it fades. The loop gives up after two seconds, so a hub that
    // never comes fails the test instead of hanging it.
    flow()->switchState(GameState_GameMenu);
    while (!hub() && clock.seconds() < 2) frames(1);
    ASSERT_NE(hub(), nullptr);
    const int started = lineIndex(log, "GameMenuLayer::startUp(0)");
    EXPECT_LT(started, lineIndex(log, "loadPlayerSettingLayer start!"));
    EXPECT_LT(lineIndex(log, "loadPlayerSettingLayer start!"), lineIndex(log, "loadWorldMapLayer start!"));
    // Closes the chain of comparisons: the last line is really in the log, and so are the ones
    // that must come before it.
    EXPECT_LT(lineIndex(log, "loadWorldMapLayer start!"), static_cast<int>(log.lines().size()));
    ASSERT_NE(bar(), nullptr);
    ASSERT_NE(hub()->getPlayerSettingLayer(), nullptr);
    // The card room is built at once but kept away from the visible pages until it is first asked
    // for.
    EXPECT_EQ(hub()->getPlayerSettingLayer()->getPosition(), GameMenuLayer::kParkingPoint);
    EXPECT_FALSE(hub()->getPlayerSettingLayer()->isStarted()) << "the room starts on its first visit";
    ASSERT_NE(worldMap(), nullptr);
    EXPECT_EQ(hub()->getCurrentPage(), worldMap());
    EXPECT_EQ(worldMap()->getPosition(), Vec2(0, 0));
    EXPECT_EQ(hub()->getHomeBackground()->getPosition(), GameMenuLayer::kBackgroundPoint);
    EXPECT_EQ(hub()->getMenuState(), GameMenuState_WorldMap);
    EXPECT_FALSE(hub()->isDarkLayerShowing()) << "the first switch has no fade-in";
    ASSERT_NE(hub()->getBlackLayer(), nullptr);
    // The screen starts fully black, and 0.15 seconds are enough for the fade of a tenth of a
    // second that uncovers the map.
    EXPECT_EQ(hub()->getBlackLayer()->getOpacity(), 255);
    advance(0.15f);
    EXPECT_EQ(hub()->getBlackLayer()->getOpacity(), 0);
    // Bars over the pages: the black layer lies between them.
    EXPECT_EQ(bar()->getZOrder(), 0);
    EXPECT_EQ(hub()->getBlackLayer()->getZOrder(), -1);
    // Among siblings with the same z-order the one added later is drawn on top, so the black layer
    // has to arrive after the map to cover it.
    EXPECT_GT(hub()->getBlackLayer()->getOrderOfArrival(), worldMap()->getOrderOfArrival());
    // The bar menus move ahead of the ordinary ones once on stage.
    EXPECT_EQ(bar()->getBottomMenu()->getTouchPriority(), -129);
    EXPECT_EQ(bar()->getTopMenu()->getTouchPriority(), -129);
}

TEST_F(HubWorld, ASwitchShowsTheOldPageForTwoTenthsAndFadesOutInOneTenth)
{
    openHub();
    PlayerSettingLayer* room = hub()->getPlayerSettingLayer();
    tap(bar()->getItemTeam());
    // The menu state changes with the tap itself, long before the new page is in place.
    EXPECT_EQ(hub()->getMenuState(), GameMenuState_PlayerSetting);
    EXPECT_TRUE(hub()->isSwitching());
    EXPECT_TRUE(hub()->isDarkLayerShowing());
    // Follows the switch along its timeline. At 0.13 seconds the black layer is nearly opaque and
    // the map still in place; at 0.23 the pages have changed places behind it; at 0.36 the black
    // has faded and the switch is over.
    advance(0.13f);
    EXPECT_EQ(worldMap()->getPosition(), Vec2(0, 0)) << "the old page shows under the fading black layer";
    EXPECT_EQ(room->getPosition(), GameMenuLayer::kParkingPoint);
    EXPECT_GT(hub()->getBlackLayer()->getOpacity(), 200);
    advance(0.1f);
    EXPECT_EQ(room->getPosition(), Vec2(0, 0));
    EXPECT_TRUE(room->isStarted());
    // The old page is parked and not destroyed, so it can come back later without being built
    // again.
    EXPECT_EQ(worldMap()->getPosition(), GameMenuLayer::kParkingPoint);
    EXPECT_EQ(hub()->getHomeBackground()->getPosition(), GameMenuLayer::kBackgroundPoint);
    EXPECT_TRUE(hub()->isDarkLayerShowing());
    advance(0.13f);
    EXPECT_FALSE(hub()->isDarkLayerShowing());
    EXPECT_FALSE(hub()->isSwitching());
    EXPECT_EQ(hub()->getBlackLayer()->getOpacity(), 0);
}

TEST_F(HubWorld, APopupPageLiesOverTheMapUntilTheNextSwitchRemovesIt)
{
    openHub();
    tap(bar()->getItemShop());
    advance(0.4f);
    EXPECT_EQ(hub()->getMenuState(), GameMenuState_Shop);
    EXPECT_EQ(shownWithIdentity(ShopPanel::IDENTITY), 1);
    EXPECT_EQ(worldMap()->getPosition(), Vec2(0, 0)) << "the map stays under the shop";
    // A popup page changes the menu state but not the current page, which stays the full page
    // underneath.
    EXPECT_EQ(hub()->getCurrentPage(), worldMap());

    // The map is already the current page, yet this is a real switch, because the shop on top has
    // to be removed behind the fade.
    tap(bar()->getItemMap());
    EXPECT_TRUE(hub()->isSwitching()) << "back to the map with the fade";
    advance(0.4f);
    EXPECT_EQ(shownWithIdentity(ShopPanel::IDENTITY), 0);
    EXPECT_EQ(hub()->getMenuState(), GameMenuState_WorldMap);
    EXPECT_EQ(worldMap()->getPosition(), Vec2(0, 0));
}

TEST_F(HubWorld, ASecondRequestDuringTheFadeGoesToThePageAskedForLast)
{
    openHub();
    hub()->switchMenuLayer(GameMenuState_PlayerSetting);
    // The second request comes at 0.1 seconds, before the pages would change places at 0.2, so the
    // first target can still be replaced.
    advance(0.1f);
    hub()->switchMenuLayer(GameMenuState_Dungeon);
    advance(0.6f);
    EXPECT_EQ(hub()->getMenuState(), GameMenuState_Dungeon);
    EXPECT_EQ(shownWithIdentity(DungeonPanel::IDENTITY), 1);
    EXPECT_EQ(hub()->getCurrentPage(), worldMap()) << "the card room was never brought in";
    EXPECT_EQ(hub()->getPlayerSettingLayer()->getPosition(), GameMenuLayer::kParkingPoint);
    EXPECT_FALSE(hub()->isDarkLayerShowing());
    // Counts the colour layers among the hub's children, to show that neither of the two
    // overlapping requests left one behind.
    int markers = 0;
    for (Node* child : hub()->getChildren()) markers += dynamic_cast<LayerColor*>(child) != nullptr;
    EXPECT_EQ(markers, 1) << "only the black layer stays";
}

TEST_F(HubWorld, PageButtonsForThePageShownDoNothing)
{
    openHub();
    tap(bar()->getItemDungeon());
    advance(0.4f);
    EXPECT_EQ(shownWithIdentity(DungeonPanel::IDENTITY), 1);
    // A button is compared with the menu state and not with the page underneath. The dungeon
    // button is ignored because its list is up, while the map button works although the map
    // already lies below.
    tap(bar()->getItemDungeon());
    EXPECT_FALSE(hub()->isSwitching());
    tap(bar()->getItemMap());
    EXPECT_TRUE(hub()->isSwitching());
    advance(0.4f);
    EXPECT_EQ(shownWithIdentity(DungeonPanel::IDENTITY), 0);
}

// After a lost dungeon battle the hub opens on the dungeon list with no
// page behind it; the first page asked for then comes at once.
TEST_F(HubWorld, StartedOnThePopupPageTheFirstFullPageComesWithoutAFade)
{
    openHub(GameMenuState_Dungeon);
    EXPECT_EQ(shownWithIdentity(DungeonPanel::IDENTITY), 1);
    EXPECT_EQ(hub()->getCurrentPage(), nullptr);
    // With no page in front there is nothing to fade from, so the map must be in place right after
    // the tap, without any time passing.
    tap(bar()->getItemMap());
    EXPECT_FALSE(hub()->isSwitching());
    EXPECT_EQ(hub()->getCurrentPage(), worldMap());
    EXPECT_EQ(shownWithIdentity(DungeonPanel::IDENTITY), 0);
}

TEST_F(HubWorld, TheTutorialBandIsClearAroundItsCentre)
{
    // A half-height of 0 is replaced by 25, while 1 is taken as given. The centre is then raised
    // to at least the half-height, so the band never starts below the screen: 10 with 30 becomes
    // 30 with 30, a band from 0 to 60.
    struct Case {
        int centre, half;
        float bandBottom, bandTop;
    } cases[] = {
        {0, 0, 0, 50},      // both raised to 25
        {120, 0, 95, 145},  // half-height 25
        {286, 1, 285, 287},
        {10, 30, 0, 60},    // the centre is raised to the half-height
    };
    openHub();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.centre << ", " << c.half);
        hub()->addDarkLayerForTutorial(c.centre, c.half);
        LayerGradient* top = hub()->getTutorialDarkTop();
        LayerGradient* bottom = hub()->getTutorialDarkBottom();
        ASSERT_NE(top, nullptr);
        ASSERT_NE(bottom, nullptr);
        EXPECT_FLOAT_EQ(bottom->getPositionY(), 0);
        EXPECT_FLOAT_EQ(bottom->getContentSize().height, c.bandBottom);
        EXPECT_FLOAT_EQ(top->getPositionY(), c.bandTop);
        // The upper part fills the rest of the 568 points: with a band up to 145 it is 423 high.
        EXPECT_FLOAT_EQ(top->getContentSize().height, 568 - c.bandTop);
        EXPECT_EQ(top->getStartOpacity(), 255) << "darkest at the screen's edge";
        EXPECT_EQ(bottom->getEndOpacity(), 255);
        EXPECT_GT(top->getOrderOfArrival(), bar()->getOrderOfArrival()) << "the bars are darkened too";
    }
    // A new band replaces the old pair at once; the last one fades out.
    int pairs = 0;
    // Four bands were asked for, but one pair of gradients is left.
    for (Node* child : hub()->getChildren()) pairs += dynamic_cast<LayerGradient*>(child) != nullptr;
    EXPECT_EQ(pairs, 2);
    // Waits for the fade-in, so that the zero opacity after the removal comes from the fade-out
    // and not from a band that never showed.
    advance(0.6f);
    EXPECT_EQ(hub()->getTutorialDarkTop()->getOpacity(), 255);
    hub()->removeDarkLayerForTutorial();
    advance(0.6f);
    EXPECT_EQ(hub()->getTutorialDarkTop()->getOpacity(), 0);
    EXPECT_EQ(hub()->getTutorialDarkBottom()->getOpacity(), 0);
}

TEST_F(HubWorld, OnlyTheNamedBarButtonStaysOn)
{
    openHub();
    // Numbers 2 and 4 name no button here, so everything goes off. The cases share one hub, which
    // also shows that each call switches off the button the one before had left on.
    struct Case {
        int number;
        MZMenuItem* on;
    } cases[] = {
        {0, bar()->getItemMap()}, {1, bar()->getItemTeam()}, {3, bar()->getItemShop()}, {2, nullptr}, {4, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        hub()->disableAllMenuItemExcept(c.number);
        for (MZMenuItem* item : {bar()->getItemMap(), bar()->getItemTeam(), bar()->getItemShop(),
                                 bar()->getItemDungeon(), bar()->getItemSetting(), bar()->getItemMail()})
            EXPECT_EQ(item->isEnabled(), item == c.on);
        // The hub's own touch state is on only in the map's case; for the team and the shop it is
        // off although their buttons work.
        EXPECT_EQ(hub()->getTouchEnableState(), c.on == bar()->getItemMap());
    }
}

TEST_F(HubWorld, TheTutorialFreezeTurnsEveryMenuOfTheHubOff)
{
    openHub();
    hub()->setEnableForTutorial(false);
    EXPECT_FALSE(hub()->getTouchEnableState());
    // The map has its own menus and scroll view, so freezing the tutorial takes these two calls
    // besides the one on the hub.
    worldMap()->setEnableForAllMenuItem(false);
    worldMap()->setScrollEnable(false);
    // The first level button stands for all of them, once while frozen and once after the release.
    auto* level = dynamic_cast<MenuItem*>(worldMap()->getLevelButtons()->objectAtIndex(0));
    ASSERT_NE(level, nullptr);
    EXPECT_FALSE(level->isEnabled());
    EXPECT_FALSE(worldMap()->getMapScrollView()->isTouchEnabled());
    hub()->setEnableForTutorial(true);
    worldMap()->setEnableForAllMenuItem(true);
    EXPECT_TRUE(hub()->getTouchEnableState());
    EXPECT_TRUE(level->isEnabled());
}

TEST_F(HubWorld, CardRoomModesWaitForTheRoomToComeIn)
{
    openHub();
    PlayerSettingLayer* room = hub()->getPlayerSettingLayer();
    // With the map in front both calls are dropped and not remembered: the mode is still 0.
    hub()->startUpgradeItem();
    hub()->startEquipItem();
    EXPECT_EQ(room->getLayerMode(), 0) << "nothing while the map is shown";

    // The backpack-full notice asks for the room and a mode at once.
    hub()->switchMenuLayer(GameMenuState_PlayerSetting);
    // Asked for while the switch to the room is under way, the mode is kept back until the room
    // has come in and started. Only then does it change from 0 to 3, the upgrade mode.
    hub()->startUpgradeItem();
    EXPECT_EQ(room->getLayerMode(), 0) << "the room is still parked and not started";
    advance(0.4f);
    EXPECT_TRUE(room->isStarted());
    EXPECT_EQ(room->getLayerMode(), 3);
    advance(1.0f);  // the room takes a new mode once its panels stand still
    hub()->startEquipItem();
    EXPECT_EQ(room->getLayerMode(), 1);
}

TEST_F(HubWorld, TheHubBuiltInCodePlaysNoStartTimeline)
{
    openHub();
    // This hub has no animation manager, so the call must find nothing to play and return without
    // a message box. The two frames give a late message time to appear.
    hub()->startGameMenuLayer();
    frames(2);
    EXPECT_TRUE(MessageBox::shown().empty());
    EXPECT_EQ(hub()->getAnimationManager(), nullptr);
}
