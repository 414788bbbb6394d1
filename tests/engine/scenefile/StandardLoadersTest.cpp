/*
 * Reads small scene files into node trees and checks that the standard loaders build the right
 * node classes with the right properties. The fixture registers two in-memory frames before each
 * test; a test then reads a scene and looks at the resulting tree, the captured log or the
 * recorded audio calls. Keyframe tests also start a timeline and step the test clock by hand. A
 * parameterised group feeds in single elements that lack a resource and expects a tree without
 * them.
 */
#include "SceneFileTestSupport.h"

#include <filesystem>

#include "audio/AudioEngine.h"
#include "effects/ParticleSystem.h"
#include "effects/Scale9Sprite.h"
#include "labels/LabelTTF.h"
#include "menus/Menu.h"
#include "menus/MenuItemImage.h"
#include "sprites/Sprite.h"
#include "sprites/SpriteFrameCache.h"
#include "textures/Image.h"
#include "textures/TextureCache.h"
#include "widgets/ScrollView.h"

using namespace scenefiletest;

namespace {

// The test files' frames: "red.png" (8 x 8) and "blue.png" (4 x 6), made in memory.
class StandardLoadersTest : public SceneFileTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first and, in TearDown, torn down last, so the frames are
        // added and removed while it is in place.
        SceneFileTest::SetUp();
        addFrame("red.png", Image::createFilled(8, 8, 255, 0, 0, 255));
        addFrame("blue.png", Image::createFilled(4, 6, 0, 0, 255, 255));
    }
    void TearDown() override
    {
        // Both caches are singletons, so whatever this test registered could otherwise still be
        // found by the next one. The frames, which were built on the textures, are dropped first.
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        TextureCache::getInstance()->removeAllTextures();
        SceneFileTest::TearDown();
    }
    static void addFrame(const std::string& name, Image* image)
    {
        // The texture is cached under a key such as "memory/red.png", while the frame gets the
        // bare name that scene files use. The frame's rectangle covers the whole texture, 8 x 8
        // from the origin for red.png.
        Texture2D* texture = TextureCache::getInstance()->addImage(image, "memory/" + name);
        SpriteFrameCache::getInstance()->addSpriteFrame(
            SpriteFrame::createWithTexture(texture, Rect(Vec2(), texture->getContentSize())), name);
    }
    static SpriteFrame* frame(const char* name) { return SpriteFrameCache::getInstance()->spriteFrameByName(name); }
};

// Children are found by tag and cast with dynamic_cast, so a node of the wrong class gives null,
// and the ASSERT that follows ends the test before that null is used.
TEST_F(StandardLoadersTest, BuildsEveryStandardKindWithItsProperties)
{
    // Capturing has to start before the read, because the missing-frame message checked at the end
    // is logged while the tree is built.
    LogCapture logs;
    Node* root = readOnStage("Widgets.ccbi");
    ASSERT_NE(root, nullptr);

    auto* hero = dynamic_cast<Sprite*>(root->getChildByTag(1));
    ASSERT_NE(hero, nullptr);
    EXPECT_TRUE(hero->isFrameDisplayed(frame("red.png")));
    EXPECT_EQ(hero->getContentSize(), Size(8, 8));
    EXPECT_TRUE(hero->isFlipX());

    auto* label = dynamic_cast<LabelTTF*>(root->getChildByTag(2));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Hello");
    EXPECT_EQ(label->getFontName(), "Arial");
    EXPECT_FLOAT_EQ(label->getFontSize(), 20);
    EXPECT_FLOAT_EQ(label->getDimensions().width, 100);
    EXPECT_EQ(label->getHorizontalAlignment(), TextHAlignment::Left);
    EXPECT_EQ(label->getVerticalAlignment(), TextVAlignment::Bottom);

    auto* menu = dynamic_cast<Menu*>(root->getChildByTag(3));
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->isEnabled());
    auto* item = dynamic_cast<MenuItemImage*>(menu->getChildByTag(4));
    ASSERT_NE(item, nullptr);
    EXPECT_NE(item->getSelectedImage(), nullptr);
    EXPECT_EQ(item->getContentSize(), Size(8, 8));
    // The menu is disabled, yet activate() called on the item itself must still run the callback;
    // a count of 1 shows that it reached the owner exactly once.
    item->activate();
    EXPECT_EQ(owner->plays, 1);

    auto* panel = dynamic_cast<Scale9Sprite*>(root->getChildByTag(5));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getPreferredSize(), Size(50, 30));
    EXPECT_EQ(panel->getCapInsets().size, Size(4, 4));

    auto* sparks = dynamic_cast<ParticleSystem*>(root->getChildByTag(7));
    ASSERT_NE(sparks, nullptr);
    EXPECT_FLOAT_EQ(sparks->getDuration(), 0.5f);
    EXPECT_EQ(sparks->getTotalParticles(), 8u);
    EXPECT_EQ(sparks->getGravity(), Vec2(0, -5));
    EXPECT_TRUE(sparks->isAutoRemoveOnFinish());

    // A scroll view's first child is its container; later ones go inside it.
    auto* pager = dynamic_cast<ScrollView*>(root->getChildByTag(8));
    ASSERT_NE(pager, nullptr);
    EXPECT_EQ(pager->getViewSize(), Size(320, 138));
    ASSERT_NE(pager->getContainer(), nullptr);
    EXPECT_EQ(pager->getContainer()->getTag(), 80);
    EXPECT_NE(pager->getContainer()->getChildByTag(81), nullptr);
    // The content size differs from the view size of 320 x 138, so mixing up the two would fail
    // here.
    EXPECT_EQ(pager->getContentSize(), Size(520, 100));
    EXPECT_EQ(pager->getDirection(), ScrollView::Direction::Horizontal);
    EXPECT_FALSE(pager->isBounceable());
    EXPECT_TRUE(pager->isClippingToBounds());
    EXPECT_TRUE(pager->isPagingEnabled());
    EXPECT_EQ(pager->getPageSize(), Size(100, 0));
    EXPECT_FLOAT_EQ(pager->getDecelerationRate(), 0.9f);

    // A missing frame leaves the sprite empty and names the element.
    ASSERT_NE(root->getChildByTag(6), nullptr);
    // The path counts children from zero, so children[4] is the root's fifth child. The sprite
    // stays in the tree, unlike a nine-slice picture with a missing frame, which the skip cases
    // below expect to be dropped.
    EXPECT_TRUE(logs.containsSubstring("Widgets.ccbi: root/children[4]: no sprite frame named 'missing.png'; ignored"));
}

TEST_F(StandardLoadersTest, SpriteFrameKeyframesSwitchTheShownFrame)
{
    Node* root = readOnStage("Widgets.ccbi");
    ASSERT_NE(root, nullptr);
    auto* hero = static_cast<Sprite*>(root->getChildByTag(1));
    ASSERT_TRUE(reader->getAnimationManager()->runTimeline("Flash"));
    // The hero must show blue after 1 and after 15 frames in total and red after 17, so the switch
    // back has to land on the 16th or 17th frame.
    clock.advanceFrames(1);
    EXPECT_TRUE(hero->isFrameDisplayed(frame("blue.png")));
    clock.advanceFrames(14);
    EXPECT_TRUE(hero->isFrameDisplayed(frame("blue.png")));
    clock.advanceFrames(2);
    EXPECT_TRUE(hero->isFrameDisplayed(frame("red.png")));
}

// Kinds that cannot exist without a picture or a font skip their element.
struct MissingResource {
    // Becomes part of the test's name, where GoogleTest accepts just letters, digits and
    // underscores.
    const char* name;
    // A JSON object for one child, pasted unchanged into the children array.
    const char* element;
    // The message after the file name and element path; it is matched as a substring, so the log
    // line may continue after it.
    const char* logged;
};

class StandardLoadersSkip : public StandardLoadersTest, public ::testing::WithParamInterface<MissingResource> {};

TEST_P(StandardLoadersSkip, KindsThatNeedAResourceTheyLack)
{
    const MissingResource& c = GetParam();
    LogCapture logs;
    reader = SceneReader::create(library);
    // The text after the element closes the children array, the root object and the document, in
    // that order.
    std::string text = R"({ "format": "gildmarch-scene", "version": 1,
        "root": { "class": "Node", "children": [ )" + std::string(c.element) + " ] } }";
    Node* root = reader->readNodeGraphFromText(text, "Needs.ccbi", owner);
    // A skipped child must not fail the whole read: the root still comes back, with no children.
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getChildrenCount(), 0u);
    EXPECT_TRUE(logs.containsSubstring(std::string("Needs.ccbi: root/children[0]: ") + c.logged))
        << (logs.lines().empty() ? "no log" : logs.lines().back());
}

// Each kind is tried with its resource property left out and with one that names something
// missing. For fonts and particles the second case gives the general "made no node" message
// instead of the loader's own.
INSTANTIATE_TEST_SUITE_P(
    Cases, StandardLoadersSkip,
    ::testing::Values(
        MissingResource{"BitmapLabelWithoutFont", R"({ "class": "LabelBMFont", "properties": { "string": "7" } })",
                        "a bitmap-font label needs \"fntFile\""},
        MissingResource{"BitmapLabelWithAMissingFont",
                        R"({ "class": "LabelBMFont", "properties": { "fntFile": "nowhere.fnt" } })",
                        "the loader of 'LabelBMFont' made no node"},
        MissingResource{"ParticlesWithoutFile", R"({ "class": "ParticleSystem", "properties": { "duration": 1 } })",
                        "a particle system needs its \"file\""},
        MissingResource{"ParticlesWithAMissingFile",
                        R"({ "class": "ParticleSystem", "properties": { "file": "nowhere.plist" } })",
                        "the loader of 'ParticleSystem' made no node"},
        MissingResource{"NineSliceWithoutPicture", R"({ "class": "Scale9Sprite", "properties": { "preferredSize": [5, 5] } })",
                        "a nine-slice picture needs a usable \"spriteFrame\" or \"image\""},
        MissingResource{"NineSliceWithAMissingFrame",
                        R"({ "class": "Scale9Sprite", "properties": { "spriteFrame": "gone.png" } })",
                        "no sprite frame named 'gone.png'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StandardLoadersTest, SoundKeyframesPlayAsEffectsWithoutAnInstalledPlayer)
{
    // With no player installed, sound keyframes have to go through AudioEngine, whose recorded
    // calls are read below.
    AnimationManager::setSoundPlayer(nullptr);
    // The comparison below is exact, so playEffect events left from an earlier test would break
    // it.
    AudioEngine::end();
    Node* root = readOnStage("TitleScreen.ccbi");
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(reader->getAnimationManager()->runTimeline("Intro"));
    clock.advance(1.1f);
    std::vector<std::string> played;
    for (const AudioEvent& event : AudioEngine::getInstance()->events()) {
        // Just the file name is kept, so the folder the path was resolved to does not matter.
        if (event.call == "playEffect") played.push_back(std::filesystem::path(event.path).filename().string());
    }
    EXPECT_EQ(played, (std::vector<std::string>{"SE_Whoosh.mp3", "SE_Land.mp3"}));
    AudioEngine::end();
}

}  // namespace
