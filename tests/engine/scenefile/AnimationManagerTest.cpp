/*
 * Plays timelines read from scene files on the test clock and checks node values, callbacks,
 * sounds and end reports frame by frame. A timeline becomes the running one as soon as it is
 * started, but its time 0 is the next frame; start notes the starting frame, frameAt turns a
 * timeline time into a frame number, and runUntilFrame advances to it. Tracks run as actions on
 * the nodes they animate and the timeline's clock as an action on the root, which is why stopping
 * actions or removing nodes has different effects. The last fixtures feed faulty scene text to the
 * reader and check that a sound track still plays.
 */
#include "SceneFileTestSupport.h"

#include <cmath>

using namespace scenefiletest;

namespace {

// The title screen on stage with its manager, and the nodes its timelines animate.
class AnimationManagerTest : public SceneFileTest {
protected:
    // The base class has to set up first, since the file is read onto its stage and the members
    // are looked up through its owner.
    void SetUp() override
    {
        SceneFileTest::SetUp();
        root = readOnStage("TitleScreen.ccbi");
        ASSERT_NE(root, nullptr);
        manager = reader->getAnimationManager();
        manager->setCompletionListener(owner);
        play = owner->member("playButton");
        title = owner->member("titleLayer");
        badge = owner->member("badge");
    }
    // Starts a timeline now; its first step (time 0) is the next frame.
    void start(const char* name, float tween = 0)
    {
        // A failed ASSERT leaves only this helper, not the calling test, and startFrame then keeps
        // its previous value.
        ASSERT_TRUE(manager->runTimeline(name, tween));
        startFrame = frame();
    }
    // The frame in which the timeline's clock reaches a time.
    unsigned int frameAt(float seconds) const
    {
        // The extra 1 is the frame of time 0, so 0.5 s is the 16th frame after the start and 1.0 s
        // the 31st. Rounding matters because a time such as 7 / 30.0f times 30 may come out just
        // below 7, and cutting it off would give the frame before.
        return startFrame + 1 + static_cast<unsigned int>(std::lround(seconds * 30));
    }
    // The target must not lie behind the current frame: the subtraction is unsigned and would wrap
    // to a huge number of frames.
    void runUntilFrame(unsigned int target) { clock.advanceFrames(target - frame()); }

    Node* root = nullptr;
    RefPtr<AnimationManager> manager;
    Node* play = nullptr;
    Node* title = nullptr;
    Node* badge = nullptr;
    unsigned int startFrame = 0;
};

struct IntroFrame {
    float seconds;
    Vec2 playPosition;
    uint8_t titleOpacity;
    bool titleVisible;
};

TEST_F(AnimationManagerTest, KeyframeValuesFollowTheClockFrameByFrame)
{
    // Rows must be in rising time order, as the loop below only moves forward. In the second row
    // 7/30 s is 0.4667 of the 0.5 s segment: linear gives 100 * 0.4667 = 46.67, and the eased
    // opacity is 255 * 2 * 0.4667 * 0.4667 = 111.
    const IntroFrame frames[] = {
        {0, {0, 0}, 0, false},                 // every track starts at its first keyframe
        {7 / 30.0f, {46.67f, 0}, 111, true},   // linear position; ease-in-out opacity; visible from 0.2 s
        {0.5f, {100, 0}, 255, true},           // the keyframes themselves
        {23 / 30.0f, {100, 0}, 255, true},     // an "instant" segment holds its value
        {1.0f, {100, 200}, 255, true},         // and jumps at the next keyframe
    };
    start("Intro");
    for (const IntroFrame& expected : frames) {
        runUntilFrame(frameAt(expected.seconds));
        SCOPED_TRACE(expected.seconds);
        // The tolerance covers expected values written with two decimals; opacity may be one off
        // from rounding to a whole number.
        EXPECT_NEAR(play->getPositionX(), expected.playPosition.x, 0.02f);
        EXPECT_NEAR(play->getPositionY(), expected.playPosition.y, 0.02f);
        EXPECT_NEAR(title->getOpacity(), expected.titleOpacity, 1);
        EXPECT_EQ(title->isVisible(), expected.titleVisible);
    }
}

TEST_F(AnimationManagerTest, CallbacksSoundsAndTheEndComeInTheirFramesThenTheChainedTimelinePlays)
{
    start("Intro");
    EXPECT_STREQ(manager->getRunningTimelineName(), "Intro");
    // One frame short of the end nothing may be reported yet, which pins the end report to the
    // exact frame checked below.
    runUntilFrame(frameAt(1.0f) - 1);
    EXPECT_TRUE(owner->ended.empty());
    clock.advanceFrames(1);

    // Comparing the whole vector checks both the frame and that the callback came just once.
    EXPECT_EQ(owner->halfwayFrames, (std::vector<unsigned int>{frameAt(0.5f)}));
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0].file, "SE_Whoosh.mp3");
    EXPECT_FLOAT_EQ(sounds[0].volume, 0.5f);
    EXPECT_EQ(sounds[0].frame, frameAt(0.2f));
    EXPECT_EQ(sounds[1].file, "SE_Land.mp3");
    EXPECT_FLOAT_EQ(sounds[1].volume, 1.0f);
    EXPECT_EQ(sounds[1].frame, frameAt(1.0f));
    EXPECT_EQ(owner->ended, (std::vector<std::string>{"Intro"}));
    EXPECT_EQ(owner->endFrames, (std::vector<unsigned int>{frameAt(1.0f)}));

    // "Intro" chains "Idle", which scales the badge from 1 to (2, 3) in 0.5 s.
    EXPECT_STREQ(manager->getRunningTimelineName(), "Idle");
    // This is still the frame in which "Intro" ended. "Idle" is already the running timeline, but
    // its time 0 comes one frame later, so its 0.5 s are over after 1 + 15 frames.
    unsigned int idleStart = frame();
    clock.advanceFrames(1 + 15);
    EXPECT_FLOAT_EQ(badge->getScaleX(), 2);
    EXPECT_FLOAT_EQ(badge->getScaleY(), 3);
    EXPECT_EQ(owner->ended, (std::vector<std::string>{"Intro", "Idle"}));
    EXPECT_EQ(owner->endFrames.back(), idleStart + 16);
    EXPECT_EQ(manager->getRunningTimelineName(), nullptr);
    // "Idle" chains nothing, so two more seconds must add no report.
    clock.advance(2);
    EXPECT_EQ(owner->ended.size(), 2u);
}

TEST_F(AnimationManagerTest, ATimelineChainedToItselfLoopsWithAnEndReportPerRound)
{
    reader = SceneReader::create(library);
    Node* pulse = reader->readNodeGraphFromText(
        R"({ "format": "gildmarch-scene", "version": 1, "root": { "class": "Node", "id": "self" },
             "timelines": [ { "name": "Pulse", "duration": 0.2, "next": "Pulse", "autoPlay": true,
               "tracks": [ { "node": "self", "property": "scale",
                             "keyframes": [ { "time": 0, "value": 1 }, { "time": 0.2, "value": 2 } ] } ] } ] })",
        "Pulse.ccbi");
    ASSERT_NE(pulse, nullptr);
    scene->addChild(pulse);
    // Reading has already started the auto-play timeline, but no frame has run since, so a
    // listener set now misses no round.
    reader->getAnimationManager()->setCompletionListener(owner);
    // Each round: 7 frames (time 0 to 0.2), the next round starting in the frame after.
    clock.advanceFrames(3 * 7);
    EXPECT_EQ(owner->ended, (std::vector<std::string>{"Pulse", "Pulse", "Pulse"}));
    EXPECT_STREQ(reader->getAnimationManager()->getRunningTimelineName(), "Pulse");
    // This is the 22nd frame, time 0 of the fourth round, so the scale is back at its first
    // keyframe.
    clock.advanceFrames(1);
    EXPECT_FLOAT_EQ(pulse->getScaleX(), 1);
    reader->getAnimationManager()->setCompletionListener(nullptr);
}

TEST_F(AnimationManagerTest, TracksAreActionsOfTheirNodesAndTheClockOneOfTheRoot)
{
    start("Intro");
    // No frame has run yet: starting a timeline puts its actions on the nodes at once.
    EXPECT_EQ(play->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(title->getNumberOfRunningActions(), 2u);  // opacity and visibility
    EXPECT_EQ(root->getNumberOfRunningActions(), 1u);

    // Stopping one node's actions stops its part only.
    runUntilFrame(frameAt(0.2f));
    // At 0.2 s the button is still on its way to x = 100, so a track that went on would show in
    // its position.
    play->stopAllActions();
    Vec2 stoppedAt = play->getPosition();
    runUntilFrame(frameAt(1.0f));
    EXPECT_EQ(play->getPosition(), stoppedAt);
    EXPECT_EQ(title->getOpacity(), 255);
    // The clock on the root decides the end, so the report comes although one track never reached
    // its last keyframe.
    EXPECT_EQ(owner->ended, (std::vector<std::string>{"Intro"}));
    // The title's tracks ended with their last keyframes at 0.5 s.
    EXPECT_EQ(title->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimationManagerTest, StoppingTheRootsActionsEndsTheTimelineWithoutAnEndReport)
{
    start("Intro");
    runUntilFrame(frameAt(0.3f));
    // The root carries the timeline's clock, so this ends the timeline at once, before the
    // callback at 0.5 s and the sound at 1.0 s. The one sound counted below is that of 0.2 s.
    root->stopAllActions();
    EXPECT_EQ(manager->getRunningTimelineName(), nullptr);
    clock.advance(2);
    EXPECT_TRUE(owner->ended.empty());
    EXPECT_TRUE(owner->halfwayFrames.empty());
    EXPECT_EQ(sounds.size(), 1u);
}

TEST_F(AnimationManagerTest, ACallbackThatCleansTheRootUpEndsTheTimelineThere)
{
    reader = SceneReader::create(library);
    // Everything here falls due at 0.5 s, which is also the end. The first callback takes the root
    // off the stage, and the second callback, the sound and the end report of that same moment
    // must then be dropped. The reference keeps the root alive for the checks after its removal.
    RefPtr<Node> root = reader->readNodeGraphFromText(
        R"({ "format": "gildmarch-scene", "version": 1, "root": { "class": "Node" },
             "timelines": [ { "name": "Leave", "duration": 0.5,
               "callbacks": [ { "time": 0.5, "selector": "onCleanUp", "target": "owner" },
                              { "time": 0.5, "selector": "onHalfway", "target": "owner" } ],
               "sounds": [ { "time": 0.5, "file": "SE_Late.mp3" } ] } ] })",
        "Leave.ccbi", owner);
    ASSERT_NE(root, nullptr);
    scene->addChild(root);
    // A plain pointer is enough because the fixture's reader stays in place for the whole test.
    AnimationManager* leaving = reader->getAnimationManager();
    leaving->setCompletionListener(owner);
    ASSERT_TRUE(leaving->runTimeline("Leave"));
    clock.advance(1);
    EXPECT_EQ(root->getParent(), nullptr);
    EXPECT_TRUE(owner->halfwayFrames.empty());
    EXPECT_TRUE(sounds.empty());
    EXPECT_TRUE(owner->ended.empty());
    EXPECT_EQ(leaving->getRunningTimelineName(), nullptr);
}

TEST_F(AnimationManagerTest, StartingAnotherTimelineStopsTheRunningOneSilently)
{
    start("Intro");
    runUntilFrame(frameAt(0.2f));
    Vec2 playAt = play->getPosition();
    // This also moves startFrame, so the frameAt calls below count from the start of "Spin".
    start("Spin");
    EXPECT_STREQ(manager->getRunningTimelineName(), "Spin");
    // "Spin" has no track for the button, so the zero shows that the old timeline's track was
    // taken off and not just left to run out.
    EXPECT_EQ(play->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(root->getNumberOfRunningActions(), 2u);  // Spin's rotation track and clock
    runUntilFrame(frameAt(1.0f));
    // The button stays where "Intro" left it, neither set back nor moved on to a keyframe.
    EXPECT_EQ(play->getPosition(), playAt);
    EXPECT_NEAR(root->getRotation(), 180, 0.01f);
    runUntilFrame(frameAt(2.0f));
    // Only "Spin" is listed: a timeline that is replaced gives no end report.
    EXPECT_EQ(owner->ended, (std::vector<std::string>{"Spin"}));
    EXPECT_EQ(title->getColor(), Color3B(200, 100, 50));
}

TEST_F(AnimationManagerTest, ATweenBlendsFromTheCurrentValuesAndDelaysTheWholeTimeline)
{
    root->setRotation(90);
    // The first second turns the root from its current 90 degrees to the 0 of Spin's first
    // keyframe, so 45 is expected halfway. After that each time of the timeline comes one second
    // later: 180 degrees at 2.0 s instead of 1.0 s, and the end at 3.0 s instead of 2.0 s.
    start("Spin", 1.0f);
    runUntilFrame(frameAt(0.5f));
    EXPECT_NEAR(root->getRotation(), 45, 0.01f);
    runUntilFrame(frameAt(1.0f));
    EXPECT_NEAR(root->getRotation(), 0, 0.01f);
    runUntilFrame(frameAt(2.0f));
    EXPECT_NEAR(root->getRotation(), 180, 0.01f);
    // Without the tween the timeline would have ended by now.
    EXPECT_TRUE(owner->ended.empty());
    runUntilFrame(frameAt(3.0f));
    EXPECT_EQ(owner->ended, (std::vector<std::string>{"Spin"}));
    EXPECT_EQ(owner->endFrames, (std::vector<unsigned int>{frameAt(3.0f)}));
}

// What the completion listener does from inside its own call.
struct ListenerCase {
    const char* name;
    std::function<void(AnimationManager*, Owner*, Owner* other)> onIntroEnded;
    // The timeline expected to run right after Intro's end report, or null for none.
    const char* runningAfterIntro;
    // Reports counted once three more seconds have passed, Intro's own included.
    size_t ownerEndsAfterAll;
    size_t otherEndsAfterAll;
};

class CompletionListenerInItsOwnCall : public AnimationManagerTest,
                                       public ::testing::WithParamInterface<ListenerCase> {};

TEST_P(CompletionListenerInItsOwnCall, IsHonoured)
{
    const ListenerCase& c = GetParam();
    RefPtr<Owner> other = Owner::create();
    owner->onEnded = [&](const std::string& name) {
        // Acting on "Intro" alone matters for the case that starts "Spin": reacting to Spin's end
        // as well would start it again and again.
        if (name == "Intro") c.onIntroEnded(manager, owner, other);
    };
    start("Intro");
    runUntilFrame(frameAt(1.0f));
    if (c.runningAfterIntro) {
        EXPECT_STREQ(manager->getRunningTimelineName(), c.runningAfterIntro);
    } else {
        EXPECT_EQ(manager->getRunningTimelineName(), nullptr);
    }
    clock.advance(3);
    EXPECT_EQ(owner->ended.size(), c.ownerEndsAfterAll);
    EXPECT_EQ(other->ended.size(), c.otherEndsAfterAll);
    // HandsOver leaves the manager with a listener that goes out of scope with this test, so it is
    // detached first.
    manager->setCompletionListener(nullptr);
}

// A listener that steps down or hands over in Intro's report no longer gets Idle's, hence one
// report for the owner and, after a handover, one for the other. Starting "Spin" suppresses the
// chain, so the owner hears of "Intro" and "Spin". Stopping has no effect on the chain because
// "Intro" is already over when its listener is called, so "Idle" still plays and reports.
INSTANTIATE_TEST_SUITE_P(
    Cases, CompletionListenerInItsOwnCall,
    ::testing::Values(
        ListenerCase{"RemovesItself", [](AnimationManager* m, Owner*, Owner*) { m->setCompletionListener(nullptr); },
                     "Idle", 1, 0},
        ListenerCase{"HandsOver", [](AnimationManager* m, Owner*, Owner* o) { m->setCompletionListener(o); }, "Idle",
                     1, 1},
        ListenerCase{"StartsItsOwnTimelineWhichWinsOverTheChain",
                     [](AnimationManager* m, Owner*, Owner*) { m->runTimeline("Spin"); }, "Spin", 2, 0},
        ListenerCase{"StoppingAfterTheEndKeepsTheChain", [](AnimationManager* m, Owner*, Owner*) { m->stopTimeline(); }, "Idle", 2, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimationManagerTest, NodesTakenOutOfTheTreeAreLeftAlone)
{
    // Leaving the parent gives up its reference, so this one keeps the node alive for the checks.
    RefPtr<Node> kept = play;
    play->removeFromParentAndCleanup(true);
    play->setPosition(Vec2(5, 5));
    start("Intro");
    runUntilFrame(frameAt(0.5f));
    // A track still tied to the button would have put it at (100, 0) by now; the title shows that
    // the rest of the timeline does play.
    EXPECT_EQ(play->getPosition(), Vec2(5, 5));
    EXPECT_EQ(title->getOpacity(), 255);
}

TEST_F(AnimationManagerTest, AnUnknownTimelineChangesNothing)
{
    start("Intro");
    LogCapture logs;
    // The name is looked up before anything is stopped, so a failed start leaves the running
    // timeline alone.
    EXPECT_FALSE(manager->runTimeline("Outro"));
    EXPECT_TRUE(logs.contains("AnimationManager: no timeline named 'Outro'"));
    EXPECT_STREQ(manager->getRunningTimelineName(), "Intro");
    EXPECT_FLOAT_EQ(manager->getTimelineDuration("Intro"), 1.0f);
    // -1 stands for an unknown name, which keeps it apart from a timeline of zero length.
    EXPECT_FLOAT_EQ(manager->getTimelineDuration("Outro"), -1);

    // This manager knows the timeline but was never given a root, so starting fails for a reason
    // other than the name.
    RefPtr<AnimationManager> bare = AnimationManager::create();
    bare->addTimeline(Timeline{"Lonely", 1, false, "", {}, {}});
    EXPECT_FALSE(bare->runTimeline("Lonely"));
    EXPECT_TRUE(logs.contains("AnimationManager: timeline 'Lonely' has no root node to play on"));
}

TEST_F(AnimationManagerTest, AnAutoPlayTimelineRunsAsSoonAsTheFileIsRead)
{
    reader = SceneReader::create(library);
    Node* badgeRoot = reader->readNodeGraphFromFile("Badge.ccbi");
    ASSERT_NE(badgeRoot, nullptr);
    EXPECT_EQ(reader->getAnimationManager()->getAutoPlayTimelineName(), "Twinkle");
    // The timeline counts as running before its root is on the stage; the second that plays it is
    // run only after addChild.
    EXPECT_STREQ(reader->getAnimationManager()->getRunningTimelineName(), "Twinkle");
    scene->addChild(badgeRoot);
    clock.advance(1);
    EXPECT_EQ(badgeRoot->getChildByTag(0)->getOpacity(), 255);
    EXPECT_EQ(reader->getAnimationManager()->getRunningTimelineName(), nullptr);
}

TEST_F(AnimationManagerTest, AManagerNobodyKeepsLivesUntilItsTimelineEnds)
{
    // Dropping the fixture's own references leaves the title screen's reader and manager out of
    // this test.
    manager = nullptr;
    reader = nullptr;
    RefPtr<Owner> listener = Owner::create();
    AnimationManager* weak = nullptr;
    {
        SceneReader* local = SceneReader::create(library);
        Node* badgeRoot = local->readNodeGraphFromFile("Badge.ccbi");
        ASSERT_NE(badgeRoot, nullptr);
        scene->addChild(badgeRoot);
        // Nothing here holds a reference to this manager, so the pointer must not be used once the
        // clock has advanced: the timeline ends in that second and the manager may go with it.
        weak = local->getAnimationManager();
        weak->setCompletionListener(listener);
    }
    clock.advance(1);  // the pool has dropped the reader; the running timeline keeps the manager
    EXPECT_EQ(listener->ended, (std::vector<std::string>{"Twinkle"}));
}

// Faults in a timeline: a log line naming the file and the entry; the entry is
// skipped and the rest of the timeline plays.
struct TimelineFault {
    const char* name;
    // Inserted as further members after the "tracks" array, so it must be complete JSON members
    // without a comma at the end.
    std::string entry;  // inside the "Show" timeline, which also has a good track
    const char* logged;
};

// A file whose "Show" timeline turns the root's first child to 90 degrees
// besides the fault: the fault is logged and the good track still plays.
class FaultyTimelineFile : public SceneFileTest {
protected:
    void expectLoggedAndTheRestPlays(const std::string& text, const char* file, const std::string& logged)
    {
        // The capture has to exist before the text is read, because the faults are logged during
        // reading.
        LogCapture logs;
        reader = SceneReader::create(library);
        Node* root = reader->readNodeGraphFromText(text, file, owner);
        ASSERT_NE(root, nullptr);
        EXPECT_TRUE(logs.containsSubstring(logged)) << (logs.lines().empty() ? "no log" : logs.lines().back());
        scene->addChild(root);
        // Started by name, so "Show" plays whether or not reading has already started an auto-play
        // timeline.
        ASSERT_TRUE(reader->getAnimationManager()->runTimeline("Show"));
        // One frame for time 0 and 30 for the second that the good track takes to reach 90
        // degrees.
        clock.advanceFrames(31);
        EXPECT_NEAR(root->getChildren()[0]->getRotation(), 90, 0.01f);
    }
};

class TimelineFaults : public FaultyTimelineFile, public ::testing::WithParamInterface<TimelineFault> {};

TEST_P(TimelineFaults, AreLoggedAndSkipped)
{
    const TimelineFault& c = GetParam();
    // "Other" is marked auto-play in every case. It matters when the entry marks "Show" as well:
    // "Other" is then the second one, and the message names timelines[1].
    std::string text = R"({ "format": "gildmarch-scene", "version": 1,
        "root": { "class": "Node", "id": "root", "children": [ { "class": "Node", "id": "dot" } ] },
        "timelines": [ { "name": "Show", "duration": 1,
          "tracks": [ { "node": "dot", "property": "rotation",
                        "keyframes": [ { "time": 0, "value": 0 }, { "time": 1, "value": 90 } ] } ],
          )" + c.entry + R"( },
          { "name": "Other", "duration": 1, "autoPlay": true } ] })";
    expectLoggedAndTheRestPlays(text, "Faulty.ccbi", std::string("SceneReader: Faulty.ccbi: ") + c.logged);
}

// The messages give the path of the faulty entry, such as timelines[0]/callbacks[0]. The late
// callback at 1.5 s lies outside the timeline's one second. Some expected texts stop partway,
// which works because the helper looks for a substring.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimelineFaults,
    ::testing::Values(
        TimelineFault{"UnknownKey", R"("loop": true)", "timelines[0]: unknown key 'loop'; ignored"},
        TimelineFault{"UnresolvedCallbackKeyframe",
                      R"("callbacks": [ { "time": 0.5, "selector": "onNobody", "target": "owner" } ])",
                      "timelines[0]/callbacks[0]: no one resolves timeline callback 'onNobody'; skipped"},
        TimelineFault{"CallbackKeyframeAfterTheEnd", R"("callbacks": [ { "time": 1.5, "selector": "onHalfway" } ])",
                      "timelines[0]/callbacks[0]: a callback keyframe needs a \"selector\" and a \"time\" within"},
        TimelineFault{"LoudSound", R"("sounds": [ { "time": 0.5, "file": "SE.mp3", "volume": 3 } ])",
                      "timelines[0]/sounds[0]: a sound keyframe needs a \"file\""},
        TimelineFault{"SecondAutoPlay", R"("autoPlay": true)",
                      "timelines[1]: a second auto-play timeline; 'Other' will not play by itself"}),
    [](const auto& info) { return std::string(info.param.name); });

// Faults inside one track of an otherwise good timeline.
struct TrackFault {
    const char* name;
    // One complete JSON track object; the test puts the comma after it.
    std::string track;
    const char* logged;
};

class TrackFaults : public FaultyTimelineFile, public ::testing::WithParamInterface<TrackFault> {};

TEST_P(TrackFaults, AreLoggedAndSkipped)
{
    const TrackFault& c = GetParam();
    // The faulty track comes first, so its path is tracks[0] and the good track behind it proves
    // that reading goes on after the fault.
    std::string text = R"({ "format": "gildmarch-scene", "version": 1,
        "root": { "class": "Node", "children": [ { "class": "Node", "id": "dot" } ] },
        "timelines": [ { "name": "Show", "duration": 1, "tracks": [ )" + c.track + R"(,
            { "node": "dot", "property": "rotation",
              "keyframes": [ { "time": 0, "value": 0 }, { "time": 1, "value": 90 } ] } ] } ] })";
    expectLoggedAndTheRestPlays(text, "Tracks.ccbi", std::string("SceneReader: Tracks.ccbi: timelines[0]/tracks[0]") + c.logged);
}

// Faults reach differently far. An unknown node or property costs the whole track, a keyframe that
// is out of order, past the end or of the wrong shape is dropped alone, and an unknown easing
// keeps its keyframe and falls back to linear. In OutOfOrder the keyframe at 0.2 s follows the one
// at 0.5 s, so the message names keyframes[1], the later entry.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrackFaults,
    ::testing::Values(
        TrackFault{"NoSuchNode", R"({ "node": "ghost", "property": "opacity", "keyframes": [] })",
                   ": no node with id 'ghost'; track skipped"},
        TrackFault{"NotAnimatable", R"({ "node": "dot", "property": "tag", "keyframes": [] })",
                   ": property 'tag' cannot be animated; track skipped"},
        TrackFault{"NoKeyframes", R"({ "node": "dot", "property": "opacity", "keyframes": [] })",
                   ": track without usable keyframes; skipped"},
        TrackFault{"OutOfOrder",
                   R"({ "node": "dot", "property": "scale", "keyframes": [ { "time": 0.5, "value": 1 }, { "time": 0.2, "value": 2 } ] })",
                   "/keyframes[1]: keyframes must be in time order; keyframe skipped"},
        TrackFault{"PastTheEnd", R"({ "node": "dot", "property": "scale", "keyframes": [ { "time": 2, "value": 1 } ] })",
                   "/keyframes[0]: \"time\" must lie within the timeline's"},
        TrackFault{"WrongValue",
                   R"({ "node": "dot", "property": "color", "keyframes": [ { "time": 0, "value": [1, 2] } ] })",
                   "/keyframes[0]: a 'color' keyframe cannot have the value array of 2; keyframe skipped"},
        TrackFault{"UnknownEasing",
                   R"({ "node": "dot", "property": "scale", "keyframes": [ { "time": 0, "value": 1, "easing": "wobbly" } ] })",
                   "/keyframes[0]: unknown easing 'wobbly'; linear used"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
