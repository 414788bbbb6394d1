// The game's first screen as the launch shows it, drawn on the test clock.
#include "FlowWorld.h"
#include "PictureTest.h"
#include "renderer/Renderer.h"
#include "scene/Director.h"

using namespace engine;

using TitlePicture = FlowWorld;

TEST_F(TitlePicture, TheTitleScreenAfterFourSeconds)
{
    SKIP_WITHOUT_RENDERER();
    frames(120);
    ASSERT_TRUE(Director::getInstance()->drawFrame());
    EXPECT_TRUE(picturetest::matchesReference(Renderer::getInstance()->readFrame(), "title"));
}
