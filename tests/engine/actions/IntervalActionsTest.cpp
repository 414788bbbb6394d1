/*
 * Checks the actions that change a single node over time by sampling one property at one moment.
 * Each table row gives a way to build the action, a time, a property and the expected value, and
 * two tests run the rows: one with the action itself, one with its clone. The read function turns
 * the different property types into a double so that one comparison serves them. Three separate
 * tests cover early stop, chained moves and refused counts.
 */
#include <functional>
#include <string>

#include "ActionWorld.h"
#include "actions/BezierBy.h"
#include "actions/BezierTo.h"
#include "actions/Blink.h"
#include "actions/DelayTime.h"
#include "actions/FadeIn.h"
#include "actions/FadeOut.h"
#include "actions/FadeTo.h"
#include "actions/JumpBy.h"
#include "actions/JumpTo.h"
#include "actions/MoveBy.h"
#include "actions/MoveTo.h"
#include "actions/OrbitCamera.h"
#include "actions/RotateBy.h"
#include "actions/RotateTo.h"
#include "actions/ScaleBy.h"
#include "actions/ScaleTo.h"
#include "actions/TintBy.h"
#include "actions/TintTo.h"

using namespace engine;

namespace {

enum class Property { X, Y, ScaleX, ScaleY, Rotation, RotationY, Opacity, Red, Green, Blue, Visible };

// Numbers of different types come back as double, with visibility as 1 or 0. A new Property needs
// a case here, or the read falls through to the final 0.
double read(const Node& node, Property property)
{
    switch (property) {
    case Property::X: return node.getPositionX();
    case Property::Y: return node.getPositionY();
    case Property::ScaleX: return node.getScaleX();
    case Property::ScaleY: return node.getScaleY();
    case Property::Rotation: return node.getRotation();
    case Property::RotationY: return node.getRotationY();
    case Property::Opacity: return node.getOpacity();
    case Property::Red: return node.getColor().r;
    case Property::Green: return node.getColor().g;
    case Property::Blue: return node.getColor().b;
    case Property::Visible: return node.isVisible() ? 1 : 0;
    }
    return 0;
}

// The node starts at (10, 20), scale 1, rotation 30, opacity 255, colour
// (200, 100, 50), visible. Frames are 0.25 s so values land exactly.
struct IntervalCase {
    std::string name;
    // Called once per test, so the plain run and the clone run each get a fresh action.
    std::function<Action*()> make;
    // A multiple of 0.25, the frame time used by the tests. 0 means the first step alone, which is
    // how the rows with zero duration show that they are done at once.
    float at;  // seconds after the first step
    Property property;
    double expected;
};

// The end point comes first, then the two control points. With the start at (10, 20), the middle
// of the cubic is (20 + 3 × 120 + 3 × 120 + 20) / 8 = 95 for y and 60 for x. BezierByRelative
// describes the same curve as offsets from the start.
BezierConfig arc()
{
    // Up and over to (110, 20): control points (10, 120) and (110, 120).
    return BezierConfig{Vec2(110, 20), Vec2(10, 120), Vec2(110, 120)};
}

const IntervalCase INTERVAL_CASES[] = {
    {"MoveByQuarterWay", [] { return MoveBy::create(1, Vec2(100, -40)); }, 0.25f, Property::X, 35},
    {"MoveByQuarterWayY", [] { return MoveBy::create(1, Vec2(100, -40)); }, 0.25f, Property::Y, 10},
    {"MoveByEnd", [] { return MoveBy::create(1, Vec2(100, -40)); }, 1, Property::Y, -20},
    {"MoveToHalfWay", [] { return MoveTo::create(1, Vec2(110, 60)); }, 0.5f, Property::X, 60},
    {"MoveToEnd", [] { return MoveTo::create(1, Vec2(110, 60)); }, 1, Property::Y, 60},
    {"MoveStaysAfterEnd", [] { return MoveTo::create(1, Vec2(110, 60)); }, 2, Property::X, 110},
    {"ScaleToUniform", [] { return ScaleTo::create(1, 3); }, 0.25f, Property::ScaleY, 1.5},
    {"ScaleToPerAxisX", [] { return ScaleTo::create(1, 2, 3); }, 0.5f, Property::ScaleX, 1.5},
    {"ScaleToPerAxisY", [] { return ScaleTo::create(1, 2, 3); }, 0.5f, Property::ScaleY, 2},
    {"ScaleToNegativeX", [] { return ScaleTo::create(1, -0.4f, 1); }, 1, Property::ScaleX, -0.4f},
    {"ScaleToInZeroTime", [] { return ScaleTo::create(0, 1, 1.3f); }, 0, Property::ScaleY, 1.3f},
    {"ScaleByPerAxis", [] { return ScaleBy::create(1, 2, 1000); }, 1, Property::ScaleY, 1000},
    {"RotateByPastFullTurn", [] { return RotateBy::create(1, 460); }, 1, Property::Rotation, 490},
    {"RotateByHalfWay", [] { return RotateBy::create(1, 460); }, 0.5f, Property::Rotation, 260},
    {"RotateToTakesTheShortWay", [] { return RotateTo::create(1, 300); }, 0.5f, Property::Rotation, -15},
    {"RotateToEnd", [] { return RotateTo::create(1, 300); }, 1, Property::Rotation, -60},
    {"FadeOutQuarterWay", [] { return FadeOut::create(1); }, 0.25f, Property::Opacity, 191},
    {"FadeOutEnd", [] { return FadeOut::create(1); }, 1, Property::Opacity, 0},
    {"FadeOutInZeroTime", [] { return FadeOut::create(0); }, 0, Property::Opacity, 0},
    {"FadeInStartsTransparent", [] { return FadeIn::create(1); }, 0, Property::Opacity, 0},
    {"FadeInHalfWay", [] { return FadeIn::create(1); }, 0.5f, Property::Opacity, 127},
    {"FadeToFromCurrent", [] { return FadeTo::create(1, 125); }, 0.5f, Property::Opacity, 190},
    {"FadeToEnd", [] { return FadeTo::create(1, 125); }, 1, Property::Opacity, 125},
    {"TintToRed", [] { return TintTo::create(1, 0, 200, 150); }, 0.5f, Property::Red, 100},
    {"TintToGreen", [] { return TintTo::create(1, 0, 200, 150); }, 0.5f, Property::Green, 150},
    {"TintToBlueEnd", [] { return TintTo::create(1, 0, 200, 150); }, 1, Property::Blue, 150},
    {"TintByDown", [] { return TintBy::create(1, -100, 100, 50); }, 0.5f, Property::Red, 150},
    {"TintByStopsAtWhite", [] { return TintBy::create(1, 100, 100, 250); }, 1, Property::Red, 255},
    {"JumpByQuarterIsHighUp", [] { return JumpBy::create(1, Vec2(100, 0), 80, 1); }, 0.25f, Property::Y, 80},
    {"JumpByTopOfTheHop", [] { return JumpBy::create(1, Vec2(100, 0), 80, 1); }, 0.5f, Property::Y, 100},
    {"JumpByLands", [] { return JumpBy::create(1, Vec2(100, 0), 80, 1); }, 1, Property::Y, 20},
    {"JumpToSecondHopTop", [] { return JumpTo::create(1, Vec2(110, 20), 80, 2); }, 0.75f, Property::Y, 100},
    {"JumpToX", [] { return JumpTo::create(1, Vec2(110, 20), 80, 2); }, 0.25f, Property::X, 35},
    {"BezierToMiddleX", [] { return BezierTo::create(1, arc()); }, 0.5f, Property::X, 60},
    {"BezierToMiddleY", [] { return BezierTo::create(1, arc()); }, 0.5f, Property::Y, 95},
    {"BezierToEnd", [] { return BezierTo::create(1, arc()); }, 1, Property::X, 110},
    {"BezierByRelative",
     [] { return BezierBy::create(1, BezierConfig{Vec2(100, 0), Vec2(0, 100), Vec2(100, 100)}); }, 0.5f,
     Property::Y, 95},
    {"BlinkHiddenInFirstHalfOfSlice", [] { return Blink::create(1, 1); }, 0.25f, Property::Visible, 0},
    {"BlinkShownInSecondHalfOfSlice", [] { return Blink::create(1, 3); }, 0.25f, Property::Visible, 1},
    {"BlinkRestoresVisibility", [] { return Blink::create(1, 2); }, 1, Property::Visible, 1},
    {"OrbitTurnsAboutVerticalAxis", [] { return OrbitCamera::create(1, 1, 0, 270, 90, 0, 0); }, 0.5f,
     Property::RotationY, 315},
    {"OrbitEnd", [] { return OrbitCamera::create(1, 1, 0, 0, 90, 0, 0); }, 1, Property::RotationY, 90},
    {"DelayChangesNothing", [] { return DelayTime::create(1); }, 0.5f, Property::X, 10},
};

class IntervalActions : public ActionWorld, public ::testing::WithParamInterface<IntervalCase> {};

}  // namespace

TEST_P(IntervalActions, NodeValueAtTime)
{
    const IntervalCase& c = GetParam();
    run(c.make());
    // For MoveStaysAfterEnd this runs a second past the end of the action, where the node must
    // keep its last value.
    runFor(c.at, 0.25f);
    EXPECT_NEAR(read(*node, c.property), c.expected, 1e-4);
}

// A clone carries every setting: run alone, it gives the same values.
TEST_P(IntervalActions, CloneGivesTheSameValue)
{
    const IntervalCase& c = GetParam();
    // The original is never started, so a setting that clone dropped, such as the number of hops
    // or the second scale axis, shows up as a wrong value.
    run(c.make()->clone());
    runFor(c.at, 0.25f);
    EXPECT_NEAR(read(*node, c.property), c.expected, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Actions, IntervalActions, ::testing::ValuesIn(INTERVAL_CASES),
                         [](const auto& info) { return info.param.name; });

TEST_F(ActionWorld, BlinkStoppedEarlyRestoresVisibility)
{
    run(Blink::create(1, 1));
    runFor(0.25f, 0.25f);
    // Without this the last check would prove little, since a node that was never hidden is
    // visible as well. ASSERT ends the test here if the blink didn't hide it.
    ASSERT_FALSE(node->isVisible());
    node->stopAllActions();
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionWorld, MoveToStartsFromWherePreviousMoveLeftTheNode)
{
    run(MoveTo::create(0.5f, Vec2(110, 20)));
    runFor(0.5f, 0.25f);
    // The new move has to take its start when it begins, at (110, 20). Halfway that gives y = 20 +
    // 50 = 70.
    run(MoveTo::create(0.5f, Vec2(110, 120)));
    runFor(0.25f, 0.25f);
    // This is the telling check: a move that still counted from (10, 20) would stand at x = 60
    // here, with the same y.
    EXPECT_NEAR(node->getPositionX(), 110, 1e-4);
    EXPECT_NEAR(node->getPositionY(), 70, 1e-4);
}

TEST_F(ActionWorld, InvalidCountsGiveNoAction)
{
    LogCapture logs;
    // A count of 0 is refused at creation: the caller gets null and a log line naming the action,
    // and no node is touched.
    EXPECT_EQ(Blink::create(1, 0), nullptr);
    EXPECT_EQ(JumpBy::create(1, Vec2(), 10, 0), nullptr);
    EXPECT_TRUE(logs.containsSubstring("Blink"));
    EXPECT_TRUE(logs.containsSubstring("JumpBy"));
}
