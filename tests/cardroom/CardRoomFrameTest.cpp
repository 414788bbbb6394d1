// The card room's frame: the scene file's members, the player ID, the
// buttons and their enabling, the sale slots and the popups it hears close.
#include <gtest/gtest.h>

#include "CardRoomWorld.h"
#include "GamePopupManager.h"
#include "Popup/ConfirmUnlockHeroPopup.h"
#include "Popup/ConfirmUpgradePopup.h"
#include "Popup/ConfirmUpgradeWithStrongDevilPopup.h"
#include "Popup/SortCardPopup.h"
#include "PlayerSetting/UpgradeAnimLayer.h"
#include "labels/LabelBMFont.h"
#include "labels/LabelTTF.h"
#include "menus/Menu.h"
#include "menus/MenuItemImage.h"
#include "sprites/Sprite.h"

using namespace engine;

namespace {
using Room = PlayerSettingLayer;

// Pairs each member's name with its node, so that a failed check can say which one is missing. A
// member added to the scene file has to be added here to be covered.
std::vector<std::pair<const char*, Node*>> everyMember(Room* r)
{
// #field turns the member's name into text, so label and pointer cannot drift apart.
#define M(field) {#field, r->field.get()}
    return {M(heroChangeLayer), M(heroChangeTopLayer), M(heroChangeLeftLayer), M(heroChangeBotLayer), M(heroDesBg),
            M(heroCardLevelLabel), M(heroCardHPLabel), M(heroCardATKLabel), M(heroCardRECLabel), M(changeHeroMenu),
            M(levelUpHeroMenu), M(changeHeroBackButton), M(heroCardTitleLabel), M(heroCardSkillNameLabel),
            M(heroCardSkillCDLabel), M(heroCardSkillDesLabel), M(heroSelectedSprite), M(backpackLayer),
            M(equipItemMenu), M(evolveItemMenu), M(upgradeItemMenu), M(sellItemMenu), M(backpackBackMenuItem),
            M(SortCardButton), M(playerAvatarLayer), M(playerSprite), M(itemTableLayer), M(itemDevilCardLayer),
            M(itemTableBg), M(itemPageNumLabel), M(nextPageLeftBut), M(nextPageRightBut), M(upgradeDevilCardLayer),
            M(upgradeBackground), M(evolutionBackground), M(runMenuItem), M(runMenuItemLable), M(evolutionCostLabel),
            M(upgradeCostLabel), M(curGoldNum), M(itemSellLayer), M(itemSellSpriteNode1), M(itemSellSpriteNode2),
            M(itemSellSpriteNode3), M(itemSellSpriteNode4), M(itemSellSpriteNode5), M(itemSellPriceLabel1),
            M(itemSellPriceLabel2), M(itemSellPriceLabel3), M(itemSellPriceLabel4), M(itemSellPriceLabel5),
            M(currentGold), M(sellGold), M(inventorySpace), M(playerStatLayer), M(backpackButNode),
            M(heroChangeButNode), M(statMenuItemLayer), M(playerTitleLabel), M(playerHPLabel), M(playerCostLabel),
            M(playerHPRecoverLabel), M(equipDevilCardLayer), M(devilCardLevelLabel1), M(devilCardLevelLabel2),
            M(devilCardLevelLabel3), M(devilCardLevelLabel4), M(devilCardLevelLabel5), M(playerTalentSkillNameLabel),
            M(playerTalentSkillDesLabel), M(devilCard1MenuImage), M(devilCard2MenuImage), M(devilCard3MenuImage),
            M(devilCard4MenuImage), M(devilCard5MenuImage), M(label_playerId), M(backpackMenu), M(heroChangeMenu),
            M(label_attack_spade), M(label_attack_club), M(label_attack_diamond), M(label_attack_heart),
            M(playerStatBG), M(playerIdBackgroundSprite), M(cardBoardPageNum), M(playerTotalAttackLabel)};
#undef M
}
}  // namespace

using CardRoomFrame = CardRoomWorld;

TEST_F(CardRoomFrame, EveryMemberOfTheSceneFileLoadsAndAWrongKindStaysEmpty)
{
    for (const auto& [name, node] : everyMember(room())) EXPECT_NE(node, nullptr) << name;
    EXPECT_TRUE(asserts().empty());
    // The tags count from 0, so the third card's button carries 2.
    EXPECT_EQ(room()->devilCard3MenuImage->getTag(), 2);

    // A plain Node is not a Sprite: the member that was loaded before must end up empty, and the
    // mismatch must raise one assert box.
    room()->onAssignCCBMemberVariable(room(), "playerSprite", Node::create());
    EXPECT_EQ(room()->playerSprite, nullptr);
    // ASSERT stops the test here, since the next check reads the first entry.
    ASSERT_EQ(asserts().size(), 1u);
    EXPECT_EQ(asserts()[0], "Classes/PlayerSetting/PlayerSettingLayer function:onAssignCCBMemberVariable");
    // Names the room does not know are taken and ignored.
    EXPECT_TRUE(room()->onAssignCCBMemberVariable(room(), "somethingElse", Node::create()));
    // Still the one from the wrong kind: an unknown name raises no box of its own.
    EXPECT_EQ(asserts().size(), 1u);
}

TEST_F(CardRoomFrame, ThePlayerIdReadsInThreeGroupsOfThreeDigits)
{
    // The fixture's ID 12345678 has eight digits, so it is filled up to nine with a leading 0 and
    // then split: 012, 345, 678.
    EXPECT_EQ(room()->label_playerId->getString(), "012 345 678");
    game()->getPlayerData()->playerId = 7;
    // This second room is not read from the scene file, so the label that startUp() fills has to
    // be given to it by hand.
    RefPtr<PlayerSettingLayer> fresh = PlayerSettingLayer::create();
    fresh->label_playerId = LabelTTF::create("", "Arial", 12);
    fresh->startUp();
    EXPECT_EQ(fresh->label_playerId->getString(), "000 000 007");
}

TEST_F(CardRoomFrame, SelectorsResolveByNameForTheRoomOnly)
{
    for (const char* name : {"startHeroChange", "startEquipItem", "setNextPage", "setPrevPage", "changeHero",
                             "levelUpHeroAction", "unlockBackpackAction", "unequipSelectedItemAction",
                             "unequipUpgradeItemAction", "upgradeDevilCardAction", "unequipSellItemAction", "equipSellItem",
                             "sellItemAction", "backToLastPage", "buttonPressed"})
        EXPECT_NE(room()->onResolveMenuItemSelector(room(), name), nullptr) << name;
    // An unknown name gives null, and so does a known name asked for another target, here the hub.
    // The control lookup gives null even for a name that works as a menu selector.
    EXPECT_EQ(room()->onResolveMenuItemSelector(room(), "nothing"), nullptr);
    EXPECT_EQ(room()->onResolveMenuItemSelector(hub(), "backToLastPage"), nullptr);
    EXPECT_EQ(room()->onResolveControlSelector(room(), "backToLastPage"), nullptr);
}

TEST_F(CardRoomFrame, OneButtonAtATimeAndNineLeavesAllOff)
{
    // Reads the ten buttons in a fixed order. The place in this list is the number that
    // setDisableAllButtonExcept() takes, so reordering it breaks the loop below.
    auto enabled = [this] {
        std::vector<bool> states;
        // The buttons are cast to their common base because a braced list needs a single type.
        for (MenuItem* button : {static_cast<MenuItem*>(room()->equipButton.get()), static_cast<MenuItem*>(room()->evolveButton.get()),
                                 static_cast<MenuItem*>(room()->upgradeButton.get()), static_cast<MenuItem*>(room()->sellButton.get()),
                                 static_cast<MenuItem*>(room()->backpackBackMenuItem.get()),
                                 static_cast<MenuItem*>(room()->heroRoomButton.get()),
                                 static_cast<MenuItem*>(room()->levelUpHeroButton.get()),
                                 static_cast<MenuItem*>(room()->backpackButton.get()),
                                 static_cast<MenuItem*>(room()->SortCardButton.get()),
                                 static_cast<MenuItem*>(room()->changeHeroButton.get())})
            states.push_back(button->isEnabled());
        return states;
    };
    // The numbers 0 to 8 leave one button on. The tenth, changeHeroButton at place 9, has no
    // number of its own: 9 turns it off with the others.
    for (int which = 0; which <= 8; ++which) {
        room()->setDisableAllButtonExcept(which);
        // Begins with ten times off and switches on the one place, so a second button left on
        // fails as well.
        std::vector<bool> expected(10, false);
        expected[which] = true;
        EXPECT_EQ(enabled(), expected) << which;
    }
    room()->setDisableAllButtonExcept(9);
    EXPECT_EQ(enabled(), std::vector<bool>(10, false));
    room()->setEnableAllButton(true);
    EXPECT_EQ(enabled(), std::vector<bool>(10, true));
}

TEST_F(CardRoomFrame, WhileAResultIsShownTheButtonsDoNothing)
{
    // It is enough that an animation layer is set; it is made from null and never shown here.
    room()->setUpgradeAnimLayer(UpgradeAnimLayer::upgradeAnimLayer(nullptr));
    for (MZMenuItem* button : {room()->equipButton.get(), room()->evolveButton.get(), room()->upgradeButton.get(),
                               room()->sellButton.get(), room()->backpackButton.get(), room()->heroRoomButton.get(),
                               room()->levelUpHeroButton.get()}) {
        room()->onButtonPressed(button);
        // Two frames give a change of layer mode time to show, so a late reaction is caught too.
        frames(2);
        EXPECT_EQ(room()->getLayerMode(), PlayerSettingModeStat);
    }
    // The level-up press leaves this log line, so its absence shows that the press was dropped.
    // The same press after the layer is taken away must log it, which proves that the check can
    // fail.
    EXPECT_FALSE(logs.contains("levelupherobutton pressed."));
    room()->setUpgradeAnimLayer(nullptr);
    room()->onButtonPressed(room()->levelUpHeroButton.get());
    EXPECT_TRUE(logs.contains("levelupherobutton pressed."));
}

TEST_F(CardRoomFrame, TheSalePanelPricesTheMarkedCardsAndHidesTheRest)
{
    Item* devil = own(2, 4);
    Item* element = ownElement(3);
    // Sale places count from 0 while the panel's members count from 1: place 0 fills
    // sellItemSprite1 and itemSellPriceLabel1, place 1 the second pair.
    devil->setItemSellingPos(0);
    element->setItemSellingPos(1);
    room()->loadSellLayer();
    EXPECT_TRUE(room()->sellItemSprite1->isVisible());
    // The expected price comes from the game's own formula for devil 2 at level 4, so the test
    // holds when the price data changes.
    EXPECT_EQ(room()->itemSellPriceLabel1->getString(), "$" + std::to_string(game()->getItemSoldGoldFromDevilCard(2, 4)));
    EXPECT_EQ(room()->itemSellPriceLabel2->getString(), "$" + std::to_string(game()->getItemSoldGoldFromElementCard(3)));
    // Two cards are marked, so slots 3 to 5 are empty and must show neither card nor price.
    for (auto* hidden : {room()->sellItemSprite3.get(), room()->sellItemSprite4.get(), room()->sellItemSprite5.get()})
        EXPECT_FALSE(hidden->isVisible());
    for (auto* hidden : {room()->itemSellPriceLabel3.get(), room()->itemSellPriceLabel4.get(), room()->itemSellPriceLabel5.get()})
        EXPECT_FALSE(hidden->isVisible());
}

// A confirmation closed by its own OK button, shown by the room as it would be.
template <class Popup>
Popup* closedPopup(PlayerSettingLayer* room, bool confirmed)
{
    Popup* popup = Popup::create();
    // The room is passed as the popup's delegate, so it is the one that hears the close and
    // decides what comes next.
    GamePopupManager::sharedInstance()->showPopup(popup, nullptr, room->getParent(), room->getZOrder(), room);
    // Both buttons are cast to Ref* because the two sides of the conditional need one type.
    popup->buttonPressed(confirmed ? static_cast<Ref*>(popup->getConfirmItem()) : static_cast<Ref*>(popup->getCloseItem()));
    return popup;
}

TEST_F(CardRoomFrame, AConfirmedUpgradeWithAStrongFeederAsksAgain)
{
    // A single feeder of rarity 3 among three is enough for the second question, and only after a
    // confirmation: the cancelled case has the same rarities as the first.
    struct Case {
        const char* name;
        int rarities[3];
        bool confirmed;
        bool asksAgain;
    } cases[] = {{"a feeder of rarity 3", {2, 2, 3}, true, true},
                 {"weak feeders", {1, 2, 2}, true, false},
                 {"cancelled", {2, 2, 3}, false, false}};
    for (const Case& c : cases) {
        // The cards of the case before would still hold their feeder places and be counted again.
        game()->getPlayerData()->getPlayerItemArray()->removeAllObjects();
        for (int slot = 0; slot < 3; ++slot) {
            Item* feeder = own(1);
            // Each feeder is the same devil with its rarity overwritten, so nothing but the rarity
            // differs between the cases.
            feeder->itemRarity = c.rarities[slot];
            feeder->setItemElementPos(slot);
        }
        logs.clear();
        closedPopup<ConfirmUpgradePopup>(room(), c.confirmed);
        // Time for the first popup to close and for the second, if there is one, to open.
        advance(0.5f);
        RQPopup* top = topPopup();
        EXPECT_EQ(dynamic_cast<ConfirmUpgradeWithStrongDevilPopup*>(top) != nullptr, c.asksAgain) << c.name;
        if (top) top->removeFromParentAndCleanup(true);
        // The popup is taken off the screen first and the manager dropped after it, so the next
        // case begins with an empty stack.
        GamePopupManager::purgeSharedInstance();
    }
}

TEST_F(CardRoomFrame, AClosedSortPopupOnlyReloadsThePageAndShowsTheNextQueued)
{
    for (int i = 0; i < 3; ++i) own(1 + i, 3 + i);  // by level: the last first
    room()->loadItemDevilCardLayer(true);
    // With the order by level the first cell is devil 3 at level 5. The card's unique ID is kept,
    // not the cell, since a reload may build new cells.
    const int first = cell(0)->uniqueID;
    GamePopupManager* popups = GamePopupManager::sharedInstance();
    // Queued, not shown: it has to wait until the sort popup has closed.
    popups->queuePopup(ConfirmUnlockHeroPopup::create(), nullptr);
    // Set straight in the system data after the page was loaded, so the page keeps its old order
    // until something reloads it. A different first card at the end therefore proves the reload on
    // closing.
    game()->getSystemData()->cardSortType = 1;  // smallest id first: the order turns round
    SortCardPopup* sort = SortCardPopup::create();
    popups->showPopup(sort, nullptr, room()->getParent(), room()->getZOrder(), room());
    advance(0.5f);
    sort->buttonPressed(sort->getCloseItem());
    advance(0.5f);
    EXPECT_NE(cell(0)->uniqueID, first);
    // The queued popup on top shows that the room also let the queue go on after the close.
    EXPECT_NE(dynamic_cast<ConfirmUnlockHeroPopup*>(topPopup()), nullptr);
}
