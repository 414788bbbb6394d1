/*
 * Checks the easing curves twice: as plain functions of progress, and through the actions that
 * wrap an interval action and feed it the curved progress. One table pairs each curve with its
 * wrapping action, a sample point and the value expected there, and four parameterized tests run
 * over it. Further tests tie in, out and in-out curves to one another, and play the popup scalings
 * frame by frame at the default frame time of 1/30 s.
 */
#include <functional>
#include <string>

#include "ActionWorld.h"
#include "actions/CallFunc.h"
#include "actions/EaseBackIn.h"
#include "actions/EaseBackInOut.h"
#include "actions/EaseBackOut.h"
#include "actions/EaseBounceIn.h"
#include "actions/EaseBounceInOut.h"
#include "actions/EaseBounceOut.h"
#include "actions/EaseCurves.h"
#include "actions/EaseElasticIn.h"
#include "actions/EaseElasticInOut.h"
#include "actions/EaseElasticOut.h"
#include "actions/EaseExponentialIn.h"
#include "actions/EaseExponentialInOut.h"
#include "actions/EaseExponentialOut.h"
#include "actions/EaseIn.h"
#include "actions/EaseInOut.h"
#include "actions/EaseOut.h"
#include "actions/EaseSineIn.h"
#include "actions/EaseSineInOut.h"
#include "actions/EaseSineOut.h"
#include "actions/MoveBy.h"
#include "actions/MoveTo.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"

using namespace engine;

namespace {

using Curve = std::function<float(float)>;

struct CurveCase {
    std::string name;
    Curve curve;
    std::function<ActionInterval*(ActionInterval*)> wrap;  // the easing action of the same curve
    // Serves as the frame length too, so the one frame after the first step lands right on the
    // sample. It must be above 0 and below 1.
    float t;
    float expected;
};

const CurveCase CURVE_CASES[] = {
    {"InRate2", [](float t) { return ease::in(t, 2); }, [](ActionInterval* a) { return EaseIn::create(a, 2); },
     0.5f, 0.25f},
    {"InRate5", [](float t) { return ease::in(t, 5); }, [](ActionInterval* a) { return EaseIn::create(a, 5); },
     0.5f, 0.03125f},
    {"OutRate2", [](float t) { return ease::out(t, 2); }, [](ActionInterval* a) { return EaseOut::create(a, 2); },
     0.25f, 0.5f},
    {"InOutRate2FirstHalf", [](float t) { return ease::inOut(t, 2); },
     [](ActionInterval* a) { return EaseInOut::create(a, 2); }, 0.25f, 0.125f},
    {"InOutRate2SecondHalf", [](float t) { return ease::inOut(t, 2); },
     [](ActionInterval* a) { return EaseInOut::create(a, 2); }, 0.75f, 0.875f},
    {"InOutRateHalfMiddle", [](float t) { return ease::inOut(t, 0.5f); },
     [](ActionInterval* a) { return EaseInOut::create(a, 0.5f); }, 0.5f, 0.5f},
    {"BackInDipsBelowStart", ease::backIn, [](ActionInterval* a) { return EaseBackIn::create(a); }, 0.5f,
     -0.0876975f},
    {"BackOutOvershoots", ease::backOut, [](ActionInterval* a) { return EaseBackOut::create(a); }, 0.5f,
     1.0876975f},
    {"BackInOutMiddle", ease::backInOut, [](ActionInterval* a) { return EaseBackInOut::create(a); }, 0.5f, 0.5f},
    {"BackInOutDips", ease::backInOut, [](ActionInterval* a) { return EaseBackInOut::create(a); }, 0.25f,
     -0.0996818f},
    {"ElasticInSwing", [](float t) { return ease::elasticIn(t, 0.3f); },
     [](ActionInterval* a) { return EaseElasticIn::create(a); }, 0.5f, -0.015625f},
    {"ElasticOutSwing", [](float t) { return ease::elasticOut(t, 0.3f); },
     [](ActionInterval* a) { return EaseElasticOut::create(a); }, 0.5f, 1.015625f},
    {"ElasticInOutMiddle", [](float t) { return ease::elasticInOut(t, 0.3f); },
     [](ActionInterval* a) { return EaseElasticInOut::create(a); }, 0.5f, 0.5f},
    {"BounceOutFirstArc", ease::bounceOut, [](ActionInterval* a) { return EaseBounceOut::create(a); }, 0.2f,
     0.3025f},
    {"BounceOutSecondArc", ease::bounceOut, [](ActionInterval* a) { return EaseBounceOut::create(a); }, 0.5f,
     0.765625f},
    {"BounceIn", ease::bounceIn, [](ActionInterval* a) { return EaseBounceIn::create(a); }, 0.5f, 0.234375f},
    {"BounceInOutMiddle", ease::bounceInOut, [](ActionInterval* a) { return EaseBounceInOut::create(a); }, 0.5f,
     0.5f},
    {"SineIn", ease::sineIn, [](ActionInterval* a) { return EaseSineIn::create(a); }, 0.5f, 0.2928932f},
    {"SineOut", ease::sineOut, [](ActionInterval* a) { return EaseSineOut::create(a); }, 0.5f, 0.7071068f},
    {"SineInOut", ease::sineInOut, [](ActionInterval* a) { return EaseSineInOut::create(a); }, 0.25f,
     0.1464466f},
    {"ExponentialIn", ease::exponentialIn, [](ActionInterval* a) { return EaseExponentialIn::create(a); }, 0.5f,
     0.03125f},
    {"ExponentialOut", ease::exponentialOut, [](ActionInterval* a) { return EaseExponentialOut::create(a); },
     0.5f, 0.96875f},
    {"ExponentialInOut", ease::exponentialInOut,
     [](ActionInterval* a) { return EaseExponentialInOut::create(a); }, 0.25f, 0.015625f},
};

class EasingCurves : public ActionWorld, public ::testing::WithParamInterface<CurveCase> {};

}  // namespace

TEST_P(EasingCurves, ValueAtSamplePoint) { EXPECT_NEAR(GetParam().curve(GetParam().t), GetParam().expected, 1e-5); }

TEST_P(EasingCurves, EndsExactlyOnBothEnds)
{
    // Compared without tolerance, because an eased action must not stop short of its target. The
    // usual exponential form 2^(10(t − 1)) gives 0.03125 at 0.5 but 1/1024 at 0, so such a curve
    // reaches its ends only if they are handled apart.
    EXPECT_EQ(GetParam().curve(0), 0.0f);
    EXPECT_EQ(GetParam().curve(1), 1.0f);
}

// The easing action applies its curve to the inner action's progress: a move
// of 100 over 1 s sits at 100 × curve(t), and ends exactly on its target.
TEST_P(EasingCurves, ActionMovesByTheCurve)
{
    const CurveCase& c = GetParam();
    // From 0, the x position reads directly as 100 times the curved progress, which for the back
    // and elastic rows may be below 0 or above 100.
    node->setPosition(0, 0);
    run(c.wrap(MoveBy::create(1, Vec2(100, 0))));
    runFor(c.t, c.t);
    EXPECT_NEAR(node->getPositionX(), 100 * c.expected, 1e-3);
    // At least one more second on top of c.t, so the move of 1 s is over whatever the sample was.
    runFor(1, 0.5f);
    EXPECT_EQ(node->getPositionX(), 100.0f);
}

TEST_P(EasingCurves, CloneEasesTheSameWay)
{
    const CurveCase& c = GetParam();
    node->setPosition(0, 0);
    // The original never runs, so the values come from what clone copied: the inner move, the kind
    // of curve and the rate where there is one.
    run(c.wrap(MoveBy::create(1, Vec2(100, 0)))->clone());
    runFor(c.t, c.t);
    EXPECT_NEAR(node->getPositionX(), 100 * c.expected, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Actions, EasingCurves, ::testing::ValuesIn(CURVE_CASES),
                         [](const auto& info) { return info.param.name; });

// An out curve is its in curve played backwards: out(t) = 1 − in(1 − t).
TEST(EasingCurvePairs, OutMirrorsIn)
{
    // The rate curves are left out because they don't mirror each other: out(0.25, 2) is 0.5,
    // while 1 − 0.75² is 0.4375.
    struct Pair {
        const char* name;
        Curve in, out;
    } pairs[] = {
        {"back", ease::backIn, ease::backOut},
        {"bounce", ease::bounceIn, ease::bounceOut},
        {"sine", ease::sineIn, ease::sineOut},
        {"exponential", ease::exponentialIn, ease::exponentialOut},
        {"elastic", [](float t) { return ease::elasticIn(t, 0.3f); },
         [](float t) { return ease::elasticOut(t, 0.3f); }},
    };
    for (const Pair& p : pairs) {
        for (float t : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f}) {
            // With the table's values for bounce at 0.5: in is 0.234375, and 1 − 0.234375 =
            // 0.765625 is out. The name and t are printed on failure, as one test covers five
            // pairs.
            EXPECT_NEAR(p.out(t), 1 - p.in(1 - t), 1e-5) << p.name << " at " << t;
        }
    }
}

TEST(EasingCurvePairs, InOutIsInThenOutAtHalfScale)
{
    // The samples stay below 0.5 so that t * 2 is still a valid progress. For sine at 0.25 the
    // rule gives 0.2928932 / 2 = 0.1464466. The back curve doesn't follow it: its table value at
    // 0.25 is −0.0996818, while half of backIn(0.5) is about −0.0438.
    for (float t : {0.1f, 0.2f, 0.4f}) {
        EXPECT_NEAR(ease::sineInOut(t), ease::sineIn(t * 2) / 2, 1e-5);
        EXPECT_NEAR(ease::bounceInOut(t), ease::bounceIn(t * 2) / 2, 1e-5);
        EXPECT_NEAR(ease::inOut(t, 3), ease::in(t * 2, 3) / 2, 1e-5);
    }
}

// Popup show: scale 0.2, eased back-out scale to 1.0 in 0.2 s, then the
// end call. The pop overshoots 1.0 mid-way and lands on exactly 1.0.
TEST_F(ActionWorld, PopAnimationOvershootsThenLandsOnOne)
{
    int ended = 0;
    // Set before the run because ScaleTo takes its start from the node: the scale covers 0.8 on
    // its way from 0.2 to 1.0.
    node->setScale(0.2f);
    run(Sequence::create(EaseBackOut::create(ScaleTo::create(0.2f, 1.0f)), CallFunc::create([&] { ++ended; })));
    frames(4);  // elapsed 0.1 s: t = 0.5
    // The inner action must accept progress above 1 without cutting it off: 0.2 + 0.8 × 1.0877 is
    // about 1.07.
    EXPECT_NEAR(node->getScale(), 0.2f + 0.8f * 1.0876975f, 1e-3);
    EXPECT_GT(node->getScale(), 1.0f);
    frames(3);
    // Both the exact scale and the single call belong to the frame that reaches 0.2 s, or an
    // earlier one of these three would have ended the popup too soon.
    EXPECT_EQ(node->getScale(), 1.0f);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// Popup hide: back-in scale from 1.0 to 0 dips above 1 first, then ends at 0.
TEST_F(ActionWorld, PopHideDipsThenEndsAtZero)
{
    run(EaseBackIn::create(ScaleTo::create(0.2f, 0.0f)));
    frames(4);
    // The curve is negative here, about −0.0877, and the scale runs from 1 down to 0, so a dip in
    // the curve makes the popup larger: 1 + 0.0877 = 1.0877.
    EXPECT_NEAR(node->getScale(), 1 - ease::backIn(0.5f), 1e-3);
    EXPECT_GT(node->getScale(), 1.0f);
    frames(3);
    EXPECT_EQ(node->getScale(), 0.0f);
}

TEST_F(ActionWorld, EaseReverseRunsTheInnerReverseWithTheMirroredCurve)
{
    node->setPosition(0, 0);
    ActionInterval* eased = EaseBackOut::create(MoveBy::create(1, Vec2(100, 0)));
    ActionInterval* back = eased->reverse();
    // Playing an out curve backwards gives the in curve, so the class itself has to change.
    // Keeping EaseBackOut around the reversed move would put the overshoot at the wrong end.
    ASSERT_NE(dynamic_cast<EaseBackIn*>(back), nullptr);
    run(back);
    runFor(0.5f, 0.5f);
    // The reversed move goes to −100, but backIn is negative at half time, so the node is first
    // pushed the other way, to about +8.77.
    EXPECT_NEAR(node->getPositionX(), -100 * ease::backIn(0.5f), 1e-3);
    // MoveTo has no reverse, and the ease around it passes that on as null rather than wrapping
    // nothing.
    EXPECT_EQ(EaseIn::create(MoveTo::create(1, Vec2()), 2)->reverse(), nullptr);
}

TEST(EaseActions, NullInnerActionGivesNoEase)
{
    LogCapture logs;
    // One case with a rate and one without: both ways of creating an ease refuse a null inner
    // action.
    EXPECT_EQ(EaseInOut::create(nullptr, 2), nullptr);
    EXPECT_EQ(EaseBounceOut::create(nullptr), nullptr);
    EXPECT_TRUE(logs.contains("ActionEase: no action to ease"));
}
