// Costs the touch path, label measuring and table scrolling: each is expected
// to stay well under a millisecond per operation.
#include <benchmark/benchmark.h>

#include <vector>

#include "base/AutoreleasePool.h"
#include "input/TouchDispatcher.h"
#include "labels/LabelTTF.h"
#include "scene/Director.h"
#include "scene/GLView.h"
#include "widgets/TableView.h"

using namespace engine;

namespace {
// Answers false to each touch, so no handler claims it and the next one still has to be asked.
struct Refuser : TouchDelegate {
    bool touchBegan(Touch*) override { return false; }
};

struct Rows : TableViewDataSource {
    Size cellSizeForTable(TableView*) override { return Size(250, 75); }
    unsigned int numberOfCellsInTableView(TableView*) override { return 500; }
    // Takes a cell the table has set aside and creates one only when there is none. The index is
    // ignored because the cells carry no content of their own.
    TableViewCell* tableCellAtIndex(TableView* table, unsigned int) override
    {
        TableViewCell* cell = table->dequeueCell();
        return cell ? cell : TableViewCell::create();
    }
};

void setUpWindow()
{
    GLView* view = GLView::create();
    view->setFrameSize(640, 1136);
    // 640 / 320 and 1136 / 568 are both 2, so the design area fills the frame with no borders.
    view->setDesignResolutionSize(320, 568, ResolutionPolicy::SHOW_ALL);
    Director::getInstance()->setOpenGLView(view);
}
}  // namespace

static void BM_TouchThrough200Handlers(benchmark::State& state)
{
    std::vector<Refuser> handlers(200);
    auto* dispatcher = TouchDispatcher::getInstance();
    // Priorities cycle from -3 to 3: handler 0 gets -3, handler 6 gets 3 and handler 7 gets -3
    // again. The dispatcher is given addresses into the vector, so the vector must not grow while
    // they are registered.
    for (size_t i = 0; i < handlers.size(); ++i) dispatcher->addTargetedDelegate(&handlers[i], int(i % 7) - 3, true);
    Touch* touch = Touch::create(1);
    touch->retain();
    for (auto _ : state) {
        touch->setTouchInfo(Vec2(10, 10), 568);
        dispatcher->touchesBegan({touch});
        dispatcher->touchesEnded({touch});
    }
    // The handlers are local to this function, so the shared dispatcher has to drop its pointers
    // before they are destroyed.
    dispatcher->removeAllDelegates();
    touch->release();
    AutoreleasePool::getInstance()->clear();
}
BENCHMARK(BM_TouchThrough200Handlers);

static void BM_Measure40CharacterLabel(benchmark::State& state)
{
    LabelTTF* label = LabelTTF::create("", "Arial", 15);
    label->retain();
    int flip = 0;
    for (auto _ : state) {
        // Alternate texts so every iteration lays out anew.
        label->setString((flip++ & 1) ? "The quick brown fox jumps over a lazy do" : "THE QUICK BROWN FOX JUMPS OVER A LAZY DO");
        benchmark::DoNotOptimize(label->getContentSize());
    }
    label->release();
    AutoreleasePool::getInstance()->clear();
}
BENCHMARK(BM_Measure40CharacterLabel);

static void BM_Build500RowTableAndScroll(benchmark::State& state)
{
    setUpWindow();
    Rows rows;
    for (auto _ : state) {
        TableView* table = TableView::create(&rows, Size(250, 450));
        table->setVerticalFillOrder(TableView::VerticalFillOrder::TopDown);
        table->reloadData();
        // Each step of 150 moves by two rows of 75, in a view six rows high. Starting from 450 -
        // 37500 = -37050, that makes 247 steps, the last at -150.
        for (float y = table->minContainerOffset().y; y < 0; y += 150) table->setContentOffset(Vec2(0, y));
        benchmark::DoNotOptimize(table->usedCellCount());
        AutoreleasePool::getInstance()->clear();
    }
}
BENCHMARK(BM_Build500RowTableAndScroll)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
