// The engine's runtime behind the renderer entries: the host's frame size is
// on the director's view before the application launches, frames run the
// director, and background and foreground reach the application.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "jni/HostEntries.h"
#include "jni/HostRenderer.h"
#include "input/InputEntry.h"
#include "input/TouchDispatcher.h"
#include "scene/Application.h"
#include "scene/Director.h"
#include "scene/GLView.h"

namespace {

// The application is created by the engine through a free function, so the tests have no object to
// ask. It reports through these variables instead.
std::vector<std::string> lifecycle;
// SetUp does not clear this one, so it means something only after an init in the same test.
engine::Size frameSeenAtLaunch;

class RecordingApplication : public engine::Application {
public:
    // The frame size is read at this moment to show that the view was ready before launch. The
    // design size set here, 320 by 568, is also what the touch test relies on. An absent view
    // leaves an empty size, which fails the comparison in the launch test rather than crashing.
    bool applicationDidFinishLaunching() override
    {
        engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
        frameSeenAtLaunch = view ? view->getFrameSize() : engine::Size();
        if (view) {
            view->setDesignResolutionSize(320, 568, engine::ResolutionPolicy::SHOW_ALL);
        }
        lifecycle.push_back("launch");
        return true;
    }
    void applicationDidEnterBackground() override { lifecycle.push_back("background"); }
    void applicationWillEnterForeground() override { lifecycle.push_back("foreground"); }
};

// Answering true claims the touch, as a targeted delegate does, and the point kept is already in
// design coordinates.
struct TouchRecorder : engine::TouchDelegate {
    std::vector<engine::Vec2> began;
    bool touchBegan(engine::Touch* touch) override
    {
        began.push_back(touch->getLocation());
        return true;
    }
};

}  // namespace

// This test program's library: its application.
engine::Application* gildmarchCreateApplication()
{
    lifecycle.push_back("create");
    return new RecordingApplication();
}

namespace {

// Renderer and director are shared by all tests, so both are reset before and after. Without the
// renderer's reset a second test would find the application already launched.
class EngineHostRuntimeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        lifecycle.clear();
        engine::HostRenderer::shared().reset();
        engine::Director::getInstance()->reset();
    }
    void TearDown() override
    {
        engine::HostRenderer::shared().reset();
        // The touch recorder is a local of its test and is gone by now, so the dispatcher must not
        // keep the pointer to it.
        engine::TouchDispatcher::getInstance()->removeAllDelegates();
        engine::InputEntry::reset();
        engine::Director::getInstance()->reset();
    }
};

TEST_F(EngineHostRuntimeTest, LaunchesOnceOnTheHostFrameAndDrivesTheDirector)
{
    engine::HostRenderer& renderer = engine::HostRenderer::shared();
    ASSERT_TRUE(renderer.init(1080, 1920));
    // A second init succeeds but launches nothing: the frame seen stays 1080 by 1920, and the
    // lifecycle below has a single "create" and a single "launch".
    EXPECT_TRUE(renderer.init(640, 1136));
    EXPECT_EQ(frameSeenAtLaunch, engine::Size(1080, 1920));
    unsigned int before = engine::Director::getInstance()->getTotalFrames();
    renderer.render(1.0f / 30);
    renderer.render(1.0f / 30);
    // Compared with the count taken after init, so frames already run during launch would not
    // matter.
    EXPECT_EQ(engine::Director::getInstance()->getTotalFrames(), before + 2);
    renderer.pause();
    renderer.resume();
    EXPECT_EQ(lifecycle, (std::vector<std::string>{"create", "launch", "background", "foreground"}));
}

}  // namespace

namespace {

// A frame of 640 by 1136 is exactly twice the design size, so there are no borders and the scale
// is 2. The x of 100 becomes 50. The y of 200 is 100 design points from the top, and 568 - 100 =
// 468 from the bottom.
TEST_F(EngineHostRuntimeTest, HostTouchesArriveAsDesignPointsWithYUp)
{
    engine::HostRenderer& renderer = engine::HostRenderer::shared();
    ASSERT_TRUE(renderer.init(640, 1136));
    TouchRecorder recorder;
    engine::TouchDispatcher::getInstance()->addTargetedDelegate(&recorder, 0, true);
    const int ids[] = {3};
    const float xs[] = {100};
    const float ys[] = {200};
    renderer.touches(engine::TouchPhase::Began, 1, ids, xs, ys);
    ASSERT_EQ(recorder.began.size(), 1u);
    EXPECT_FLOAT_EQ(recorder.began[0].x, 50);
    EXPECT_FLOAT_EQ(recorder.began[0].y, 468);
    // Ends touch 3 while the recorder still exists, so no open touch is left behind.
    renderer.touches(engine::TouchPhase::Cancelled, 1, ids, xs, ys);
}

}  // namespace
