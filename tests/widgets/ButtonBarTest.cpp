// Typed buttons, bars and currency boxes built from the start-up sheet's frames.
#include "UIElement/MZBar.h"
#include "UIElement/MZCurrencyBox.h"
#include "UIElement/MZMenuItem.h"
#include "WidgetsFixture.h"
#include "base/Log.h"
#include "sprites/SpriteFrameCache.h"

using engine::Size;
using engine::Vec2;

namespace {

class ButtonBarTest : public WidgetsFixture {
protected:
    void SetUp() override
    {
        WidgetsFixture::SetUp();
        writeImage("widgets_sheet.png", 256, 336);
        // The property list comes from the test data, while its picture is the one written just
        // before, so the picture has to exist first.
        ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
            GILDMARCH_WIDGETS_DATA_DIR "/widgets_sheet.plist", pathOf("widgets_sheet.png")));
    }

    // Compares with the cached frame of that name, so the sheet must be loaded, which SetUp takes
    // care of.
    static bool shows(engine::Sprite* sprite, const char* frameName)
    {
        return sprite->isFrameDisplayed(engine::SpriteFrameCache::getInstance()->spriteFrameByName(frameName));
    }
};

}  // namespace

TEST_F(ButtonBarTest, ItemTakesItsPictureSizeTimesItsScales)
{
    struct Case {
        float scaleX, scaleY;
        Size size;
    };
    // The picture is 40 × 40, so scales of 1.2 and 0.8 give an item of 48 × 32, with the picture
    // at its middle, (24, 16).
    for (const Case& c : {Case{1, 1, Size(40, 40)}, Case{1.2f, 0.8f, Size(48, 32)}}) {
        SCOPED_TRACE(c.scaleX);
        MZMenuItem* item = MZMenuItem::create(MZMenuItemType_Close, nullptr, nullptr, c.scaleX, c.scaleY);
        ASSERT_NE(item, nullptr);
        EXPECT_FLOAT_EQ(item->getContentSize().width, c.size.width);
        EXPECT_FLOAT_EQ(item->getContentSize().height, c.size.height);
        engine::Sprite* body = item->getItemBody();
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(shows(body, "button_close.png"));
        EXPECT_FLOAT_EQ(body->getScaleX(), c.scaleX);
        EXPECT_FLOAT_EQ(body->getScaleY(), c.scaleY);
        EXPECT_EQ(body->getPosition(), Vec2(c.size.width / 2, c.size.height / 2));
    }
}

// Page and PageFlipped share one frame and differ only in the sprite's flip, so a mirrored button
// needs no picture of its own.
TEST_F(ButtonBarTest, MirroredTypesFlipTheirPicture)
{
    struct Case {
        MZMenuItemType type;
        const char* frame;
        bool flipped;
    };
    const Case cases[] = {{MZMenuItemType_PageFlipped, "button_page.png", true},
                          {MZMenuItemType_Page, "button_page.png", false},
                          {MZMenuItemType_CursorFlipped, "button_cursor.png", true},
                          {MZMenuItemType_Back, "button_back.png", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        MZMenuItem* item = MZMenuItem::create(c.type, nullptr, nullptr);
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(shows(item->getItemBody(), c.frame));
        EXPECT_EQ(item->getItemBody()->isFlipX(), c.flipped);
    }
}

TEST_F(ButtonBarTest, LabelIsRebuiltOnlyWhenTextOrSizeChanges)
{
    MZMenuItem* item = MZMenuItem::create(MZMenuItemType_MidGreen, nullptr, nullptr);
    ASSERT_NE(item, nullptr);
    item->setLabelText("OK", 15);
    engine::LabelTTF* first = item->getItemLabel();
    ASSERT_NE(first, nullptr);
    // The middle of the 100 × 40 button.
    EXPECT_EQ(first->getPosition(), Vec2(50, 20));
    EXPECT_EQ(first->getColor().r, 0);
    item->setLabelText("OK", 15);
    // Comparing pointers shows that an unchanged text and size keep the very same label.
    EXPECT_EQ(item->getItemLabel(), first);

    // First only the size changes and then only the text, so each is shown to cause a rebuild by
    // itself.
    item->setLabelText("OK", 16);
    EXPECT_NE(item->getItemLabel(), first);
    engine::LabelTTF* second = item->getItemLabel();
    item->setLabelText("Go", 16);
    EXPECT_NE(item->getItemLabel(), second);
    EXPECT_EQ(item->getItemLabel()->getString(), "Go");
    // A rebuilt label replaces the old one; if the old ones stayed, the count would grow with each
    // change.
    EXPECT_EQ(item->getChildrenCount(), 2u);  // the picture and one label
}

TEST_F(ButtonBarTest, OneBadgeSitsInTheTopRightCorner)
{
    MZMenuItem* item = MZMenuItem::create(MZMenuItemType_MidGreen, nullptr, nullptr);
    ASSERT_NE(item, nullptr);
    // Removing a badge that was never added does nothing.
    item->setBadge(false);
    EXPECT_EQ(item->getItemBadge(), nullptr);
    item->setBadge(true);
    // Asking again for a badge that is there adds no second one, so the children stay the picture
    // and one badge.
    item->setBadge(true);
    ASSERT_NE(item->getItemBadge(), nullptr);
    EXPECT_EQ(item->getChildrenCount(), 2u);
    EXPECT_EQ(item->getItemBadge()->getAnchorPoint(), Vec2(1, 1));
    // The badge is anchored at its own top right corner, so placing it at (100, 40) lines it up
    // with the corner of the 100 × 40 item and keeps it inside.
    EXPECT_EQ(item->getItemBadge()->getPosition(), Vec2(100, 40));
    item->setBadge(false);
    EXPECT_EQ(item->getItemBadge(), nullptr);
    EXPECT_EQ(item->getChildrenCount(), 1u);
}

TEST_F(ButtonBarTest, PressedLookSwapsFrameOrGrowsOnce)
{
    MZMenuItem* mainMenu = MZMenuItem::create(MZMenuItemType_MainMenu, nullptr, nullptr);
    ASSERT_NE(mainMenu, nullptr);
    mainMenu->selected();
    EXPECT_TRUE(shows(mainMenu->getItemBody(), "button_mainmenu_pressed.png"));
    // A type with a pressed frame shows its press by that frame alone and keeps its scale.
    EXPECT_FLOAT_EQ(mainMenu->getScale(), 1);
    mainMenu->unselected();
    EXPECT_TRUE(shows(mainMenu->getItemBody(), "button_mainmenu_normal.png"));

    MZMenuItem* green = MZMenuItem::create(MZMenuItemType_MidGreen, nullptr, nullptr);
    ASSERT_NE(green, nullptr);
    green->selected();
    // A repeated press must not grow the item again: multiplying twice would give 1.21 instead of
    // 1.1. The repeated release below likewise has to stay at 1.
    green->selected();
    EXPECT_FLOAT_EQ(green->getScale(), 1.1f);
    green->unselected();
    green->unselected();
    EXPECT_FLOAT_EQ(green->getScale(), 1);
}

TEST_F(ButtonBarTest, TypeWithoutPictureMakesABareItem)
{
    engine::LogCapture logs;
    // A number without a picture, forced into the enum. The item is still created, only with no
    // body and a size of zero.
    MZMenuItem* item = MZMenuItem::create(static_cast<MZMenuItemType>(19), nullptr, nullptr);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(logs.contains("MZMenuItem: type 19 has no picture"));
    EXPECT_EQ(item->getItemBody(), nullptr);
    EXPECT_EQ(item->getContentSize(), Size(0, 0));
    item->setColor(engine::Color3B(255, 0, 0));  // nothing to tint
    // Without a picture the press has no effect, so the scale stays 1.
    item->selected();
    EXPECT_FLOAT_EQ(item->getScale(), 1);

    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName("button_badge_icon.png");
    // A null icon is ignored; a real one becomes a child even of an item without a picture.
    item->addIcon(nullptr);
    item->addIcon(icon);
    EXPECT_EQ(icon->getParent(), item);
}

TEST_F(ButtonBarTest, TintReachesThePicture)
{
    MZMenuItem* item = MZMenuItem::create(MZMenuItemType_LongRed, nullptr, nullptr);
    ASSERT_NE(item, nullptr);
    // Three different channel values, so a mixed-up channel would be seen in the blue one checked
    // below.
    item->setColor(engine::Color3B(10, 20, 30));
    EXPECT_EQ(item->getItemBody()->getColor().b, 30);
}

TEST_F(ButtonBarTest, BarStretchesItsBodyBetweenTwoCaps)
{
    struct Case {
        float width;
        float bodyScale;
    };
    // Both scales fit (width - 20) / 20, where the two caps take up 20 and the body picture is 20
    // wide: (100 - 20) / 20 = 4 and (15 - 20) / 20 = -0.25. A bar narrower than its caps therefore
    // gets a negative scale; the value is not clamped.
    for (const Case& c : {Case{100, 4}, Case{15, -0.25f}}) {
        SCOPED_TRACE(c.width);
        MZBar* bar = MZBar::create(MZBarType_Info2, c.width);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->getBarType(), MZBarType_Info2);
        EXPECT_EQ(bar->getContentSize(), Size(c.width, 24));
        ASSERT_EQ(bar->getChildrenCount(), 3u);
        // The casts and the names depend on the order in which the bar adds its children: left
        // cap, body, right cap.
        auto* left = static_cast<engine::Sprite*>(bar->getChildren()[0]);
        auto* body = static_cast<engine::Sprite*>(bar->getChildren()[1]);
        auto* right = static_cast<engine::Sprite*>(bar->getChildren()[2]);
        EXPECT_TRUE(shows(left, "bar/common_bar_info2_side.png"));
        // The bar's origin is its middle, so a width of 100 runs from -50 to 50. Each cap is
        // anchored at its outer edge and therefore stays within the width.
        EXPECT_EQ(left->getPosition(), Vec2(-c.width / 2, 0));
        EXPECT_EQ(left->getAnchorPoint(), Vec2(0, 0.5f));
        EXPECT_FLOAT_EQ(body->getScaleX(), c.bodyScale);
        EXPECT_TRUE(right->isFlipX());
        EXPECT_EQ(right->getPosition(), Vec2(c.width / 2, 0));
        EXPECT_EQ(right->getAnchorPoint(), Vec2(1, 0.5f));
    }
}

TEST_F(ButtonBarTest, CurrencyBoxShowsIconAndRightAlignedAmount)
{
    MZCurrencyBox* box = MZCurrencyBox::create(CurrencyType_Coin, 100);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getContentSize(), Size(100, 24));
    ASSERT_EQ(box->getChildrenCount(), 3u);
    // The icon is the second of the three children.
    auto* icon = static_cast<engine::Sprite*>(box->getChildren()[1]);
    EXPECT_TRUE(shows(icon, "common_currency_coin_s.png"));
    // The box runs from -50 to 50, and icon and amount each keep 5 from their edge, which gives
    // -45 here and 45 for the right end of the label.
    EXPECT_FLOAT_EQ(icon->boundingBox().getMinX(), -45);
    engine::LabelTTF* label = box->getLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "0");
    EXPECT_FLOAT_EQ(label->boundingBox().getMaxX(), 45);
    for (auto [amount, text] : {std::pair{1500, "1500"}, std::pair{-3, "-3"}}) {
        box->setValue(amount);
        // The label fetched before still shows the new amount, so setValue changes its text in
        // place.
        EXPECT_EQ(label->getString(), text);
    }
    box->setValueColor(engine::Color3B(255, 0, 0));
    EXPECT_EQ(label->getColor().r, 255);
}

// Unlike a menu item without a picture, a bar or currency box of unknown type is not created at
// all: the result is null and the log names the number.
TEST_F(ButtonBarTest, TypesOutsideTheTablesMakeNothing)
{
    engine::LogCapture logs;
    EXPECT_EQ(MZBar::create(static_cast<MZBarType>(5), 100), nullptr);
    EXPECT_EQ(MZCurrencyBox::create(static_cast<CurrencyType>(6), 100), nullptr);
    EXPECT_TRUE(logs.contains("MZBar: unknown bar type 5"));
    EXPECT_TRUE(logs.contains("MZCurrencyBox: unknown currency type 6"));
}

// Runs on the plain fixture, so the generated sheet from ButtonBarTest is not loaded and the
// frames come from the shipped sheets.
TEST_F(WidgetsFixture, ShippedStartUpSheetHoldsEveryWidgetPicture)
{
    for (const char* folder : {"SD", "HD"}) {
        SCOPED_TRACE(folder);
        // Frames from the SD pass would otherwise hide one that is missing in HD.
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
            std::string(GILDMARCH_ASSETS_DIR "/") + folder + "/output/sprite_sheet/button.plist"));
        // Starts after the sheet is loaded, so only lines logged while making widgets count.
        engine::LogCapture logs;
        // The loops step through the enum numbers between a first and a last name, so a type added
        // outside these bounds is not covered until the bounds are moved.
        for (int type = MZMenuItemType_Close; type <= MZMenuItemType_Back; ++type) {
            MZMenuItem* item = MZMenuItem::create(static_cast<MZMenuItemType>(type), nullptr, nullptr);
            ASSERT_NE(item, nullptr);
            EXPECT_NE(item->getItemBody(), nullptr) << type;
            // Pressing and adding a badge bring in further pictures, so a missing one would show
            // up in the log check at the end.
            item->selected();
            item->setBadge(true);
            EXPECT_NE(item->getItemBadge(), nullptr);
        }
        for (int type = MZBarType_Currency; type <= MZBarType_Info4; ++type)
            EXPECT_NE(MZBar::create(static_cast<MZBarType>(type), 80), nullptr) << type;
        for (int type = CurrencyType_Gem; type <= CurrencyType_Material; ++type)
            EXPECT_NE(MZCurrencyBox::create(static_cast<CurrencyType>(type), 80), nullptr) << type;
        // The message is evaluated only when the check fails, and then there is at least one line,
        // so front() has something to return.
        EXPECT_TRUE(logs.lines().empty()) << logs.lines().front();
    }
}
