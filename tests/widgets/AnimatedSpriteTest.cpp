// Frame-animation sprite from a property list, and the menu item whose pictures live elsewhere.
#include "UIBase/CCAnimatedSprite.h"
#include "UIBase/CCAnimatedSpriteListener.h"
#include "UIBase/CCMenuItemAtlasSprite.h"
#include "WidgetsFixture.h"
#include "base/Log.h"
#include "sprites/SpriteFrameCache.h"

namespace {

// Records what the sprite reports: the number of frame changes, and the name of each animation
// that ended, in order.
struct EndListener : CCAnimatedSpriteListener {
    void onAnimatedFrameChanged(const std::string&, CCAnimatedSprite*) override { ++changes; }
    void onAnimationEnded(const std::string& name, CCAnimatedSprite*) override { ended.push_back(name); }
    int changes = 0;
    std::vector<std::string> ended;
};

class AnimatedSpriteTest : public WidgetsFixture {
protected:
    void SetUp() override
    {
        WidgetsFixture::SetUp();
        writeImage("walker_sheet.png", 24, 8);
    }

    // Looks the frame up in the shared cache by name, so it works only after an animation file has
    // put its frames there.
    static bool shows(CCAnimatedSprite* sprite, const char* frameName)
    {
        return sprite->isFrameDisplayed(engine::SpriteFrameCache::getInstance()->spriteFrameByName(frameName));
    }
};

}  // namespace

TEST_F(AnimatedSpriteTest, FileGivesItsAnimationsAndPlaysNothing)
{
    CCAnimatedSprite* sprite = CCAnimatedSprite::createWithAnimationFile("walker_anim.plist");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getAnimations()->count(), 2u);
    // Loading the animation file also fills the shared frame cache, which shows() relies on.
    EXPECT_NE(engine::SpriteFrameCache::getInstance()->spriteFrameByName("walker_1.png"), nullptr);
    EXPECT_TRUE(sprite->getCurAnimationName().empty());
    sprite->tick(1.0f);  // nothing playing: nothing happens
    EXPECT_EQ(sprite->getFrameCount(), 0);
}

TEST_F(AnimatedSpriteTest, FrameIsShownForItsTimeThenTheNextTakesItsFlips)
{
    CCAnimatedSprite* sprite = CCAnimatedSprite::createWithAnimationFile("walker_anim.plist");
    ASSERT_NE(sprite, nullptr);
    sprite->playAnimation("walk");
    EXPECT_TRUE(shows(sprite, "walker_0.png"));
    // Time 0.1 at 0.05 s per tick: two ticks add time, the third moves on.
    sprite->tick(0.05f);
    sprite->tick(0.05f);
    // The time has already reached 0.05 + 0.05 = 0.1 here, but a tick checks the time before it
    // adds to it, so the frame holds until the next tick.
    EXPECT_EQ(sprite->getCurFrameIndex(), 0);
    sprite->tick(0.05f);
    EXPECT_EQ(sprite->getCurFrameIndex(), 1);
    EXPECT_TRUE(shows(sprite, "walker_1.png"));
    EXPECT_TRUE(sprite->isFlipX());
    EXPECT_FALSE(sprite->isFlipY());
}

TEST_F(AnimatedSpriteTest, ReverseEndsAndStaysOnTheFirstFrame)
{
    CCAnimatedSprite* sprite = CCAnimatedSprite::createWithAnimationFile("walker_anim.plist");
    ASSERT_NE(sprite, nullptr);
    EndListener listener;
    sprite->setListener(&listener);
    // The flag plays backwards, so the three frames run from index 2 down to 0. The listener is
    // set beforehand so that it hears the starting frame too.
    sprite->playAnimation("walk", true);
    EXPECT_EQ(sprite->getCurFrameIndex(), 2);
    EXPECT_TRUE(sprite->isFlipY());
    // Thirty ticks make 1.5 seconds, well past the end, so the surplus ticks show that the end is
    // reported once and the last frame stays.
    for (int i = 0; i < 30; ++i) sprite->tick(0.05f);
    EXPECT_TRUE(sprite->isFinished());
    EXPECT_EQ(sprite->getCurFrameIndex(), 0);
    EXPECT_TRUE(shows(sprite, "walker_0.png"));
    EXPECT_EQ(listener.ended, std::vector<std::string>{"walk"});
    // One change for each of the frames 2, 1 and 0.
    EXPECT_EQ(listener.changes, 3);
}

TEST_F(AnimatedSpriteTest, UnknownOrEmptyAnimationIsIgnored)
{
    CCAnimatedSprite* sprite = CCAnimatedSprite::createWithAnimationFile("walker_anim.plist");
    ASSERT_NE(sprite, nullptr);
    sprite->playAnimation("walk");
    // A long tick does not skip frames: the first one takes the time to 0.2, past the 0.1 the
    // frame lasts, and the second moves on by one frame.
    sprite->tick(0.2f);
    sprite->tick(0.2f);
    ASSERT_EQ(sprite->getCurFrameIndex(), 1);
    for (const char* name : {"run", "idle"}) {
        SCOPED_TRACE(name);
        // A fresh capture for each name, so a line logged for the first cannot satisfy the check
        // for the second.
        engine::LogCapture logs;
        sprite->playAnimation(name, true);
        EXPECT_EQ(sprite->getCurAnimationName(), "walk");
        EXPECT_EQ(sprite->getCurFrameIndex(), 1);
        EXPECT_TRUE(logs.contains(std::string("CCAnimatedSprite: no frames to play for animation ") + name));
    }
    // Indexes past either end of the animation are ignored, and the current frame stays.
    sprite->setCurAnimationFrame(7);
    sprite->setCurAnimationFrame(-1);
    EXPECT_EQ(sprite->getCurFrameIndex(), 1);
}

TEST_F(AnimatedSpriteTest, UnreadableFileMakesNoSprite)
{
    engine::LogCapture logs;
    EXPECT_EQ(CCAnimatedSprite::createWithAnimationFile("absent_anim.plist"), nullptr);
    // An empty but well-formed property list: it can be read, so the failure comes from the
    // missing sheet and not from the file.
    writeBytes("nosheet_anim.plist",
               {'<', 'p', 'l', 'i', 's', 't', '>', '<', 'd', 'i', 'c', 't', '/', '>', '<', '/', 'p', 'l', 'i', 's',
                't', '>'});
    EXPECT_EQ(CCAnimatedSprite::createWithAnimationFile("nosheet_anim.plist"), nullptr);
    EXPECT_TRUE(logs.containsSubstring("CCAnimatedSprite: cannot load the sheet of nosheet_anim.plist"));
}

TEST_F(AnimatedSpriteTest, AtlasItemShowsPicturesItDoesNotParent)
{
    engine::RefPtr<engine::Node> batch(engine::Node::create());
    engine::Node* normal = engine::Node::create();
    engine::Node* selected = engine::Node::create();
    batch->addChild(normal);
    batch->addChild(selected);
    normal->setAnchorPoint(engine::Vec2(0.5f, 0.5f));

    engine::RefPtr<CCMenuItemAtlasSprite> item(CCMenuItemAtlasSprite::create(normal, selected, nullptr, nullptr, nullptr));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->getChildrenCount(), 0u);
    EXPECT_EQ(normal->getParent(), batch.get());
    // Taking a picture resets its anchor from (0.5, 0.5) to (0, 0), shows the normal one and hides
    // the selected one, while both stay children of the batch.
    EXPECT_EQ(normal->getAnchorPoint(), engine::Vec2(0, 0));
    EXPECT_TRUE(normal->isVisible());
    EXPECT_FALSE(selected->isVisible());

    // The same picture again changes nothing.
    normal->setAnchorPoint(engine::Vec2(1, 1));
    // Anchor and visibility now differ from what taking a picture would set, so a repeated set-up
    // would be noticed below.
    normal->setVisible(false);
    item->setNormalImage(normal);
    EXPECT_EQ(normal->getAnchorPoint(), engine::Vec2(1, 1));
    EXPECT_FALSE(normal->isVisible());

    // Pictures removed from their batch stay alive for the item.
    batch->removeAllChildren();
    // Draining the pool drops the pending autoreleases, so the one reference left is the item's
    // own.
    drainPool();
    EXPECT_EQ(item->getNormalImage()->retainCount(), 1u);
    item->selected();
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
}
