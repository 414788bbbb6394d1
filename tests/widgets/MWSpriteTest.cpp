// Playing clip-animation sprites: frames shown, timing, collision boxes and sheets.
#include "ClipFileWriter.h"
#include "UIBase/CCMWFrameDataPool.h"
#include "UIBase/CCMWSprite.h"
#include "UIBase/CCMWSpriteListener.h"
#include "WidgetsFixture.h"
#include "base/Log.h"

using clipgen::ClipFileWriter;
using engine::Rect;
using engine::Vec2;

namespace {

// The callbacks only record, so a test ticks first and compares afterwards. ended keeps order and
// duplicates: an animation reported twice would show as two entries.
struct RecordingListener : CCMWSpriteListener {
    void onMWFrameChanged(CCMWSprite*, int) override { ++frameChanges; }
    void onMWAnimationEnded(CCMWSprite*, int animation) override { ended.push_back(animation); }
    int frameChanges = 0;
    std::vector<int> ended;
};

class MWSpriteTest : public WidgetsFixture {
protected:
    void SetUp() override
    {
        // The base SetUp must run first: it creates the folder that the write helpers below put
        // their files in.
        WidgetsFixture::SetUp();
        // The sizes just hold the sample's modules: 16 + 8 wide here, and 10 + 6 wide by 20 high
        // in the second image.
        writeImage("mw_a.png", 24, 8);
        writeImage("mw_b.png", 16, 20);
        writeBytes("sample.mw", ClipFileWriter::bytes(ClipFileWriter::sample()));
    }

    // The order of the images matters: sheet 0 is mw_a.png and sheet 1 is mw_b.png, and the
    // sample's elements refer to them by that index.
    CCMWSprite* makeSprite(int animation = 0)
    {
        return CCMWSprite::create("sample.mw", std::vector<std::string>{"mw_a.png", "mw_b.png"}, animation);
    }

    // Ticks until the shown frame changes; answers how many ticks that took.
    static int ticksUntilNextFrame(CCMWSprite* sprite, float dt)
    {
        const int start = sprite->getCurrentFrame();
        // The tick that brings the change is counted too. After 99 ticks without one the answer is
        // -1, so a stuck sprite fails the comparison instead of hanging the test.
        for (int ticks = 1; ticks < 100; ++ticks) {
            sprite->tick(dt);
            if (sprite->getCurrentFrame() != start) return ticks;
        }
        return -1;
    }
};

}  // namespace

TEST_F(MWSpriteTest, FirstFrameShowsItsModuleOnItsSheet)
{
    CCMWSprite* sprite = makeSprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getCurrentAnimation(), 0);
    EXPECT_EQ(sprite->getFrameCount(), 3);
    EXPECT_EQ(sprite->numOfClip(), 1);
    engine::Sprite* clip = sprite->getClip(0);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->getParent(), sprite->getSpriteSheet(0));
    EXPECT_EQ(clip->getTextureRect().size.width, 16);
    // Clip files count y downwards from the top, the engine upwards: element y 0 and module height
    // 8 give -(0 + 8) = -8.
    EXPECT_EQ(clip->getPosition(), Vec2(0, -8));
    EXPECT_EQ(sprite->getContentSize(), engine::Size(16, 8));
    EXPECT_FLOAT_EQ(sprite->getFrameThreshold(), 0.3f);
}

TEST_F(MWSpriteTest, SecondFramePlacesFlippedClipsOnBothSheets)
{
    CCMWSprite* sprite = makeSprite();
    ASSERT_NE(sprite, nullptr);
    sprite->setFrameIndex(1);
    ASSERT_EQ(sprite->numOfClip(), 2);
    engine::Sprite* flipped = sprite->getClip(0);
    engine::Sprite* other = sprite->getClip(1);
    EXPECT_EQ(flipped->getParent(), sprite->getSpriteSheet(0));
    EXPECT_TRUE(flipped->isFlipX());
    EXPECT_FALSE(flipped->isFlipY());
    // Here the element's y is 2 and the module 8 high, so y becomes -(2 + 8) = -10.
    EXPECT_EQ(flipped->getPosition(), Vec2(4, -10));
    EXPECT_EQ(flipped->getTextureRect(), Rect(16, 0, 8, 8));
    EXPECT_EQ(other->getParent(), sprite->getSpriteSheet(1));
    EXPECT_EQ(other->getPosition(), Vec2(20, -20));
    // The extent is the union of both clips: x runs from 4 to 20 + 10 = 30, which is 26 wide, and
    // y from 0 to 20.
    EXPECT_EQ(sprite->getContentSize(), engine::Size(26, 20));

    // Frame 2 has three elements, but the collision box and the E1 record make no clip, so one
    // clip is left. The engine sprites are reused between frames, so parent and both flips have to
    // be set again; otherwise the horizontal flip of frame 1 would linger.
    sprite->setFrameIndex(2);  // the first clip sprite leaves its sheet, the second shows a flipped module
    EXPECT_EQ(sprite->numOfClip(), 1);
    EXPECT_EQ(flipped->getParent(), sprite->getSpriteSheet(1));
    EXPECT_TRUE(flipped->isFlipY());
    EXPECT_FALSE(flipped->isFlipX());
    EXPECT_EQ(other->getParent(), nullptr);
}

TEST_F(MWSpriteTest, FrameLastsItsDurationTimesBaseTimeOverSpeed)
{
    CCMWSprite* sprite = makeSprite();
    ASSERT_NE(sprite, nullptr);
    // Duration 3 = 0.3 s of sprite time; 3 × (1/12 s) per tick adds 0.25.
    EXPECT_EQ(ticksUntilNextFrame(sprite, 1.0f / 12), 3);
    sprite->setFrameDuration(1.0f);
    // The second frame has duration 1, so with a base time of 1 s it lasts 1.0. Four ticks of 0.25
    // fill that and the fifth changes the frame.
    EXPECT_EQ(ticksUntilNextFrame(sprite, 1.0f / 12), 5);
}

TEST_F(MWSpriteTest, PlaysOnceAndStaysOnTheLastFrame)
{
    CCMWSprite* sprite = makeSprite();
    ASSERT_NE(sprite, nullptr);
    RecordingListener listener;
    sprite->setListener(&listener);
    // Far more than needed: the three durations add up to 0.6 s of sprite time. The surplus ticks
    // show that the end is reported once and that no frame change follows it.
    for (int i = 0; i < 40; ++i) sprite->tick(0.1f);
    EXPECT_TRUE(sprite->isFinished());
    EXPECT_EQ(sprite->getCurrentFrame(), 2);
    EXPECT_EQ(listener.ended, std::vector<int>{0});
    EXPECT_EQ(listener.frameChanges, 2);

    sprite->playAnimation(0);  // the same animation rewinds
    EXPECT_FALSE(sprite->isFinished());
    EXPECT_EQ(sprite->getCurrentFrame(), 0);
}

TEST_F(MWSpriteTest, ReverseStartsOnTheLastFrame)
{
    // Starting on animation 1 makes the playAnimation(0) below a real switch, made after reverse
    // is set.
    CCMWSprite* sprite = makeSprite(1);
    ASSERT_NE(sprite, nullptr);
    sprite->setReverse(true);
    sprite->playAnimation(0);
    EXPECT_EQ(sprite->getCurrentFrame(), 2);
    // The last frame has duration 2, so 0.2 s. One tick adds 3 × 0.1 = 0.3, and the change comes
    // on the next.
    EXPECT_EQ(ticksUntilNextFrame(sprite, 0.1f), 2);
    EXPECT_EQ(sprite->getCurrentFrame(), 1);
}

TEST_F(MWSpriteTest, FrameWithoutImagesHasNoExtent)
{
    CCMWSprite* sprite = makeSprite(1);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->numOfClip(), 0);
    EXPECT_EQ(sprite->getContentSize(), engine::Size(0, 0));
}

TEST_F(MWSpriteTest, UnknownAnimationKeepsThePlayingOne)
{
    CCMWSprite* sprite = makeSprite();
    ASSERT_NE(sprite, nullptr);
    sprite->setFrameIndex(1);
    engine::LogCapture logs;
    sprite->playAnimation(5);
    // Animation 0 has frames 0 to 2, so 3 is just past its end although the file holds a fourth
    // frame. Both bad indexes must leave frame 1 showing.
    sprite->setFrameIndex(3);
    sprite->setFrameIndex(-1);
    EXPECT_EQ(sprite->getCurrentAnimation(), 0);
    EXPECT_EQ(sprite->getCurrentFrame(), 1);
    EXPECT_TRUE(logs.containsSubstring("sample.mw has no animation 5"));
}

TEST_F(MWSpriteTest, DelayHoldsTheFirstFrameHidden)
{
    CCMWSprite* sprite = makeSprite();
    ASSERT_NE(sprite, nullptr);
    sprite->setAnimationDelay(0.5f, false);
    EXPECT_FALSE(sprite->isVisible());
    // Four ticks of 0.125 make exactly 0.5 in binary floating point, so no rounding blurs the end
    // of the delay. Had they counted towards the frame as well, its 0.3 s would have run out.
    for (int i = 0; i < 4; ++i) sprite->tick(0.125f);
    EXPECT_TRUE(sprite->isVisible());
    EXPECT_EQ(sprite->getCurrentFrame(), 0);
}

// The sample's box is 12 x 6 with its top left at the sprite's origin. At (100, 50) it spans y 44
// to 50; scale 2 doubles only the width, and scale -1 mirrors it to x 100 - 12 = 88.
TEST_F(MWSpriteTest, CollisionBoxesFollowPositionAndMirroring)
{
    struct Case {
        float scaleX;
        Rect expected;
    };
    const Case cases[] = {
        {1, Rect(100, 44, 12, 6)},
        {2, Rect(100, 44, 24, 6)},
        {-1, Rect(88, 44, 12, 6)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scaleX);
        CCMWSprite* sprite = makeSprite();
        ASSERT_NE(sprite, nullptr);
        sprite->setPosition(100, 50);
        sprite->setScaleX(c.scaleX);
        sprite->setFrameIndex(2);
        const auto rects = sprite->getCollisionRect();
        ASSERT_EQ(rects.size(), 1u);
        EXPECT_EQ(rects[0], c.expected);
    }
}

TEST_F(MWSpriteTest, MissingImageOrFileMakesNoSprite)
{
    engine::LogCapture logs;
    // One of the two files exists in each call, so each failure has a single cause.
    EXPECT_EQ(CCMWSprite::create("sample.mw", "absent.png", 0), nullptr);
    EXPECT_TRUE(logs.containsSubstring("absent.png"));
    EXPECT_EQ(CCMWSprite::create("absent.mw", "mw_a.png", 0), nullptr);
}

TEST_F(MWSpriteTest, ExternalSheetTakesTheClipsInWorldPlace)
{
    // RefPtr keeps the scene and the sheet alive through the drainPool() below, which is meant to
    // destroy only the sprite.
    engine::RefPtr<engine::Node> scene(engine::Node::create());
    engine::RefPtr<engine::SpriteBatchNode> external(engine::SpriteBatchNode::create(pathOf("mw_a.png")));
    ASSERT_TRUE(external);
    {
        CCMWSprite* sprite = makeSprite();
        ASSERT_NE(sprite, nullptr);
        scene->addChild(sprite);
        sprite->setPosition(30, 40);
        sprite->setExternalSpriteSheet(external.get(), 0);
        EXPECT_EQ(sprite->getClip(0)->getParent(), external.get());
        // Clips on a foreign sheet don't inherit the sprite's transform, so its position is added
        // to theirs: (0, -8) + (30, 40) = (30, 32).
        EXPECT_EQ(sprite->getClip(0)->getPosition(), Vec2(30, 32));
        EXPECT_EQ(sprite->getSpriteSheet(0), external.get());

        sprite->setFrameIndex(1);
        EXPECT_EQ(sprite->getClip(0)->getPosition(), Vec2(34, 30));
        // Leaving the scene and draining the pool drop the sprite's references. The block ends
        // here, so the dead pointer can't be used by the check after it.
        sprite->removeFromParent();
        drainPool();
    }
    EXPECT_EQ(external->getChildrenCount(), 0u);  // a gone sprite leaves nothing on a shared sheet
}

TEST_F(MWSpriteTest, ColourReachesEveryShownClip)
{
    CCMWSprite* sprite = makeSprite();
    ASSERT_NE(sprite, nullptr);
    sprite->setFrameIndex(1);
    sprite->setColor(engine::Color3B(10, 20, 30));
    sprite->setOpacity(99);
    EXPECT_EQ(sprite->getClip(1)->getColor().g, 20);
    EXPECT_EQ(sprite->getOpacity(), 99);
    CCMWSprite* empty = makeSprite(1);
    ASSERT_NE(empty, nullptr);
    // Animation 1 shows no clips, so there is nothing to read a colour or opacity from and 0 is
    // answered.
    EXPECT_EQ(empty->getOpacity(), 0);
    EXPECT_EQ(empty->getColor().r, 0);
}

TEST_F(MWSpriteTest, CustomPlacementKeepsThePictureWhereItWas)
{
    CCMWSprite* sprite = makeSprite();
    ASSERT_NE(sprite, nullptr);
    sprite->setScale(2);
    sprite->setCustomAnchorPoint(Vec2(0.5f, 0.5f));
    // The anchor moves by half the scaled size, (16 × 2 × 0.5, 8 × 2 × 0.5), and the position
    // follows by the same amount.
    EXPECT_EQ(sprite->getPosition(), Vec2(16, 8));  // content 16 x 8 at scale 2
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));

    sprite->setCustomPosition(Vec2(26, 8));
    // The node stays put; the clip takes the difference instead, 26 - 16 = 10 in x.
    EXPECT_EQ(sprite->getPosition(), Vec2(16, 8));
    EXPECT_EQ(sprite->getClip(0)->getPosition(), Vec2(10, -8));

    sprite->setCustomAnchorPointForItems(Vec2(1, 0.5f));  // clip 16 x 8, moved by (16 × 0.5, 0)
    EXPECT_EQ(sprite->getClip(0)->getAnchorPoint(), Vec2(1, 0.5f));
    EXPECT_EQ(sprite->getClip(0)->getPosition(), Vec2(18, -8));

    // Hiding everything first means that clip 0 can only be visible again through
    // setClipVisible().
    sprite->setAllClipVisible(false);
    sprite->setClipVisible(0, true);
    sprite->setClipVisible(9, true);  // no such clip
    EXPECT_TRUE(sprite->getClip(0)->isVisible());
}
