/*
 * Checks progress bars, render textures, particles, nine-slice pictures and clipping, mostly
 * through the geometry and counts they report. Time-driven effects are added to the world's scene
 * and advanced with its clock, so results do not depend on real time. The render texture tests
 * draw real pixels and are skipped when there is no renderer. Particle tests write their own plist
 * files into a scratch folder, and tests of refused input also look at the log.
 */
#include <gtest/gtest.h>

#include "actions/ProgressTo.h"
#include "base/Log.h"
#include "effects/ClippingNode.h"
#include "effects/ParticleSystem.h"
#include "effects/ProgressTimer.h"
#include "effects/RenderTexture.h"
#include "effects/Scale9Sprite.h"
#include "platform/FileUtils.h"
#include "renderer/Renderer.h"
#include "sprites/Sprite.h"
#include "VisualTestSupport.h"

using namespace engine;

namespace {
class EffectsTest : public ::testing::Test {
protected:
    // The folder is named after the running test, so files of the same name in two tests do not
    // collide.
    void SetUp() override { folder = visualtest::scratchFolder(::testing::UnitTest::GetInstance()->current_test_info()->name()); }
    // Wraps the given keys, usually several key() results joined together, in a plist dictionary
    // and returns the path to pass to ParticleSystem::create.
    std::string particles(const std::string& name, const std::string& keys)
    {
        const std::string path = folder + "/" + name;
        visualtest::writeText(path, "<plist><dict>" + keys + "</dict></plist>");
        return path;
    }
    visualtest::World world;
    std::string folder;
};

// The value is passed as text, so forms such as "1e9" or "-1" reach the parser exactly as written.
std::string key(const char* name, const char* value)
{
    return std::string("<key>") + name + "</key><real>" + value + "</real>";
}
}  // namespace

// Rectangles are in units of the bar, 0 to 1 on each axis. Along an axis with rate 1 the shown
// length is the fraction, and the hidden rest is split by the midpoint: at 40 percent with
// midpoint 1 the origin is 1 x (1 - 0.4) = 0.6, and at 50 percent with midpoint 0.5 it is 0.25. An
// axis with rate 0 stays at full length.
TEST_F(EffectsTest, BarProgressShowsTheFractionFromItsFixedEnd)
{
    Sprite* bar = Sprite::create();
    bar->setContentSize(Size(100, 10));
    ProgressTimer* timer = ProgressTimer::create(bar);
    timer->setType(ProgressTimer::Type::Bar);
    struct Case {
        const char* name;
        Vec2 midpoint, rate;
        float percentage;
        Rect shown;
    } cases[] = {
        {"grows from the left", Vec2(0, 0.5f), Vec2(1, 0), 25, Rect(0, 0, 0.25f, 1)},
        {"fixed at the right", Vec2(1, 1), Vec2(1, 0), 40, Rect(0.6f, 0, 0.4f, 1)},
        {"from the centre", Vec2(0.5f, 0.5f), Vec2(1, 0), 50, Rect(0.25f, 0, 0.5f, 1)},
        {"vertical from the bottom", Vec2(0, 0), Vec2(0, 1), 10, Rect(0, 0, 1, 0.1f)},
        {"clamped above 100", Vec2(0, 0.5f), Vec2(1, 0), 140, Rect(0, 0, 1, 1)},
    };
    for (const Case& c : cases) {
        timer->setMidpoint(c.midpoint);
        timer->setBarChangeRate(c.rate);
        timer->setPercentage(c.percentage);
        const Rect shown = timer->visibleUnitRect();
        EXPECT_NEAR(shown.origin.x, c.shown.origin.x, 1e-5) << c.name;
        EXPECT_NEAR(shown.origin.y, c.shown.origin.y, 1e-5) << c.name;
        EXPECT_NEAR(shown.size.width, c.shown.size.width, 1e-5) << c.name;
        EXPECT_NEAR(shown.size.height, c.shown.size.height, 1e-5) << c.name;
    }
    // The last case asked for 140, so this reads back the clamped value. The timer takes its size
    // from the sprite, whatever part of it is shown.
    EXPECT_EQ(timer->getPercentage(), 100);
    EXPECT_EQ(timer->getContentSize(), Size(100, 10));
    timer->setType(ProgressTimer::Type::Radial);
    // The lower bound is clamped as well: -5 percent sweeps 0 degrees, not a negative angle.
    timer->setPercentage(-5);
    EXPECT_EQ(timer->sweptDegrees(), 0);
}

TEST_F(EffectsTest, ProgressActionRunsTheBarOnTheClock)
{
    Sprite* bar = Sprite::create();
    bar->setContentSize(Size(47, 8));
    ProgressTimer* timer = ProgressTimer::create(bar);
    timer->setType(ProgressTimer::Type::Bar);
    timer->setMidpoint(Vec2(0, 0.5f));
    timer->setBarChangeRate(Vec2(1, 0));
    world.scene->addChild(timer);
    timer->runAction(ProgressTo::create(1, 100));
    // The remaining 15 frames bring a one-second action to 50 percent, which means the clock runs
    // at 30 frames a second.
    world.clock.advanceFrames(1 + 15);  // the first step sees elapsed 0
    EXPECT_NEAR(timer->getPercentage(), 50, 0.01);
    // This runs well past the end of the action, so the exact 100 shows that it stops there
    // without overshooting.
    world.clock.advance(1);
    EXPECT_EQ(timer->getPercentage(), 100);
    EXPECT_EQ(timer->visibleUnitRect(), Rect(0, 0, 1, 1));
}

TEST_F(EffectsTest, RenderTextureDrawsATintedSpriteAndReadsBackItsPixels)
{
    if (!Renderer::getInstance()) GTEST_SKIP() << "no EGL display or OpenGL ES 2 context on this machine";
    Image* picture = Image::createFilled(2, 2, 220, 10, 255, 128);
    picture->setPixel(1, 0, 0, 0, 255, 255);  // top-right texel
    Sprite* sprite = Sprite::createWithTexture(Texture2D::createWithImage(picture));
    // With its anchor at the corner, the 2 x 2 sprite covers the 2 x 2 target exactly; without
    // smoothing, each texel lands on one pixel unblended with its neighbours.
    sprite->setAnchorPoint(Vec2(0, 0));
    sprite->getTexture()->setAliasTexParameters();
    RenderTexture* target = RenderTexture::create(2, 2);
    target->begin();
    sprite->visit();
    target->end();
    // Drawn premultiplied and read back straight: a half-transparent texel comes back within a step.
    Image* out = target->newImage();
    // Packed pixels hold red in the top byte, then green, blue and alpha. Red 220 at alpha 128 is
    // stored as 220 x 128 / 255, about 110, and divides back to about 219, hence the tolerance.
    // Blue 255 becomes 128 and returns to 255 exactly, so blue and alpha are compared without one.
    const uint32_t halfClear = out->pixelAt(0, 0);
    EXPECT_NEAR(int(halfClear >> 24), 220, 2);
    EXPECT_NEAR(int((halfClear >> 16) & 0xFF), 10, 2);
    EXPECT_EQ(halfClear & 0xFFFF, packRGBA(0, 0, 255, 128) & 0xFFFF);
    EXPECT_EQ(out->pixelAt(1, 0), packRGBA(0, 0, 255, 255));

    // Flipped horizontally and drawn over an opaque white background.
    sprite->setFlipX(true);
    target->clear(1, 1, 1, 1);
    target->begin();
    sprite->visit();
    target->end();
    EXPECT_EQ(target->getImage()->pixelAt(0, 0), packRGBA(0, 0, 255, 255));
    // Half-transparent over white, red is 220 x 128 / 255 + 127, about 237, and green is 10 x 128
    // / 255 + 127, about 132. Blue and alpha add up to 255.
    const uint32_t blended = target->getImage()->pixelAt(1, 1);
    EXPECT_NEAR(int(blended >> 24), 237, 1);
    EXPECT_NEAR(int((blended >> 16) & 0xFF), 132, 1);
    EXPECT_EQ(blended & 0xFFFF, packRGBA(0, 0, 255, 255) & 0xFFFF);

    // FileUtils is shared by the whole process, so restoreDefaults() below has to undo this before
    // other tests rely on the writable folder.
    FileUtils::getInstance()->setWritablePath(folder + "/files/");
    ASSERT_TRUE(target->saveToFile(folder + "/files/picture.png"));
    Image* saved = Image::create();
    ASSERT_TRUE(saved->initWithImageFile(folder + "/files/picture.png"));
    EXPECT_EQ(saved->pixelAt(0, 0), packRGBA(0, 0, 255, 255));
    // A target with no width cannot be made and gives null.
    EXPECT_EQ(RenderTexture::create(0, 10), nullptr);

    // A plain name lands in the writable folder (the shared picture); a path elsewhere is refused.
    EXPECT_TRUE(target->saveToFile("picture2.png"));
    LogCapture logs;
    EXPECT_FALSE(target->saveToFile(folder + "/elsewhere.png"));
    // Taken from the writable folder, this name would point to escaped.png directly in the scratch
    // folder, which is why that place is checked below.
    EXPECT_FALSE(target->saveToFile("../escaped.png"));
    EXPECT_TRUE(logs.contains("FileUtils: refusing to write ../escaped.png outside the writable folder"));
    FileUtils::getInstance()->restoreDefaults();
    EXPECT_TRUE(std::filesystem::exists(folder + "/files/picture2.png"));
    EXPECT_FALSE(std::filesystem::exists(folder + "/elsewhere.png"));
    EXPECT_FALSE(std::filesystem::exists(folder + "/escaped.png"));
}

TEST_F(EffectsTest, RenderTextureFollowsPositionAndScale)
{
    if (!Renderer::getInstance()) GTEST_SKIP() << "no EGL display or OpenGL ES 2 context on this machine";
    Sprite* sprite = Sprite::createWithTexture(Texture2D::createWithImage(Image::createFilled(1, 1, 9, 9, 9, 255)));
    sprite->getTexture()->setAliasTexParameters();
    sprite->setPosition(Vec2(3, 2));
    sprite->setScale(2);  // covers 2..4 by 1..3 around its centre
    RenderTexture* target = RenderTexture::create(6, 4);
    target->begin();
    sprite->visit();
    target->end();
    // Scene coordinates count y upwards and image rows count downwards, so in a target 4 high yUp
    // 1 is row 2. A pixel counts as covered when its alpha is not zero, which relies on a new
    // target starting transparent.
    auto covered = [&](int x, int yUp) { return (target->getImage()->pixelAt(x, 3 - yUp) & 0xFF) != 0; };
    // Pixels 2 and 3 across and 1 and 2 up are inside the sprite; the three negative checks touch
    // its left, right and top edges from outside.
    EXPECT_TRUE(covered(2, 1));
    EXPECT_TRUE(covered(3, 2));
    EXPECT_FALSE(covered(1, 1));
    EXPECT_FALSE(covered(4, 2));
    EXPECT_FALSE(covered(2, 3));
}

TEST_F(EffectsTest, ParticlesAreEmittedAndAgedOnTheClock)
{
    const std::string file = particles("sparks.plist", key("maxParticles", "10") + key("particleLifespan", "1") +
                                                           key("duration", "0.5") + key("speed", "20"));
    ParticleSystem* sparks = ParticleSystem::create(file);
    ASSERT_NE(sparks, nullptr);
    // The file gives no rate, so it comes from 10 particles divided by a lifespan of 1 second.
    EXPECT_FLOAT_EQ(sparks->getEmissionRate(), 10);
    world.scene->addChild(sparks);
    sparks->setAutoRemoveOnFinish(true);

    world.clock.advance(0.3f);
    // Ten a second for 0.3 seconds gives about 3; the range allows for one particle not yet
    // emitted at the frame boundary.
    const unsigned int early = sparks->getParticleCount();
    EXPECT_GE(early, 2u);
    EXPECT_LE(early, 3u);
    for (const auto& p : sparks->getParticles()) EXPECT_LE(p.timeToLive, 1.0f);

    world.clock.advance(0.4f);  // emission stopped after 0.5 s
    EXPECT_FALSE(sparks->isActive());
    const unsigned int emitted = sparks->getParticleCount();
    EXPECT_GE(emitted, 4u);
    world.clock.advance(1.0f);  // every particle outlived its second
    // The last particle is born by 0.5 seconds and dies by 1.5, while the clock is now at 1.7. The
    // scene is asked because the system may already have been released on removal.
    EXPECT_EQ(world.scene->getChildrenCount(), 0u);
}

TEST_F(EffectsTest, ResetAndStopRestartAndHaltEmission)
{
    // A duration of -1 means the system emits until it is stopped.
    ParticleSystem* stars = ParticleSystem::create(
        particles("stars.plist", key("maxParticles", "30") + key("particleLifespan", "3") + key("duration", "-1")));
    world.scene->addChild(stars);
    world.clock.advance(1);
    EXPECT_GT(stars->getParticleCount(), 5u);
    stars->stopSystem();
    const unsigned int atStop = stars->getParticleCount();
    world.clock.advance(1);
    // The count holds because nothing new is emitted and the oldest particle is about 2 seconds
    // old, short of its 3-second life.
    EXPECT_EQ(stars->getParticleCount(), atStop);
    // A reset both clears the living particles and starts emission again after a stop.
    stars->resetSystem();
    EXPECT_EQ(stars->getParticleCount(), 0u);
    EXPECT_TRUE(stars->isActive());
}

TEST_F(EffectsTest, MalformedParticleFilesAnswerNull)
{
    struct Case {
        const char* name;
        std::string text;
    } cases[] = {
        {"not xml", "\x01\x02garbage"},
        {"no particles", "<plist><dict><key>particleLifespan</key><real>1</real></dict></plist>"},
        {"negative count", "<plist><dict><key>maxParticles</key><real>-4</real></dict></plist>"},
        {"not a number", "<plist><dict><key>maxParticles</key><string>lots</string></dict></plist>"},
        {"root is an array", "<plist><array><string>1</string></array></plist>"},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string path = folder + "/bad" + std::to_string(n++) + ".plist";
        visualtest::writeText(path, c.text);
        // A new capture for each case, so a message from an earlier file cannot satisfy the check.
        LogCapture logs;
        EXPECT_EQ(ParticleSystem::create(path), nullptr) << c.name;
        EXPECT_TRUE(logs.contains("ParticleSystem: cannot load " + path)) << c.name;
    }
    // A count that is merely too large is not an error: it is cut down to the limit and the system
    // is still created.
    ParticleSystem* huge = ParticleSystem::create(particles("huge.plist", key("maxParticles", "1e9")));
    ASSERT_NE(huge, nullptr);
    EXPECT_EQ(huge->getTotalParticles(), ParticleSystem::MAX_PARTICLES_LIMIT);
}

TEST_F(EffectsTest, ScaleNineKeepsCornersAndStretchesTheMiddle)
{
    Sprite* picture = Sprite::create();
    picture->setContentSize(Size(30, 30));
    auto* box = new Scale9Sprite();
    // The inset rectangle marks the stretchable middle of the 30 x 30 picture, which leaves
    // corners of 10 x 10.
    ASSERT_TRUE(box->initWithSprite(picture, Rect(10, 10, 10, 10)));
    box->autorelease();
    box->setPreferredSize(Size(185, 35));
    // Slices run row by row from the origin: 0 is the corner there, 4 the middle and 8 the
    // opposite corner. The middle gets what the corners leave, 185 - 20 = 165 by 35 - 20 = 15.
    const auto slices = box->sliceRects();
    EXPECT_EQ(slices[0], Rect(0, 0, 10, 10));
    EXPECT_EQ(slices[4], Rect(10, 10, 165, 15));
    EXPECT_EQ(slices[8], Rect(175, 25, 10, 10));
    box->setContentSize(Size(5, 5));  // never smaller than the corners
    EXPECT_EQ(box->getContentSize(), Size(20, 20));
    EXPECT_EQ(box->getOriginalSize(), Size(30, 30));
}

TEST_F(EffectsTest, ClippingShowsChildrenInsideTheStencilOnly)
{
    Sprite* stencil = Sprite::create();
    stencil->setContentSize(Size(100, 50));
    stencil->setAnchorPoint(Vec2(0, 0));
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setPosition(Vec2(10, 10));
    // The clip's offset puts the stencil's right edge at 10 + 100 = 110, so x = 150 lies outside
    // and is shown only once the clip is inverted.
    EXPECT_TRUE(clip->isShownAt(Vec2(50, 30)));
    EXPECT_FALSE(clip->isShownAt(Vec2(150, 30)));
    clip->setInverted(true);
    EXPECT_TRUE(clip->isShownAt(Vec2(150, 30)));
}
