/*
 * Loads small sprite sheets written to disk, then checks the frames, textures, sprites and
 * animations built from them. A sheet's frames go into SpriteFrameCache and its picture into
 * TextureCache; sprites and animations then look frames up by name. These caches are singletons
 * reached through getInstance, so what one step loads or removes affects the steps after it.
 * Textures are reference counted, which decides when removeUnusedTextures may drop one. Animations
 * move on only as world.clock advances, and failures are checked through both the returned value
 * and the captured log.
 */
#include <gtest/gtest.h>

#include "base/Log.h"
#include "base/RefPtr.h"
#include "sprites/Animate.h"
#include "sprites/Animation.h"
#include "sprites/AnimationCache.h"
#include "sprites/Sprite.h"
#include "sprites/SpriteBatchNode.h"
#include "sprites/SpriteFrameCache.h"
#include "textures/TextureCache.h"
#include "VisualTestSupport.h"

using namespace engine;

namespace {
// A format-2 sheet: "a.png" plain, "b.png" rotated and trimmed.
const char* kSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>a.png</key><dict>
      <key>frame</key><string>{{0,0},{16,8}}</string>
      <key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/>
      <key>sourceSize</key><string>{16,8}</string>
    </dict>
    <key>b.png</key><dict>
      <key>frame</key><string>{{16,0},{10,6}}</string>
      <key>offset</key><string>{1,-1}</string>
      <key>rotated</key><true/>
      <key>sourceSize</key><string>{12,8}</string>
    </dict>
  </dict>
  <key>metadata</key><dict>
    <key>format</key><integer>2</integer>
    <key>textureFileName</key><string>sheet.png</string>
  </dict>
</dict></plist>)";

class SpriteTest : public ::testing::Test {
protected:
    // Names the folder after the running test, so tests do not share files and texture keys, which
    // contain the path, differ between them. The picture is written beside the sheet because its
    // textureFileName is resolved against the sheet's own folder.
    void SetUp() override
    {
        folder = visualtest::scratchFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        visualtest::writePng(folder, "sheets/sheet.png", 32, 16);
        visualtest::writeText(folder + "/sheets/sheet.plist", kSheet);
        sheet = folder + "/sheets/sheet.plist";
    }
    visualtest::World world;
    std::string folder, sheet;
};
}  // namespace

TEST_F(SpriteTest, SheetFramesResolveTheirTextureBesideTheSheet)
{
    auto* frames = SpriteFrameCache::getInstance();
    ASSERT_TRUE(frames->addSpriteFramesWithFile(sheet));
    SpriteFrame* b = frames->spriteFrameByName("b.png");
    ASSERT_NE(b, nullptr);
    // The rect keeps the width and height as written in the sheet, 10 × 6, although the frame is
    // stored rotated.
    EXPECT_EQ(b->getRect(), Rect(16, 0, 10, 6));
    EXPECT_TRUE(b->isRotated());
    EXPECT_EQ(b->getOffset(), Vec2(1, -1));
    EXPECT_EQ(b->getOriginalSize(), Size(12, 8));
    EXPECT_EQ(b->getTexture(), TextureCache::getInstance()->textureForKey(folder + "/sheets/sheet.png"));

    Sprite* sprite = Sprite::createWithSpriteFrameName("b.png");
    ASSERT_NE(sprite, nullptr);
    // A sprite takes the untrimmed source size, 12 × 8, not the 10 × 6 of the trimmed rect, so
    // trimming does not change its layout size.
    EXPECT_EQ(sprite->getContentSize(), Size(12, 8));
    EXPECT_TRUE(sprite->isFrameDisplayed(b));
    EXPECT_FALSE(sprite->isFrameDisplayed(frames->spriteFrameByName("a.png")));
}

// The sheet-unloading rule counts references: the cache holds one on the
// texture, every frame one and every sprite showing it one.
TEST_F(SpriteTest, TextureReferenceCountFollowsCacheFramesAndSprites)
{
    auto* frames = SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile(sheet);
    // Loading may leave temporary references in the autorelease pool. Clearing it first makes the
    // counts below show lasting holders only.
    AutoreleasePool::getInstance()->clear();
    Texture2D* texture = frames->spriteFrameByName("a.png")->getTexture();
    // One for the texture cache plus one for each of the two frames, a.png and b.png.
    EXPECT_EQ(texture->retainCount(), 1u + 2u);

    // The RefPtr keeps the sprite alive through the pool clear on the next line; the sprite's own
    // hold on the texture raises the count from 3 to 4.
    RefPtr<Sprite> sprite = Sprite::createWithSpriteFrameName("a.png");
    AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(texture->retainCount(), 4u);

    frames->removeSpriteFramesFromFile(sheet);
    EXPECT_EQ(frames->spriteFrameByName("a.png"), nullptr);
    // Both frames have let go, which leaves the cache and the sprite: 4 - 2 = 2.
    EXPECT_EQ(texture->retainCount(), 2u);
    // A texture counts as unused when the cache is its only holder. The sprite still shows this
    // one, so it must survive the sweep.
    TextureCache::getInstance()->removeUnusedTextures();
    EXPECT_NE(TextureCache::getInstance()->textureForKey(folder + "/sheets/sheet.png"), nullptr);

    // Dropping the last reference to the sprite takes the count to 1, so the next sweep removes
    // the texture. The plain pointer texture must not be used after that.
    sprite = nullptr;
    TextureCache::getInstance()->removeUnusedTextures();
    EXPECT_EQ(TextureCache::getInstance()->textureForKey(folder + "/sheets/sheet.png"), nullptr);
}

TEST_F(SpriteTest, ASheetLoadsOnceAndEarlierFramesWinOnDuplicateNames)
{
    auto* frames = SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile(sheet);
    frames->addSpriteFramesWithFile(sheet);
    // Loading the same sheet again adds nothing: still a.png and b.png.
    EXPECT_EQ(frames->frameCount(), 2u);

    visualtest::writePng(folder, "other.png", 8, 8);
    std::string other = kSheet;
    // Derives a second sheet that shares a.png with the first but has c.png in place of b.png and
    // its own picture. The lengths 9 and 10 match the searched texts. If kSheet lost either text,
    // find would return npos and replace would throw std::out_of_range.
    other.replace(other.find("sheet.png"), 9, "other.png");
    other.replace(other.find("<key>b.png"), 10, "<key>c.png");
    visualtest::writeText(folder + "/other.plist", other);
    SpriteFrame* before = frames->spriteFrameByName("a.png");
    ASSERT_TRUE(frames->addSpriteFramesWithFile(folder + "/other.plist"));
    // Compares pointers: the frame loaded first must stay the same object, not be replaced by an
    // equal one.
    EXPECT_EQ(frames->spriteFrameByName("a.png"), before);
    EXPECT_NE(frames->spriteFrameByName("c.png"), nullptr);

    // The first sheet going leaves the shared name to the sheet still loaded.
    Texture2D* otherTexture = frames->spriteFrameByName("c.png")->getTexture();
    frames->removeSpriteFramesFromFile(sheet);
    ASSERT_NE(frames->spriteFrameByName("a.png"), nullptr) << "the other sheet defines it too";
    // The texture tells which sheet the name now belongs to, since both sheets describe a.png with
    // the same rect.
    EXPECT_EQ(frames->spriteFrameByName("a.png")->getTexture(), otherTexture);
    EXPECT_EQ(frames->spriteFrameByName("b.png"), nullptr);
    frames->removeSpriteFramesFromFile(folder + "/other.plist");
    EXPECT_EQ(frames->frameCount(), 0u);

    // A sheet that goes while its frame still waits takes that frame along.
    frames->addSpriteFramesWithFile(sheet);
    frames->addSpriteFramesWithFile(folder + "/other.plist");
    // At this point a.png comes from the first sheet, and the other sheet's a.png waits behind it.
    // Removing the sheets in this order must not bring the waiting frame back when the first one
    // goes.
    frames->removeSpriteFramesFromFile(folder + "/other.plist");
    frames->removeSpriteFramesFromFile(sheet);
    EXPECT_EQ(frames->spriteFrameByName("a.png"), nullptr);
    EXPECT_EQ(frames->frameCount(), 0u);
}

TEST_F(SpriteTest, MissingPicturesFramesAndSheetsAnswerNullAndSaySo)
{
    // The text ends before its dict and plist are closed, so it cannot be parsed.
    visualtest::writeText(folder + "/broken.plist", "<plist><dict><key>frames</key><string>x</string>");
    // Its frame list is valid but empty, so the missing picture is the one thing that can make
    // this load fail.
    visualtest::writeText(folder + "/notexture.plist",
                          "<plist><dict><key>frames</key><dict/><key>metadata</key><dict>"
                          "<key>textureFileName</key><string>gone.png</string></dict></dict></plist>");
    struct Case {
        const char* name;
        // Returns true if the object or sheet was obtained, so every case expects false.
        std::function<bool()> attempt;
        std::string logged;
    } cases[] = {
        {"sprite from a missing file", [&] { return Sprite::create(folder + "/gone.png") != nullptr; },
         "Sprite: cannot load " + folder + "/gone.png"},
        {"sprite from a missing frame", [] { return Sprite::createWithSpriteFrameName("nope.png") != nullptr; },
         "Sprite: no sprite frame named nope.png"},
        {"malformed sheet", [&] { return SpriteFrameCache::getInstance()->addSpriteFramesWithFile(folder + "/broken.plist"); },
         "SpriteFrameCache: cannot read sprite sheet " + folder + "/broken.plist"},
        {"missing sheet", [&] { return SpriteFrameCache::getInstance()->addSpriteFramesWithFile(folder + "/none.plist"); },
         "SpriteFrameCache: cannot read sprite sheet " + folder + "/none.plist"},
        {"sheet without its texture",
         [&] { return SpriteFrameCache::getInstance()->addSpriteFramesWithFile(folder + "/notexture.plist"); },
         "SpriteFrameCache: cannot load texture " + folder + "/gone.png for sheet " + folder + "/notexture.plist"},
        {"batch from a missing file", [&] { return SpriteBatchNode::create(folder + "/gone.png") != nullptr; },
         "SpriteBatchNode: cannot load " + folder + "/gone.png"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case keeps a message logged by one from satisfying the check of
        // another.
        LogCapture logs;
        EXPECT_FALSE(c.attempt()) << c.name;
        EXPECT_TRUE(logs.contains(c.logged)) << c.name;
    }
}

TEST_F(SpriteTest, DisplayFrameFlipsAndTintShowInTheRenderedPixels)
{
    Image* image = Image::createFilled(4, 2, 0, 0, 0, 255);
    // One odd pixel in a corner of a black picture makes flips and tints traceable. Its red of 220
    // exceeds its alpha of 128, so the exact match below also shows that colours are not
    // multiplied by alpha.
    image->setPixel(0, 0, 220, 10, 255, 128);
    Texture2D* texture = TextureCache::getInstance()->addImage(image, "four-by-two");
    Sprite* sprite = Sprite::createWithTexture(texture);
    EXPECT_EQ(sprite->getContentSize(), Size(4, 2));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(sprite->renderedImage()->pixelAt(0, 0), packRGBA(220, 10, 255, 128));

    sprite->setFlipX(true);
    sprite->setFlipY(true);
    // Flipping both ways moves (0, 0) to (4 - 1 - 0, 2 - 1 - 0) = (3, 1).
    EXPECT_EQ(sprite->renderedImage()->pixelAt(3, 1), packRGBA(220, 10, 255, 128));
    sprite->setFlipX(false);
    sprite->setFlipY(false);
    sprite->setColor(Color3B(0, 255, 0));
    // The tint scales each channel by its value over 255: 220 × 0 = 0, 10 × 255 / 255 = 10, 255 ×
    // 0 = 0. Alpha stays at 128. The flips had to be undone first, or the pixel would not be at
    // (0, 0).
    EXPECT_EQ(sprite->renderedImage()->pixelAt(0, 0), packRGBA(0, 10, 0, 128));

    // The right half of the picture; the sprite has to shrink from 4 × 2 to the frame's 2 × 2.
    SpriteFrame* right = SpriteFrame::createWithTexture(texture, Rect(2, 0, 2, 2));
    sprite->setDisplayFrame(right);
    EXPECT_TRUE(sprite->isFrameDisplayed(right));
    EXPECT_EQ(sprite->getContentSize(), Size(2, 2));
    // Compares by content with sameAs, so the test does not depend on getting the same frame
    // object back.
    EXPECT_TRUE(sprite->displayFrame()->sameAs(right));
}

TEST_F(SpriteTest, AnimateShowsEachFrameForItsDelayAndRestoresTheOriginal)
{
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    // Starts on the whole 32 × 16 picture, which neither frame matches, so the restore at the end
    // can be told apart from a frame left showing.
    Sprite* sprite = Sprite::create(folder + "/sheets/sheet.png");
    world.scene->addChild(sprite);
    SpriteFrame* a = SpriteFrameCache::getInstance()->spriteFrameByName("a.png");
    SpriteFrame* b = SpriteFrameCache::getInstance()->spriteFrameByName("b.png");
    Animation* animation = Animation::createWithSpriteFrames({a, b}, 0.2f);
    animation->setRestoreOriginalFrame(true);
    AnimationCache::getInstance()->addAnimation(animation, "mix");
    sprite->runAction(Animate::create(AnimationCache::getInstance()->animationByName("mix")));
    // Empties the cache while the action is running, so the action must not depend on the cache to
    // keep its animation.
    AnimationCache::getInstance()->removeAllAnimations();
    EXPECT_FLOAT_EQ(Animate::create(animation)->getDuration(), 0.4f);

    world.clock.advanceFrames(2);  // the first step sees elapsed 0
    EXPECT_TRUE(sprite->isFrameDisplayed(a));
    // Elapsed time is now just over 0.2 s, in the second frame's slot of 0.2 to 0.4 s.
    world.clock.advance(0.2f);
    EXPECT_TRUE(sprite->isFrameDisplayed(b));
    // Passes the total of 2 × 0.2 = 0.4 s, so the action finishes and puts the first picture back.
    world.clock.advance(0.3f);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 32, 16));
}

TEST_F(SpriteTest, AnimationLoopsRepeatTheFramesWithinOneAction)
{
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    Sprite* sprite = Sprite::createWithSpriteFrameName("a.png");
    world.scene->addChild(sprite);
    Animation* animation = Animation::create();
    ASSERT_TRUE(animation->addSpriteFrameWithName("a.png"));
    ASSERT_TRUE(animation->addSpriteFrameWithName("b.png"));
    // An unknown name is refused and adds no frame, so one loop stays 2 × 0.1 s long.
    EXPECT_FALSE(animation->addSpriteFrameWithName("missing.png"));
    animation->setDelayPerUnit(0.1f);
    animation->setLoops(2);
    sprite->runAction(Animate::create(animation));
    SpriteFrame* b = SpriteFrameCache::getInstance()->spriteFrameByName("b.png");

    // Frame times from the first step: a 0-0.1, b 0.1-0.2, a 0.2-0.3, b 0.3-0.4.
    const struct {
        // Frames to advance since the previous moment, not since the start. The leading 1 is the
        // first step, which sees elapsed 0. With frames of about 1/30 s the moments fall near
        // 0.13, 0.23, 0.33 and 0.43 s.
        unsigned int frames;
        bool showsB;
    } timeline[] = {{1 + 4, true}, {3, false}, {3, true}, {3, true}};
    for (const auto& moment : timeline) {
        world.clock.advanceFrames(moment.frames);
        EXPECT_EQ(sprite->isFrameDisplayed(b), moment.showsB) << world.clock.frames();
    }
    // The last moment lies past 2 loops × 0.2 s = 0.4 s, so the action has removed itself.
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);  // no restore: it ends on b
}

TEST_F(SpriteTest, UnreadableFrameEntriesAreSkippedAndTheRestLoad)
{
    // Written beside sheet.png so that the texture resolves and only the frame entries are at
    // fault. The format is given as a string here, not an integer, and the sheet must still load.
    visualtest::writeText(folder + "/sheets/odd.plist", R"(<plist><dict>
      <key>frames</key><dict>
        <key>text.png</key><string>not a frame</string>
        <key>negative.png</key><dict><key>frame</key><string>{{0,0},{-5,4}}</string></dict>
        <key>garbage.png</key><dict><key>frame</key><string>}}{{,,</string><key>rotated</key><string>maybe</string></dict>
        <key>good.png</key><dict><key>frame</key><string>{{2,2},{6,4}}</string></dict>
      </dict>
      <key>metadata</key><dict><key>format</key><string>2</string><key>textureFileName</key><string>sheet.png</string></dict>
    </dict></plist>)");
    LogCapture logs;
    // Skipped entries do not make the load fail; the result is still true.
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(folder + "/sheets/odd.plist"));
    EXPECT_TRUE(logs.contains("SpriteFrameCache: skipping unreadable frame text.png"));
    // A negative width makes the whole entry unreadable, so no frame is stored under that name.
    EXPECT_TRUE(logs.contains("SpriteFrameCache: skipping unreadable frame negative.png"));
    EXPECT_EQ(SpriteFrameCache::getInstance()->spriteFrameByName("negative.png"), nullptr);
    ASSERT_NE(SpriteFrameCache::getInstance()->spriteFrameByName("good.png"), nullptr);
    // The entry gives no sourceSize, so the original size falls back to that of the frame rect, 6
    // × 4.
    EXPECT_EQ(SpriteFrameCache::getInstance()->spriteFrameByName("good.png")->getOriginalSize(), Size(6, 4));
    // A frame text without numbers is an empty frame, not a crash.
    EXPECT_EQ(SpriteFrameCache::getInstance()->spriteFrameByName("garbage.png")->getRect(), Rect());
}
