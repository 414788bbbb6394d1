/*
 * Takes popups through showing, hiding and touch handling, together with their manager, delegate,
 * animations and blockers. ButtonPopup is a small popup with one counting button, and showAtOrigin
 * shows it through a manager. Life cycle tests read the delegate's journal, the popup's status and
 * its scale or position between clock steps. Touch tests count button presses, blocker log lines
 * and touches on a layer behind, which together tell who took each touch.
 */
#include <gtest/gtest.h>

#include "base/Log.h"
#include "menus/MenuItemSprite.h"
#include "Tools/Popup/RQPopup.h"
#include "Tools/Popup/RQPopupAnimationMove.h"
#include "Tools/Popup/RQPopupAnimationPop.h"
#include "Tools/Popup/RQPopupBlocker.h"
#include "Tools/Popup/RQPopupManager.h"
#include "UiTestWorld.h"

using namespace engine;
using uitest::BehindLayer;
using uitest::JournalDelegate;
using uitest::World;

namespace {
// A 200 × 100 popup with one 60 × 40 button at (20, 20) of its own space
// that counts its presses.
class ButtonPopup : public RQPopup {
public:
    static ButtonPopup* create(int identity) { return createAutoreleased<ButtonPopup>(identity); }
    // This node's size becomes the popup's own size, as the test of the built popup confirms with
    // 200 by 100.
    Node* initBackground() override
    {
        Node* background = Node::create();
        background->setContentSize(Size(200, 100));
        return background;
    }
    void load() override
    {
        // The base load runs first, and the button is then added to the popup's _menu.
        RQPopup::load();
        auto* button = MenuItemSprite::create(nullptr, nullptr, this, sel_menu(ButtonPopup::pressed));
        button->setContentSize(Size(60, 40));
        button->setAnchorPoint(Vec2(0, 0));
        button->setPosition(Vec2(20, 20));
        _menu->addChild(button);
    }
    void pressed(Ref* sender)
    {
        // A true result means the press must be ignored, so it returns before counting. That is
        // the case for a null sender, while an idle, enabled popup given a real sender gets false.
        if (buttonPressed(sender)) return;
        ++presses;
    }
    int presses = 0;
};

// The animation is set before showPopup so that the show can use it. With a null animation the
// popup is ready for touches on return, with no clock step. Callers that look at the popup after
// hiding keep the result in a RefPtr, because hiding can take it out of the scene that holds it.
ButtonPopup* showAtOrigin(World& world, int identity, RQPopupAnimation* animation, RQPopupDelegate* delegate,
                          RQPopupManager* manager)
{
    ButtonPopup* popup = ButtonPopup::create(identity);
    popup->setAnimation(animation);
    manager->showPopup(popup, nullptr, world.scene, 5, delegate);
    return popup;
}

// With the popup at the origin the button covers x 20 to 80 and y 20 to 60, so (40, 40) hits it.
// The second point, at y 300, is above the whole popup, which is 100 high.
const Vec2 kOnButton(40, 40);
const Vec2 kOffButtons(150, 300);
}  // namespace

TEST(PopupLifeCycle, DelegateHearsAFullCycleAndTheStackFollowsIt)
{
    World world;
    JournalDelegate delegate;
    RefPtr<RQPopupManager> manager = RQPopupManager::create();
    RefPtr<ButtonPopup> popup = showAtOrigin(world, 7, RQPopupAnimationPop::create(), &delegate, manager.get());

    // Showing starts inside the call: the popup is already on the stack, but disabled and at scale
    // 0.2 until the animation ends within the next 0.25 seconds.
    EXPECT_EQ(popup->getAnimationStatus(), RQPopup::Showing);
    EXPECT_FALSE(popup->getIsEnabled());
    EXPECT_FLOAT_EQ(popup->getScale(), 0.2f);
    EXPECT_EQ(manager->topOfStack(), popup.get());
    world.clock.advance(0.25f);
    EXPECT_EQ(popup->getAnimationStatus(), RQPopup::Idle);
    EXPECT_TRUE(popup->getIsEnabled());
    EXPECT_FLOAT_EQ(popup->getScale(), 1.0f);

    popup->triggerClose();
    EXPECT_EQ(popup->getAnimationStatus(), RQPopup::Hiding);
    world.clock.advance(0.25f);

    // The order is part of the contract. The triggerClose entry appears because closing went
    // through triggerClose; the next test calls hide directly and its journal has no such entry.
    EXPECT_EQ(delegate.journal, (std::vector<std::string>{"startShow:7", "finishShow:7", "triggerClose:7",
                                                          "startHide:7", "finishHide:7"}));
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_EQ(manager->topOfStack(), nullptr);
    EXPECT_EQ(popup->getAnimationStatus(), RQPopup::Idle);
    EXPECT_TRUE(World::asserts().empty());
}

TEST(PopupLifeCycle, HideDuringShowSkipsFinishShowAndStartsFromFullSize)
{
    World world;
    JournalDelegate delegate;
    RefPtr<RQPopupManager> manager = RQPopupManager::create();
    RefPtr<ButtonPopup> popup = showAtOrigin(world, 3, RQPopupAnimationPop::create(), &delegate, manager.get());
    // Stops partway through the show animation, which takes up to 0.25 seconds, so hide has to
    // interrupt it.
    world.clock.advance(0.1f);
    popup->hide();
    // Hiding does not continue from the half-grown scale: it jumps to 1.0 at once and shrinks to 0
    // from there.
    EXPECT_FLOAT_EQ(popup->getScale(), 1.0f);
    // Longer than both animations together, so a finishShow left over from the broken-off show
    // would turn up in the journal.
    world.clock.advance(0.5f);
    EXPECT_EQ(delegate.journal, (std::vector<std::string>{"startShow:3", "startHide:3", "finishHide:3"}));
    EXPECT_FLOAT_EQ(popup->getScale(), 0.0f);
}

TEST(PopupLifeCycle, WithoutDelegateManagerOrAutoRemoveThePopupStaysHiddenInItsParent)
{
    World world;
    RefPtr<ButtonPopup> popup = ButtonPopup::create(4);
    popup->setAutoRemove(false);
    world.scene->addChild(popup.get());
    popup->show(nullptr);
    // Without an animation the hide is complete on return. As auto-remove is off, the popup
    // becomes invisible but keeps its parent.
    popup->hide();
    EXPECT_EQ(popup->getParent(), world.scene);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(popup->getAnimationStatus(), RQPopup::Idle);
    EXPECT_TRUE(World::asserts().empty());
}

TEST(PopupLifeCycle, MoveAnimationComesInFromTheEnterSideAndLeavesByTheLeaveSide)
{
    World world;
    RefPtr<RQPopupManager> manager = RQPopupManager::create();
    auto* move = RQPopupAnimationMove::create(PopupAnimationDirection_Right, PopupAnimationDirection_Bottom);
    RefPtr<ButtonPopup> popup = showAtOrigin(world, 5, move, nullptr, manager.get());
    // Entering from the right starts 320 to the side of the resting place, and leaving by the
    // bottom ends 480 below it.
    EXPECT_EQ(popup->getPosition(), Vec2(320, 0));
    world.clock.advance(0.25f);
    EXPECT_EQ(popup->getPosition(), Vec2(0, 0));
    popup->hide();
    world.clock.advance(0.25f);
    EXPECT_EQ(popup->getPosition(), Vec2(0, -480));
}

TEST(PopupLifeCycle, BuiltPopupHasBlockersFirstAndLastAndIsSizedByItsBackground)
{
    World world;
    // The popup is never shown here, so its size, both blockers and the enabled state must already
    // be in place after create.
    RefPtr<ButtonPopup> popup = ButtonPopup::create(9);
    EXPECT_EQ(popup->getContentSize(), Size(200, 100));
    EXPECT_STREQ(popup->getBackgroundBlocker()->getName()->getCString(), "Background Blocker [9]");
    EXPECT_STREQ(popup->getFrontgroundBlocker()->getName()->getCString(), "Frontground Blocker [9]");
    EXPECT_TRUE(popup->getBackgroundBlocker()->getIsEnable());
    EXPECT_FALSE(popup->getFrontgroundBlocker()->getIsEnable());
    EXPECT_TRUE(popup->getIsEnabled());
    EXPECT_FALSE(popup->buttonPressed(popup.get()));
    EXPECT_TRUE(popup->buttonPressed(nullptr));
}

// Modality: whatever the popup does not take, the blockers swallow.
TEST(PopupTouches, ShownPopupPassesButtonTapsAndSwallowsEverythingElse)
{
    World world;
    BehindLayer* behind = BehindLayer::create(0);
    world.scene->addChild(behind);
    RefPtr<RQPopupManager> manager = RQPopupManager::create();
    RefPtr<ButtonPopup> popup = showAtOrigin(world, 7, nullptr, nullptr, manager.get());
    LogCapture logs;

    InputEntry::testTap(kOnButton);
    EXPECT_EQ(popup->presses, 1);
    EXPECT_EQ(logs.count("Touches blocked by Background Blocker [7]"), 0);

    InputEntry::testTap(kOffButtons);
    InputEntry::testTap(kOffButtons);
    // Each tap outside gives one log line from the background blocker. The front one stays silent
    // because no animation is running, and the layer behind receives nothing.
    EXPECT_EQ(logs.count("Touches blocked by Background Blocker [7]"), 2);
    EXPECT_EQ(logs.count("Touches blocked by Frontground Blocker [7]"), 0);
    EXPECT_EQ(behind->touches, 0);
}

TEST(PopupTouches, TouchDuringShowAnimationStaysSwallowedUntilLifted)
{
    World world;
    BehindLayer* behind = BehindLayer::create(0);
    world.scene->addChild(behind);
    RefPtr<RQPopupManager> manager = RQPopupManager::create();
    RefPtr<ButtonPopup> popup = showAtOrigin(world, 7, RQPopupAnimationPop::create(), nullptr, manager.get());
    LogCapture logs;

    // The number is the touch id, which lets several fingers be followed separately. This one goes
    // down while the popup is still growing, so the front blocker claims it.
    InputEntry::testTouchDown(kOnButton, 1);
    world.clock.advance(0.3f);
    // The popup is enabled again by now, yet the front blocker goes on claiming new touches as
    // long as it still holds the first one.
    ASSERT_TRUE(popup->getIsEnabled());
    // A second finger while the first is still held: still blocked.
    InputEntry::testTap(kOnButton, 2);
    EXPECT_EQ(popup->presses, 0);
    EXPECT_EQ(logs.count("Touches blocked by Frontground Blocker [7]"), 2);

    // Lifting the first finger over the button is no press, since the touch never belonged to the
    // button. It does free the blocker, so the third finger gets through.
    InputEntry::testTouchUp(kOnButton, 1);
    EXPECT_EQ(popup->presses, 0);
    InputEntry::testTap(kOnButton, 3);
    EXPECT_EQ(popup->presses, 1);
    EXPECT_EQ(logs.count("Touches blocked by Frontground Blocker [7]"), 2);
    EXPECT_EQ(behind->touches, 0);
}

TEST(PopupTouches, HandlersAskedBeforePopupsStillSeeTouches)
{
    World world;
    // The value -129 puts this handler ahead of the popup's blockers, while the layers created
    // with 0 in the tests above are asked after them.
    BehindLayer* bar = BehindLayer::create(-129);
    world.scene->addChild(bar);
    RefPtr<RQPopupManager> manager = RQPopupManager::create();
    showAtOrigin(world, 7, nullptr, nullptr, manager.get());
    InputEntry::testTap(kOffButtons);
    EXPECT_EQ(bar->touches, 1);
}

TEST(PopupTouches, BlockerCountsClaimsAcrossSwitchingOff)
{
    World world;
    RQPopupBlocker* blocker = RQPopupBlocker::create("Test Blocker");
    world.scene->addChild(blocker);
    LogCapture logs;
    // A new blocker starts switched off and lets touches pass.
    InputEntry::testTap(kOffButtons);
    EXPECT_EQ(logs.count("Touches blocked by Test Blocker"), 0);

    blocker->setIsEnable(true);
    InputEntry::testTouchDown(kOffButtons, 1);
    // Switching off while touch 1 is held does not take effect yet: touch 2 is claimed as well and
    // the count reaches 2. A cancel and a lift each lower it by one, and at 0 the next tap passes
    // without a new log line.
    blocker->setIsEnable(false);
    InputEntry::testTouchDown(kOffButtons, 2);
    EXPECT_EQ(blocker->getClaimedTouchCount(), 2);
    InputEntry::testTouchCancel(kOffButtons, 1);
    InputEntry::testTouchUp(kOffButtons, 2);
    EXPECT_EQ(blocker->getClaimedTouchCount(), 0);
    InputEntry::testTap(kOffButtons, 3);
    EXPECT_EQ(logs.count("Touches blocked by Test Blocker"), 2);
}
