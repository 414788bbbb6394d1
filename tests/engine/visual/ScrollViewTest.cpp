/*
 * Drives scroll views and tables with simulated touches and a hand-advanced clock, then checks
 * their offsets, live cells and delegate calls. A view is configured, added to world.scene and
 * then moved either by setContentOffset or by InputEntry touches. An offset places the content's
 * bottom-left corner relative to the view, so along the scrolling axis it runs from view size
 * minus content size up to 0. Animations and deceleration progress as world.clock advances, so the
 * expected values depend on the exact order of touches and clock steps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "input/InputEntry.h"
#include "widgets/ScrollView.h"
#include "widgets/TableView.h"
#include "VisualTestSupport.h"

using namespace engine;

namespace {
struct ScrollRecorder : ScrollViewDelegate {
    int scrolled = 0, zoomed = 0, endedDecelerating = 0;
    void scrollViewDidScroll(ScrollView*) override { ++scrolled; }
    void scrollViewDidZoom(ScrollView*) override { ++zoomed; }
    void scrollViewDidEndDecelerating(ScrollView*) override { ++endedDecelerating; }
};

// Rows of 250 × 40; counts how many cells it had to make.
struct Rows : TableViewDataSource, TableViewDelegate {
    unsigned int count = 20;
    int made = 0;
    std::vector<unsigned int> touched;
    // Highlights and unhighlights share one list, so a test checks their order as well as their
    // number.
    std::vector<std::string> looks;

    Size cellSizeForTable(TableView*) override { return Size(250, 40); }
    unsigned int numberOfCellsInTableView(TableView*) override { return count; }
    TableViewCell* tableCellAtIndex(TableView* table, unsigned int) override
    {
        // Asks the reuse queue first and creates a cell only when that gives none, so made counts
        // distinct cells, not rows shown.
        TableViewCell* cell = table->dequeueCell();
        if (!cell) {
            cell = TableViewCell::create();
            ++made;
        }
        return cell;
    }
    void tableCellTouched(TableView*, TableViewCell* cell) override { touched.push_back(cell->getIdx()); }
    void tableCellHighlight(TableView*, TableViewCell* cell) override { looks.push_back("on " + std::to_string(cell->getIdx())); }
    void tableCellUnhighlight(TableView*, TableViewCell* cell) override { looks.push_back("off " + std::to_string(cell->getIdx())); }
};

// Probes every index below count; a null cell means the row has none at the moment. The result is
// in ascending order.
std::vector<unsigned int> shownRows(TableView* table, unsigned int count)
{
    std::vector<unsigned int> rows;
    for (unsigned int i = 0; i < count; ++i) {
        if (table->cellAtIndex(i)) rows.push_back(i);
    }
    return rows;
}

class ScrollViewTest : public ::testing::Test {
protected:
    // A 250 × 100 top-down table with its bottom-left corner at (10, 100).
    TableView* table()
    {
        TableView* t = TableView::create(&rows, Size(250, 100));
        t->setDelegate(&rows);
        t->setVerticalFillOrder(TableView::VerticalFillOrder::TopDown);
        t->setPosition(Vec2(10, 100));
        t->setTouchPriority(-128);
        t->reloadData();
        world.scene->addChild(t);
        return t;
    }
    // Members are destroyed in reverse order of declaration, so rows must stay declared above
    // world.
    Rows rows;  // outlives the world, which may still call it at teardown
    visualtest::World world;
};
}  // namespace

TEST_F(ScrollViewTest, TableShowsOnlyRowsInViewAndReusesCellsWhenScrolled)
{
    TableView* t = table();
    EXPECT_EQ(t->getContentSize(), Size(250, 800));
    // 20 rows × 40 make content 800 high in a view of 100, so the top-down start is 100 - 800 =
    // -700.
    EXPECT_EQ(t->getContentOffset(), Vec2(0, -700));  // row 0 at the top of the view
    // Row i covers content y 760 - 40i to 800 - 40i and the view spans 700..800. Row 2 (680..720)
    // is only partly visible but still needs a cell.
    EXPECT_EQ(shownRows(t, 20), (std::vector<unsigned int>{0, 1, 2}));
    EXPECT_EQ(t->cellAtIndex(0)->getPosition(), Vec2(0, 760));
    const int madeAtFirst = rows.made;

    t->setContentOffset(Vec2(0, -300));  // the view now spans content y 300..400: rows 10 to 12
    // Row 9 (400..440) merely touches the view's edge, so it gets no cell.
    EXPECT_EQ(shownRows(t, 20), (std::vector<unsigned int>{10, 11, 12}));
    t->setContentOffset(Vec2(0, 0));
    EXPECT_EQ(shownRows(t, 20), (std::vector<unsigned int>{17, 18, 19}));
    EXPECT_EQ(rows.made, madeAtFirst);  // every later row came from the reuse queue
    // A cell is either in use or waiting for reuse; a smaller sum would mean the table had lost
    // one.
    EXPECT_EQ(t->usedCellCount() + t->freeCellCount(), size_t(rows.made));
}

TEST_F(ScrollViewTest, ReloadKeepsTheOffsetInsideTheNewBounds)
{
    TableView* t = table();
    t->setContentOffset(Vec2(0, -300));
    t->reloadData();
    EXPECT_EQ(t->getContentOffset(), Vec2(0, -300));
    rows.count = 4;  // 160 high: the offset must come back to the range -60..0
    t->reloadData();
    EXPECT_EQ(t->getContentOffset(), Vec2(0, -60));
    // The view now spans content y 60..160, so row 3 (0..40) lies below it.
    EXPECT_EQ(shownRows(t, 4), (std::vector<unsigned int>{0, 1, 2}));
    rows.count = 0;
    t->reloadData();
    EXPECT_EQ(t->usedCellCount(), 0u);
}

TEST_F(ScrollViewTest, TapOnACellReportsItADragDoesNot)
{
    table();
    InputEntry::testTap(Vec2(50, 190));  // 10 below the view's top: row 0
    EXPECT_EQ(rows.touched, (std::vector<unsigned int>{0}));
    EXPECT_EQ(rows.looks, (std::vector<std::string>{"on 0", "off 0"}));

    rows.looks.clear();
    // Screen y 150 is content y 150 - 100 + 700 = 750, inside row 1 (720..760). The drag has to
    // take the highlight off again without reporting a touch.
    InputEntry::testTouchDown(Vec2(50, 150));  // row 1
    InputEntry::testTouchMove(Vec2(50, 170));
    InputEntry::testTouchUp(Vec2(50, 170));
    // touched was not cleared, so the one entry is still the earlier tap.
    EXPECT_EQ(rows.touched.size(), 1u);
    EXPECT_EQ(rows.looks, (std::vector<std::string>{"on 1", "off 1"}));
}

// A hero pager: 320 wide over six pages of 100, paging on, no bounce.
TEST_F(ScrollViewTest, FlingDeceleratesOnTheClockThenSnapsToAPage)
{
    ScrollRecorder recorder;
    ScrollView* pager = ScrollView::create(Size(320, 138));
    pager->setDirection(ScrollView::Direction::Horizontal);
    pager->setBounceable(false);
    pager->setPagingEnabled(true);
    pager->setPageSize(Size(100, 0));
    pager->setDecelerationRate(0.9f);
    pager->setDecelerationStopDistance(0.9f);
    // One view width plus five page steps lets the last page reach the left edge: 320 - 820 =
    // -500.
    pager->setContentSize(Size(5 * 100 + 320, 100));
    pager->setContentOffset(Vec2(0, 0));
    pager->setDelegate(&recorder);
    pager->setTouchPriority(-128);
    pager->setPosition(Vec2(0, 77));
    world.scene->addChild(pager);

    InputEntry::testTouchDown(Vec2(200, 100));
    InputEntry::testTouchMove(Vec2(190, 100));  // past the drag threshold: the drag starts here
    InputEntry::testTouchMove(Vec2(170, 100));
    InputEntry::testTouchMove(Vec2(150, 100));
    // The move to 190 starts the drag without shifting the content; only 190 to 150 counts.
    EXPECT_EQ(pager->getContentOffset(), Vec2(-40, 0));
    InputEntry::testTouchUp(Vec2(150, 100));
    EXPECT_TRUE(pager->isDecelerating());

    // Steps of 20 × 0.9^k until one is under 0.9 (30 frames), 191.5 points in all...
    world.clock.advanceFrames(31);
    // 20 × 0.9^29 is about 0.94 and 20 × 0.9^30 about 0.85, so the steps k = 0 to 29 are taken.
    // They end near -231.5, closer to page -200 than to -300.
    EXPECT_NEAR(pager->getContentOffset().x, -40 - 200 * (1 - std::pow(0.9, 30)), 0.01);
    // The glide is over, but the end is reported only after the snap.
    EXPECT_EQ(recorder.endedDecelerating, 0);
    // ...then the snap to the nearest page, -200, over 0.15 s.
    world.clock.advance(0.2f);
    EXPECT_EQ(pager->getContentOffset(), Vec2(-200, 0));
    EXPECT_EQ(recorder.endedDecelerating, 1);
    EXPECT_FALSE(pager->isDecelerating());
    world.clock.advance(1);
    EXPECT_EQ(recorder.endedDecelerating, 1);
}

TEST_F(ScrollViewTest, WithoutBounceTheOffsetStaysInsideTheContent)
{
    ScrollRecorder recorder;
    ScrollView* view = ScrollView::create(Size(320, 350));
    view->setDirection(ScrollView::Direction::Vertical);
    view->setBounceable(false);
    // The vertical range is 350 - 1000 = -650 up to 0; sideways there is no room at all.
    view->setContentSize(Size(320, 1000));
    view->setDelegate(&recorder);
    world.scene->addChild(view);
    struct Case {
        Vec2 asked, kept;
    } cases[] = {
        {Vec2(0, -300), Vec2(0, -300)},
        {Vec2(0, 50), Vec2(0, 0)},
        {Vec2(0, -900), Vec2(0, -650)},
        {Vec2(30, -10), Vec2(0, -10)},
    };
    for (const Case& c : cases) {
        view->setContentOffset(c.asked);
        EXPECT_EQ(view->getContentOffset(), c.kept);
    }
    // The delegate was attached after the setup, so just the four calls above count. Each one
    // changes the offset, even where it is clamped.
    EXPECT_EQ(recorder.scrolled, 4);

    // A hard upward fling (the content follows the finger up) stops at the edge and says so.
    view->setContentOffset(Vec2(0, -600));
    InputEntry::testTouchDown(Vec2(100, 100));
    InputEntry::testTouchMove(Vec2(100, 130));
    // Moves the content by 60, from -600 to -540; the rest of the way to 0 is left to the
    // deceleration.
    InputEntry::testTouchMove(Vec2(100, 190));
    InputEntry::testTouchUp(Vec2(100, 190));
    world.clock.advance(2);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    EXPECT_EQ(recorder.endedDecelerating, 1);
}

TEST_F(ScrollViewTest, AnimatedOffsetArrivesAfterItsDurationAndTouchCanBeSwitchedOff)
{
    ScrollView* view = ScrollView::create(Size(100, 100));
    view->setContentSize(Size(100, 1000));
    world.scene->addChild(view);
    view->setContentOffset(Vec2(0, -500), true);
    // The animated call returns before anything has moved; the offset changes once the clock runs.
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    world.clock.advance(0.2f);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -500));

    view->setTouchEnabled(false);
    InputEntry::testTouchDown(Vec2(50, 50));
    InputEntry::testTouchMove(Vec2(50, 90));
    InputEntry::testTouchUp(Vec2(50, 90));
    // With touch on, this drag of 40 would have had room to move the content, as the range is
    // -900..0.
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -500));
    EXPECT_FALSE(view->isTouchMoved());
}
