/*
 * Checks how screens and sprites own sprite sheets, run timelines, darken what lies behind them,
 * act on whole node trees and close an item's detail overlay. A World comes first in each test, as
 * the stage for the engine objects made after it; the timed tests step its clock by hand. The
 * sheet tests turn on object lifetime: a layer's record of sheets is settled when the layer is
 * destroyed, so they drop the references in the pool and in the RefPtr before looking at the frame
 * cache. Where a getter can't show the outcome, a LogCapture opened just before the act under test
 * does.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "Battle/Item.h"
#include "actions/FadeTo.h"
#include "base/Log.h"
#include "menus/MenuItemImage.h"
#include "menus/MenuItemSprite.h"
#include "platform/FileUtils.h"
#include "scene/LayerColor.h"
#include "sprites/Sprite.h"
#include "sprites/SpriteFrameCache.h"
#include "UIBase/AnimExtLayer.h"
#include "UIBase/AnimLayer.h"
#include "UIBase/AnimSprite.h"
#include "UiTestWorld.h"

using namespace engine;
using uitest::World;

namespace {
// Builds a screen that records the given sheets, then lets it go.
void buildAndDestroyScreen(const std::vector<std::string>& sheets)
{
    RefPtr<AnimLayer> layer = createAutoreleased<AnimLayer>();
    for (const std::string& sheet : sheets) layer->preloadSpriteSheet(sheet);
    // The autorelease pool has its own reference to the layer, so resetting the pointer alone
    // would leave the layer alive and its sheets recorded. The clear makes the pointer the last
    // owner, and the reset on the next line runs the destructor.
    AutoreleasePool::getInstance()->clear();
    layer = nullptr;
}

bool framesLoaded(const std::string& sheet) { return SpriteFrameCache::getInstance()->isSheetLoaded(sheet); }
}  // namespace

TEST(SpriteSheetRecord, PreloadingTwiceRecordsOnceAndDestructionFreesTheFrames)
{
    World world;
    RefPtr<AnimLayer> layer = createAutoreleased<AnimLayer>();
    layer->preloadSpriteSheet("card_small.plist");
    layer->preloadSpriteSheet("card_small.plist");
    // Two preloads must leave a single entry. The destructor works from this record, and a second
    // entry would have it let go of the same sheet twice, which is what the check for
    // "over-released" at the end looks for.
    ASSERT_EQ(layer->getSpriteSheetDict()->count(), 1u);
    ASSERT_TRUE(framesLoaded("card_small.plist"));
    LogCapture logs;
    AutoreleasePool::getInstance()->clear();
    layer = nullptr;
    EXPECT_FALSE(framesLoaded("card_small.plist"));
    EXPECT_FALSE(logs.containsSubstring("over-released"));
}

TEST(SpriteSheetRecord, FramesStayWhileAnotherUserHoldsTheTexture)
{
    World world;
    // Declared outside the braces but emptied inside them, so that the sprite is gone before the
    // other layer is destroyed at the closing brace.
    RefPtr<Sprite> user = nullptr;
    {
        RefPtr<AnimLayer> other = createAutoreleased<AnimLayer>();
        other->preloadSpriteSheet("net_loading.plist");
        user = Sprite::createWithSpriteFrameName("net_loading_magic_circle.png");
        ASSERT_TRUE(user);
        // The helper's screen records the same sheet and goes, while the other layer and the
        // sprite still use it. The frames must survive that and be freed only once the sprite and
        // then the other layer have gone.
        buildAndDestroyScreen({"net_loading.plist"});
        EXPECT_TRUE(framesLoaded("net_loading.plist"));
        user = nullptr;
        AutoreleasePool::getInstance()->clear();
    }
    EXPECT_FALSE(framesLoaded("net_loading.plist"));
}

TEST(SpriteSheetRecord, FramesRemovedElsewhereAreReportedAsOverReleased)
{
    World world;
    RefPtr<AnimLayer> layer = createAutoreleased<AnimLayer>();
    layer->preloadSpriteSheet("patch_update.plist");
    // Takes the frames out of the cache behind the layer's back. The layer still has the sheet on
    // record, so its destructor finds nothing left to free and logs the message expected below.
    SpriteFrameCache::getInstance()->removeSpriteFramesFromFile("patch_update.plist");
    LogCapture logs;
    AutoreleasePool::getInstance()->clear();
    layer = nullptr;
    EXPECT_TRUE(logs.contains(
        "Sprite Sheet [patch_update.plist] is either over-released or contained frames with duplicated names"));
}

TEST(SpriteSheetRecord, StartUpSheetsStayForTheWholeRun)
{
    World world;
    // These two sheets enter the cache directly, before any screen asks for them. The screen then
    // records them along with card_small.plist, whose frames do go, which proves that the clean-up
    // ran and spared the other two.
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("button.plist");
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("common_images.plist");
    buildAndDestroyScreen({"button.plist", "common_images.plist", "card_small.plist"});
    EXPECT_TRUE(framesLoaded("button.plist"));
    EXPECT_TRUE(framesLoaded("common_images.plist"));
    EXPECT_FALSE(framesLoaded("card_small.plist"));
}

// A patch rewrites a sheet in the writable folder through FileUtils: the next
// screen to go frees the frames by the new sheet, not by what the old one held.
TEST(SpriteSheetRecord, ASheetRewrittenThroughFileUtilsIsReadAgain)
{
    World world;
    FileUtils* files = FileUtils::getInstance();
    const std::string folder = (std::filesystem::temp_directory_path() / "gildmarch-sheet-patch/").string();
    files->setWritablePath(folder);
    std::vector<std::string> paths = files->getSearchPaths();
    // The writable folder goes to the front of the search paths, so a bare "net_loading.plist"
    // finds the rewritten copy before the bundled one.
    paths.insert(paths.begin(), files->getWritablePath());
    files->setSearchPaths(paths);
    const std::string bundled = files->getStringFromFile(std::string(GILDMARCH_ASSETS_DIR) + "/SD/net_loading.plist");
    // The copy of the sheet lives in a temporary folder without the picture, so its texture entry
    // is given the picture's full path in the assets.
    const std::string picture = "<string>" + std::string(GILDMARCH_ASSETS_DIR) + "/SD/net_loading.png</string>";
    std::string allFrames = bundled;
    const size_t texture = allFrames.find("<string>net_loading.png</string>");
    ASSERT_NE(texture, std::string::npos);
    allFrames.replace(texture, 33, picture);
    // The rewritten sheet lacks its first frame.
    std::string fewerFrames = allFrames;
    const size_t first = fewerFrames.find("<key>net_loading_magic_circle.png</key>");
    const size_t second = fewerFrames.find("<key>net_loading_magic_circle_bg.png</key>");
    // The order matters as well as the presence: the sizes are unsigned, so with first after
    // second the subtraction below would wrap round and erase everything from first to the end.
    ASSERT_TRUE(first != std::string::npos && second != std::string::npos && first < second);
    fewerFrames.erase(first, second - first);

    ASSERT_TRUE(files->writeFileAtomically(files->getWritablePath() + "net_loading.plist", allFrames));
    // Loads and frees the full sheet once, so that anything remembered about its contents dates
    // from before the rewrite. If the later clean-up still went by that, it would look for the
    // frame that is now missing and report the sheet as over-released.
    buildAndDestroyScreen({"net_loading.plist"});
    ASSERT_TRUE(files->writeFileAtomically(files->getWritablePath() + "net_loading.plist", fewerFrames));
    LogCapture logs;
    RefPtr<AnimLayer> layer = createAutoreleased<AnimLayer>();
    layer->preloadSpriteSheet("net_loading.plist");
    ASSERT_TRUE(framesLoaded("net_loading.plist"));
    AutoreleasePool::getInstance()->clear();
    layer = nullptr;
    EXPECT_FALSE(framesLoaded("net_loading.plist"));
    EXPECT_FALSE(logs.containsSubstring("over-released"));
    std::filesystem::remove_all(folder);
}

TEST(SpriteSheetRecord, UnknownOrMissingSheetsEndSilently)
{
    World world;
    LogCapture logs;
    RefPtr<AnimSprite> sprite = createAutoreleased<AnimSprite>();
    // Covers three silent cases: tracking a sheet that has no file, unloading one that was never
    // tracked, and unloading the tracked one whose file is missing.
    sprite->trackSpriteSheet("no_such_sheet.plist");
    sprite->unloadSpriteSheet("never_recorded.plist");
    sprite->unloadSpriteSheet("no_such_sheet.plist");
    EXPECT_FALSE(logs.containsSubstring("over-released"));
}

TEST(AnimLayerTimelines, OnlyAnImmediateStartHearsTheEnd)
{
    World world;
    RefPtr<AnimLayer> layer = dynamic_cast<AnimLayer*>(AnimLayer::animLayer("SampleAnimLayer.ccbi"));
    ASSERT_TRUE(layer && layer->getAnimationManager());
    world.scene->addChild(layer.get());
    LogCapture logs;

    layer->runAnimations("Show", 0);
    EXPECT_STREQ(layer->getAnimationName(), "Show");
    world.clock.advance(0.6f);
    // The two spaces belong to the logged text. This count of 1 also guards the check for "Hide"
    // at the end, which expects 0 and would pass for nothing if the wording changed.
    EXPECT_EQ(logs.count("completedAnimationSequenceNamed  Show"), 1);
    EXPECT_EQ(layer->getAnimationManager()->getCompletionListener(), nullptr);

    // Hidden first, so that turning visible marks the moment the delayed start happens: still
    // hidden at 0.4 s, shown at 0.6 s, past the 0.5 s delay. By 1.1 s no end has been logged, as a
    // delayed start doesn't register for it.
    layer->setVisible(false);
    layer->runAnimations("Hide", 0.5f);
    world.clock.advance(0.4f);
    EXPECT_FALSE(layer->isVisible());
    world.clock.advance(0.2f);
    EXPECT_TRUE(layer->isVisible());
    EXPECT_STREQ(layer->getAnimationName(), "Hide");
    world.clock.advance(0.5f);
    EXPECT_EQ(logs.count("completedAnimationSequenceNamed  Hide"), 0);
}

TEST(AnimLayerTimelines, WithoutManagerNothingRuns)
{
    World world;
    // Built directly instead of loaded from a .ccbi file, the layer has no animation manager. The
    // request is then dropped without even storing the name, for a negative delay here and a zero
    // one on the sprite.
    RefPtr<AnimLayer> layer = createAutoreleased<AnimLayer>();
    layer->runAnimations("Show", -1);
    EXPECT_EQ(layer->getAnimationName(), nullptr);
    RefPtr<AnimSprite> sprite = createAutoreleased<AnimSprite>();
    sprite->runAnimations("Pulse", 0);
    EXPECT_EQ(sprite->getAnimationName(), nullptr);
}

TEST(AnimSpriteTimelines, DelayedStartShowsTheSpriteAndRunsTheTimeline)
{
    World world;
    RefPtr<AnimSprite> sprite = dynamic_cast<AnimSprite*>(AnimSprite::animSprite("SampleAnimSprite.ccbi", "ignored"));
    ASSERT_TRUE(sprite && sprite->getAnimationManager());
    world.scene->addChild(sprite.get());
    sprite->setVisible(false);
    sprite->runAnimations("Pulse", 0.3f);
    world.clock.advance(0.2f);
    // The name is set when the timeline starts, not when it is asked for: nothing at 0.2 s,
    // "Pulse" at 0.4 s, with the delay at 0.3 s.
    EXPECT_EQ(sprite->getAnimationName(), nullptr);
    world.clock.advance(0.2f);
    EXPECT_TRUE(sprite->isVisible());
    EXPECT_STREQ(sprite->getAnimationName(), "Pulse");
}

TEST(AnimLayerDarkOverlays, OneOverlayEachAndNoneAddedWhileFadingOut)
{
    World world;
    RefPtr<AnimLayer> layer = createAutoreleased<AnimLayer>();
    world.scene->addChild(layer.get());
    layer->addDarkLayerEffect(Vec2(0, 0), Size(320, 480), 2, nullptr);
    LayerColor* dark = layer->getDarkLayer();
    ASSERT_TRUE(dark);
    layer->addDarkLayerEffect(Vec2(0, 0), Size(320, 480), 2, nullptr);
    layer->addExtraDarkLayerEffect(Vec2(0, 0), Size(100, 100), 4, world.scene);
    // One child after two calls, since the second finds the dark layer in place. The extra overlay
    // doesn't count here because it was given the scene as its parent.
    EXPECT_EQ(layer->getChildrenCount(), 1u);
    EXPECT_EQ(layer->getExtraDarkLayer()->getParent(), world.scene);
    world.clock.advance(0.25f);
    EXPECT_EQ(dark->getOpacity(), 125);

    layer->removeDarkLayerWithAnim();
    world.clock.advance(0.1f);
    // Asked for 0.1 s into the fade-out, when the old overlay is still held: the call adds nothing
    // and doesn't stop the fade. At 0.3 s the layer has no dark overlay at all, so a caller that
    // wants one must ask again after the fade. The extra overlay is untouched.
    layer->addDarkLayerEffect(Vec2(0, 0), Size(320, 480), 2, nullptr);
    EXPECT_EQ(layer->getDarkLayer(), dark);
    world.clock.advance(0.2f);
    EXPECT_EQ(layer->getDarkLayer(), nullptr);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    EXPECT_NE(layer->getExtraDarkLayer(), nullptr);
}

TEST(AnimLayerSubtree, OperationsReachEveryDescendantOfTheirKind)
{
    World world;
    RefPtr<Sprite> root = Sprite::create();
    Node* plain = Node::create();
    Sprite* deep = Sprite::create();
    Menu* menu = Menu::create();
    MenuItemSprite* item = MenuItemSprite::create(nullptr, nullptr);
    root->addChild(plain);
    plain->addChild(deep);
    plain->addChild(menu);
    menu->addChild(item);
    root->setOpacity(10);

    // 511 is more than an opacity can hold and arrives as 255. Passing false leaves out the root,
    // which keeps its 10, and the sprite is reached through a plain node that is not a sprite
    // itself.
    AnimLayer::setOpacityForAllChild(root.get(), 255 + 256, false);
    EXPECT_EQ(root->getOpacity(), 10);
    EXPECT_EQ(deep->getOpacity(), 255);
    AnimLayer::setScaleForAllChild(root.get(), 0.5f);
    EXPECT_FLOAT_EQ(deep->getScale(), 0.5f);
    AnimLayer::setVisibleForAllChild(root.get(), false);
    EXPECT_FALSE(root->isVisible() || plain->isVisible() || item->isVisible());
    AnimLayer::setTouchEnableForAllMenuSprite(root.get(), false);
    EXPECT_FALSE(item->isEnabled());
    AnimLayer::setTouchPriorityForAllMenu(root.get(), -200);
    EXPECT_EQ(menu->getTouchPriority(), -200);
}

TEST(AnimLayerSubtree, EachNodeRunsItsOwnCopyOfTheAction)
{
    World world;
    RefPtr<Node> root = Node::create();
    Node* child = Node::create();
    root->addChild(child);
    world.scene->addChild(root.get());
    RefPtr<Action> fade = FadeTo::create(1.0f, 0);
    AnimLayer::runActionForAllChild(root.get(), fade.get());
    EXPECT_EQ(root->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(child->getNumberOfRunningActions(), 1u);
    // An action drives one target at a time, so the nodes can't share the one passed in. It was
    // given no tag, hence the lookup by the default tag; what the root runs must be a different
    // object.
    EXPECT_NE(root->getActionByTag(Action::INVALID_TAG), fade.get());
    AnimLayer::stopAllActionForAllChild(root.get());
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
}

// One touch at height y on an open overlay, the two flags set on that overlay beforehand, and
// whether the touch should close it.
struct BandCase {
    const char* name;
    float y;
    bool wideBand;
    bool closeAnywhere;
    bool closes;
};

class DetailOverlayBand : public ::testing::TestWithParam<BandCase> {};

TEST_P(DetailOverlayBand, TouchesInTheProtectedBandKeepTheOverlay)
{
    World world;
    RefPtr<AnimExtLayer> screen = createAutoreleased<AnimExtLayer>();
    world.scene->addChild(screen.get());
    MenuItemSprite* button = MenuItemSprite::create(nullptr, nullptr);
    screen->addChild(Menu::create(button, nullptr));
    screen->addDarkLayerEffect(Vec2(0, 0), Size(320, 480), 2, nullptr);
    screen->addItemDetailDesLayer(Item::create());
    ItemDetailLayer* overlay = screen->getItemDetailDesLayer();
    ASSERT_TRUE(overlay);
    EXPECT_TRUE(overlay->closableOnTouch);
    // The overlay sits just above the dark layer, which was added at 2. Opening it also disables
    // the screen's own button, so touches can't reach what lies beneath.
    EXPECT_EQ(overlay->getZOrder(), 3);
    EXPECT_FALSE(button->isEnabled());
    overlay->wideCloseBand = GetParam().wideBand;
    overlay->closableAnywhere = GetParam().closeAnywhere;

    // Closing undoes all of the opening or none of it: overlay, button and dark layer must agree.
    // The clock isn't advanced, so the dark layer has to go at once, without a fade.
    screen->removeItemDetailDesLayer(Vec2(100, GetParam().y));
    EXPECT_EQ(screen->getItemDetailDesLayer() == nullptr, GetParam().closes);
    EXPECT_EQ(button->isEnabled(), GetParam().closes);
    EXPECT_EQ(screen->getDarkLayer() == nullptr, GetParam().closes);
}

// The pairs sit on either side of each band's edge: 49 keeps the overlay and 50 closes it, and
// with the wide band 179 keeps it and 180 closes it. The last case touches at 0, deep inside the
// wide band, to show that closing anywhere overrules the band.
INSTANTIATE_TEST_SUITE_P(Cases, DetailOverlayBand,
                         ::testing::Values(BandCase{"narrowBand", 49, false, false, false},
                                           BandCase{"aboveNarrowBand", 50, false, false, true},
                                           BandCase{"wideBand", 179, true, false, false},
                                           BandCase{"aboveWideBand", 180, true, false, true},
                                           BandCase{"closeAnywhere", 0, true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DetailOverlay, ClosingWithoutOverlayDoesNothingAndFlagsStartFalse)
{
    World world;
    RefPtr<AnimExtLayer> screen = createAutoreleased<AnimExtLayer>();
    // A height of 300 lies above both bands, so it is the lack of an overlay, not the band, that
    // makes this call do nothing.
    screen->removeItemDetailDesLayer(Vec2(100, 300));
    RefPtr<ItemDetailLayer> overlay = ItemDetailLayer::create();
    // A new overlay isn't closable by touch; the screen switches that on when it adds one.
    EXPECT_FALSE(overlay->closableAnywhere || overlay->wideCloseBand || overlay->closableOnTouch);
    LogCapture logs;
    screen->keyBackClicked();
    EXPECT_TRUE(logs.contains("AnimExtLayer::keyBackClicked()"));
}

TEST(AnimLayerAvatars, HeroTypeNamesTheAvatarFile)
{
    World world;
    RefPtr<AnimLayer> layer = createAutoreleased<AnimLayer>();
    LogCapture logs;
    // Type 0 gives no sprite, so the file name built from the type can only be seen in the log.
    EXPECT_EQ(layer->getPlayerAvatarSprite(0), nullptr);
    EXPECT_TRUE(logs.containsSubstring("HeroAvatarNone.ccbi"));
}
