#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "PictureTest.h"
#include "base/Log.h"
#include "platform/FileUtils.h"
#include "renderer/RenderContext.h"
#include "renderer/Renderer.h"
#include "renderer/ShaderProgram.h"
#include "scene/Director.h"
#include "scene/LayerColor.h"
#include "scene/Scene.h"
#include "sprites/Sprite.h"
#include "sprites/SpriteBatchNode.h"
#include "textures/TextureCache.h"

using namespace engine;
using picturetest::Stage;

namespace {
Texture2D* flatTexture(uint8_t r, uint8_t g, uint8_t b, uint8_t a, int side = 8)
{
    return Texture2D::createWithImage(Image::createFilled(side, side, r, g, b, a));
}

Sprite* flatSprite(uint8_t r, uint8_t g, uint8_t b, uint8_t a, const Vec2& at)
{
    Sprite* sprite = Sprite::createWithTexture(flatTexture(r, g, b, a));
    sprite->setPosition(at);
    return sprite;
}
}  // namespace

TEST(RendererTest, ASpriteLandsWhereItsTransformPutsItInItsColour)
{
    SKIP_WITHOUT_RENDERER();
    Stage stage;
    Sprite* sprite = flatSprite(255, 255, 255, 255, Vec2(100, 100));
    sprite->setColor(Color3B(255, 0, 0));
    sprite->setScale(2);  // 16 × 16 points centred on (100, 100)
    stage.scene->addChild(sprite);
    Image* frame = stage.picture();
    ASSERT_NE(frame, nullptr);
    // The design's y runs up; the picture's rows run down.
    EXPECT_EQ(frame->pixelAt(100, 568 - 100), packRGBA(255, 0, 0, 255));
    EXPECT_EQ(frame->pixelAt(93, 568 - 107), packRGBA(255, 0, 0, 255));
    EXPECT_EQ(frame->pixelAt(90, 568 - 100), packRGBA(0, 0, 0, 255));
    EXPECT_EQ(frame->pixelAt(100, 568 - 110), packRGBA(0, 0, 0, 255));
}
