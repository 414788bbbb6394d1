// The drag-aware scroll view and the popup table view driven by injected touches.
#include <gtest/gtest.h>

#include <vector>

#include "UIElement/CCExtScrollView.h"
#include "UIElement/MZTableView.h"
#include "UiTestWorld.h"

using engine::Size;
using engine::Vec2;

namespace {

// Injects touches into scroll views and a table inside a test scene, then reads the moved flag,
// the rows tapped and the touches that got through to other layers. A view has to be in the scene
// before the first touch, and the scene then keeps it alive. The parameterised drags go down, move
// and lift, read the flag, and touch again to see it cleared. Layers with a chosen priority count
// what reaches them, which shows both the touch order and whether the view swallows.
struct DragCase {
    const char* name;
    // Used as offsets added to the start point: (9, 0) puts the finger at (109, 100). The list
    // needs at least one entry, because the lift happens at the last one.
    std::vector<Vec2> moves;  // finger positions after going down at (100, 100)
    bool movedAfterLift;
};

class ScrollDragTest : public ::testing::TestWithParam<DragCase> {
protected:
    void SetUp() override
    {
        engine::Node* content = engine::Node::create();
        // Three times the 200 × 200 window in both directions, so a drag along either axis has
        // room to scroll.
        content->setContentSize(Size(600, 600));
        view = CCExtScrollView::create(Size(200, 200), content);
        view->setContentSize(Size(600, 600));
        world.scene->addChild(view);
    }
    uitest::World world;
    CCExtScrollView* view = nullptr;  // the scene holds it
};

TEST_P(ScrollDragTest, FlagTellsWhetherTheFingerEndedTenPointsAway)
{
    const Vec2 start(100, 100);
    engine::InputEntry::testTouchDown(start);
    EXPECT_FALSE(view->getIsScrollViewMoved());
    for (const Vec2& offset : GetParam().moves) engine::InputEntry::testTouchMove(start + offset);
    engine::InputEntry::testTouchUp(start + GetParam().moves.back());
    EXPECT_EQ(view->getIsScrollViewMoved(), GetParam().movedAfterLift) << "the flag outlives the lift";

    engine::InputEntry::testTouchDown(start);
    EXPECT_FALSE(view->getIsScrollViewMoved()) << "a new touch starts undragged";
    engine::InputEntry::testTouchUp(start);
}

// The straight distance at the end decides, with 10 included: (6, 8) is exactly 10 and counts,
// while (4, 3) is 5 and doesn't, even after a detour to 30.
INSTANTIATE_TEST_SUITE_P(
    Drags, ScrollDragTest,
    ::testing::Values(DragCase{"NinePoints", {Vec2(9, 0)}, false}, DragCase{"TenPoints", {Vec2(0, 10)}, true},
                      DragCase{"DiagonalTen", {Vec2(6, 8)}, true},
                      DragCase{"AwayAndBack", {Vec2(15, 0), Vec2(30, 0), Vec2(4, 3)}, false},
                      DragCase{"BackButNotEnough", {Vec2(30, 0), Vec2(10, 0)}, true}),
    [](const ::testing::TestParamInfo<DragCase>& info) { return std::string(info.param.name); });

TEST(ScrollView, SwitchingTouchOffForgetsTheDrag)
{
    uitest::World world;
    CCExtScrollView* view = CCExtScrollView::create(Size(200, 200), nullptr);
    view->setContentSize(Size(600, 600));
    world.scene->addChild(view);
    engine::InputEntry::testTouchDown(Vec2(100, 100));
    engine::InputEntry::testTouchMove(Vec2(100, 140));
    engine::InputEntry::testTouchUp(Vec2(100, 140));
    // Without a drag on record, the check after switching touch off would pass and prove nothing.
    ASSERT_TRUE(view->getIsScrollViewMoved());
    view->setTouchEnabled(false);
    EXPECT_FALSE(view->getIsScrollViewMoved());
}

TEST(ScrollView, DragInsideTheViewStillReachesTheLayersBehind)
{
    uitest::World world;
    auto* behind = uitest::BehindLayer::create(0);
    world.scene->addChild(behind);
    world.scene->addChild(CCExtScrollView::create(Size(200, 200), nullptr));
    engine::InputEntry::testTap(Vec2(50, 50));
    EXPECT_EQ(behind->touches, 1);
}

TEST(ScrollView, ComesBeforeLayersBelowThePopupPriority)
{
    uitest::World world;
    // Lower priorities are served first. This layer swallows at -127, so the view can notice the
    // drag just because it comes earlier, and the layer's count of 1 shows that the view let the
    // touch through.
    auto* swallower = uitest::BehindLayer::create(-127);
    swallower->setSwallowsTouches(true);
    world.scene->addChild(swallower);
    CCExtScrollView* view = CCExtScrollView::create(Size(200, 200), nullptr);
    view->setContentSize(Size(600, 600));
    world.scene->addChild(view);
    engine::InputEntry::testTouchDown(Vec2(100, 100));
    engine::InputEntry::testTouchMove(Vec2(100, 130));
    engine::InputEntry::testTouchUp(Vec2(100, 130));
    EXPECT_TRUE(view->getIsScrollViewMoved());
    EXPECT_EQ(swallower->touches, 1);
}

TEST(ScrollView, ArgumentlessFormMakesTheDefaultView)
{
    uitest::World world;
    CCExtScrollView* view = CCExtScrollView::create();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getViewSize(), Size(200, 200));
    EXPECT_FALSE(view->getIsScrollViewMoved());
}

// Five 200 × 40 rows; notes the rows tapped.
class Rows : public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    Size cellSizeForTable(engine::TableView*) override { return Size(200, 40); }
    unsigned int numberOfCellsInTableView(engine::TableView*) override { return 5; }
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned int) override
    {
        // Asks for a row that has scrolled out before making a new one. The index is ignored
        // because the rows look alike; the table numbers them, which is what getIdx reports.
        engine::TableViewCell* cell = table->dequeueCell();
        if (!cell) {
            cell = engine::TableViewCell::create();
            cell->setContentSize(Size(200, 40));
        }
        return cell;
    }
    void tableCellTouched(engine::TableView*, engine::TableViewCell* cell) override { tapped.push_back(cell->getIdx()); }
    std::vector<unsigned int> tapped;
};

TEST(TableView, TakesItsContentFromTheDataSourceAndReportsTapsWithoutSwallowing)
{
    uitest::World world;
    Rows rows;
    auto* behind = uitest::BehindLayer::create(-127);  // swallows, yet after the table
    behind->setSwallowsTouches(true);
    world.scene->addChild(behind);
    MZTableView* table = MZTableView::create(&rows, Size(200, 120));
    ASSERT_NE(table, nullptr);
    // Five rows of 40 give 200, known right after create and before any reloadData.
    EXPECT_EQ(table->getContentSize(), Size(200, 200));
    table->setDelegate(&rows);
    // Set before reloadData, which lays the rows out. Row 0 then fills y 80 to 120 of the
    // 120-point view, so the tap at y 100 hits it.
    table->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
    table->reloadData();
    world.scene->addChild(table);

    engine::InputEntry::testTap(Vec2(100, 100));  // the top row in view
    EXPECT_EQ(rows.tapped, std::vector<unsigned int>{0});
    EXPECT_EQ(behind->touches, 1);
}

}  // namespace
