/*
 * Checks the progress actions on a small node that stores a percentage, including easing, an
 * instant reset and a node without a percentage. The actions run on the bar and not on the
 * fixture's node, so the bar is added to the scene and given its action directly.
 */
#include "ActionWorld.h"
#include "actions/EaseOut.h"
#include "actions/ProgressFromTo.h"
#include "actions/ProgressTarget.h"
#include "actions/ProgressTo.h"
#include "actions/Sequence.h"
#include "base/Log.h"

using namespace engine;

namespace {

// A node that shows a percentage, as the progress timer does.
class Bar : public Node, public ProgressTarget {
public:
    static Bar* create() { return createAutoreleased<Bar>(); }
    void setPercentage(float percentage) override { _percentage = percentage; }
    float getPercentage() const override { return _percentage; }

private:
    // Not 0, so that a start read from the bar differs from a default: halfway from 20 to 60 is
    // 40, while from 0 it would be 30.
    float _percentage = 20;
};

}  // namespace

TEST_F(ActionWorld, ProgressToRunsFromTheCurrentPercentage)
{
    RefPtr<Bar> bar = Bar::create();
    scene->addChild(bar);
    bar->runAction(ProgressTo::create(1, 60));
    runFor(0.5f, 0.25f);
    EXPECT_NEAR(bar->getPercentage(), 40, 1e-4);
    frames(2, 0.25f);
    EXPECT_EQ(bar->getPercentage(), 60.0f);
}

// The battle's bars: a fill to 99.9999 eased out, then back to 0 at once.
TEST_F(ActionWorld, ProgressFromToAndInstantReset)
{
    RefPtr<Bar> bar = Bar::create();
    scene->addChild(bar);
    // ProgressFromTo ignores the bar's 20 and begins at its own 0. The reset has no duration, so
    // it is finished within the frames that complete the fill.
    bar->runAction(Sequence::create(EaseOut::create(ProgressFromTo::create(0.2f, 0, 99.9999f), 2),
                                    ProgressTo::create(0, 0)));
    frames(4);  // elapsed 0.1: t = 0.5, eased √0.5
    EXPECT_NEAR(bar->getPercentage(), 99.9999f * 0.7071068f, 1e-3);
    frames(3);
    EXPECT_EQ(bar->getPercentage(), 0.0f);
    EXPECT_EQ(ProgressFromTo::create(1, 10, 90)->reverse()->getDuration(), 1.0f);
}

TEST_F(ActionWorld, ProgressOnAPlainNodeIsLoggedAndHarmless)
{
    LogCapture logs;
    run(ProgressTo::create(0.5f, 50));
    // 19 steps of 1/30 s pass the 0.5 s, so the action still runs out and is removed although it
    // has nothing to change.
    frames(20);
    EXPECT_TRUE(logs.containsSubstring("is not a progress timer"));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}
