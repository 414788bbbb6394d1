/*
 * Tests the director's scene stack, pausing, reset and settings, then the view's design
 * resolution, the application's launch and the test clock itself. Scene changes are only requested
 * by a call and take effect at the start of the next frame, so the tests ask, advance a frame and
 * then look. Probe scenes write their life-cycle calls with the frame number into a record owned
 * by the fixture. The view tests play no frames and therefore empty the autorelease pool by hand.
 */
#include "SceneTestSupport.h"

#include "base/Log.h"
#include "scene/Application.h"

using namespace engine;
using namespace scenetest;

namespace {

class DirectorTest : public SceneTest {
protected:
    std::vector<std::string> record;  // outlives the scenes, which the tear-down exits
};

// A scene that records its life-cycle calls with the frame they came in.
class ProbeScene : public Scene {
public:
    // The record is only borrowed and must outlive the scene, which still writes to it while it is
    // being torn down.
    static ProbeScene* create(std::vector<std::string>* record, std::string name)
    {
        auto* scene = createAutoreleased<ProbeScene>();
        scene->_record = record;
        scene->_name = std::move(name);
        return scene;
    }
    void onEnter() override
    {
        // The base class runs first here and in the other overrides, so the note is written once
        // its part of the work is done.
        Scene::onEnter();
        note("enter");
    }
    void onExit() override
    {
        Scene::onExit();
        note("exit");
    }
    void cleanup() override
    {
        Scene::cleanup();
        note("cleanup");
    }

private:
    void note(const char* what)
    {
        // Gives lines such as "first enter 1". The frame number comes last, so a test can cut it
        // off at the final space.
        _record->push_back(_name + " " + what + " " + std::to_string(Director::getInstance()->getTotalFrames()));
    }
    std::vector<std::string>* _record = nullptr;  // not owned
    std::string _name;
};

TEST_F(DirectorTest, ReplacedSceneSwapsAtTheStartOfTheNextFrame)
{
    ProbeScene* first = ProbeScene::create(&record, "first");
    director()->replaceScene(first);
    clock.advanceFrames(1);
    unsigned int asked = 0;
    unsigned int actionFrame = 0;
    Node* oldChild = Node::create();
    first->addChild(oldChild);
    first->runAction(CallAfter::create(0, [&](Node*) {
        // Remembers the frame of the request; the expected record is worked out from it.
        asked = frame();
        director()->replaceScene(ProbeScene::create(&record, "second"));
        EXPECT_EQ(director()->getRunningScene(), first);  // not yet swapped
    }));
    oldChild->runAction(CallAfter::create(5, [&](Node*) { actionFrame = frame(); }));
    clock.advanceFrames(3);
    std::string swap = std::to_string(asked + 1);
    // If the request comes in frame 2, the first scene entered in frame 1, and its exit, its
    // cleanup and the second scene's entry all fall in frame 3, in that order.
    EXPECT_EQ(record, (std::vector<std::string>{"first enter " + std::to_string(asked - 1), "first exit " + swap,
                                                "first cleanup " + swap, "second enter " + swap}));
    // The old scene may be destroyed by now, so its address is compared and nothing is read
    // through it.
    EXPECT_NE(director()->getRunningScene(), first);
    EXPECT_EQ(actionFrame, 0u);  // the old scene's actions were cleaned up
}

TEST_F(DirectorTest, PushedSceneKeepsTheOneBelowUntilItIsPoppedBack)
{
    ProbeScene* below = ProbeScene::create(&record, "below");
    director()->replaceScene(below);
    clock.advanceFrames(1);
    int ticks = 0;
    below->schedule([&](float) { ++ticks; }, "tick");
    clock.advanceFrames(1);
    ASSERT_EQ(ticks, 1);
    director()->pushScene(ProbeScene::create(&record, "above"));
    clock.advanceFrames(3);
    EXPECT_EQ(ticks, 1);  // off stage: paused, not cleaned up
    EXPECT_EQ(director()->getSceneCount(), 2u);
    director()->popScene();
    clock.advanceFrames(1);
    EXPECT_EQ(director()->getRunningScene(), below);
    // The timer goes on by itself in the very frame in which the scene returns, with no second
    // call to schedule().
    EXPECT_EQ(ticks, 2);
    std::vector<std::string> words;
    // Drops the frame number, so "below enter 1" becomes "below enter" and only the order counts.
    for (const std::string& line : record) words.push_back(line.substr(0, line.rfind(' ')));
    // The lower scene exits without a cleanup, which is why its timer survives; the popped one
    // gets both.
    EXPECT_EQ(words, (std::vector<std::string>{"below enter", "below exit", "above enter", "above exit",
                                               "above cleanup", "below enter"}));
}

TEST_F(DirectorTest, SceneDroppedFromUnderAPushIsCleanedUpAtTheSwap)
{
    Scene* below = Scene::create();
    director()->replaceScene(below);
    clock.advanceFrames(1);
    Node* looping = Node::create();
    below->addChild(looping);
    looping->runAction(CallAfter::create(100, [](Node*) {}));
    director()->pushScene(Scene::create());
    clock.advanceFrames(1);
    ASSERT_EQ(looping->getNumberOfRunningActions(), 1u);  // paused under the pushed scene
    // Keeps the node readable after its scene is gone.
    RefPtr<Node> keep(looping);
    // Both requests fall between two frames, so the lower scene leaves the stack without entering
    // again. Its earlier exit brought no cleanup, so the swap has to make up for it, or the paused
    // action would hold its node on.
    director()->popScene();
    director()->replaceScene(Scene::create());  // the scene below never comes back
    clock.advanceFrames(1);
    EXPECT_EQ(looping->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(looping->retainCount(), 1u);  // only ours: the action manager let go
}

TEST_F(DirectorTest, PoppingTheLastSceneEndsTheDirector)
{
    director()->popScene();
    EXPECT_TRUE(director()->isEnded());
    // Also clears the ended state, so the director can be used again afterwards.
    director()->reset();
    EXPECT_FALSE(director()->isEnded());
}

TEST_F(DirectorTest, PauseStopsActionsUpdatesAndTimersButFramesGoOn)
{
    Node* node = addNode();
    RefPtr<RecordingAction> action = RecordingAction::create(1, nullptr, "a");
    node->runAction(action);
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, "tick");
    int posted = 0;
    director()->pause();
    // Posted while paused: the function is kept, not dropped, and runs once in the first frame
    // after the resume.
    director()->getScheduler()->performFunctionInMainThread([&]() { ++posted; });
    unsigned int before = frame();
    clock.advanceFrames(4);
    EXPECT_TRUE(director()->isPaused());
    EXPECT_EQ(frame(), before + 4);
    EXPECT_TRUE(action->updates.empty());
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(posted, 0);
    director()->resume();
    clock.advanceFrames(1);
    // The first update is at 0, so the four paused frames are not counted as time for the action.
    EXPECT_EQ(action->updates, (std::vector<float>{0.0f}));
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(posted, 1);
}

TEST_F(DirectorTest, ResetDropsScenesSchedulesActionsAndPostedWork)
{
    Node* node = addNode();
    // An own reference, so the node can still be asked after the reset has dropped its scene; it
    // is given back at the end.
    node->retain();
    node->runAction(CallAfter::create(1, [](Node*) {}));
    node->schedule([](float) {}, "tick");
    director()->getScheduler()->performFunctionInMainThread([]() { ADD_FAILURE() << "posted work survived"; });
    director()->reset();
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_EQ(director()->getTotalFrames(), 0u);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(node->isScheduled("tick"));
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(director()->getScheduler()->pendingFunctionCount(), 0u);
    // Plays a frame after the reset, so that posted work that had survived would run and fail the
    // test.
    clock.advanceFrames(1);
    node->release();
}

TEST_F(DirectorTest, SettingsRefuseValuesThatAreNotPositiveNumbers)
{
    LogCapture logs;
    // A valid value is set before each refused one, so the checks below can tell "kept" from
    // "never set".
    director()->setAnimationInterval(1.0 / 30);
    director()->setAnimationInterval(0);
    director()->setContentScaleFactor(2);
    director()->setContentScaleFactor(std::nanf(""));
    director()->mainLoop(-1);
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 30);
    EXPECT_FLOAT_EQ(director()->getContentScaleFactor(), 2);
    EXPECT_FLOAT_EQ(director()->getDeltaTime(), 0);
    // One line for each of the three refused calls; the accepted ones log nothing.
    EXPECT_EQ(logs.lines().size(), 3u);
}

TEST_F(DirectorTest, WindowSizeIsTheDesignSize)
{
    GLView* view = GLView::create();
    view->setFrameSize(640, 1136);
    view->setDesignResolutionSize(320, 568, ResolutionPolicy::SHOW_ALL);
    director()->setOpenGLView(view);
    // Sizes are in design units and not in window pixels: 640 x 1136 at scale 2 is 320 x 568.
    EXPECT_EQ(director()->getWinSize(), Size(320, 568));
    EXPECT_EQ(director()->getVisibleSize(), Size(320, 568));
    EXPECT_EQ(director()->getVisibleOrigin(), Vec2(0, 0));
}

TEST_F(DirectorTest, ResetToStageRunsAFreshSceneInAShowAllWindow)
{
    // The second call has to work with a scene already in place; the checks look only at the scene
    // it returns.
    director()->resetToStage({320, 568});
    Scene* scene = director()->resetToStage({640, 1136}, {320, 568});
    ASSERT_NE(scene, nullptr);
    // The new scene, too, becomes the running one only when a frame begins.
    director()->mainLoop(1.0f / 30);
    EXPECT_EQ(director()->getRunningScene(), scene);
    EXPECT_EQ(director()->getWinSize(), Size(320, 568));
    EXPECT_FLOAT_EQ(director()->getOpenGLView()->getScaleX(), 2);
}

// The frame is in window pixels; the design size, visible size and origin are in design units, so
// a visible side is at most the frame side divided by the scale.
struct PolicyCase {
    const char* name;
    Size frame;
    ResolutionPolicy policy;
    float scaleX, scaleY;
    Size design;
    Size visible;
    Vec2 origin;
};
void PrintTo(const PolicyCase& c, std::ostream* os) { *os << c.name; }

class DesignResolution : public ::testing::TestWithParam<PolicyCase> {};

TEST_P(DesignResolution, ScalesAndVisibleAreaFollowThePolicy)
{
    const PolicyCase& c = GetParam();
    GLView* view = GLView::create();
    view->setFrameSize(c.frame.width, c.frame.height);
    view->setDesignResolutionSize(320, 568, c.policy);
    EXPECT_FLOAT_EQ(view->getScaleX(), c.scaleX);
    EXPECT_FLOAT_EQ(view->getScaleY(), c.scaleY);
    EXPECT_EQ(view->getDesignResolutionSize(), c.design);
    // Visible sizes and origins come from float divisions such as by 1024 / 568, so they are
    // compared with a small tolerance.
    EXPECT_NEAR(view->getVisibleSize().width, c.visible.width, 1e-3);
    EXPECT_NEAR(view->getVisibleSize().height, c.visible.height, 1e-3);
    EXPECT_NEAR(view->getVisibleOrigin().x, c.origin.x, 1e-3);
    EXPECT_NEAR(view->getVisibleOrigin().y, c.origin.y, 1e-3);
    // No frame is played here, so the view created above would otherwise stay in the pool.
    AutoreleasePool::getInstance()->clear();
}

// The design is 320 x 568 throughout. SHOW_ALL takes the smaller scale: for 768 x 1024 that is
// 1024 / 568, not 2.4. NO_BORDER takes the larger: for 640 x 960 it is 2, so 480 of 568 units are
// visible and (568 - 480) / 2 = 44 are cut off at the bottom. The fixed policies change the design
// instead: 768 * 568 / 1024 = 426 wide, or 1200 / 2 = 600 high.
INSTANTIATE_TEST_SUITE_P(
    Views, DesignResolution,
    ::testing::Values(
        PolicyCase{"ShowAllSameAspect", {640, 1136}, ResolutionPolicy::SHOW_ALL, 2, 2, {320, 568}, {320, 568}, {0, 0}},
        // 768 x 1024: height limits, width letterboxed.
        PolicyCase{"ShowAllLetterbox", {768, 1024}, ResolutionPolicy::SHOW_ALL, 1024.0f / 568, 1024.0f / 568,
                   {320, 568}, {320, 568}, {0, 0}},
        PolicyCase{"ExactFitStretches", {640, 960}, ResolutionPolicy::EXACT_FIT, 2, 960.0f / 568, {320, 568},
                   {320, 568}, {0, 0}},
        PolicyCase{"NoBorderCrops", {640, 960}, ResolutionPolicy::NO_BORDER, 2, 2, {320, 568}, {320, 480},
                   {0, 44}},
        PolicyCase{"FixedHeightWidens", {768, 1024}, ResolutionPolicy::FIXED_HEIGHT, 1024.0f / 568,
                   1024.0f / 568, {426, 568}, {426, 568}, {0, 0}},
        PolicyCase{"FixedWidthHeightens", {640, 1200}, ResolutionPolicy::FIXED_WIDTH, 2, 2, {320, 600},
                   {320, 600}, {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GLViewInput, InvalidSizesAreLoggedAndIgnored)
{
    LogCapture logs;
    GLView* view = GLView::create();
    view->setFrameSize(640, 1136);
    view->setFrameSize(-1, 100);
    view->setDesignResolutionSize(0, 568, ResolutionPolicy::SHOW_ALL);
    view->setDesignResolutionSize(320, std::nanf(""), ResolutionPolicy::SHOW_ALL);
    EXPECT_EQ(view->getFrameSize(), Size(640, 1136));
    // No design size has been accepted, so the view answers with its frame size.
    EXPECT_EQ(view->getDesignResolutionSize(), Size(640, 1136));
    EXPECT_EQ(logs.lines().size(), 3u);
    AutoreleasePool::getInstance()->clear();
}

class Game : public Application {
public:
    explicit Game(bool succeeds) : _succeeds(succeeds) {}
    bool applicationDidFinishLaunching() override
    {
        ++launches;
        return _succeeds;
    }
    int launches = 0;

private:
    bool _succeeds;
};

TEST(ApplicationRun, LaunchesOnceAndReportsTheOutcome)
{
    EXPECT_EQ(Application::getInstance(), nullptr);
    {
        Game game(true);
        EXPECT_EQ(Application::getInstance(), &game);
        EXPECT_EQ(game.run(), 0);
        // A second run repeats the outcome without launching again, as the count of 1 below shows.
        EXPECT_EQ(game.run(), 0);
        EXPECT_EQ(game.launches, 1);
    }
    // The instance is tied to the object's life: set while it exists and null again once its scope
    // has ended.
    EXPECT_EQ(Application::getInstance(), nullptr);
    Game failing(false);
    EXPECT_EQ(failing.run(), 1);
}

struct ClockCase {
    float seconds;
    unsigned int frames;
};
// Without this a failure would print the struct as raw bytes.
void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.seconds << " s"; }

class TestClockFrames : public ::testing::TestWithParam<ClockCase> {};

TEST_P(TestClockFrames, AdvanceRunsEnoughWholeFramesToCoverTheTime)
{
    EXPECT_EQ(TestClock::framesFor(GetParam().seconds), GetParam().frames);
}

// Frames last 1/30 s and a started one counts in full, so 0.01 s takes 1. As a float, 1.0f / 30 is
// slightly more than a thirtieth, yet it must give 1 and not 2. Negative times and NaN give 0.
INSTANTIATE_TEST_SUITE_P(Clock, TestClockFrames,
                         ::testing::Values(ClockCase{0, 0}, ClockCase{0.01f, 1}, ClockCase{1.0f / 30, 1},
                                           ClockCase{0.5f, 15}, ClockCase{1, 30}, ClockCase{2.1f, 63},
                                           ClockCase{-1, 0}, ClockCase{NAN, 0}));

TEST_F(DirectorTest, TestClockCountsItsFramesAndTime)
{
    TestClock own;
    own.advance(1);
    own.advanceFrames(3);
    // One second is 30 frames, plus 3, and 33 / 30 gives the 1.1 seconds below.
    EXPECT_EQ(own.frames(), 33u);
    EXPECT_NEAR(own.seconds(), 1.1, 1e-6);
}

}  // namespace
