// The card room against the real game server on loopback: a registered
// player's room driven by touches, its requests answered by the server.
#include <gtest/gtest.h>

#include "Battle/Item.h"
#include "Core/GameManager.h"
#include "Core/HeroCard.h"
#include "GamePopupManager.h"
#include "Popup/ConfirmEvolutionPopup.h"
#include "Popup/ConfirmHeroUpgradePopup.h"
#include "Popup/ConfirmUnlockHeroPopup.h"
#include "Popup/SellItemPopup.h"
#include "Core/GameLayerFlowController.h"
#include "GameMenu/GameMenuLayer.h"
#include "LiveWorld.h"
#include "PlayerSetting/PlayerSettingLayer.h"
#include "input/InputEntry.h"
#include "labels/LabelTTF.h"
#include "menus/MenuItemImage.h"
#include "scene/Director.h"

using namespace clienttest;
using namespace engine;

namespace {

// A player registered with the starter cards (devils 1, 2 and 3, unique ids
// 1 to 3, none on the team), out of the tutorial and logged in, with the hub
// on the stage showing the card room.
class LiveCardRoom : public ::testing::Test {
protected:
    LiveCardRoom() : world("\"generalDataDir\": \"" GILDMARCH_SOURCE_DIR "/assets/Common/GeneralData\"") {}

    void SetUp() override
    {
        id = world.registerPlayer("Mira", 1);
        ASSERT_GT(id, 0);
        world.server.sql("UPDATE players SET tutorial_state = -1 WHERE player_id = " + std::to_string(id));
        login();
        // The room's places are those of the 320 × 568 design screen.
        world.scene = Director::getInstance()->resetToStage({320, 568});
        GameLayerFlowController* flow = GameLayerFlowController::sharedManager();
        hub = GameMenuLayer::create();
        flow->_gameMenuLayer = hub.get();
        world.game()->_curGameState = GameState_GameMenu;
        world.scene->addChild(hub.get());
        hub->startUp(GameMenuState_PlayerSetting);
        ASSERT_NE(room(), nullptr);
        if (!room()->isStarted()) hub->loadPlayerSettingLayer();
        world.clock.advanceFrames(2);
        world.logs.clear();
    }
    void TearDown() override
    {
        if (hub) hub->removeFromParentAndCleanup(true);
        GameLayerFlowController::sharedManager()->_gameMenuLayer = nullptr;
        InputEntry::reset();
    }

    void login()
    {
        world.logs.clear();
        world.client()->gameLogin_login();
        ASSERT_TRUE(world.runUntilLogged("GameLayerFlowController::setLoginFinish()"));
        // The login also sends the push token; its network wait keeps the
        // loading popup (and its touch blocker) up until that answer is in.
        ASSERT_TRUE(world.finishRequests());
        // The login starts the flow's switch to the hub, which holds touches
        // until it is done; the test shows its own hub instead, so it lets them through.
        GameLayerFlowController::sharedManager()->enableTouch();
    }
    bool answered(const char* completion) { return world.runUntilLogged(std::string("ServerManager::") + completion + "()"); }
    PlayerSettingLayer* room() const { return hub->getPlayerSettingLayer(); }
    void tap(Node* node) { touchFor(node, 0.1f); }
    // A finger on the node's drawn centre for that long, then lifted.
    void touchFor(Node* node, float seconds)
    {
        const Size size = node->getContentSize();
        touchAt(node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2)), seconds);
    }
    void touchAt(const Vec2& at, float seconds)
    {
        InputEntry::testTouchDown(at, 0);
        world.clock.advance(seconds);
        InputEntry::testTouchUp(at, 0);
        world.clock.advanceFrames(1);
    }
    void enterMode(int mode)
    {
        room()->swapLayer(mode);
        world.clock.advance(1.2f);
    }
    Item* ownedByUniqueId(int uniqueId) const
    {
        for (Ref* object : *world.game()->getPlayerData()->getPlayerItemArray()) {
            auto* card = static_cast<Item*>(object);
            if (card->itemUniqueID == uniqueId) return card;
        }
        return nullptr;
    }

    long long column(const std::string& name)
    {
        return world.server.count("SELECT " + name + " FROM players WHERE player_id = " + std::to_string(id));
    }
    // Closes the popup on top with its OK button; false when it is not of the class.
    template <class Popup>
    bool confirmTop()
    {
        auto* popup = dynamic_cast<Popup*>(GamePopupManager::sharedInstance()->topOfStack());
        if (!popup) return false;
        popup->buttonPressed(popup->getConfirmItem());
        world.clock.advance(0.5f);
        return true;
    }

    LiveWorld world;
    int id = 0;
    RefPtr<GameMenuLayer> hub;
};

TEST_F(LiveCardRoom, TheTeamLeftWithTheBackButtonReturnsWithTheNextLogin)
{
    enterMode(PlayerSettingModeEquip);
    auto* first = dynamic_cast<ItemSprite*>(room()->itemDevilCardLayer->getChildByTag(0));
    ASSERT_NE(first, nullptr);
    const int uniqueId = first->uniqueID;
    tap(first);
    ASSERT_EQ(ownedByUniqueId(uniqueId)->itemSelectedPos, 0) << "the first card leads the team";

    world.logs.clear();  // the tap's own upload was answered already
    room()->backToLastPage();
    ASSERT_TRUE(answered("playerSetting_synchronizePlayerDevilDataCompleted"));
    world.clock.advance(1.2f);
    EXPECT_EQ(room()->getLayerMode(), PlayerSettingModeStat);
    EXPECT_EQ(world.server.count("SELECT selected_pos FROM owned_cards WHERE player_id = " + std::to_string(id) +
                                 " AND item_uid = " + std::to_string(uniqueId)),
              0);

    // A new start forgets the team here; the login brings it back from the server.
    world.restartLiveClient();
    ownedByUniqueId(uniqueId)->setItemSelectedPos(-1);
    login();
    ASSERT_NE(ownedByUniqueId(uniqueId), nullptr);
    EXPECT_EQ(ownedByUniqueId(uniqueId)->itemSelectedPos, 0);
}

TEST_F(LiveCardRoom, TwoMarkedCardsAreSoldForTheServersGold)
{
    enterMode(PlayerSettingModeSell);
    for (int cell : {0, 1}) tap(room()->itemDevilCardLayer->getChildByTag(cell));
    ASSERT_EQ(world.game()->getSellingItemNum(), 2);
    room()->sellItemAction(nullptr);
    ASSERT_TRUE(confirmTop<SellItemPopup>());
    ASSERT_TRUE(world.runUntilLogged("PlayerSetting::sellItemCompleted()"));
    EXPECT_EQ(world.game()->getPlayerData()->getPlayerItemArray()->count(), 1u);
    EXPECT_EQ(world.game()->getGameData()->gold, column("gold"));
    EXPECT_EQ(room()->currentGold->getString(), std::to_string(column("gold")));
    EXPECT_EQ(room()->sellGold->getString(), "0");
}

TEST_F(LiveCardRoom, AnUnlockPaysTenGemsAndARefusalSetsTheServersBalance)
{
    room()->startHeroChange(room()->heroRoomButton.get());
    world.clock.advance(1.2f);
    const int gems = world.game()->getMagicGem();
    room()->refreshHeroLayer(HeroCardType_DemonHunter);
    room()->changeHero(room()->changeHeroButton.get());
    ASSERT_TRUE(confirmTop<ConfirmUnlockHeroPopup>());
    ASSERT_TRUE(world.runUntilLogged("PlayerSettingLayer::unlockHeroCompleted()"));
    EXPECT_TRUE(world.game()->getPlayerHeroCardByType(HeroCardType_DemonHunter)->isUnlocked());
    EXPECT_EQ(world.game()->getPlayerSelectedHeroCardType(), HeroCardType_RoyalWarrior);
    EXPECT_EQ(world.game()->getMagicGem(), gems - 10);
    EXPECT_EQ(world.game()->getMagicGem(), column("gem"));

    // The server's balance is short: the gems paid here give way to its figure.
    world.server.sql("UPDATE players SET gem = 5 WHERE player_id = " + std::to_string(id));
    world.logs.clear();
    room()->refreshHeroLayer(HeroCardType_LegendWizard);
    room()->changeHero(room()->changeHeroButton.get());
    ASSERT_TRUE(confirmTop<ConfirmUnlockHeroPopup>());
    ASSERT_TRUE(world.runUntilLogged("Error, check with server"));
    EXPECT_EQ(world.game()->getMagicGem(), 5);
    EXPECT_FALSE(world.game()->getPlayerHeroCardByType(HeroCardType_LegendWizard)->isUnlocked());
}

TEST_F(LiveCardRoom, ADevilAtItsMaximumLevelEvolvesWithItsThreeElementCards)
{
    // Devil 6 (A♥, rarity 3, maximum level 30) evolves into devil 4 with the
    // number A, the rarity-3 hearts and the rarity-3 fire cards.
    GameManager* game = world.game();
    const int number = game->getElementCardIDForItem(Item::createItemDevilCardFromDevil(6, 30), ItemElementCardGroup_Number);
    const int suit = game->getElementCardIDForItem(Item::createItemDevilCardFromDevil(6, 30), ItemElementCardGroup_Suit);
    const int attribute =
        game->getElementCardIDForItem(Item::createItemDevilCardFromDevil(6, 30), ItemElementCardGroup_Attribute);
    ASSERT_GT(suit, 0);
    ASSERT_GT(attribute, 0);
    const std::string player = std::to_string(id);
    world.server.sql("INSERT INTO owned_cards (player_id, item_uid, item_id, item_type, level) VALUES (" + player +
                     ", 10, 6, 1, 30), (" + player + ", 11, " + std::to_string(number) + ", 2, 1), (" + player + ", 12, " +
                     std::to_string(suit) + ", 2, 1), (" + player + ", 13, " + std::to_string(attribute) + ", 2, 1)");
    world.server.sql("UPDATE players SET gold = 100000 WHERE player_id = " + player);
    login();
    room()->loadItemDevilCardLayer(true);
    enterMode(PlayerSettingModeEvolve);
    ItemSprite* cell = room()->getItemDevilCardByUniqueID(10);
    ASSERT_NE(cell, nullptr);
    tap(cell);
    ASSERT_TRUE(room()->runMenuItem->isVisible()) << "all three element cards are owned";
    room()->upgradeDevilCardAction(nullptr);
    ASSERT_TRUE(confirmTop<ConfirmEvolutionPopup>());
    ASSERT_TRUE(answered("playerSetting_devilEvolutionCompleted"));
    Item* evolved = ownedByUniqueId(10);
    ASSERT_NE(evolved, nullptr);
    EXPECT_EQ(evolved->itemID, 4);
    EXPECT_EQ(evolved->itemCurLevel, 1);
    for (int uid : {11, 12, 13}) EXPECT_EQ(ownedByUniqueId(uid), nullptr) << uid;
    EXPECT_EQ(game->getGameData()->gold, 100000 - 27000);
    EXPECT_EQ(game->getGameData()->gold, column("gold"));
}

TEST_F(LiveCardRoom, AHeroLevelUpPaysTheServerTheSameFriendPoints)
{
    const std::string player = std::to_string(id);
    world.server.sql("UPDATE players SET friend_point = 5000 WHERE player_id = " + player);
    login();
    room()->startHeroChange(room()->heroRoomButton.get());
    world.clock.advance(1.2f);
    room()->levelUpHeroAction(room()->levelUpHeroButton.get());
    ASSERT_TRUE(confirmTop<ConfirmHeroUpgradePopup>());
    ASSERT_TRUE(world.runUntilLogged("PlayerSettingLayer::levelUpHeroCompleted()"));
    EXPECT_EQ(world.game()->getPlayerHeroCardByType(HeroCardType_RoyalWarrior)->heroCardCurLevel, 2);
    EXPECT_EQ(world.server.count("SELECT level FROM hero_cards WHERE hero_type = 1 AND player_id = " + player), 2);
    EXPECT_EQ(world.game()->getFriendPoint(), column("friend_point"));
    EXPECT_LT(column("friend_point"), 5000);
}

TEST_F(LiveCardRoom, ARefusedHeroLevelUpTakesTheServersFriendPointsAndTheBackButtonWorks)
{
    // The client believes in more friend points than the server holds.
    world.server.sql("UPDATE players SET friend_point = 0 WHERE player_id = " + std::to_string(id));
    world.game()->setFriendPoint(1000000);
    room()->startHeroChange(room()->heroRoomButton.get());
    world.clock.advance(1.2f);
    room()->levelUpHeroAction(room()->levelUpHeroButton.get());
    ASSERT_TRUE(confirmTop<ConfirmHeroUpgradePopup>());
    ASSERT_TRUE(world.runUntilLogged("Error, check with server"));
    EXPECT_EQ(world.game()->getFriendPoint(), 0) << "the refusal's corrected balance";
    EXPECT_EQ(world.game()->getPlayerHeroCardByType(HeroCardType_RoyalWarrior)->heroCardCurLevel, 1);
    EXPECT_FALSE(room()->actionInProgress);

    world.logs.clear();
    room()->backToLastPage();
    ASSERT_TRUE(answered("playerSetting_synchronizePlayerDevilDataCompleted"));
    world.clock.advance(1.2f);
    EXPECT_EQ(room()->getLayerMode(), PlayerSettingModeStat);
}

}  // namespace

// The room's touches on the cards the server gave: a touch held 0.2 s or
// more opens the card's detail and is no tap; a shorter one is the mode's
// tap; the detail closes back to the same page.
TEST_F(LiveCardRoom, AHeldInventoryCardShowsItsDetailAndAQuickTouchEquipsIt)
{
    enterMode(PlayerSettingModeEquip);
    auto* first = dynamic_cast<ItemSprite*>(room()->itemDevilCardLayer->getChildByTag(0));
    ASSERT_NE(first, nullptr);
    const int uniqueId = first->uniqueID;

    touchFor(first, 0.3f);
    ASSERT_NE(room()->getItemDetailDesLayer(), nullptr) << "a hold shows the card's detail";
    EXPECT_EQ(ownedByUniqueId(uniqueId)->itemSelectedPos, -1) << "and equips nothing";
    // The next touch above the detail's protected band closes it.
    touchAt(Vec2(160, 520), 0.1f);
    EXPECT_EQ(room()->getItemDetailDesLayer(), nullptr);
    EXPECT_EQ(room()->getLayerMode(), PlayerSettingModeEquip) << "back on the same page";
    EXPECT_EQ(ownedByUniqueId(uniqueId)->itemSelectedPos, -1) << "the closing touch is no tap either";

    touchFor(first, 0.15f);
    EXPECT_EQ(room()->getItemDetailDesLayer(), nullptr);
    EXPECT_EQ(ownedByUniqueId(uniqueId)->itemSelectedPos, 0) << "a short touch is the equip tap";
}

TEST_F(LiveCardRoom, AHeldTeamSlotOpensTheFullDetailAndAnyTouchClosesIt)
{
    enterMode(PlayerSettingModeEquip);
    tap(room()->itemDevilCardLayer->getChildByTag(0));
    world.logs.clear();
    room()->backToLastPage();
    ASSERT_TRUE(answered("playerSetting_synchronizePlayerDevilDataCompleted"));
    world.clock.advance(1.2f);
    // Every request answered: the network wait and its touch blocker are gone.
    ASSERT_TRUE(world.finishRequests());
    world.clock.advance(0.5f);
    ASSERT_EQ(room()->getLayerMode(), PlayerSettingModeStat);
    Node* slot = room()->equipDevilCardLayer->getChildByTag(0);
    ASSERT_NE(slot, nullptr);

    touchFor(slot, 0.1f);
    EXPECT_EQ(room()->getItemDesLayer(), nullptr) << "a quick touch on a team slot does nothing";

    const Vec2 centre = slot->convertToWorldSpace(Vec2(slot->getContentSize().width / 2, slot->getContentSize().height / 2));
    InputEntry::testTouchDown(centre, 0);
    world.clock.advance(0.25f);
    ASSERT_NE(room()->getItemDesLayer(), nullptr) << "held: the full card detail";
    EXPECT_EQ(room()->getItemDesLayer()->getParent(), hub.get());
    InputEntry::testTouchUp(centre, 0);
    world.clock.advance(0.2f);
    EXPECT_FLOAT_EQ(room()->getItemDesLayer()->getScale(), 1.0f) << "zoomed out of the slot";

    touchAt(Vec2(60, 120), 0.1f);
    EXPECT_EQ(room()->getItemDesLayer()->getParent(), nullptr) << "any next touch closes it";
    EXPECT_EQ(room()->getFullScreenTouchItem()->getParent(), nullptr);
    EXPECT_EQ(room()->getLayerMode(), PlayerSettingModeStat) << "back on the stats page";
    touchFor(slot, 0.1f);
    EXPECT_EQ(room()->getItemDesLayer()->getParent(), nullptr) << "and a quick touch still opens nothing";
}
