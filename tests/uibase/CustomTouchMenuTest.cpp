/*
 * Sends simulated touches to a CustomTouchMenu and compares the tags it reports with the expected
 * sequence. HoldWorld places a menu with one ordinary item and one single-click item in a scene,
 * and TagJournal, as the delegate, records each report in order. Touches enter through InputEntry
 * and holding time passes through world.clock, so a test is a script of touch, wait, release and
 * check.
 */
#include <gtest/gtest.h>

#include "base/Log.h"
#include "menus/MenuItemSprite.h"
#include "Popup/CustomTouchMenu.h"
#include "UiTestWorld.h"

using namespace engine;
using uitest::BehindLayer;
using uitest::World;

namespace {
// Keeps reports as a list rather than the last value, so a repeated or unexpected report fails the
// comparison too.
class TagJournal : public CustomTouchMenuDelegate {
public:
    void enable(int tag) override { tags.push_back(tag); }
    std::vector<int> tags;
};

// A 50 × 50 item with its lower left corner at the given window point.
MenuItemSprite* itemAt(int tag, float x, float y)
{
    // The item has no sprites to take a size from, so its touch area comes from the content size
    // set here.
    MenuItemSprite* item = MenuItemSprite::create(nullptr, nullptr);
    item->setContentSize(Size(50, 50));
    item->setAnchorPoint(Vec2(0, 0));
    item->setPosition(Vec2(x, y));
    item->setTag(tag);
    return item;
}

struct HoldWorld {
    HoldWorld()
    {
        // The null pointer ends the variable list of items and must stay last. With the menu at
        // the origin, item positions equal window points.
        menu = CustomTouchMenu::create(&journal, itemAt(7, 10, 10), itemAt(CustomTouchMenu::SINGLE_CLICK_TAG, 100, 10),
                                       nullptr);
        menu->setPosition(Vec2(0, 0));
        world.scene->addChild(menu);
    }
    World world;
    TagJournal journal;
    CustomTouchMenu* menu = nullptr;  // the scene holds it
};

// The items cover x 10 to 60 and 100 to 150, both at y 10 to 60. The first two points lie inside
// them, the third outside both.
const Vec2 kOnItem(30, 30);
const Vec2 kOnSingleClickItem(120, 30);
const Vec2 kNowhere(250, 400);
}  // namespace

struct HoldCase {
    const char* name;
    float heldSeconds;
    bool cancelled;
    std::vector<int> expected;
};

class HoldTimer : public ::testing::TestWithParam<HoldCase> {};

TEST_P(HoldTimer, ReportsTheHeldItemOnceAfterThreeTenthsOfASecond)
{
    HoldWorld w;
    InputEntry::testTouchDown(kOnItem);
    w.world.clock.advance(GetParam().heldSeconds);
    if (GetParam().cancelled) InputEntry::testTouchCancel(kOnItem);
    else InputEntry::testTouchUp(kOnItem);
    // The extra second would let a timer that survived the release fire. A touch lifted at 0.2
    // seconds must still report nothing, and one held for 2 seconds must report 7 once, without
    // repeating.
    w.world.clock.advance(1.0f);
    EXPECT_EQ(w.journal.tags, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, HoldTimer,
                         ::testing::Values(HoldCase{"liftedEarly", 0.2f, false, {}},
                                           HoldCase{"heldLongEnough", 0.35f, false, {7}},
                                           HoldCase{"heldLong", 2.0f, false, {7}},
                                           HoldCase{"cancelledEarly", 0.2f, true, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CustomTouchMenu, SingleClickTagIsReportedAtOnceWithoutTimer)
{
    HoldWorld w;
    LogCapture logs;
    InputEntry::testTouchDown(kOnSingleClickItem);
    // The report comes with the touch down, before the clock moves. Neither the following second
    // nor the lift may add another.
    EXPECT_EQ(w.journal.tags, (std::vector<int>{566}));
    w.world.clock.advance(1.0f);
    InputEntry::testTouchUp(kOnSingleClickItem);
    EXPECT_EQ(w.journal.tags, (std::vector<int>{566}));
    EXPECT_TRUE(logs.contains("CustomTouchMenu: Touch Began: 566"));
}

TEST(CustomTouchMenu, SingleClickStateReportsEveryTouchDownEvenWhenHidden)
{
    HoldWorld w;
    w.menu->setSingleClickLinsener(true);
    w.menu->setVisible(false);
    // In this state the place does not matter: a tap beside both items on a hidden menu and a tap
    // on item 7 of a disabled menu each report 566, not the item's tag.
    InputEntry::testTap(kNowhere);
    w.menu->setVisible(true);
    w.menu->setEnabled(false);
    InputEntry::testTap(kOnItem);
    EXPECT_EQ(w.journal.tags, (std::vector<int>{566, 566}));
}

TEST(CustomTouchMenu, HiddenDisabledOrUnderAHiddenAncestorClaimsNothing)
{
    HoldWorld w;
    Node* holder = Node::create();
    w.world.scene->addChild(holder);
    auto* inner = CustomTouchMenu::create(&w.journal, itemAt(9, 10, 200), nullptr);
    holder->addChild(inner);
    holder->setVisible(false);
    w.menu->setEnabled(false);
    InputEntry::testTouchDown(kOnItem);
    // A second finger, with touch id 1, lands inside item 9, whose menu is visible itself but sits
    // in a hidden holder.
    InputEntry::testTouchDown(Vec2(30, 220), 1);
    w.world.clock.advance(1.0f);
    EXPECT_TRUE(w.journal.tags.empty());
}

TEST(CustomTouchMenu, ClaimedTouchStillReachesHandlersBehind)
{
    HoldWorld w;
    BehindLayer* behind = BehindLayer::create(0);
    w.world.scene->addChild(behind);
    InputEntry::testTouchDown(kOnItem);
    // The layer behind gets the touch although the menu also uses it, and the hold timer still
    // reports 7 afterwards.
    EXPECT_EQ(behind->touches, 1);
    w.world.clock.advance(0.4f);
    EXPECT_EQ(w.journal.tags, (std::vector<int>{7}));
}
