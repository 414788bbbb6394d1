/*
 * Runs the asset generators as separate processes and loads their output with the engine, so that
 * generator and parser are checked against each other. Each test writes into its own scratch
 * folder, starts the tool through run(), then opens the result as a sprite sheet or a bitmap font.
 * A test is built only when the macro naming its tool is defined.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "labels/LabelBMFont.h"
#include "sprites/Sprite.h"
#include "sprites/SpriteFrameCache.h"
#include "VisualTestSupport.h"

using namespace engine;

namespace {
// The shell discards the output, so a failure shows just as a non-zero result. Callers must quote
// arguments that contain spaces.
int run(const std::string& command)
{
    return std::system((command + " > /dev/null 2>&1").c_str());
}
}  // namespace

#ifdef GILDMARCH_PYTHON
TEST(AssetToolsTest, GeneratedSheetLoadsWithEveryFrameAtItsSize)
{
    visualtest::World world;
    const std::string folder = visualtest::scratchFolder("sheetgen");
    // The tool has to skip the comment and the empty line and still succeed.
    visualtest::writeText(folder + "/frames.txt",
                          "# placeholder art for a popup\npopup/popup.png 300x200\n\nbutton_long_red.png 120x40\n"
                          "icon/common_icon_warning.png 24x24\n");
    const std::string tool = std::string(GILDMARCH_PYTHON) + " " + GILDMARCH_SOURCE_DIR "/tools/sheetgen/sheetgen.py";
    ASSERT_EQ(run(tool + " --out " + folder + "/common_images --list " + folder + "/frames.txt"), 0);

    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(folder + "/common_images.plist"));
    struct Case {
        const char* frame;
        Size size;
    } cases[] = {{"popup/popup.png", Size(300, 200)}, {"button_long_red.png", Size(120, 40)},
                 {"icon/common_icon_warning.png", Size(24, 24)}};
    for (const Case& c : cases) {
        Sprite* sprite = Sprite::createWithSpriteFrameName(c.frame);
        ASSERT_NE(sprite, nullptr) << c.frame;
        EXPECT_EQ(sprite->getContentSize(), c.size) << c.frame;
        // The low byte of a packed pixel is its alpha.
        EXPECT_EQ(sprite->renderedImage()->pixelAt(1, 1) & 0xFF, 255u) << c.frame;  // opaque placeholder
    }
    // An entry without a size and one with zero width must both make the tool fail.
    EXPECT_NE(run(tool + " --out " + folder + "/bad 'no-size-here'"), 0);
    EXPECT_NE(run(tool + " --out " + folder + "/bad 'a.png 0x5'"), 0);
}
#endif

#ifdef GILDMARCH_FONTGEN
TEST(AssetToolsTest, GeneratedBitmapFontMeasuresLikeItsTrueTypeSource)
{
    visualtest::World world;
    const std::string folder = visualtest::scratchFolder("fontgen");
    const std::string font = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";
    ASSERT_EQ(run(std::string(GILDMARCH_FONTGEN) + " --font " + font + " --size 32 --chars '0123456789AV' --out " +
                  folder + "/level_number_font"),
              0);
    LabelBMFont* label = LabelBMFont::create("10", folder + "/level_number_font.fnt");
    ASSERT_NE(label, nullptr);
    // Liberation Sans digits advance 1139/2048 em: 17.8 → 18 pixels each at 32.
    EXPECT_NEAR(label->getContentSize().width, 36, 1);
    EXPECT_EQ(label->getConfiguration()->kerning(U'A', U'V'), -2);
    EXPECT_GT(label->getContentSize().height, 32);
    EXPECT_NE(run(std::string(GILDMARCH_FONTGEN) + " --font /nonexistent.ttf --size 10 --chars 1 --out " + folder + "/x"), 0);
}
#endif
