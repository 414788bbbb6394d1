/*
 * Plays the host platform for the input code: raw touch events, taps and typed text go in through
 * InputEntry, and what comes out at a layer or an edit box is compared with exact lists. The layer
 * and the edit box delegate both write strings in the order they are called, so a single
 * comparison checks content and order together. Each test puts its node into the fixture's scene
 * first, because touches are delivered to what is on the stage.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/Log.h"
#include "effects/Scale9Sprite.h"
#include "input/InputEntry.h"
#include "scene/Layer.h"
#include "sprites/Sprite.h"
#include "widgets/EditBox.h"
#include "VisualTestSupport.h"

using namespace engine;

namespace {
// Remembers where each touch was seen, in window and view coordinates.
class WhereLayer : public Layer {
public:
    // The mode is chosen explicitly because a layer's default is all at once, which would deliver
    // vectors of touches to other methods than the ones overridden below.
    static WhereLayer* create()
    {
        auto* layer = createAutoreleased<WhereLayer>();
        layer->setTouchMode(TouchMode::OneByOne);
        layer->setTouchEnabled(true);
        return layer;
    }
    // Answering true claims the touch, which is what brings its later move, end or cancel to this
    // layer.
    bool touchBegan(Touch* touch) override
    {
        seen.push_back("began " + where(touch));
        return true;
    }
    void touchMoved(Touch* touch) override { seen.push_back("moved " + where(touch)); }
    void touchEnded(Touch* touch) override { seen.push_back("ended " + where(touch)); }
    void touchCancelled(Touch* touch) override { seen.push_back("cancelled " + where(touch)); }
    std::vector<std::string> seen;

private:
    static std::string where(Touch* t)
    {
        char text[96];
        // %g drops trailing zeros, so a coordinate of 50.0 is written as 50 and the expected
        // strings can use whole numbers.
        std::snprintf(text, sizeof text, "%d (%g,%g) view (%g,%g)", t->getID(), t->getLocation().x, t->getLocation().y,
                      t->getLocationInView().x, t->getLocationInView().y);
        return text;
    }
};

struct BoxJournal : EditBoxDelegate {
    std::vector<std::string> events;
    void editBoxEditingDidBegin(EditBox*) override { events.push_back("began"); }
    void editBoxEditingDidEnd(EditBox*) override { events.push_back("ended"); }
    void editBoxTextChanged(EditBox*, const std::string& text) override { events.push_back("changed " + text); }
    void editBoxReturn(EditBox*) override { events.push_back("return"); }
};

class InputTest : public ::testing::Test {
protected:
    // Gives each edit box test the same starting point: a box already in the scene, in the middle
    // of the 320 × 568 window, limited to 15 characters and reporting to the journal. The tests
    // tap (160, 284) because the box is placed there.
    EditBox* nameBox()
    {
        Sprite* picture = Sprite::create();
        picture->setContentSize(Size(30, 30));
        auto* background = new Scale9Sprite();
        background->initWithSprite(picture, Rect());
        background->autorelease();
        EditBox* box = EditBox::create(Size(185, 35), background);
        box->setPosition(Vec2(160, 284));
        box->setFontColor(Color3B::BLACK);
        box->setPlaceHolder("請輸入名字...");
        box->setPlaceholderFontColor(Color3B(240, 193, 143));
        box->setMaxLength(15);
        box->setReturnType(EditBox::ReturnType::Done);
        box->setDelegate(&journal);
        world.scene->addChild(box);
        return box;
    }
    BoxJournal journal;  // outlives the world, which may still call it at teardown
    visualtest::World world;
};
}  // namespace

// The frame is 640 × 1136 pixels over a 320 × 568 design window: one point is two pixels.
TEST_F(InputTest, HostTouchesInFramePixelsArriveInDesignPoints)
{
    WhereLayer* layer = WhereLayer::create();
    world.scene->addChild(layer);
    const int ids[] = {4};
    // View coordinates count down from the top and location counts up from the bottom. Pixel (100,
    // 1036) halves to (50, 518) in the view, and 568 - 518 gives a location of (50, 50). The move
    // to (120, 1000) gives (60, 500) and (60, 68) in the same way.
    const float downX[] = {100}, downY[] = {1036};
    const float moveX[] = {120}, moveY[] = {1000};
    InputEntry::touchesBegin(1, ids, downX, downY);
    InputEntry::touchesMove(1, ids, moveX, moveY);
    InputEntry::touchesEnd(1, ids, moveX, moveY);
    EXPECT_EQ(layer->seen, (std::vector<std::string>{"began 4 (50,50) view (50,518)", "moved 4 (60,68) view (60,500)",
                                                     "ended 4 (60,68) view (60,500)"}));
    // An ended touch must leave the active set, otherwise its id would still count as down.
    EXPECT_EQ(InputEntry::activeTouchCount(), 0);
}

TEST_F(InputTest, MalformedHostTouchesAreDroppedWithALogLine)
{
    WhereLayer* layer = WhereLayer::create();
    world.scene->addChild(layer);
    const int ids[] = {1};
    const float xs[] = {10}, nan[] = {std::nanf("")};
    struct Case {
        const char* name;
        std::function<void()> send;
        const char* logged;
    } cases[] = {
        {"negative count", [&] { InputEntry::touchesBegin(-3, ids, xs, xs); }, "InputEntry: malformed touch event (count -3) dropped"},
        {"null arrays", [&] { InputEntry::touchesBegin(1, nullptr, xs, xs); }, "InputEntry: malformed touch event (count 1) dropped"},
        {"not a number", [&] { InputEntry::touchesBegin(1, ids, nan, xs); }, "InputEntry: touch 1 at a non-finite point dropped"},
        {"never down", [&] { InputEntry::touchesEnd(1, ids, xs, xs); }, "InputEntry: touch 1 was never down; dropped"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case keeps a line logged by an earlier case from satisfying
        // this one.
        LogCapture logs;
        c.send();
        EXPECT_TRUE(logs.contains(c.logged)) << c.name;
    }
    // The layer is on the stage and claims whatever it is offered, so an empty list shows that
    // none of the four events got as far as delivery.
    EXPECT_TRUE(layer->seen.empty());
}

TEST_F(InputTest, TappingAnEditBoxFocusesItAndTypedTextRespectsTheMaximumLength)
{
    EditBox* box = nameBox();
    EXPECT_EQ(box->getDisplayLabel()->getString(), "請輸入名字...");
    EXPECT_EQ(box->getDisplayLabel()->getColor(), Color3B(240, 193, 143));
    // No box has the focus yet, so the text has no receiver and the call answers false.
    EXPECT_FALSE(InputEntry::testTypeText("ignored"));

    InputEntry::testTap(Vec2(160, 284));
    // Stops the test here if the tap failed, since typing below needs a focused box.
    ASSERT_TRUE(box->isEditing());
    EXPECT_TRUE(InputEntry::testTypeText("勇者Arthur"));
    // The limit counts characters, not UTF-8 bytes: 勇者Arthur is 8 characters, so 7 of the 15 are
    // left and the new text is cut after "Pendrag". The fitting part is kept instead of the whole
    // insertion being refused.
    EXPECT_TRUE(InputEntry::testTypeText("Pendragon of Camelot"));
    EXPECT_EQ(box->getText(), "勇者ArthurPendrag");  // 15 characters
    EXPECT_EQ(box->getDisplayLabel()->getColor(), Color3B::BLACK);
    InputEntry::deleteBackward();
    EXPECT_EQ(box->getText(), "勇者ArthurPendra");
    // A newline acts as the return key: it ends the editing and adds nothing to the text.
    InputEntry::testTypeText("\n");
    EXPECT_FALSE(box->isEditing());
    // Each "changed" entry carries the whole text after the limit is applied, not the piece typed.
    // The end of editing is reported before the return.
    EXPECT_EQ(journal.events, (std::vector<std::string>{"began", "changed 勇者Arthur", "changed 勇者ArthurPendrag",
                                                        "changed 勇者ArthurPendra", "ended", "return"}));
}

TEST_F(InputTest, EditBoxLimitsApplyToEveryWayTextArrives)
{
    EditBox* box = nameBox();
    box->setText("abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(box->getText(), "abcdefghijklmno");
    // Lowering the limit also cuts the text already held, here from 15 characters to 3.
    box->setMaxLength(3);
    EXPECT_EQ(box->getText(), "abc");
    box->setInputFlag(EditBox::InputFlag::Password);
    // The password flag masks what is displayed, with one asterisk for each character.
    box->setText("xyz");
    EXPECT_EQ(box->getDisplayLabel()->getString(), "***");

    // Outside the box, or with touch off, a tap does not focus it.
    InputEntry::testTap(Vec2(10, 10));
    EXPECT_FALSE(box->isEditing());
    box->setTouchEnabled(false);
    InputEntry::testTap(Vec2(160, 284));
    EXPECT_FALSE(box->isEditing());
    // Focusing the box with the same tap once touch is back on shows that the switch, not the
    // position, caused the refusal above.
    box->setTouchEnabled(true);
    InputEntry::testTap(Vec2(160, 284));
    EXPECT_TRUE(box->isEditing());
    box->removeFromParent();  // leaving the stage ends editing
    EXPECT_EQ(EditBox::focused(), nullptr);
}
