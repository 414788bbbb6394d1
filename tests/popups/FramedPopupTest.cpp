/*
 * Tests the framed popups from construction to closing: the background fixes the content size, and
 * the close button and title banner are placed from that size. Later tests show a popup in a
 * PopupWorld, press its buttons with simulated taps and read the results from the delegate's
 * journal, the popup's flags and the fake hub bar. Positions are in the popup's own space with the
 * origin at its centre, which is why a tap can be aimed at a button's position. Each test holds
 * its popup in a RefPtr, so it can still be examined after closing has taken it off the scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PopupWorld.h"
#include "UIElement/MZConfirmationPopup.h"
#include "UIElement/MZNoticePopup.h"
#include "UIElement/MZPanel.h"

using namespace engine;
using popuptest::PopupWorld;

namespace {
// A framed popup of any background kind, as the game's subclasses make them.
class KindPopup : public MZPopup {
public:
    // The kind has to be set before init, which builds the background from it.
    explicit KindPopup(int kind) { _bgType = kind; }
    static KindPopup* create(int kind)
    {
        auto* popup = new KindPopup(kind);
        popup->init(40);
        // Hands the reference from new to the pool; a caller who wants to keep the popup takes its
        // own, as the tests do with RefPtr.
        popup->autorelease();
        return popup;
    }
};

// A notice with one extra button of its own, as screens add them.
class ExtraButtonNotice : public MZNoticePopup {
public:
    static ExtraButtonNotice* create()
    {
        // 41 is the identity the delegate's journal shows after the colon, as in "finishHide:41".
        return createAutoreleased<ExtraButtonNotice>(41);
    }
    void load() override
    {
        // The base class goes first, so that the button menu exists when the extra button is added
        // to it.
        MZNoticePopup::load();
        // At (0, 40) it lies well clear of the OK button at (0, -65), so a tap meets only one of
        // them.
        extra = makeButton(MZMenuItemType_SmallGreen, nullptr, Vec2(0, 40));
        _menu->addChild(extra);
    }
    MZMenuItem* extra = nullptr;  // the button menu holds it
};

struct KindCase {
    int kind;
    Size size;
    bool hasPicture;
    bool asserts;
};
}  // namespace

TEST(FramedPopup, BackgroundKindGivesPictureAndContentSize)
{
    // Kinds 0 to 7 have a picture. Kinds 8 and 9 are accepted without one, while 10 and -1 lie
    // outside the range and assert. The close button follows the size at (width / 2 - 10, height /
    // 2): kind 1 gives (110, 80), and kind 8 gives (-10, 0).
    const KindCase cases[] = {
        {0, Size(280, 200), true, false}, {1, Size(240, 160), true, false}, {2, Size(300, 400), true, false},
        {3, Size(300, 420), true, false}, {4, Size(280, 300), true, false}, {5, Size(280, 260), true, false},
        {6, Size(280, 220), true, false}, {7, Size(320, 480), true, false}, {8, Size(0, 0), false, false},
        {9, Size(0, 0), false, false},    {10, Size(0, 0), false, true},    {-1, Size(0, 0), false, true},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        // A fresh world for each kind: -1 expects exactly one assert, so the one from kind 10 must
        // not carry over.
        PopupWorld world;
        RefPtr<KindPopup> popup = KindPopup::create(c.kind);
        EXPECT_EQ(popup->getContentSize(), c.size);
        EXPECT_EQ(popup->getBackgroundNode() != nullptr, c.hasPicture);
        if (c.hasPicture) {
            EXPECT_EQ(popup->getBackgroundNode()->getParent(), popup.get());
        }
        // Without a background the close button sits at the corner of a 0 × 0 popup.
        EXPECT_EQ(popup->getCloseItem()->getPosition(), Vec2(c.size.width / 2 - 10, c.size.height / 2));
        const std::vector<std::string> expected =
            c.asserts ? std::vector<std::string>{"Classes/UIElement/MZPopup function:initBackground"}
                      : std::vector<std::string>{};
        EXPECT_EQ(PopupWorld::asserts(), expected);
    }
}

TEST(FramedPopup, EachClassBuildsItsButtons)
{
    struct Expected {
        const char* name;
        int identity;
        Size size;
        bool hasClose;
        MZMenuItemType closeType;
        // nullptr means that the button must have no label at all.
        const char* closeLabel;
        Vec2 closePosition;
    };
    PopupWorld world;
    // The order must match the expected table, which is read by the same index; the cast of
    // popups[3] further down relies on it too.
    const RefPtr<MZPopup> popups[] = {MZPopup::create(), MZPanel::create(), MZNoticePopup::create(),
                                      MZConfirmationPopup::create()};
    // The labelled buttons sit 35 units above the lower edge: -200 / 2 + 35 = -65 for the notice
    // and -160 / 2 + 35 = -45 for the confirmation.
    const Expected expected[] = {
        {"popup", 0, Size(280, 200), true, MZMenuItemType_Close, nullptr, Vec2(130, 100)},
        {"panel", 0, Size(280, 200), false, MZMenuItemType_Close, nullptr, Vec2()},
        {"notice", 2, Size(280, 200), true, MZMenuItemType_MidGreen, "確定", Vec2(0, -65)},
        {"confirmation", 3, Size(240, 160), true, MZMenuItemType_MidRed, "取消", Vec2(-50, -45)},
    };
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(expected[i].name);
        MZPopup* popup = popups[i].get();
        EXPECT_EQ(popup->getIdentity(), expected[i].identity);
        EXPECT_EQ(popup->getContentSize(), expected[i].size);
        MZMenuItem* close = popup->getCloseItem();
        // Stops the test on a mismatch, so a close button that is missing by mistake is not used
        // below.
        ASSERT_EQ(close != nullptr, expected[i].hasClose);
        EXPECT_FALSE(popup->getIsItemClosePressed());
        // The panel has no close button, so there is nothing more to check for it.
        if (!close) continue;
        EXPECT_EQ(close->getParent(), popup->getMenu());
        EXPECT_EQ(close->getType(), expected[i].closeType);
        EXPECT_EQ(close->getPosition(), expected[i].closePosition);
        if (expected[i].closeLabel) {
            ASSERT_NE(close->getItemLabel(), nullptr);
            EXPECT_EQ(close->getItemLabel()->getString(), expected[i].closeLabel);
            EXPECT_EQ(close->getItemLabel()->getFontSize(), 15);
        } else {
            EXPECT_EQ(close->getItemLabel(), nullptr);
        }
    }
    auto* confirmation = static_cast<MZConfirmationPopup*>(popups[3].get());
    MZMenuItem* confirm = confirmation->getConfirmItem();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->getParent(), confirmation->getMenu());
    EXPECT_EQ(confirm->getType(), MZMenuItemType_MidGreen);
    EXPECT_EQ(confirm->getItemLabel()->getString(), "確定");
    EXPECT_EQ(confirm->getPosition(), Vec2(50, -45));
    EXPECT_FALSE(confirmation->getConfirmed());
}

TEST(FramedPopup, TitleBannerIsBuiltChangedRemovedAndRebuilt)
{
    PopupWorld world;
    RefPtr<MZPopup> popup = MZPopup::create();

    // Empty and null both mean no title, and with no banner yet there is nothing to remove either.
    popup->setTitle("");
    popup->setTitle(nullptr);
    EXPECT_EQ(popup->getTitleBanner(), nullptr);

    popup->setTitle("Rewards");
    Sprite* banner = popup->getTitleBanner();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->getParent(), popup.get());
    // Centred on the upper edge of the 280 × 200 popup: 200 / 2 = 100.
    EXPECT_EQ(banner->getPosition(), Vec2(0, 100));
    EXPECT_EQ(banner->getContentSize(), Size(240, 40));
    LabelTTF* label = popup->getTitleLabel();
    EXPECT_EQ(label->getParent(), banner);
    EXPECT_EQ(label->getString(), "Rewards");
    EXPECT_EQ(label->getFontName(), "Arial");
    EXPECT_EQ(label->getFontSize(), 20);
    EXPECT_EQ(label->getColor(), Color3B::BLACK);
    // The label is the banner's child and is placed from the banner's lower left corner, so (120,
    // 20) is the middle of 240 × 40.
    EXPECT_EQ(label->getPosition(), Vec2(120, 20));

    popup->setTitle("Mail");
    // A changed title keeps the banner and replaces only its text.
    EXPECT_EQ(popup->getTitleBanner(), banner);
    EXPECT_EQ(popup->getTitleLabel()->getString(), "Mail");

    // Keeps the banner alive once the popup lets it go, so its parent and children can still be
    // read.
    RefPtr<Sprite> oldBanner = banner;
    popup->setTitle("");
    EXPECT_EQ(popup->getTitleBanner(), nullptr);
    EXPECT_EQ(popup->getTitleLabel(), nullptr);
    EXPECT_EQ(oldBanner->getParent(), nullptr);
    EXPECT_TRUE(oldBanner->getChildren().empty());

    // Removal must leave nothing behind that would stop a new banner from being built.
    popup->setTitle("Again");
    ASSERT_NE(popup->getTitleBanner(), nullptr);
    EXPECT_EQ(popup->getTitleLabel()->getString(), "Again");
}

TEST(FramedPopup, TitleOnPopupWithoutBackgroundSitsAtTheOrigin)
{
    PopupWorld world;
    RefPtr<KindPopup> popup = KindPopup::create(9);
    popup->setTitle("Lost");
    // The same rule as for a framed popup: the upper edge is at height / 2, here 0 / 2 = 0.
    EXPECT_EQ(popup->getTitleBanner()->getPosition(), Vec2(0, 0));
}

TEST(FramedPopup, NoticeBodyIsBuiltChangedAndRemoved)
{
    PopupWorld world;
    RefPtr<MZNoticePopup> popup = MZNoticePopup::create();
    // Empty text on a notice without a body must not create an empty label.
    popup->setBody("");
    EXPECT_EQ(popup->getBodyLabel(), nullptr);
    popup->setBody("Saved.");
    LabelTTF* body = popup->getBodyLabel();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->getParent(), popup.get());
    EXPECT_EQ(body->getString(), "Saved.");
    EXPECT_EQ(body->getFontSize(), 20);
    EXPECT_EQ(body->getColor(), Color3B::BLACK);
    EXPECT_EQ(body->getPosition(), Vec2(0, 0));
    popup->setBody("Saved again.");
    // The label is reused, so a pointer to it stays good from one text to the next, until an empty
    // text removes it.
    EXPECT_EQ(popup->getBodyLabel(), body);
    EXPECT_EQ(body->getString(), "Saved again.");
    popup->setBody("");
    EXPECT_EQ(popup->getBodyLabel(), nullptr);
}

TEST(FramedPopup, StoneBackgroundGoesBehindEverything)
{
    PopupWorld world;
    RefPtr<MZPanel> panel = MZPanel::create();
    const size_t before = panel->getChildren().size();
    panel->loadStoneBackground();
    ASSERT_EQ(panel->getChildren().size(), before + 1);
    int stones = 0;
    for (Node* child : panel->getChildren()) {
        // The panel's own background is passed over by pointer, so it cannot be counted as a stone
        // even if it has the same z-order.
        if (child == panel->getBackgroundNode() || child->getZOrder() != -1) continue;
        EXPECT_EQ(child->getContentSize(), Size(320, 480));
        ++stones;
    }
    // Together with the child count above, this shows that the one added node is the stone
    // background, behind the nodes at z-order 0.
    EXPECT_EQ(stones, 1);
}

TEST(FramedPopupTouches, CloseButtonClosesAndTellsTheDelegate)
{
    PopupWorld world;
    RefPtr<MZPopup> popup = MZPopup::create();
    world.show(popup.get());
    world.tap(popup->getCloseItem());
    EXPECT_TRUE(popup->getIsItemClosePressed());
    // The order is part of the contract: triggerClose is reported before hiding starts, and
    // finishHide comes last.
    EXPECT_EQ(world.delegate.journal,
              (std::vector<std::string>{"startShow:0", "finishShow:0", "triggerClose:0", "startHide:0", "finishHide:0"}));
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_TRUE(PopupWorld::asserts().empty());
}

TEST(FramedPopupTouches, NoticeOkClosesAndOtherButtonsResetTheCloseFlag)
{
    PopupWorld world;
    RefPtr<ExtraButtonNotice> popup = ExtraButtonNotice::create();
    // Set by hand, so that the tap on the other button has something to reset.
    popup->setIsItemClosePressed(true);
    world.show(popup.get());
    world.tap(popup->extra);
    EXPECT_FALSE(popup->getIsItemClosePressed());
    // An extra button does not close the notice by itself.
    EXPECT_EQ(popup->getParent(), world.scene);

    world.tap(popup->getCloseItem());
    EXPECT_TRUE(popup->getIsItemClosePressed());
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_EQ(world.delegate.journal.back(), "finishHide:41");
}

TEST(FramedPopupTouches, ConfirmationTellsWhichButtonClosedIt)
{
    enum How { Confirm, Cancel, Owner };
    struct Case {
        const char* name;
        // Several presses use the same popup object, which shows what it remembers from one
        // showing to the next.
        std::vector<How> presses;  // each press is on a fresh showing
        bool confirmed;
    };
    // Confirm sets the answer and cancel clears it, but showing the popup again does not. An owner
    // who closes a second showing without a press therefore still reads true from the first.
    const Case cases[] = {
        {"confirm", {Confirm}, true},
        {"cancel", {Cancel}, false},
        {"owner without a press", {Owner}, false},
        {"owner after confirm", {Confirm, Owner}, true},
        {"cancel after confirm", {Confirm, Cancel}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PopupWorld world;
        RefPtr<MZConfirmationPopup> popup = MZConfirmationPopup::create();
        for (How how : c.presses) {
            world.show(popup.get());
            if (how == Confirm) world.tap(popup->getConfirmItem());
            if (how == Cancel) world.tap(popup->getCloseItem());
            if (how == Owner) popup->triggerClose();
            // tap already advances a frame after the press, but triggerClose does not, so the
            // owner's route gets its frame here.
            world.clock.advanceFrames(1);
            EXPECT_EQ(popup->getParent(), nullptr);
        }
        EXPECT_EQ(popup->getConfirmed(), c.confirmed);
        // The cancel button closes without counting as the close button.
        EXPECT_FALSE(popup->getIsItemClosePressed());
    }
}

TEST(FramedPopupBar, BarIsSwitchedOffWhileShownOverTheHubOnly)
{
    struct Case {
        const char* name;
        bool hubLoaded;
        bool barOn;
        bool panel;
        // Counts the calls to the bar's switch, so a needless call shows up even when it leaves
        // the bar as it was.
        int switchesWhileShown;
        int switchesAfterClose;
        bool barOnAfterClose;
    };
    // Only a popup that finds the hub loaded and the bar on switches it: once off and once back
    // on, so the count goes from 1 to 2. A bar that was already off stays off after closing, and a
    // panel leaves it alone.
    const Case cases[] = {
        {"popup over the hub", true, true, false, 1, 2, true},
        {"bar already off", true, false, false, 0, 0, false},
        {"battle state", false, true, false, 0, 0, true},
        {"panel over the hub", true, true, true, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PopupWorld world;
        world.bar.loaded = c.hubLoaded;
        world.bar.enabled = c.barOn;
        // MZPanel is cast so that both branches of the conditional have the same type.
        RefPtr<MZPopup> popup = c.panel ? static_cast<MZPopup*>(MZPanel::create()) : MZPopup::create();
        world.show(popup.get());
        EXPECT_EQ(world.bar.switches, c.switchesWhileShown);
        if (c.switchesWhileShown) {
            EXPECT_FALSE(world.bar.enabled);
        }
        popup->triggerClose();
        world.clock.advanceFrames(1);
        EXPECT_EQ(world.bar.switches, c.switchesAfterClose);
        EXPECT_EQ(world.bar.enabled, c.barOnAfterClose);
    }
}

TEST(FramedPopupBar, BarComesBackOnEvenWhenTheHubWasLeftMeanwhile)
{
    PopupWorld world;
    RefPtr<MZPopup> popup = MZPopup::create();
    world.show(popup.get());
    // The popup remembers that it switched the bar off.
    EXPECT_TRUE(popup->getIsMainMenuDisabled());
    // The hub goes away while the popup is still up. Closing must go by what the popup remembers
    // and not ask again whether the hub is loaded, or the bar would stay off.
    world.bar.loaded = false;
    popup->triggerClose();
    world.clock.advanceFrames(1);
    EXPECT_TRUE(world.bar.enabled);
}
