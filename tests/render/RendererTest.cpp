/*
 * Draws small scenes of flat-coloured sprites and checks the frame pixel by pixel, along with
 * draw-call counts, log lines and written files. The usual path is to build nodes, add them to a
 * Stage's scene, take the frame with picture() and read pixels at places worked out by hand,
 * turning a design y into a picture row as 568 - y. The Director, Renderer, TextureCache and
 * FileUtils are shared instances, so the default pixel format and the renderer switch are put back
 * after use. Tests that need a graphics context skip themselves where there is none, while one
 * test switches drawing off to check that the game still runs.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "PictureTest.h"
#include "base/Log.h"
#include "input/InputEntry.h"
#include "input/Touch.h"
#include "input/TouchDelegate.h"
#include "input/TouchDispatcher.h"
#include "platform/FileUtils.h"
#include "effects/RenderTexture.h"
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

// The position is the sprite's centre, and the default texture side makes it 8 points wide: at
// scale 1 and x = 100 it covers 96 to 104.
Sprite* flatSprite(uint8_t r, uint8_t g, uint8_t b, uint8_t a, const Vec2& at)
{
    Sprite* sprite = Sprite::createWithTexture(flatTexture(r, g, b, a));
    sprite->setPosition(at);
    return sprite;
}
}  // namespace

// The texture is white, so the red in the frame can come only from the sprite's colour. The probes
// sit close to the edges to catch an error in scale or anchor as well as in position.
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
    // The square covers 92 to 108 on both axes, so (93, 107) is just inside its top left corner.
    // The next two probes, at 90 across and 110 up, lie two points outside it.
    EXPECT_EQ(frame->pixelAt(93, 568 - 107), packRGBA(255, 0, 0, 255));
    EXPECT_EQ(frame->pixelAt(90, 568 - 100), packRGBA(0, 0, 0, 255));
    EXPECT_EQ(frame->pixelAt(100, 568 - 110), packRGBA(0, 0, 0, 255));
}

// The width seen is the full width times the absolute cosine of the angle: 8 points of half width
// at 60 degrees give 8 x 0.5 = 4. At 120 degrees the sprite is seen from behind, and it must still
// be drawn, at the same 4.
TEST(RendererTest, ATurnAboutTheVerticalAxisNarrowsTheNodeAndItsChildrenAboutTheAnchor)
{
    SKIP_WITHOUT_RENDERER();
    struct Case {
        float degrees;
        int halfWidth;  // of a 16-point-wide sprite, in points
    };
    const Case cases[] = {{0, 8}, {60, 4}, {90, 0}, {120, 4}, {360, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        Stage stage;
        Sprite* card = flatSprite(255, 255, 255, 255, Vec2(100, 100));
        card->setScale(2);
        card->setRotationY(c.degrees);
        stage.scene->addChild(card);
        // A child turns with its parent.
        Node* holder = Node::create();
        // The child sits at the holder's origin, so the holder's turn must narrow it about x =
        // 200. A turn that was not passed down to children would leave it 16 points wide.
        holder->setPosition(Vec2(200, 100));
        holder->setRotationY(c.degrees);
        Sprite* inside = flatSprite(255, 255, 255, 255, Vec2(0, 0));
        inside->setScale(2);
        holder->addChild(inside);
        stage.scene->addChild(holder);
        Image* frame = stage.picture();
        ASSERT_NE(frame, nullptr);
        const uint32_t white = packRGBA(255, 255, 255, 255), black = packRGBA(0, 0, 0, 255);
        for (int centre : {100, 200}) {
            // Edge-on there is no inside to probe: the general checks would look for white at
            // centre + 1 and centre - 1, where nothing is drawn.
            if (c.halfWidth == 0) {
                EXPECT_EQ(frame->pixelAt(centre, 568 - 100), black) << "edge-on";
                continue;
            }
            // Each edge is bracketed by one pixel on either side. For a half width of 4 at centre
            // 100, columns 97 and 103 must be white and columns 95 and 105 black.
            EXPECT_EQ(frame->pixelAt(centre - c.halfWidth + 1, 568 - 100), white) << centre;
            EXPECT_EQ(frame->pixelAt(centre + c.halfWidth - 1, 568 - 100), white) << centre;
            EXPECT_EQ(frame->pixelAt(centre - c.halfWidth - 1, 568 - 100), black) << centre;
            EXPECT_EQ(frame->pixelAt(centre + c.halfWidth + 1, 568 - 100), black) << centre;
        }
    }
}

// Checks both sides of batching: draws may be reordered to share a call while they lie apart, but
// the picture must stay the one that scene order gives.
TEST(RendererTest, DrawsOfOneTextureShareACallUnlessAnOverlapOrdersThem)
{
    SKIP_WITHOUT_RENDERER();
    Stage stage;
    Texture2D* red = flatTexture(255, 0, 0, 255, 16);
    Texture2D* blue = flatTexture(0, 0, 255, 255, 16);
    // Apart: two sheets interleaved, yet each sheet is one call.
    for (int i = 0; i < 10; ++i) {
        Sprite* sprite = Sprite::createWithTexture(i % 2 ? blue : red);
        // Centres 32 points apart with 16-point sprites leave gaps of 16, so no sprite touches
        // another and the order of drawing cannot show.
        sprite->setPosition(Vec2(16 + float(i) * 32, 100));
        stage.scene->addChild(sprite);
    }
    ASSERT_TRUE(Director::getInstance()->drawFrame());
    EXPECT_EQ(Director::getInstance()->getLastFrameDrawCalls(), 2u);
    // Overlapping in a row: the later sprite must cover the earlier, so each is its own call.
    for (int i = 0; i < 10; ++i) {
        Sprite* sprite = Sprite::createWithTexture(i % 2 ? blue : red);
        // Centres 8 points apart make each 16-point sprite cover half of the one before it. At y =
        // 300 the row is clear of the first one at y = 100.
        sprite->setPosition(Vec2(16 + float(i) * 8, 300));
        stage.scene->addChild(sprite);
    }
    // The row's first two still join the batches above (nothing between overlaps them); the rest alternate.
    Image* frame = stage.picture();
    EXPECT_EQ(Director::getInstance()->getLastFrameDrawCalls(), 2u + 8u);
    // Column 84 is shared by the ninth sprite (red, 72 to 88) and the tenth (blue, 80 to 96), so
    // blue must win. Column 76 on the next line is shared by the eighth (blue, 64 to 80) and the
    // ninth, so red must win there.
    EXPECT_EQ(frame->pixelAt(16 + 8 * 8 + 4, 568 - 300), packRGBA(0, 0, 255, 255)) << "the last sprite lies on top";
    EXPECT_EQ(frame->pixelAt(16 + 8 * 7 + 4, 568 - 300), packRGBA(255, 0, 0, 255));
    // Another blend function is another state, even on the same texture.
    stage.scene->removeAllChildren();
    stage.scene->addChild(Sprite::createWithTexture(red));
    // The two sprites share a texture and lie far apart, one at the origin and one at (100, 100),
    // so the blend function is the only thing that can split them into two calls.
    Sprite* glow = Sprite::createWithTexture(red);
    glow->setBlendFunc(BlendFunc::additive());
    glow->setPosition(Vec2(100, 100));
    stage.scene->addChild(glow);
    ASSERT_TRUE(Director::getInstance()->drawFrame());
    EXPECT_EQ(Director::getInstance()->getLastFrameDrawCalls(), 2u);
}

TEST(RendererTest, TexturesUploadOnFirstDrawInTheirPixelFormat)
{
    SKIP_WITHOUT_RENDERER();
    Stage stage;
    // The expected colours follow from the bits kept. With four bits, 200 becomes level 12 of 15
    // and reads back as 12 x 17 = 204; with five bits it becomes level 24 of 31, about 198. The
    // byte counts are 64 texels times 4, 2, 2 and 1 bytes.
    struct Case {
        const char* name;
        Texture2D::PixelFormat format;
        Color4B texel;
        uint32_t drawnOverBlack;
        size_t bytes;
    } cases[] = {
        {"RGBA8888 keeps every bit", Texture2D::PixelFormat::RGBA8888, {200, 100, 50, 255}, packRGBA(200, 100, 50, 255), 256},
        {"RGBA4444 keeps four bits", Texture2D::PixelFormat::RGBA4444, {200, 100, 50, 255}, packRGBA(204, 102, 51, 255), 128},
        {"RGB565 drops alpha", Texture2D::PixelFormat::RGB565, {200, 100, 50, 255}, packRGBA(198, 101, 49, 255), 128},
        {"A8 keeps only coverage", Texture2D::PixelFormat::A8, {10, 20, 30, 128}, packRGBA(128, 128, 128, 255), 64},
    };
    int x = 20;
    std::vector<Texture2D*> textures;
    for (const Case& c : cases) {
        // The default format is a global that decides how addImage stores the picture, so it is
        // set just before the call and put back right after. Otherwise later textures would take
        // the last case's format.
        Texture2D::setDefaultAlphaPixelFormat(c.format);
        Texture2D* texture = TextureCache::getInstance()->addImage(
            Image::createFilled(8, 8, c.texel.r, c.texel.g, c.texel.b, c.texel.a), c.name);
        Texture2D::setDefaultAlphaPixelFormat(Texture2D::PixelFormat::RGBA8888);
        EXPECT_EQ(texture->getBytes(), c.bytes) << c.name;
        EXPECT_FALSE(texture->isUploaded()) << c.name;
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setPosition(Vec2(float(x), 100));
        stage.scene->addChild(sprite);
        textures.push_back(texture);
        x += 20;
    }
    Image* frame = stage.picture();
    x = 20;
    for (size_t i = 0; i < std::size(cases); ++i, x += 20) {
        EXPECT_TRUE(textures[i]->isUploaded()) << cases[i].name;
        const uint32_t drawn = frame->pixelAt(x, 568 - 100);
        // Compares red, green and blue, and leaves out the lowest byte. The tolerance of 1 allows
        // for rounding when the few stored bits are widened to eight and blended.
        for (int shift : {24, 16, 8}) {
            EXPECT_NEAR(int((drawn >> shift) & 0xFF), int((cases[i].drawnOverBlack >> shift) & 0xFF), 1) << cases[i].name;
        }
    }
    const std::string report = TextureCache::getInstance()->getTextureMemoryReport();
    EXPECT_NE(report.find("RGBA4444 keeps four bits 8x8 RGBA4444 128 bytes\n"), std::string::npos) << report;
    // The total is 256 + 128 + 128 + 64 = 576. It also shows that the cache holds these four
    // textures and no others at this point.
    EXPECT_NE(report.find("4 textures, 576 bytes"), std::string::npos) << report;
    // Leaving the cache frees the GPU copy at once, though a sprite still shows it; a later draw uploads it again.
    TextureCache::getInstance()->removeTexture(textures[0]);
    EXPECT_FALSE(textures[0]->isUploaded());
    stage.picture();
    EXPECT_TRUE(textures[0]->isUploaded());
}

TEST(RendererTest, ATextureLargerThanTheContextAllowsIsRefusedWithALogLine)
{
    SKIP_WITHOUT_RENDERER();
    Stage stage;
    const int limit = Renderer::getInstance()->maxTextureSize();
    Texture2D* huge = TextureCache::getInstance()->addImage(Image::createFilled(limit + 1, 1, 255, 255, 255, 255), "huge.png");
    Sprite* sprite = Sprite::createWithTexture(huge);
    // Stretches the one-texel-high strip to 320 by 100 points, covering y 50 to 150. Had it been
    // drawn, the probe at (160, 100) would be white, so black there proves the refusal.
    sprite->setScaleX(320.0f / float(limit + 1));
    sprite->setScaleY(100);
    sprite->setPosition(Vec2(160, 100));
    stage.scene->addChild(sprite);
    stage.scene->addChild(flatSprite(0, 255, 0, 255, Vec2(160, 300)));
    LogCapture logs;
    Image* frame = stage.picture();
    EXPECT_TRUE(logs.contains("Renderer: texture huge.png (" + std::to_string(limit + 1) + "x1) exceeds the maximum texture size " +
                              std::to_string(limit) + "; not drawn"));
    EXPECT_EQ(frame->pixelAt(160, 568 - 100), packRGBA(0, 0, 0, 255)) << "the refused texture draws nothing";
    EXPECT_EQ(frame->pixelAt(160, 568 - 300), packRGBA(0, 255, 0, 255)) << "the rest of the frame still draws";
    // Empties the capture so that the next check sees only what the second frame logs.
    logs.clear();
    stage.picture();
    EXPECT_FALSE(logs.contains("exceeds the maximum texture size")) << "said once per texture";
}

TEST(RendererTest, AShaderThatDoesNotCompileLogsItsInfoLogAndIsNotMade)
{
    SKIP_WITHOUT_RENDERER();
    LogCapture logs;
    // The vertex shader assigns a vec2 to gl_Position, which is a vec4, so compiling it must fail.
    // The fragment shader is valid.
    auto broken = ShaderProgram::create("broken", "attribute vec2 a_position; void main() { gl_Position = a_position; }",
                                        "void main() { gl_FragColor = vec4(1.0); }");
    EXPECT_EQ(broken, nullptr);
    ASSERT_EQ(logs.lines().size(), 1u);
    // rfind with a start of 0 can match only at the beginning, so this is a starts-with test. The
    // size check after it then proves that the compiler's own message follows the prefix.
    EXPECT_EQ(logs.lines()[0].rfind("Renderer: shader broken does not compile: ", 0), 0u) << logs.lines()[0];
    EXPECT_GT(logs.lines()[0].size(), std::string("Renderer: shader broken does not compile: ").size());
}

TEST(RendererTest, ScreenshotsGoOnlyInsideTheWritableFolderOrToAPathTheHostNamed)
{
    SKIP_WITHOUT_RENDERER();
    Stage stage;
    stage.scene->addChild(LayerColor::create(Color4B(30, 60, 90, 255)));
    const std::string folder = picturetest::scratchFolder("screenshots");
    FileUtils::getInstance()->setWritablePath(folder + "/files");
    struct Case {
        const char* name;
        std::string path;
        bool written;
        // Where the file would be if the path were followed. For refused paths it is checked too,
        // so a save that returns false yet writes the file is caught.
        std::string lands;
    } cases[] = {
        {"a plain name lands in the writable folder", "shot.png", true, folder + "/files/shot.png"},
        {"a sub-folder of it", "shots/one.png", true, folder + "/files/shots/one.png"},
        {"an absolute path inside it", folder + "/files/two.png", true, folder + "/files/two.png"},
        {"climbing out is refused", "../out.png", false, folder + "/out.png"},
        {"an absolute path elsewhere is refused", folder + "/three.png", false, folder + "/three.png"},
        {"a path the host was given", folder + "/host.png", true, folder + "/host.png"},
    };
    // Allows this one path outside the writable folder. The three.png case lies in the same folder
    // and must still be refused, so the permission covers the path and not its folder.
    FileUtils::getInstance()->allowOutputPath(folder + "/host.png");
    std::filesystem::create_directories(folder + "/files/shots");
    for (const Case& c : cases) {
        EXPECT_EQ(Director::getInstance()->saveScreenshot(c.path), c.written) << c.name;
        EXPECT_EQ(std::filesystem::exists(c.lands), c.written) << c.name;
    }
    Image* shot = Image::create();
    ASSERT_TRUE(shot->initWithImageFile(folder + "/files/shot.png"));
    EXPECT_EQ(shot->getWidth(), 320);
    EXPECT_EQ(shot->pixelAt(10, 10), packRGBA(30, 60, 90, 255));
    // Written through a temporary file and a rename: nothing else is left behind.
    size_t files = 0;
    // The iterator does not go into sub-folders, and the shots folder is not a regular file. That
    // leaves shot.png and two.png, and a stray temporary file would make it three.
    for (const auto& entry : std::filesystem::directory_iterator(folder + "/files")) files += entry.is_regular_file();
    EXPECT_EQ(files, 2u);
}

// Works from the drawn picture back to the design, so drawing and touch must agree on both scale
// and offset. The scale is 480 / 320 = 1.5, and the 972 - 852 = 120 spare rows are split into 60
// above and 60 below.
TEST(RendererTest, TouchesMapBackThroughTheTransformThatDrawsTheDesign)
{
    SKIP_WITHOUT_RENDERER();
    // A 1:2 letterbox: the design is drawn at scale 1.5 from 60 pixels down.
    Stage stage(Size(480, 972), Size(320, 568));
    Sprite* target = flatSprite(255, 255, 0, 255, Vec2(250, 100));
    stage.scene->addChild(target);
    Image* frame = stage.picture();
    // Find the drawn square in frame pixels (y down) and touch its middle.
    int left = -1, right = -1, top = -1, bottom = -1;
    // Rows are scanned from the top, so the first match fixes top and the last one fixes bottom.
    // Columns restart on each row, so left and right need a comparison.
    for (int y = 0; y < frame->getHeight(); ++y) {
        for (int x = 0; x < frame->getWidth(); ++x) {
            if (frame->pixelAt(x, y) != packRGBA(255, 255, 0, 255)) continue;
            if (left < 0 || x < left) left = x;
            right = std::max(right, x);
            if (top < 0) top = y;
            bottom = y;
        }
    }
    ASSERT_GE(left, 0);
    EXPECT_EQ(right - left + 1, 12) << "8 points at 1.5 pixels each";
    const float xs[] = {float(left + right) / 2};
    const float ys[] = {float(top + bottom) / 2};
    const int ids[] = {1};
    struct Catcher : TouchDelegate {
        bool touchBegan(Touch* touch) override
        {
            at = touch->getLocation();
            return true;
        }
        Vec2 at{-1, -1};
    } catcher;
    // The catcher lives on the stack, so it is taken off the dispatcher again straight after the
    // touch, before it goes out of scope.
    TouchDispatcher::getInstance()->addTargetedDelegate(&catcher, 0, true);
    InputEntry::touchesBegin(1, ids, xs, ys);
    TouchDispatcher::getInstance()->removeDelegate(&catcher);
    // The touch falls between pixel centres: the middle of columns 369 to 380 is 374.5, which maps
    // to 374.5 / 1.5 = 249.67. The tolerance of 0.75 takes in that half pixel.
    EXPECT_NEAR(catcher.at.x, 250, 0.75);
    EXPECT_NEAR(catcher.at.y, 100, 0.75);
}

// Everything the game calls each frame must cope with a null renderer: frames are still counted,
// drawing and screenshots report false, and a render texture hands out its clear colour.
TEST(RendererTest, WithoutAContextTheGameRunsOnWithoutDrawing)
{
    // Drops any renderer left by an earlier test, so that the next getInstance call decides afresh
    // and reads the variable set below.
    Renderer::shutdown();
    setenv("GILDMARCH_RENDERER", "off", 1);
    {
        LogCapture logs;
        EXPECT_EQ(Renderer::getInstance(), nullptr);
        // Asked for a second time on purpose: the notice about running without drawing must appear
        // once, however often the renderer is asked for.
        EXPECT_EQ(Renderer::getInstance(), nullptr);
        Stage stage;
        stage.scene->addChild(flatSprite(255, 0, 0, 255, Vec2(100, 100)));
        Director::getInstance()->setDrawsEveryFrame(true);
        stage.clock.advance(1);
        EXPECT_EQ(stage.clock.frames(), 31u);
        EXPECT_FALSE(Director::getInstance()->drawFrame());
        EXPECT_FALSE(Director::getInstance()->saveScreenshot("shot.png"));
        // A render texture still answers its (clear) picture.
        RenderTexture* target = RenderTexture::create(4, 4);
        ASSERT_NE(target, nullptr);
        target->beginWithClear(0, 0, 1, 1);
        stage.scene->visit();
        target->end();
        EXPECT_EQ(target->getImage()->pixelAt(0, 0), packRGBA(0, 0, 255, 255));
        size_t told = 0;
        for (const std::string& line : logs.lines()) told += line.find("running without drawing") != std::string::npos;
        EXPECT_EQ(told, 1u) << "said once";
        EXPECT_TRUE(logs.contains("Renderer: drawing is switched off (GILDMARCH_RENDERER=off); running without drawing"));
        EXPECT_TRUE(logs.contains("Director::saveScreenshot: nothing is drawn on this machine; shot.png not written"));
    }
    // Undone after the inner block, when the stage and the log capture are gone. The second
    // shutdown lets later tests get a drawing renderer again.
    unsetenv("GILDMARCH_RENDERER");
    Renderer::shutdown();
}

TEST(RendererTest, TheRunningSceneRendersIntoASharedPictureAsTheScreenShowsIt)
{
    SKIP_WITHOUT_RENDERER();
    Stage stage;
    stage.scene->addChild(LayerColor::create(Color4B(30, 90, 60, 255)));
    stage.scene->addChild(flatSprite(250, 200, 40, 255, Vec2(100, 400)));
    const std::string folder = picturetest::scratchFolder("share");
    FileUtils::getInstance()->setWritablePath(folder);
    // As the share of a card picture does: a window-sized render target at the window's middle.
    const Size win = Director::getInstance()->getWinSize();
    RenderTexture* target = RenderTexture::create(int(win.width), int(win.height));
    ASSERT_NE(target, nullptr);
    target->setPosition(Vec2(win.width / 2, win.height / 2));
    target->begin();
    Director::getInstance()->getRunningScene()->visit();
    target->end();
    // Looks the file up before it exists. If look-ups remembered this absent answer, the same
    // question after the save would wrongly fail.
    EXPECT_FALSE(FileUtils::getInstance()->isFileExist(folder + "/picture.png"));
    ASSERT_TRUE(target->saveToFile("picture.png"));
    EXPECT_TRUE(FileUtils::getInstance()->isFileExist(folder + "/picture.png")) << "look-ups see the new picture";
    Image* shared = Image::create();
    ASSERT_TRUE(shared->initWithImageFile(folder + "/picture.png"));
    Image* screen = stage.picture();
    ASSERT_EQ(shared->getWidth(), screen->getWidth());
    // These are picture coordinates with y running down: the middle of the sprite, then two places
    // on the plain background near opposite corners. An upside-down picture would fail at the
    // first.
    for (const Vec2& at : {Vec2(100, 568 - 400), Vec2(10, 10), Vec2(300, 500)}) {
        EXPECT_EQ(shared->pixelAt(int(at.x), int(at.y)), screen->pixelAt(int(at.x), int(at.y))) << at.x << "," << at.y;
    }
}
