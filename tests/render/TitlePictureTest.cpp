// The game's first screen as the launch shows it, drawn on the test clock.
// The host's classes run in a JVM, as in the app, so the version line is the
// host's own whichever picture test started the JVM first.
#include "FlowWorld.h"
#include "JavaVmFixture.h"
#include "PictureTest.h"
#include "Platform/HostCallbacks.h"
#include "renderer/Renderer.h"
#include "scene/Director.h"

using namespace engine;

namespace {

class TitlePicture : public FlowWorld {
protected:
    void SetUp() override
    {
        gildmarchRegisterHostCallbacks(startTestJavaVm(GILDMARCH_HOST_JAR_PATH));
        FlowWorld::SetUp();
    }
};

}  // namespace

TEST_F(TitlePicture, TheTitleScreenAfterFourSeconds)
{
    SKIP_WITHOUT_RENDERER();
    frames(120);
    ASSERT_TRUE(Director::getInstance()->drawFrame());
    EXPECT_TRUE(picturetest::matchesReference(Renderer::getInstance()->readFrame(), "title"));
}
