/*
 * Exercises the helpers that change what is on screen: fitting a label into a box, rolling a
 * score, greying a tree of sprites and smoothing a texture. Box widths are measured from real
 * labels instead of being written as pixels, and rolling scores run on a stage whose clock the
 * test advances frame by frame.
 */
#include <gtest/gtest.h>

#include <string>

#include "CoreTestSupport.h"
#include "Core/RollScore.h"
#include "Core/Utilities.h"
#include "base/Log.h"
#include "labels/LabelTTF.h"
#include "sprites/Sprite.h"
#include "textures/Image.h"
#include "textures/Texture2D.h"

namespace {

// Uses the same font and size as fitted(), otherwise the boxes would not match the labels put into
// them.
float widthOf(const std::string& text)
{
    engine::LabelTTF* probe = engine::LabelTTF::create(text, "Arial", 20);
    return probe->getContentSize().width;
}

// The line breaks chosen by the fitting are written into the label's own string, so that string is
// the result to compare.
std::string fitted(const std::string& text, float boxWidth, bool chinese)
{
    engine::LabelTTF* label = engine::LabelTTF::create(text, "Arial", 20);
    adjustTTFLabelLength(label, engine::Size(boxWidth, 10), chinese);
    return label->getString();
}

class UiHelpersTest : public ::testing::Test {
protected:
    void TearDown() override { engine::AutoreleasePool::getInstance()->clear(); }
};

}  // namespace

TEST_F(UiHelpersTest, LabelFittingWrapsIntoLinesThatFitTheBox)
{
    const std::string six = "魔物卡牌冒險";
    // The extra half pixel keeps rounding from pushing a text out of the box it was measured for.
    // With the Chinese flag a line may break between two characters; without it the break goes
    // before a blank, which then opens the next line. A word too wide for the box also gets its
    // break in front, leaving an empty first line.
    struct Case {
        const char* name;
        std::string text;
        float box;
        bool chinese;
        std::string lines;
    } cases[] = {
        {"fits on one line", "ab", widthOf("ab") * 4, false, "ab"},
        {"six Chinese characters two a line", six, widthOf("魔物") + 0.5f, true, "魔物\n卡牌\n冒險"},
        {"a wrapped English line keeps its blank", "aa bb cc", widthOf("aa bb") + 0.5f, false, "aa bb\n cc"},
        {"one word wider than the box", "overwide", widthOf("o"), false, "\noverwide"},
        {"two-byte letters stay whole", "éé éé", widthOf("éé") + 0.5f, false, "éé\n éé"},
        {"a cut-off character is not read past the end", std::string("a\xE9\xAD", 3), 1000.0f, false,
         std::string("a\xE9\xAD", 3)},
    };
    for (const Case& c : cases) EXPECT_EQ(fitted(c.text, c.box, c.chinese), c.lines) << c.name;
}

TEST_F(UiHelpersTest, FourByteCharactersAreNeverCutApart)
{
    // Two characters of four bytes in a box of width 1, so the fitting has to break wherever it
    // can.
    const std::string cards = "\xF0\x9F\x83\x8F\xF0\x9F\x82\xA1";
    std::string lines = fitted(cards, 1.0f, true);
    std::string joined;
    for (char c : lines) {
        if (c != '\n') joined += c;
    }
    EXPECT_EQ(joined, cards);
    // A last line of whole characters has a multiple of four bytes. If there is no break, rfind
    // gives npos, and npos + 1 wraps to 0, so the whole text is measured.
    EXPECT_EQ(lines.substr(lines.rfind('\n') + 1).size() % 4, 0u);
}

TEST_F(UiHelpersTest, FittingAnEmptyLabelLeavesItEmpty)
{
    EXPECT_EQ(fitted("", 10, false), "");
}

TEST_F(UiHelpersTest, RollScoreCountsTheLabelToTheEndValue)
{
    // The percent type puts x before the number and % after it. The second row counts downwards.
    struct Case {
        int from;
        int to;
        RollScoreType type;
        const char* first;
        const char* last;
    } cases[] = {
        {0, 100, RollScoreType_Percent, "x0%", "x100%"},
        {100, 0, RollScoreType_Number, "100", "0"},
    };
    for (const Case& c : cases) {
        coretest::Stage stage;
        engine::LabelTTF* label = engine::LabelTTF::create("", "Arial", 20);
        stage.scene->addChild(label);
        label->runAction(RollScore::create(0.4f, c.from, c.to, c.type, false));
        // The first frame shows the start value, and three more land inside the 0.4 s roll.
        stage.clock.advanceFrames(1);
        EXPECT_EQ(label->getString(), c.first);
        stage.clock.advanceFrames(3);
        std::string middle = label->getString();
        EXPECT_NE(middle, c.first);
        EXPECT_NE(middle, c.last);
        // Carries the roll past its 0.4 s, where the label must show the exact end value.
        stage.clock.advance(0.5f);
        EXPECT_EQ(label->getString(), c.last);
    }
}

TEST_F(UiHelpersTest, RollScoreTicksOnEveryOtherUpdate)
{
    coretest::Stage stage;
    // With sound off the sound manager would play nothing and there would be no ticks to count.
    GameManager::sharedManager()->setSoundOn(true);
    engine::AudioEngine::getInstance()->clearEvents();
    engine::LabelTTF* label = engine::LabelTTF::create("", "Arial", 20);
    stage.scene->addChild(label);
    label->runAction(RollScore::create(1.0f, 0, 30, RollScoreType_Number, true));
    stage.clock.advanceFrames(6);
    int ticks = 0;
    for (const auto& event : engine::AudioEngine::getInstance()->events()) ticks += event.call == "playEffect";
    // Six updates with a tick on every other one give three.
    EXPECT_EQ(ticks, 3);
}

TEST_F(UiHelpersTest, GreyingColoursEverySpriteOfTheTreeByTheLowByte)
{
    engine::Node* root = engine::Node::create();
    engine::Sprite* child = engine::Sprite::create();
    engine::Node* holder = engine::Node::create();
    engine::Sprite* grandchild = engine::Sprite::create();
    root->addChild(child);
    root->addChild(holder);
    holder->addChild(grandchild);
    // 300 is 256 + 44, so the low byte is 44.
    setColorForAllChild(root, 300);
    EXPECT_EQ(child->getColor(), engine::Color3B(44, 44, 44));
    EXPECT_EQ(grandchild->getColor(), engine::Color3B(44, 44, 44));
    // The holder is not a sprite and keeps its white, yet the colouring goes through it to reach
    // the grandchild.
    EXPECT_EQ(holder->getColor(), engine::Color3B(255, 255, 255));
}

TEST_F(UiHelpersTest, ADeflickeredTextureIsMipmappedWithSmoothFilters)
{
    engine::Texture2D* texture = engine::Texture2D::createWithImage(engine::Image::createFilled(4, 4, 0, 0, 0, 255));
    engine::Sprite* sprite = engine::Sprite::createWithTexture(texture);
    removeSpriteFlicker(sprite);
    EXPECT_TRUE(texture->hasMipmaps());
    // Mipmaps are used only when a texture is drawn smaller, so the shrinking filter has a value
    // of its own.
    EXPECT_EQ(texture->getTexParams().minFilter, 0x2703u);
    EXPECT_EQ(texture->getTexParams().magFilter, 0x2601u);
    EXPECT_EQ(texture->getTexParams().wrapS, 0x812Fu);
    EXPECT_EQ(texture->getTexParams().wrapT, 0x812Fu);
    // Without a sprite the call must simply return.
    removeSpriteFlicker(nullptr);
}
