/*
 * Checks which card the game reports as being upgraded and when the upgrading flags may be
 * cleared. There are two sources: the current card of the card room, reached through the hub, and
 * the flag on each owned card, with the room taking precedence. The tests vary whether hub, room
 * and current card exist, then compare the answers of getUpgradingItem and the effect of
 * removeallUpgradingItem. The last tests cover how long the hub, the room and the card live.
 */
#include <gtest/gtest.h>

#include "LoginWorld.h"
#include "Core/GameLayerFlowController.h"
#include "base/AutoreleasePool.h"
#include "Battle/Item.h"
#include "GameMenu/GameMenuLayer.h"
#include "PlayerSetting/PlayerSettingLayer.h"

using namespace engine;
using logintest::LoginWorld;

namespace {

// A hub on stage with two owned cards: the room's target and a card that
// still carries the upgrading flag from an earlier choice.
class UpgradingWorld : public LoginWorld {
public:
    // The target is added first and has no flag, so a search through the flags has to pass over it
    // to reach the second card.
    UpgradingWorld()
    {
        target = own();
        flagged = own();
        flagged->setItemUpgrading(true);
    }
    Item* own()
    {
        Item* card = Item::create();
        game()->addPlayerItem(card);
        return card;
    }
    GameMenuLayer* openHub()
    {
        GameMenuLayer* hub = GameMenuLayer::create();
        scene->addChild(hub);
        // The hub is built by hand here, so it is also entered by hand in the flow controller.
        GameLayerFlowController::sharedManager()->_gameMenuLayer = hub;
        return hub;
    }
    PlayerSettingLayer* openCardRoom(GameMenuLayer* hub)
    {
        hub->loadPlayerSettingLayer();
        return hub->getPlayerSettingLayer();
    }
    Item* target = nullptr;   // the owned list holds it
    Item* flagged = nullptr;  // the owned list holds it
};

}  // namespace

TEST(UpgradingItem, TheCardRoomsCurrentCardComesFirst)
{
    UpgradingWorld world;
    PlayerSettingLayer* room = world.openCardRoom(world.openHub());
    ASSERT_NE(room, nullptr);
    room->setCurUpgradingItem(world.target);
    // The other card is still flagged, so this shows that the room's choice wins over the flag.
    EXPECT_EQ(world.game()->getUpgradingItem(), world.target);
}

TEST(UpgradingItem, WithoutACurrentCardTheFirstFlaggedCardAnswers)
{
    struct Case {
        const char* name;
        bool hub;
        bool room;
    };
    const Case cases[] = {
        {"no hub", false, false},
        {"hub whose card room was never opened", true, false},
        {"card room without a current card", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UpgradingWorld world;
        if (c.hub) {
            GameMenuLayer* hub = world.openHub();
            if (c.room) world.openCardRoom(hub);
        }
        EXPECT_EQ(world.game()->getUpgradingItem(), world.flagged);
        // With the last flag gone the answer must be null; the unflagged target is not used as a
        // substitute.
        world.flagged->setItemUpgrading(false);
        EXPECT_EQ(world.game()->getUpgradingItem(), nullptr);
    }
}

TEST(UpgradingItem, ClearingFlagsWaitsWhileTheCardRoomHasACurrentCard)
{
    UpgradingWorld world;
    // Both cards are flagged, so the check covers the current card and the other one alike.
    world.target->setItemUpgrading(true);
    PlayerSettingLayer* room = world.openCardRoom(world.openHub());
    room->setCurUpgradingItem(world.target);

    world.game()->removeallUpgradingItem();
    EXPECT_TRUE(world.target->isUpgrading());
    EXPECT_TRUE(world.flagged->isUpgrading());

    // Once the room lets go of its card, the same call clears both flags.
    room->setCurUpgradingItem(nullptr);
    world.game()->removeallUpgradingItem();
    EXPECT_FALSE(world.target->isUpgrading());
    EXPECT_FALSE(world.flagged->isUpgrading());
    EXPECT_EQ(world.game()->getUpgradingItem(), nullptr);
}

TEST(UpgradingItem, ClearingFlagsWithoutACardRoomClearsEveryOwnedCard)
{
    UpgradingWorld world;
    world.target->setItemUpgrading(true);
    // No hub is opened in this test, so no current card can hold the clearing back.
    world.game()->removeallUpgradingItem();
    EXPECT_FALSE(world.target->isUpgrading());
    EXPECT_FALSE(world.flagged->isUpgrading());
}

TEST(UpgradingItem, AHubThatIsGoneNoLongerAnswers)
{
    UpgradingWorld world;
    GameMenuLayer* hub = world.openHub();
    world.openCardRoom(hub)->setCurUpgradingItem(world.target);
    hub->removeFromParent();
    // Removing the hub from its parent may leave references in the pool. Clearing it lets the hub
    // go at once, and the controller's pointer must then be null instead of dangling.
    AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(GameLayerFlowController::sharedManager()->_gameMenuLayer, nullptr);
    // The room's choice went with the hub, so the answer falls back to the flagged card.
    EXPECT_EQ(world.game()->getUpgradingItem(), world.flagged);
    world.game()->removeallUpgradingItem();
    EXPECT_FALSE(world.flagged->isUpgrading());
}

TEST(UpgradingItem, TheHubKeepsTheCardRoomItBuiltFirst)
{
    UpgradingWorld world;
    GameMenuLayer* hub = world.openHub();
    EXPECT_EQ(GameLayerFlowController::sharedManager()->_gameMenuLayer, hub);
    // Opening the hub alone does not build the room; the first load does.
    EXPECT_EQ(hub->getPlayerSettingLayer(), nullptr);
    PlayerSettingLayer* room = world.openCardRoom(hub);
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->getParent(), hub);
    EXPECT_EQ(room->getZOrder(), -1);
    room->setCurUpgradingItem(world.target);

    // Taken off the page, the room lives on with its current card.
    room->removeFromParent();
    world.clock.advanceFrames(1);
    // A second load returns the same object, so the current card set before the removal is still
    // there.
    EXPECT_EQ(world.openCardRoom(hub), room);
    EXPECT_EQ(world.game()->getUpgradingItem(), world.target);
}

TEST(UpgradingItem, TheCurrentCardOutlivesItsPlaceInTheOwnedList)
{
    // The server's card list replaces the owned cards while a request is
    // under way; the room's own reference keeps the card it sent.
    UpgradingWorld world;
    PlayerSettingLayer* room = world.openCardRoom(world.openHub());
    room->setCurUpgradingItem(world.target);
    world.game()->removeItem(world.target);
    // The checks come a frame after the card has left the owned list, so the card must still be
    // held by then.
    world.clock.advanceFrames(1);
    EXPECT_EQ(room->getCurUpgradingItem(), world.target);
    EXPECT_EQ(world.game()->getUpgradingItem(), world.target);
}
