// Mailbox rows: layout at build, and what a reload shows for each kind of message.
#include <gtest/gtest.h>

#include "Core/MessageData.h"
#include "TestFrames.h"
#include "UIElement/MessageCell.h"
#include "UiTestWorld.h"
#include "base/String.h"
#include "labels/LabelTTF.h"

using engine::Vec2;

namespace {

// Feeds messages of different types to a mailbox row and checks the frames, title and visibility
// that come out. SetUp registers plain frames under the names the row is checked against, then
// creates the cell. A test keeps reloading that one cell, so whatever one message left behind is
// the starting point of the next; the unknown-type and null tests depend on this. expectFrames
// compares both sides, the middle and the icon with the frame cache.
class MessageCellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The sizes feed the layout test: sides 20 wide and a middle 10 wide decide the middle's
        // stretch, and the 50 × 30 button decides where its label is centred.
        for (const char* kind : {"news", "gift", "frd"}) {
            tabletest::addFrame(std::string("mailbox_cell_") + kind + "_side.png", 20, 60);
            tabletest::addFrame(std::string("mailbox_cell_") + kind + "_mid.png", 10, 60);
        }
        for (const char* icon : {"mailbox_cell_news_icon_new.png", "mailbox_cell_news_icon_read.png",
                                 "mailbox_cell_gift_icon.png"})
            tabletest::addFrame(icon, 40, 40);
        tabletest::addFrame("button_small_green.png", 50, 30);
        cell = MessageCell::create();
    }
    static MessageData* message(int type, const char* title, bool read = false)
    {
        MessageData* data = MessageData::data();
        data->mType = type;
        data->isRead = read;
        data->setMTitle(engine::String::create(title));
        return data;
    }
    void expectFrames(const std::string& kind, const std::string& icon) const
    {
        EXPECT_TRUE(tabletest::shows(cell->getLeftSide(), "mailbox_cell_" + kind + "_side.png"));
        EXPECT_TRUE(tabletest::shows(cell->getRightSide(), "mailbox_cell_" + kind + "_side.png"));
        EXPECT_TRUE(tabletest::shows(cell->getMiddle(), "mailbox_cell_" + kind + "_mid.png"));
        EXPECT_TRUE(tabletest::shows(cell->getIcon(), icon));
    }
    uitest::World world;
    MessageCell* cell = nullptr;  // the pool holds it
};

TEST_F(MessageCellTest, BuildsTheRowFromItsPictures)
{
    EXPECT_EQ(cell->getContentSize(), engine::Size(230, 60));
    EXPECT_TRUE(cell->getRightSide()->isFlipX());
    EXPECT_EQ(cell->getRightSide()->getPosition(), Vec2(230, 30));
    EXPECT_EQ(cell->getLeftSide()->getPosition(), Vec2(0, 30));
    // The two sides take 2 × 20 of the 230 points; the 190 left over a 10-point frame make a scale
    // of 19.
    EXPECT_FLOAT_EQ(cell->getMiddle()->getScaleX(), (230 - 40) / 10.0f);
    EXPECT_EQ(cell->getIcon()->getPosition(), Vec2(30, 30));
    EXPECT_EQ(cell->getTitleLabel()->getPosition(), Vec2(60, 30));
    EXPECT_EQ(cell->getOpenButton()->getPosition(), Vec2(200, 30));
    EXPECT_EQ(cell->getOpenLabel()->getString(), "打開");
    // Half of the 50 × 30 button, so the label is placed in the button's space and not in the
    // row's.
    EXPECT_EQ(cell->getOpenLabel()->getPosition(), Vec2(25, 15));
    // A row that has had no reload yet already wears the unread news look.
    expectFrames("news", "mailbox_cell_news_icon_new.png");
}

TEST_F(MessageCellTest, ReloadDressesTheRowByTheMessageKind)
{
    struct Case {
        int type;
        bool read;
        const char* kind;
        const char* icon;
    };
    // Types 2, 4 and 8 share the gift look, while 3 has its own background with the news icon. One
    // cell runs through the list, so a case also has to replace what the case before it set.
    const Case cases[] = {
        {1, false, "news", "mailbox_cell_news_icon_new.png"}, {1, true, "news", "mailbox_cell_news_icon_read.png"},
        {2, false, "gift", "mailbox_cell_gift_icon.png"},     {3, false, "frd", "mailbox_cell_news_icon_new.png"},
        {4, false, "gift", "mailbox_cell_gift_icon.png"},     {8, false, "gift", "mailbox_cell_gift_icon.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        cell->reload(message(c.type, "Hello", c.read));
        expectFrames(c.kind, c.icon);
        EXPECT_EQ(cell->getTitleLabel()->getString(), "Hello");
    }
}

TEST_F(MessageCellTest, UnknownKindKeepsThePreviousFrames)
{
    for (int unknown : {0, 9}) {
        SCOPED_TRACE(unknown);
        cell->reload(message(unknown, "fresh"));
        expectFrames("news", "mailbox_cell_news_icon_new.png");
        cell->reload(message(2, "gift"));
        cell->reload(message(unknown, "after gift"));
        expectFrames("gift", "mailbox_cell_gift_icon.png");
        EXPECT_EQ(cell->getTitleLabel()->getString(), "after gift");
        // Puts the unread news look back, because the next pass starts by expecting it.
        cell->reload(message(1, "news"));
    }
}

TEST_F(MessageCellTest, NullHidesTheRowUntilTheNextMessage)
{
    cell->reload(nullptr);
    EXPECT_FALSE(cell->getContentNode()->isVisible());
    EXPECT_EQ(cell->getMessageData(), nullptr);
    MessageData* data = message(3, "Friend?");
    cell->reload(data);
    EXPECT_TRUE(cell->getContentNode()->isVisible());
    EXPECT_EQ(cell->getMessageData(), data);
    EXPECT_FALSE(cell->handleGetProfilePicCompleted("42", nullptr));
}

}  // namespace
