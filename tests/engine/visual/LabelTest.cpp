/*
 * Checks the measuring and line breaking of three kinds of label: TrueType text, bitmap font text
 * and fixed cells cut from a picture. Expected sizes are worked out by hand from the advances,
 * kerning and line heights of the fonts, so a changed number points at the measuring rule that
 * moved. The fixture writes a small font and its picture to a scratch folder before each test, and
 * the bitmap and atlas tests load from there.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "base/Log.h"
#include "labels/FontCatalog.h"
#include "labels/FontFace.h"
#include "labels/LabelAtlas.h"
#include "labels/LabelBMFont.h"
#include "labels/LabelTTF.h"
#include "VisualTestSupport.h"

using namespace engine;

namespace {
class LabelTest : public ::testing::Test {
protected:
    // The folder is named after the running test, so tests do not share files. The font has four
    // glyphs: '1' (49) advances 10, '2' (50) advances 12 but is 14 wide, the space (32) advances 6
    // and 中 (20013) advances 22. The one kerning pair pulls a 2 that follows a 1 back by 3.
    void SetUp() override
    {
        folder = visualtest::scratchFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        visualtest::writePng(folder, "digits.png", 64, 64);
        visualtest::writeText(folder + "/digits.fnt",
                              "info face=\"Digits\" size=20\n"
                              "common lineHeight=24 base=20 scaleW=64 scaleH=64 pages=1\n"
                              "page id=0 file=\"digits.png\"\n"
                              "char id=49 x=0 y=0 width=8 height=20 xoffset=0 yoffset=2 xadvance=10 page=0\n"
                              "char id=50 x=10 y=0 width=14 height=20 xoffset=0 yoffset=2 xadvance=12 page=0\n"
                              "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=6 page=0\n"
                              "char id=20013 x=30 y=0 width=20 height=20 xoffset=0 yoffset=2 xadvance=22 page=0\n"
                              "kerning first=49 second=50 amount=-3\n");
    }
    visualtest::World world;
    std::string folder;
};
}  // namespace

TEST_F(LabelTest, TrueTypeContentSizeIsMeasuredAfterEveryChange)
{
    LabelTTF* label = LabelTTF::create("Hello", "Arial", 20);
    // 4667 / 2048 × 20 is 45.6, which is rounded up to whole points.
    EXPECT_EQ(label->getContentSize().width, 46);  // Arial's advances: 4667/2048 em
    const float oneLine = label->getContentSize().height;
    EXPECT_NEAR(oneLine, std::ceil(FontCatalog::getInstance()->faceForName("Arial")->lineHeight(20)), 0.01);

    label->setString("Hello\nHello Hello");
    EXPECT_EQ(label->getLines().size(), 2u);
    // The widest line sets the width. Two words of 46 make 92, so a larger result shows that the
    // space between them is measured too.
    EXPECT_GT(label->getContentSize().width, 92);
    EXPECT_NEAR(label->getContentSize().height, std::ceil(2 * FontCatalog::getInstance()->faceForName("Arial")->lineHeight(20)), 0.01);

    label->setFontSize(10);
    EXPECT_LT(label->getContentSize().width, 50);
}

TEST_F(LabelTest, DimensionsWrapTheTextAndAlignTheLines)
{
    // One "Hello" of 46 points fits the width of 60 and two do not, so the text breaks at the
    // space.
    LabelTTF* label = LabelTTF::create("Hello Hello", "Arial", 20, Size(60, 80), TextHAlignment::Right,
                                       TextVAlignment::Top);
    EXPECT_EQ(label->getContentSize(), Size(60, 80));
    ASSERT_EQ(label->getLines().size(), 2u);
    const float width = label->getLines()[0].width;
    EXPECT_NEAR(label->lineOrigin(0).x, 60 - width, 1e-4);
    label->setHorizontalAlignment(TextHAlignment::Center);
    EXPECT_NEAR(label->lineOrigin(0).x, (60 - width) / 2, 1e-4);
    // The y axis points up, so the first line has the larger y.
    EXPECT_GT(label->lineOrigin(0).y, label->lineOrigin(1).y);

    // Chinese text wraps between characters inside a 145-point box.
    label = LabelTTF::create("技能冷卻技能冷卻技能冷卻", "Arial", 20, Size(145, 0), TextHAlignment::Left);
    // At about 20 points a character, twelve characters need some 240 points, so they take two
    // lines of the 145-point box although there is no space to break at. A height of 0 leaves the
    // box as tall as its lines.
    EXPECT_EQ(label->getContentSize().width, 145);
    EXPECT_EQ(label->getLines().size(), 2u);
    EXPECT_GT(label->getContentSize().height, 40);
}

TEST_F(LabelTest, BitmapFontLabelMeasuresAdvancesKerningAndLines)
{
    LabelBMFont* label = LabelBMFont::create("12", folder + "/digits.fnt");
    ASSERT_NE(label, nullptr);
    // The 2 starts at 10 - 3 = 7 and is drawn up to 21, while its advance would end at 19. The
    // width must cover the drawn glyph.
    EXPECT_EQ(label->getContentSize(), Size(10 - 3 + 14, 24));  // the 2's glyph is wider than its advance
    label->setString("1\n1 1");
    // The second line is the wider one: 10 + 6 + 10 = 26. Two lines of 24 make 48.
    EXPECT_EQ(label->getContentSize(), Size(26, 48));
    label->setString("中中中");
    EXPECT_EQ(label->getContentSize().width, 66);
    label->setWidth(50);
    EXPECT_EQ(label->lineCount(), 2u);  // two characters fit 50, the third wraps
    // "11" and a space take 26, and "2211" adds 44, which passes 50. The word fits a line of its
    // own, so it moves down whole instead of being split.
    label->setString("11 2211");
    EXPECT_EQ(label->lineCount(), 2u);  // "11" then the whole word "2211"
    EXPECT_EQ(label->getContentSize().width, 12 + 12 + 10 + 10);  // no kerning pair for 2 then 1

    LogCapture logs;
    label->setString("1x");
    EXPECT_TRUE(logs.containsSubstring("no glyph for U+0078"));
    // A character without a glyph is logged and adds no width, so only the advance of the 1
    // remains.
    EXPECT_EQ(label->getContentSize().width, 10);
}

TEST_F(LabelTest, LabelsWithMissingFontsAnswerNull)
{
    // This description can be read but names a picture that does not exist. It must fail in the
    // same way as a description that is absent.
    visualtest::writeText(folder + "/noatlas.fnt", "common lineHeight=10\npage id=0 file=\"gone.png\"\n");
    struct Case {
        std::string font;
    } cases[] = {{folder + "/absent.fnt"}, {folder + "/noatlas.fnt"}};
    for (const Case& c : cases) {
        LogCapture logs;
        EXPECT_EQ(LabelBMFont::create("1", c.font), nullptr) << c.font;
        EXPECT_TRUE(logs.contains("LabelBMFont: cannot load " + c.font)) << c.font;
    }
    LogCapture logs;
    EXPECT_EQ(LabelAtlas::create("12", folder + "/gone.png", 10, 10, '0'), nullptr);
    EXPECT_TRUE(logs.contains("LabelAtlas: cannot load " + folder + "/gone.png"));
}

TEST_F(LabelTest, AtlasLabelCutsFixedCellsFromTheCharacterMap)
{
    // Cells of 16 × 32 cut the 64 × 64 picture into two rows of four, counted from '0'. The cell
    // of '5' is index 5: row 1, column 1, hence (16, 32). Index 9 would lie in row 2, below the
    // picture, and gives an empty rectangle.
    LabelAtlas* label = LabelAtlas::create("120", folder + "/digits.png", 16, 32, '0');
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), Size(48, 32));
    EXPECT_EQ(label->cellFor('1'), Rect(16, 0, 16, 32));
    EXPECT_EQ(label->cellFor('5'), Rect(16, 32, 16, 32));
    EXPECT_EQ(label->cellFor('9'), Rect());  // past the picture
}
