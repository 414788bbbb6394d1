/*
 * Checks how GameLayerFlowController turns scene files into layers and sprites. The first test
 * asks which class names its two loader libraries know. The others load sample files and look at
 * whether the result has an animation manager, or is null when the file cannot give the requested
 * kind of node.
 */
#include <gtest/gtest.h>

#include "Core/GameLayerFlowController.h"
#include "scenefile/LayerLoader.h"
#include "scenefile/NodeLoaderLibrary.h"
#include "UIBase/AnimLayer.h"
#include "UIBase/AnimLayerLoader.h"
#include "UIBase/AnimSprite.h"
#include "UIBase/AnimSpriteLoader.h"
#include "UiTestWorld.h"

using namespace engine;
using uitest::World;

TEST(FlowControllerLoading, LibrariesKnowTheGameClasses)
{
    World world;
    NodeLoaderLibrary* layers = GameLayerFlowController::getLayerDefaultNodeLoaderLibrary();
    for (const char* name : {"AnimSprite", "AnimLayer", "PlayerAvatarSprite", "DevilAvatarSprite", "CardSprite",
                             "ItemSprite", "CardLockSprite", "TowerDevilCardSprite", "DevilCardBarSprite",
                             "DevilIconSprite", "ComboResultBoardSprite", "Sprite", "Layer"})
        EXPECT_NE(layers->getNodeLoader(name), nullptr) << name;
    // The two libraries are not interchangeable: HeroCardBoardSprite is known only to the sprite
    // library and CardSprite only to the layer library, so a file has to be read with the one that
    // knows its classes.
    EXPECT_EQ(layers->getNodeLoader("HeroCardBoardSprite"), nullptr);
    NodeLoaderLibrary* sprites = GameLayerFlowController::getSpriteDefaultNodeLoaderLibrary();
    EXPECT_NE(sprites->getNodeLoader("HeroCardBoardSprite"), nullptr);
    EXPECT_EQ(sprites->getNodeLoader("CardSprite"), nullptr);
}

namespace {
// Builds layers the way the screens' own create() does: without the reader.
class PlainLayerLoader : public LayerLoader {
public:
    // Both arguments are ignored, so the node gets nothing from the reader at creation. A manager
    // with the file's timelines must therefore be attached later, by the load function.
    Node* createNode(Node*, SceneReader*) override { return createAutoreleased<AnimLayer>(); }
};
}  // namespace

// The flag goes in as the last argument of the layer load, and also states the expected result:
// true means no manager.
struct LayerLoadCase {
    const char* name;
    bool keepAnimationManagerOff;
};

class LayerLoading : public ::testing::TestWithParam<LayerLoadCase> {};

TEST_P(LayerLoading, AttachesTheReadersManagerUnlessKeptOff)
{
    World world;
    AnimLayer* layer = GameLayerFlowController::loadCCBILayerWithDefaultLoader(
        "SampleAnimLayer.ccbi", "AnimLayer", createAutoreleased<PlainLayerLoader>(), nullptr,
        GetParam().keepAnimationManagerOff);
    ASSERT_NE(layer, nullptr);
    // Compares two booleans, so it checks both directions: the manager is null exactly when the
    // flag is set. The timeline is looked up only in the other case, where there is a manager to
    // ask.
    EXPECT_EQ(layer->getAnimationManager() == nullptr, GetParam().keepAnimationManagerOff);
    if (!GetParam().keepAnimationManagerOff) {
        EXPECT_TRUE(layer->getAnimationManager()->hasTimeline("Show"));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LayerLoading,
                         ::testing::Values(LayerLoadCase{"managerOn", false}, LayerLoadCase{"managerOff", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FlowControllerLoading, SpritesAlwaysGetTheirManagerAndUnreadableFilesGiveNull)
{
    World world;
    // The last argument is true, the value that leaves a layer without its manager, yet the sprite
    // must still have one with the file's Pulse timeline.
    AnimSprite* sprite = GameLayerFlowController::loadCCBISpriteWithDefaultLoader("SampleAnimSprite.ccbi", "AnimSprite",
                                                                           AnimSpriteLoader::loader(), nullptr, true);
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->getAnimationManager()->hasTimeline("Pulse"));
    // A file that cannot be read is reported by a null result, so callers have to check before
    // using the layer.
    EXPECT_EQ(GameLayerFlowController::loadCCBILayerWithDefaultLoader("Missing.ccbi", "AnimLayer", AnimLayerLoader::loader(),
                                                               nullptr, false),
              nullptr);
    // A root of the wrong kind is no layer.
    EXPECT_EQ(GameLayerFlowController::loadCCBILayerWithDefaultLoader("SampleAnimSprite.ccbi", "AnimLayer",
                                                               AnimLayerLoader::loader(), nullptr, false),
              nullptr);
}
