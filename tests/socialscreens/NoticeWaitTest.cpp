// The notices every screen uses, the network wait and the patch progress.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "Core/GameLayerFlowController.h"
#include "Core/LanguageManager.h"
#include "GamePopupManager.h"
#include "Popup/GamePopup.h"
#include "Popup/InsufficientGemNoticePopup.h"
#include "Popup/NetworkLoadingPopup.h"
#include "Popup/PatchUpdatePopup.h"
#include "Popup/SimpleNoticePopup.h"
#include "Popup/TestPopup.h"
#include "ScreenWorld.h"
#include "scene/Director.h"

using namespace engine;
using screentest::ScreenWorld;

namespace {

// icon tells whether this type gives the notice a picture, which in turn selects the layout the
// body must have.
struct NoticeCase {
    const char* name;
    int type;
    bool icon;
};

// Types 1 to 7 have an icon. 0, 9 and -1 stand for no type and for values on both sides of the
// known range, which must give a plain notice and not fail.
const NoticeCase kNoticeCases[] = {
    {"none", 0, false},      {"gem", 1, true},    {"coin", 2, true},     {"friend point", 3, true},
    {"potion", 4, true},     {"backpack", 5, true}, {"warning", 6, true}, {"gear", 7, true},
    {"unknown type", 9, false}, {"negative type", -1, false},
};

TEST(Notices, TheBodyStandsByTheIcon)
{
    ScreenWorld world;
    for (const NoticeCase& c : kNoticeCases) {
        SCOPED_TRACE(c.name);
        SimpleNoticePopup* notice = SimpleNoticePopup::create(c.type, "Title", "Body");
        // Positions count from the notice's centre, so half the height is its top edge. With an
        // icon 40 high the body's centre lies at top - 75 - 20 - 50, which is top - 145.
        const float top = notice->getContentSize().height / 2;
        LabelTTF* body = notice->getBodyLabel();
        ASSERT_NE(body, nullptr);
        ASSERT_EQ(notice->getIcon() != nullptr, c.icon);
        if (!c.icon) {
            EXPECT_EQ(body->getPosition(), Vec2(0, 0));
            EXPECT_EQ(body->getDimensions(), Size(240, 100));
            // getIcon is null for these types, so the icon checks below must not be reached.
            continue;
        }
        Sprite* icon = notice->getIcon();
        EXPECT_EQ(icon->getPosition(), Vec2(0, top - 75));
        EXPECT_EQ(body->getPosition(), Vec2(0, top - 75 - icon->getContentSize().height / 2 - 50));
        EXPECT_EQ(body->getDimensions(), Size(240, 80));
    }
}

TEST(Notices, AnEmptyBodyShowsNoText)
{
    ScreenWorld world;
    EXPECT_EQ(SimpleNoticePopup::create(SimpleNoticeType_Warning, "錯誤", "")->getBodyLabel(), nullptr);
}

TEST(Notices, OnlyTheExactMaintenanceTextEndsTheGame)
{
    // The match covers the whole body: the text alone, or with more after the two line breaks,
    // closes like an ordinary notice.
    const struct {
        const char* after;  // what follows the maintenance text; null: another text
        bool ends;
    } cases[] = {{"\n\n", true}, {"", false}, {"\n\nmore", false}, {nullptr, false}};
    for (const auto& c : cases) {
        // Each case needs a new world, because the first one ends the Director and the next
        // expects it still running.
        ScreenWorld world;
        const std::string body =
            c.after ? ScreenWorld::text(MessageKey_ServerStatusRepairBody) + c.after : std::string("Body");
        SCOPED_TRACE(body);
        world.open(SimpleNoticePopup::create(SimpleNoticeType_Gear, "Title", body.c_str()));
        world.tapNode(world.topNotice()->getCloseItem());
        // The game ends at once, before the hide animation has run.
        EXPECT_EQ(Director::getInstance()->isEnded(), c.ends);
    }
}

TEST(Notices, TheGemNoticeClosesOnEitherButtonAndOpensNothing)
{
    for (bool confirm : {true, false}) {
        ScreenWorld world;
        InsufficientGemNoticePopup* notice = InsufficientGemNoticePopup::create();
        world.open(notice);
        world.tapNode(confirm ? notice->getConfirmItem() : notice->getCloseItem());
        world.settle();
        EXPECT_EQ(world.top(), nullptr) << confirm;
        // An empty stack alone would not show that nothing was opened, since a follow-up popup
        // could still wait in the queue.
        EXPECT_EQ(world.popups()->getQueueLength(), 0u);
    }
}

TEST(TestPopupTest, ItsButtonIsHandledAndDoesNothing)
{
    ScreenWorld world;
    TestPopup* popup = TestPopup::create();
    world.open(popup);
    // A true result means the popup took the press as its own. The popup staying on top shows that
    // the press had no further effect.
    EXPECT_TRUE(popup->buttonPressed(popup->getTestItem()));
    EXPECT_EQ(world.top(), popup);
    EXPECT_TRUE(popup->buttonPressed(popup->getCloseItem()));
}

// percent is the text the player reads and bar the value behind the bar's length. They are kept
// apart because the text is rounded and held back near the end while the bar is not.
struct ProgressCase {
    int current, total;
    const char* count;
    const char* percent;
    float bar;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// ProgressCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ProgressCase& c, std::ostream* os) { *os << c.current << "/" << c.total; }

// The text rounds to whole percent: 2 / 3 is 66.67 and reads 67%. 398 / 400 is 99.5, which would
// round to 100, yet must read 99%. A zero or negative total gives 0 for both text and bar, so no
// division by it may show through.
const ProgressCase kProgressCases[] = {
    {3, 10, "3 / 10", "30%", 30},
    {2, 3, "2 / 3", "67%", 200.0f / 3},
    // A finished count claims 99% until the last file ends the popup.
    {10, 10, "10 / 10", "99%", 100},
    {398, 400, "398 / 400", "99%", 99.5f},
    // While the last file loads the text stands as formatted.
    {399, 400, "399 / 400", "100%", 99.75f},
    {0, 0, "0 / 0", "0%", 0},
    {3, -1, "3 / -1", "0%", 0},
};

TEST(PatchProgress, CountPercentageAndBar)
{
    ScreenWorld world;
    PatchUpdatePopup* popup = PatchUpdatePopup::create();
    EXPECT_EQ(popup->getCountText(), "0 / 0");
    EXPECT_EQ(popup->getPercentText(), "0%");
    EXPECT_FALSE(popup->getCloseItem()->isVisible());
    ASSERT_NE(popup->getBar(), nullptr);
    EXPECT_FLOAT_EQ(popup->getBar()->getScaleX(), PatchUpdatePopup::kBarScaleX);
    for (const ProgressCase& c : kProgressCases) {
        SCOPED_TRACE(testing::PrintToString(c));
        // One popup runs through all the cases, so each call must replace the former count
        // completely, also when it goes down, as from 399 / 400 to 0 / 0.
        popup->refreshProgress(c.current, c.total);
        EXPECT_EQ(popup->getCountText(), c.count);
        EXPECT_EQ(popup->getPercentText(), c.percent);
        EXPECT_NEAR(popup->getPercent(), c.bar, 0.01f);
        EXPECT_EQ(popup->getCurrentFileCount(), c.current);
        EXPECT_EQ(popup->getTotalFileCount(), c.total);
    }
}

TEST(NetworkWait, DimsTheWindowAndTurnsItsCircleEvery16Seconds)
{
    ScreenWorld world;
    world.popups()->networkLoadingBegin();
    NetworkLoadingPopup* wait = world.popups()->getNetworkLoadingPopup();
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(wait->getZOrder(), GamePopupManager::Z_NETWORK_WAIT);
    EXPECT_EQ(wait->getContentSize(), Director::getInstance()->getWinSize());
    EXPECT_EQ(wait->getCloseItem(), nullptr);
    EXPECT_EQ(world.top(), nullptr);  // never on the stack
    ASSERT_NE(wait->getCircle(), nullptr);
    ASSERT_NE(wait->getBackgroundHalf(), nullptr);
    const float half = wait->getBackgroundHalf()->getContentSize().height / 2;
    // The two halves meet at the popup's centre: one is centred half its height below, the other,
    // flipped, the same distance above.
    EXPECT_EQ(wait->getBackgroundHalf()->getPosition(), Vec2(0, -half));
    EXPECT_EQ(wait->getMirroredHalf()->getPosition(), Vec2(0, half));
    EXPECT_TRUE(wait->getMirroredHalf()->isFlipY());
    EXPECT_EQ(wait->getHintLabel()->getString(), "請保持網絡連線穩定");
    EXPECT_EQ(wait->getHintLabel()->getPosition(),
              Vec2(0, -wait->getCircle()->getContentSize().height / 2 - 15));

    // A turn of 360 degrees in 16 s is 22.5 degrees a second, so 8 s make 180. The tolerance of 2
    // degrees leaves about 0.09 s for the clock advancing in frames.
    world.clock.advance(8);
    EXPECT_NEAR(wait->getCircle()->getRotation(), 180, 2);
    EXPECT_NEAR(wait->getBackgroundHalf()->getRotation(), 180, 2);
    // Four pulses per turn, 2 s a fade: at 8 s the circle ends its second pulse.
    EXPECT_NEAR(wait->getCircle()->getOpacity(), 178, 8);
    world.clock.advance(8);
    // After a full turn the angle may stand just short of 360 or just past 0. Taking the shorter
    // way round accepts both: 359 gives min(359, 1) = 1.
    const float turned = std::fmod(wait->getCircle()->getRotation(), 360.0f);
    EXPECT_LT(std::min(turned, 360 - turned), 2);
}

TEST(NetworkWait, OverlappingRequestsKeepItUpAndTouchesReachNothingBelow)
{
    ScreenWorld world;
    // A popup menu below takes touches at the popups' priority.
    auto* behind = uitest::BehindLayer::create(-128);
    ScreenWorld::stage()->addChild(behind);
    world.clock.advanceFrames(1);
    GamePopupManager* popups = world.popups();
    // Begin and end are counted. Two requests need two ends, so the first end leaves the popup in
    // the scene and the second takes it off.
    popups->networkLoadingBegin();
    popups->networkLoadingBegin();
    world.settle();
    world.tapAt(Vec2(10, 10));
    world.tapAt(Vec2(300, 470));
    EXPECT_EQ(behind->touches, 0);

    popups->networkLoadingEnd();
    world.settle();
    EXPECT_NE(popups->getNetworkLoadingPopup()->getParent(), nullptr);
    popups->networkLoadingEnd();
    world.settle();
    // The manager still returns the popup after it has left the scene, so its parent, and not a
    // null pointer, tells whether the wait is showing.
    EXPECT_EQ(popups->getNetworkLoadingPopup()->getParent(), nullptr);
    // The same point that was blocked before now reaches the layer, which proves that the wait
    // held the earlier taps back and not a misplaced layer.
    world.tapAt(Vec2(10, 10));
    EXPECT_EQ(behind->touches, 1);
}

TEST(GamePopupTest, DimsTheScreenOnlyInTheHubOrABattle)
{
    const struct {
        GameState state;
        bool dimmed;
    } cases[] = {{GameState_GameMenu, true}, {GameState_InGame, true}, {GameState_MainMenu, false},
                 {GameState_Register, false}};
    for (const auto& c : cases) {
        ScreenWorld world;
        SCOPED_TRACE(c.state);
        GameLayerFlowController::sharedManager()->_loadedGameState = c.state;
        // The reference held here lets the test ask for the dim sprite after closing has removed
        // the popup from the scene.
        RefPtr<GamePopup> popup = createAutoreleased<GamePopup>(70);
        world.popups()->showPopup(popup.get(), nullptr, ScreenWorld::stage(), 5, nullptr);
        world.settle();
        EXPECT_EQ(popup->getDimSprite() != nullptr, c.dimmed);
        if (c.dimmed) {
            EXPECT_EQ(popup->getDimSprite()->getZOrder(), -2);
            // The sprite's anchor stands at the middle of the window's bottom edge, whatever the
            // popup's own position is.
            EXPECT_EQ(ScreenWorld::onScreen(popup->getDimSprite()), Vec2(160, 0));
        }
        // Dimming and the bar follow different rules: a popup in GameState_InGame dims the screen
        // but leaves the bar enabled, while one in GameState_GameMenu does both, and closing must
        // enable the bar again.
        EXPECT_EQ(world.bar.enabled, c.state != GameState_GameMenu);
        popup->triggerClose();
        world.settle();
        EXPECT_EQ(popup->getDimSprite(), nullptr);
        EXPECT_TRUE(world.bar.enabled);
        // The controller is shared and keeps its state beyond this world, so it is put back for
        // whatever test runs next.
        GameLayerFlowController::sharedManager()->_loadedGameState = GameState_None;
    }
}

}  // namespace
