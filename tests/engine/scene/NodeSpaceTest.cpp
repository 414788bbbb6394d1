/*
 * Checks how position, anchor, scale and rotation combine to place a node in its parent and in the
 * world, and how window-sized layers and gradients use their size. Nodes are set up through their
 * setters, then read back as bounding boxes or converted points. Comparisons allow a small
 * tolerance wherever the result comes out of a transform, while plain sizes and colours are
 * compared exactly.
 */
#include "SceneTestSupport.h"

#include "scene/Layer.h"
#include "scene/LayerColor.h"
#include "scene/LayerGradient.h"
#include "base/Log.h"

using namespace engine;
using namespace scenetest;

namespace {

class NodeSpaceTest : public SceneTest {};

// The content is 40 x 20 in each case. With a centre anchor at (100, 50) the box starts at (100 -
// 20, 50 - 10) = (80, 40). At scale 2 the offset doubles too, giving (60, 30). A quarter turn
// swaps the sides, so the box starts at (100 - 10, 50 - 20) = (90, 30). Mirroring about a left
// anchor makes it span 60 to 100, with a positive width.
struct BoxCase {
    const char* name;
    Vec2 position;
    Vec2 anchor;
    bool ignoreAnchor;
    float scaleX, scaleY, rotation;
    Rect expected;
};
void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

class BoundingBox : public NodeSpaceTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(BoundingBox, IsTheContentRectangleInTheParentsSpace)
{
    const BoxCase& c = GetParam();
    Node* node = addNode();
    node->setContentSize(Size(40, 20));
    node->setPosition(c.position);
    node->setAnchorPoint(c.anchor);
    // When the anchor is ignored, the position places the lower left corner, so a centre anchor no
    // longer shifts the box.
    node->ignoreAnchorPointForPosition(c.ignoreAnchor);
    node->setScaleX(c.scaleX);
    node->setScaleY(c.scaleY);
    node->setRotation(c.rotation);
    Rect box = node->boundingBox();
    EXPECT_NEAR(box.origin.x, c.expected.origin.x, 1e-3);
    EXPECT_NEAR(box.origin.y, c.expected.origin.y, 1e-3);
    EXPECT_NEAR(box.size.width, c.expected.size.width, 1e-3);
    EXPECT_NEAR(box.size.height, c.expected.size.height, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Nodes, BoundingBox,
    ::testing::Values(BoxCase{"OriginAnchor", {100, 50}, {0, 0}, false, 1, 1, 0, {100, 50, 40, 20}},
                      BoxCase{"CentreAnchor", {100, 50}, {0.5f, 0.5f}, false, 1, 1, 0, {80, 40, 40, 20}},
                      BoxCase{"AnchorIgnored", {100, 50}, {0.5f, 0.5f}, true, 1, 1, 0, {100, 50, 40, 20}},
                      BoxCase{"ScaledAboutAnchor", {100, 50}, {0.5f, 0.5f}, false, 2, 2, 0, {60, 30, 80, 40}},
                      BoxCase{"MirroredX", {100, 50}, {0, 0}, false, -1, 1, 0, {60, 50, 40, 20}},
                      BoxCase{"QuarterTurn", {100, 50}, {0.5f, 0.5f}, false, 1, 1, 90, {90, 30, 20, 40}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NodeSpaceTest, WorldAndNodeSpaceConversionsInvertEachOtherThroughScaledParents)
{
    Node* parent = addNode();
    parent->setPosition(100, 100);
    parent->setScale(2);
    Node* child = Node::create();
    child->setPosition(10, 10);
    child->setContentSize(Size(20, 20));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    parent->addChild(child);
    // The child's origin is 10 points left and below its position, scaled by 2.
    EXPECT_TRUE(child->convertToWorldSpace(Vec2(0, 0)).fuzzyEquals(Vec2(100, 100), 1e-4));
    // The AR variants measure from the anchor point instead of the lower left corner: 100 + 2 x 10
    // = 120. That same world point is (10, 10) from the corner, the middle of the 20 x 20 child.
    EXPECT_TRUE(child->convertToWorldSpaceAR(Vec2(0, 0)).fuzzyEquals(Vec2(120, 120), 1e-4));
    EXPECT_TRUE(child->convertToNodeSpace(Vec2(120, 120)).fuzzyEquals(Vec2(10, 10), 1e-4));
    EXPECT_TRUE(child->convertToNodeSpaceAR(Vec2(120, 120)).fuzzyEquals(Vec2(0, 0), 1e-4));
    // An arbitrary point outside the child. It maps to ((37 - 100) / 2, (-12 - 100) / 2) = (-31.5,
    // -56) and has to come back unchanged.
    Vec2 world(37, -12);
    EXPECT_TRUE(child->convertToWorldSpace(child->convertToNodeSpace(world)).fuzzyEquals(world, 1e-3));
}

TEST_F(NodeSpaceTest, RotationIsClockwise)
{
    Node* node = addNode();
    node->setRotation(90);
    // With y pointing up, a clockwise quarter turn takes the x axis to negative y.
    EXPECT_TRUE(node->convertToWorldSpace(Vec2(1, 0)).fuzzyEquals(Vec2(0, -1), 1e-5));
}

TEST_F(NodeSpaceTest, NestedScalesCompound)
{
    Node* outer = addNode();
    outer->setScaleX(2);
    Node* inner = Node::create();
    inner->setScaleX(3);
    inner->setScaleY(0.5f);
    outer->addChild(inner);
    // x goes through both scales, 3 x 2 = 6. y is scaled only by the inner node, giving 0.5.
    EXPECT_TRUE(inner->convertToWorldSpace(Vec2(1, 1)).fuzzyEquals(Vec2(6, 0.5f), 1e-5));
}

TEST_F(NodeSpaceTest, ScenesAndLayersFillTheWindowFromTheirPosition)
{
    Layer* layer = Layer::create();
    scene->addChild(layer);
    EXPECT_EQ(scene->getContentSize(), Size(320, 568));
    EXPECT_EQ(layer->getContentSize(), Size(320, 568));
    EXPECT_TRUE(layer->isIgnoreAnchorPointForPosition());
    layer->setPosition(10, 20);
    // The layer ignores its anchor, so its position is its lower left corner and that world point
    // is its local origin.
    EXPECT_TRUE(layer->convertToNodeSpace(Vec2(10, 20)).fuzzyEquals(Vec2(0, 0), 1e-5));
    EXPECT_EQ(layer->boundingBox(), Rect(10, 20, 320, 568));
}

TEST_F(NodeSpaceTest, ColourLayerTakesColourOpacityAndSize)
{
    LayerColor* dark = LayerColor::create(Color4B(0, 0, 0, 200), 1000, 1000);
    ASSERT_NE(dark, nullptr);
    EXPECT_EQ(dark->getColor(), Color3B::BLACK);
    EXPECT_EQ(dark->getOpacity(), 200);
    EXPECT_EQ(dark->getContentSize(), Size(1000, 1000));
    // Only the width changes; the height given at creation stays.
    dark->changeWidth(50);
    EXPECT_EQ(dark->getContentSize(), Size(50, 1000));
    LayerColor* window = LayerColor::create(Color4B(255, 0, 0, 125));
    EXPECT_EQ(window->getContentSize(), Size(320, 568));
    engine::LogCapture logs;
    // A negative side makes creation return null and log, so callers passing computed sizes have
    // to check the result.
    EXPECT_EQ(LayerColor::create(Color4B(0, 0, 0, 0), -1, 10), nullptr);
    EXPECT_TRUE(logs.containsSubstring("LayerColor: invalid size"));
}

TEST_F(NodeSpaceTest, GradientRunsAlongItsVectorFromStartToEnd)
{
    LayerGradient* gradient = LayerGradient::create(Color4B(255, 0, 0, 255), Color4B(0, 0, 255, 0));
    ASSERT_NE(gradient, nullptr);
    // A square of 100 puts (50, 50) exactly halfway along the vector. Each changing channel is
    // then 127.5, which rounds to 128, opacity included.
    gradient->changeWidthAndHeight(100, 100);
    // Default vector (0, -1): the start colour at the top, the end at the bottom.
    EXPECT_EQ(gradient->colorAt(Vec2(50, 100)), Color4B(255, 0, 0, 255));
    EXPECT_EQ(gradient->colorAt(Vec2(50, 0)), Color4B(0, 0, 255, 0));
    EXPECT_EQ(gradient->colorAt(Vec2(50, 50)), Color4B(128, 0, 128, 128));
    // The start colour moves to the left edge, because the vector points from start to end.
    gradient->setVector(Vec2(1, 0));
    EXPECT_EQ(gradient->colorAt(Vec2(0, 50)), Color4B(255, 0, 0, 255));
    EXPECT_EQ(gradient->getStartOpacity(), 255);
    EXPECT_EQ(gradient->getEndOpacity(), 0);
}

}  // namespace
