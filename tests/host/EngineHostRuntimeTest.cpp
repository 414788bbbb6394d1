// The engine's runtime behind the renderer entries: the host's frame size is
// on the director's view before the application launches, frames run the
// director, and background and foreground reach the application.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "jni/HostEntries.h"
#include "jni/HostRenderer.h"
#include "scene/Application.h"
#include "scene/Director.h"
#include "scene/GLView.h"

namespace {

std::vector<std::string> lifecycle;
engine::Size frameSeenAtLaunch;

class RecordingApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override
    {
        engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
        frameSeenAtLaunch = view ? view->getFrameSize() : engine::Size();
        lifecycle.push_back("launch");
        return true;
    }
    void applicationDidEnterBackground() override { lifecycle.push_back("background"); }
    void applicationWillEnterForeground() override { lifecycle.push_back("foreground"); }
};

}  // namespace

// This test program's library: its application.
engine::Application* gildmarchCreateApplication()
{
    lifecycle.push_back("create");
    return new RecordingApplication();
}

namespace {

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
        engine::Director::getInstance()->reset();
    }
};

TEST_F(EngineHostRuntimeTest, LaunchesOnceOnTheHostFrameAndDrivesTheDirector)
{
    engine::HostRenderer& renderer = engine::HostRenderer::shared();
    ASSERT_TRUE(renderer.init(1080, 1920));
    EXPECT_TRUE(renderer.init(640, 1136));
    EXPECT_EQ(frameSeenAtLaunch, engine::Size(1080, 1920));
    unsigned int before = engine::Director::getInstance()->getTotalFrames();
    renderer.render(1.0f / 30);
    renderer.render(1.0f / 30);
    EXPECT_EQ(engine::Director::getInstance()->getTotalFrames(), before + 2);
    renderer.pause();
    renderer.resume();
    EXPECT_EQ(lifecycle, (std::vector<std::string>{"create", "launch", "background", "foreground"}));
}

}  // namespace
