// Tab bars driven by injected touches: which tab is current, which callbacks
// fire, what each tab looks like, and which touches reach the layers behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UIElement/MZTabMenu.h"
#include "UIElement/MZTabMenuItem.h"
#include "UiTestWorld.h"
#include "base/Array.h"
#include "sprites/Sprite.h"

using engine::Vec2;

namespace {

// Notes the name of every tab whose callback fires.
class TabJournal : public engine::Ref {
public:
    // A callback appends its letter at each call, so the list shows order and repeats as well as
    // which tabs fired.
    void onA(engine::Ref*) { fired.push_back("A"); }
    void onB(engine::Ref*) { fired.push_back("B"); }
    void onC(engine::Ref*) { fired.push_back("C"); }
    std::vector<std::string> fired;
};

MZTabMenuItem* makeTab(TabJournal* journal, engine::SEL_MenuHandler handler, float x)
{
    // A sprite without an image has no size; the rectangle gives the tab a 40 × 20 body that
    // touches can hit. The x passed in is relative to the bar's origin at the window's centre.
    engine::Sprite* picture = engine::Sprite::create();
    picture->setTextureRect(engine::Rect(0, 0, 40, 20));
    MZTabMenuItem* tab = MZTabMenuItem::create(picture, journal, handler);
    tab->setPosition(Vec2(x, 0));
    return tab;
}

// Three 40 × 20 tabs A, B, C side by side across the window's centre, in
// front of a layer that notes the touches left to it.
class TabMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tabs = {makeTab(&journal, sel_menu(TabJournal::onA), -60), makeTab(&journal, sel_menu(TabJournal::onB), 0),
                makeTab(&journal, sel_menu(TabJournal::onC), 60)};
        engine::Array* items = engine::Array::create();
        for (MZTabMenuItem* tab : tabs) items->addObject(tab);
        bar = MZTabMenu::create(items);
        behind = uitest::BehindLayer::create(0);
        world.scene->addChild(behind);
        world.scene->addChild(bar);
    }

    // Turns a tab index into a window point: 0, 1 and 2 give x 100, 160 and 220, matching the
    // offsets -60, 0 and 60 used in SetUp.
    static Vec2 on(int tab) { return Vec2(160 + 60 * (tab - 1), 240); }
    static constexpr Vec2 kNowhere{160, 400};
    MZTabMenuItem* tab(int i) const { return tabs[i]; }
    // The stretch runs on the tab's body, so the scale is read there and not from the tab itself.
    float heightScaleOf(int i) const { return tabs[i]->getItemBody()->getScaleY(); }
    void tap(int i)
    {
        engine::InputEntry::testTap(on(i));
        // A second is long enough for the stretch and the shrink to finish, so later scale checks
        // see resting values.
        world.clock.advance(1);
    }
    std::vector<bool> selectedLooks() const
    {
        return {tabs[0]->isSelected(), tabs[1]->isSelected(), tabs[2]->isSelected()};
    }

    uitest::World world;
    TabJournal journal;
    std::vector<MZTabMenuItem*> tabs;  // children of the bar
    MZTabMenu* bar = nullptr;  // the scene holds it
    uitest::BehindLayer* behind = nullptr;  // the scene holds it
};

TEST_F(TabMenuTest, BarSitsAtTheWindowCentreAtThePopupPriority)
{
    EXPECT_EQ(bar->getPosition(), Vec2(160, 240));
    EXPECT_EQ(bar->getContentSize(), engine::Size(320, 480));
    EXPECT_EQ(bar->getTouchPriority(), -128);
    EXPECT_EQ(bar->getCurItem(), nullptr);
    EXPECT_EQ(tab(1)->getType(), MZMenuItemType_Tab);
}

TEST_F(TabMenuTest, FirstTapStretchesTheTabFiresItAndMakesItCurrent)
{
    engine::InputEntry::testTouchDown(on(1));
    EXPECT_TRUE(tab(1)->isSelected());
    // The height overshoots to 1.3 and settles at 1.1, while the width ends at 1. The wide
    // tolerance here is needed because the clock may stop up to a frame away from the peak.
    world.clock.advance(0.15f);
    EXPECT_NEAR(heightScaleOf(1), 1.3f, 0.05f) << "stretched up at the end of the first step, within a frame";
    world.clock.advance(1);
    EXPECT_NEAR(heightScaleOf(1), 1.1f, 0.001f);
    EXPECT_NEAR(tab(1)->getItemBody()->getScaleX(), 1, 0.001f);
    // Holding the finger down animates the tab but calls nothing; the callback belongs to the
    // lift.
    EXPECT_TRUE(journal.fired.empty());

    engine::InputEntry::testTouchUp(on(1));
    EXPECT_EQ(journal.fired, std::vector<std::string>{"B"});
    EXPECT_EQ(bar->getCurItem(), tab(1));
    EXPECT_TRUE(tab(1)->isSelected()) << "the current tab keeps its pressed look";
}

TEST_F(TabMenuTest, TapOnAnotherTabShrinksTheOldOneAndFiresTheNew)
{
    tap(1);
    tap(2);
    EXPECT_EQ(journal.fired, (std::vector<std::string>{"B", "C"}));
    EXPECT_EQ(bar->getCurItem(), tab(2));
    EXPECT_EQ(selectedLooks(), (std::vector<bool>{false, false, true}));
    // Choosing C also has to undo B's rest height of 1.1, or two tabs would look chosen.
    EXPECT_NEAR(heightScaleOf(1), 1, 0.001f);
    EXPECT_NEAR(heightScaleOf(2), 1.1f, 0.01f);
}

TEST_F(TabMenuTest, TapOnTheCurrentTabReplaysItsStretchAndPassesTheTouchOn)
{
    tap(1);
    // The first tap has already reached the layer behind, so the check below works from a
    // difference and not from a fixed count.
    const int touchesBefore = behind->touches;
    engine::InputEntry::testTouchDown(on(1));
    // Read before the clock moves: the height is back at 1 instead of 1.1, and the running action
    // shows that a new stretch has begun.
    EXPECT_NEAR(heightScaleOf(1), 1, 0.001f) << "the stretch starts again from its rest";
    EXPECT_GT(tab(1)->getItemBody()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(behind->touches, touchesBefore + 1);
    engine::InputEntry::testTouchUp(on(1));
    EXPECT_EQ(journal.fired, std::vector<std::string>{"B"});
    // The bar did not start tracking this touch, so the lift brings no second callback and trips
    // no assert.
    EXPECT_EQ(bar->getState(), engine::Menu::State::Waiting);
    EXPECT_TRUE(uitest::World::asserts().empty());
}

struct DragCase {
    const char* name;
    Vec2 dragTo;
    std::vector<bool> looksAfterLift;  // A, B, C
};

// WithParamInterface adds the parameter to a fixture that already derives from Test; TestWithParam
// would bring in a second Test base.
class TabDragTest : public TabMenuTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(TabDragTest, ADragFromTabToElsewhereNeverFiresATab)
{
    const DragCase& c = GetParam();
    tap(0);
    // Making A current fired its callback. Clearing the list means that anything found later comes
    // from the drag.
    journal.fired.clear();
    engine::InputEntry::testTouchDown(on(1));
    engine::InputEntry::testTouchMove(c.dragTo);
    EXPECT_FALSE(tab(1)->isSelected()) << "B lets go when the finger leaves it";
    engine::InputEntry::testTouchUp(c.dragTo);
    world.clock.advance(1);
    EXPECT_TRUE(journal.fired.empty());
    EXPECT_EQ(bar->getCurItem(), tab(0));
    EXPECT_EQ(selectedLooks(), c.looksAfterLift);
    EXPECT_NEAR(heightScaleOf(1), 1, 0.001f);
}

INSTANTIATE_TEST_SUITE_P(
    Drags, TabDragTest,
    ::testing::Values(
        // The finger's last tab stays pressed; the current tab lets go although it stays current.
        DragCase{"OntoAnotherTab", Vec2(220, 240), {false, false, true}},
        // Over no tab the lift ends early: the current tab keeps its look.
        DragCase{"OffEveryTab", Vec2(160, 400), {true, false, false}}),
    [](const ::testing::TestParamInfo<DragCase>& info) { return std::string(info.param.name); });

TEST_F(TabMenuTest, TouchesBesideTheTabsAreLeftToTheLayersBehind)
{
    // The point lies 160 above the row of tabs, whose bodies reach just 10 points from y 240.
    engine::InputEntry::testTap(kNowhere);
    EXPECT_EQ(behind->touches, 1);
    engine::InputEntry::testTap(on(0));
    EXPECT_EQ(behind->touches, 2) << "the bar claims its tabs' touches without swallowing them";
}

TEST_F(TabMenuTest, HiddenOrDisabledBarTakesNoTap)
{
    struct Case {
        const char* name;
        void (*change)(MZTabMenu*);
    };
    // The lambdas capture nothing, so they convert to plain function pointers.
    const Case cases[] = {
        {"bar hidden", [](MZTabMenu* b) { b->setVisible(false); }},
        {"bar disabled", [](MZTabMenu* b) { b->setEnabled(false); }},
        {"parent hidden", [](MZTabMenu* b) { b->getParent()->setVisible(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change(bar);
        tap(1);
        EXPECT_TRUE(journal.fired.empty());
        EXPECT_EQ(bar->getCurItem(), nullptr);
        // All three switches are turned back on whatever the case changed, so that a pass tests
        // one cause alone.
        bar->setVisible(true);
        bar->setEnabled(true);
        bar->getParent()->setVisible(true);
    }
}

TEST(TabMenuCreate, LeavesOutWhatIsNotATabWithAnAssert)
{
    uitest::World world;
    TabJournal journal;
    engine::Array* items = engine::Array::create();
    items->addObject(makeTab(&journal, sel_menu(TabJournal::onA), 0));
    // A plain sprite is reported by an assert that the test world records, and create carries on
    // with the tab that is left.
    items->addObject(engine::Sprite::create());
    MZTabMenu* bar = MZTabMenu::create(items);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getChildrenCount(), 1u);
    EXPECT_EQ(uitest::World::asserts(), std::vector<std::string>{"Classes/UIElement/MZTabMenu function:create"});

    // The cast gives both list entries the same type, which the braced list needs. Null and an
    // empty array must both yield a bar without children.
    for (engine::Array* none : {static_cast<engine::Array*>(nullptr), engine::Array::create()}) {
        MZTabMenu* empty = MZTabMenu::create(none);
        ASSERT_NE(empty, nullptr);
        EXPECT_EQ(empty->getChildrenCount(), 0u);
    }
}

}  // namespace
