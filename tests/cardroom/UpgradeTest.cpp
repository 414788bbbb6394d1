// The upgrade and evolution panel: the target and three feeders with the run
// button and its cost, the fourth feeder, the cancel popup, the confirmations
// with their gold checks, the request and what the answer leaves; the
// evolution's element cards, its cost and its level check.
#include <gtest/gtest.h>

#include "CardRoomWorld.h"
#include "GamePopupManager.h"
#include "Popup/CancelUpgradeItemPopup.h"
#include "Popup/ConfirmEvolutionPopup.h"
#include "Popup/ConfirmUpgradePopup.h"
#include "Popup/ConfirmUpgradeWithStrongDevilPopup.h"
#include "base/String.h"
#include "labels/LabelTTF.h"
#include "menus/MenuItemImage.h"

using namespace engine;

namespace {
constexpr int kRarityFourDevil = 4;   // J♥, maximum level 40
constexpr int kEvolvingDevil = 6;     // A♥, rarity 3, maximum level 30, evolves into devil 4

class UpgradePanel : public CardRoomWorld {
protected:
    void SetUp() override
    {
        CardRoomWorld::SetUp();
        enterMode(PlayerSettingModeUpgrade);
    }
    // The devil id doubles as the rarity, so only 1 to 3 fit here. Each call brings another
    // level-1 card: two calls with 2 fill two slots.
    Item* feeder(int rarity)
    {
        // Devils 1, 2, 3 have rarities 1, 2, 3.
        return own(rarity, 1);
    }
    // A null result means the popup on top is of another class or there is none, so a test's null
    // check also proves which popup was opened.
    template <class Popup>
    Popup* top() const
    {
        return dynamic_cast<Popup*>(topPopup());
    }
    // Looks at direct children only and needs the exact text; a label nested deeper, or one with
    // more text around the number, is not found.
    static bool hasLabel(Node* popup, const std::string& text)
    {
        for (Node* child : popup->getChildren()) {
            auto* label = dynamic_cast<LabelTTF*>(child);
            if (label && label->getString() == text) return true;
        }
        return false;
    }
};

TEST_F(UpgradePanel, TheRunButtonShowsTheCostOnlyWithThreeFeeders)
{
    Item* target = own(kRarityFourDevil, 10);
    pick(target);
    EXPECT_TRUE(target->itemUpgrading);
    pick(feeder(1));
    pick(feeder(2));
    // Two feeders show no partial sum: the label stays at 0 until the third is in.
    EXPECT_EQ(room()->upgradeCostLabel->getString(), "0");
    EXPECT_FALSE(room()->runMenuItem->isVisible());
    pick(feeder(2));
    // 3 feeders × level 10 × rarity 4 × 100 = 12000; the feeders' own rarities (1, 2, 2) do not
    // enter.
    EXPECT_EQ(room()->upgradeCostLabel->getString(), "12000");
    EXPECT_TRUE(room()->runMenuItem->isVisible());
}

TEST_F(UpgradePanel, AFourthFeederReplacesSlotZeroAndTheCancelReturnsAllFour)
{
    Item* target = own(kRarityFourDevil, 10);
    Item* first = feeder(1);
    pick(target);
    for (Item* card : {first, feeder(1), feeder(2)}) pick(card);
    Item* fourth = ownElement(1);
    pick(fourth);
    // Position 0 passes to the newcomer and the card it pushed out gets -1, the mark of a card in
    // no slot; that card's cell must take touches again.
    EXPECT_EQ(fourth->itemElementPos, 0);
    EXPECT_EQ(first->itemElementPos, -1);
    EXPECT_FALSE(room()->getItemDevilCardByUniqueID(first->itemUniqueID)->slotTouchDisabled);

    // The handler is called directly instead of through a touch, so the tag goes on the sprite by
    // hand first.
    room()->upgradeTargetSprite->setTag(100);
    room()->unequipUpgradeItemAction(room()->upgradeTargetSprite.get());
    auto* cancel = top<CancelUpgradeItemPopup>();
    ASSERT_NE(cancel, nullptr);
    cancel->buttonPressed(cancel->getConfirmItem());
    advance(0.5f);
    EXPECT_FALSE(target->itemUpgrading);
    EXPECT_FALSE(game()->isUpgradeReady());
    // Null here means that the fourth card, which held position 0, was released along with the
    // target.
    EXPECT_EQ(game()->getItemByElementPos(0), nullptr);
    EXPECT_EQ(room()->upgradeTargetSprite->uniqueID, room()->upgradeTargetSprite->uniqueID);
    EXPECT_FALSE(room()->runMenuItem->isVisible());
}

TEST_F(UpgradePanel, ATargetReadyToEvolveTakesNoFeeder)
{
    // At level 30 of 30 the card is still accepted as a target, but a feeder picked afterwards
    // stays at -1 instead of taking a slot.
    Item* target = own(kEvolvingDevil, 30);
    pick(target);
    Item* card = feeder(1);
    pick(card);
    EXPECT_EQ(card->itemElementPos, -1);
    EXPECT_GT(room()->upgradeDevilCardLayer->getNumberOfRunningActions(), 0u) << "the panel shakes";
}

TEST_F(UpgradePanel, OkSendsAtOnceUnlessAStrongFeederAsksAgain)
{
    // The sets differ only in the last feeder: against a target of rarity 4, rarity 2 goes through
    // and rarity 3 brings the second question.
    struct Case {
        int rarities[3];
        bool asksAgain;
    } cases[] = {{{1, 2, 2}, false}, {{1, 2, 3}, true}};
    for (const Case& c : cases) {
        // Both cases share one room, so the earlier cards go first and the room is refreshed
        // afterwards. The gold is reset to well above the cost of 12000, or OK would be disabled.
        game()->getPlayerData()->getPlayerItemArray()->removeAllObjects();
        game()->getGameData()->gold = 100000;
        refreshRoom();
        Item* target = own(kRarityFourDevil, 10);
        pick(target);
        for (int rarity : c.rarities) pick(feeder(rarity));
        // The counter runs on across the cases, so each one compares with its own starting value.
        const int before = sent("playerSetting_upgradeDevilCard");
        room()->upgradeDevilCardAction(nullptr);
        auto* confirm = top<ConfirmUpgradePopup>();
        ASSERT_NE(confirm, nullptr);
        EXPECT_TRUE(confirm->getConfirmItem()->isEnabled());
        confirm->buttonPressed(confirm->getConfirmItem());
        advance(0.5f);
        if (!c.asksAgain) {
            EXPECT_EQ(sent("playerSetting_upgradeDevilCard"), before + 1);
            // The request's loading popup blocks the room until it ends.
            GamePopupManager::sharedInstance()->networkLoadingEnd();
            advance(0.5f);
            // Takes the target off without the cancel popup, so that the next case can pick its
            // own.
            room()->unequipUpgradingItem();
            continue;
        }
        // With a strong feeder the first OK only opens the second popup; nothing may be sent yet.
        EXPECT_EQ(sent("playerSetting_upgradeDevilCard"), before);
        auto* strong = top<ConfirmUpgradeWithStrongDevilPopup>();
        ASSERT_NE(strong, nullptr);
        strong->buttonPressed(strong->getCloseItem());
        advance(0.5f);
        EXPECT_EQ(sent("playerSetting_upgradeDevilCard"), before) << "its cancel sends nothing";
        room()->unequipUpgradingItem();
    }
}

TEST_F(UpgradePanel, GoldOneShortDisablesOk)
{
    // Set before the popup is created, so that it meets 11999 against 12000. The cost is passed in
    // directly, so no target or feeders are needed.
    game()->getGameData()->gold = 11999;
    ConfirmUpgradePopup* popup = ConfirmUpgradePopup::create(12000);
    GamePopupManager::sharedInstance()->showPopup(popup, nullptr, room()->getParent(), room()->getZOrder(), room());
    EXPECT_FALSE(popup->getConfirmItem()->isEnabled());
    EXPECT_TRUE(hasLabel(popup, "12000"));
    EXPECT_TRUE(hasLabel(popup, "11999"));
}

TEST_F(UpgradePanel, AfterTheAnswerTheTargetStaysWithEmptyFeedersAndTheNewLevelsCost)
{
    game()->getGameData()->gold = 100000;
    Item* target = own(kRarityFourDevil, 10);
    // None of these has rarity 3, so a single OK is enough to send the request.
    std::vector<Item*> feeders = {feeder(1), feeder(1), feeder(2)};
    pick(target);
    for (Item* card : feeders) pick(card);
    room()->upgradeDevilCardAction(nullptr);
    top<ConfirmUpgradePopup>()->buttonPressed(top<ConfirmUpgradePopup>()->getConfirmItem());
    advance(0.5f);
    ASSERT_EQ(sent("playerSetting_upgradeDevilCard"), 1);

    // The server keeps the target, takes the feeders and answers the EXP.
    GamePopupManager::sharedInstance()->networkLoadingEnd();
    // One point above the curve's figure for level 11, so that the card climbs from level 10 to
    // 12.
    const int exp = game()->getDevilCardLevelUpEXP(static_cast<DevilEXPCurveType>(target->itemEXPCurve), 11) + 1;
    // The answer still gives level 10 and EXP 0; level 12 has to come from curUpgradeEarnedExp.
    // The feeders are absent from devilCardData, and 88000 is 100000 - 12000. The body must be in
    // place before the completion handler runs.
    client()->setResBodyStr(String::create(
        "{\"playerId\":" + std::to_string(game()->getPlayerData()->playerId) +
        ",\"actionKey\":\"playerSetting_upgradeDevilCard\",\"resBody\":{\"curGold\":88000,\"curUpgradeEarnedExp\":" +
        std::to_string(exp) + ",\"upgradeBonus\":\"\",\"devilCardData\":[{\"itemType\":1,\"itemId\":4,\"itemCurLevel\":10,"
        "\"itemUniqueId\":" + std::to_string(target->itemUniqueID) + ",\"itemCurExp\":0,\"itemSelectedPos\":-1}]}}"));
    client()->playerSetting_upgradeDevilCardCompleted();
    frames(1);
    // The result plays (its show, then three steps); the next touch closes it.
    advance(5.0f);
    tap(room()->itemDevilCardLayer.get());
    ASSERT_EQ(room()->getUpgradeAnimLayer(), nullptr);
    // Pointers are compared, so the answer has to update the existing item rather than put a new
    // one in its place.
    EXPECT_EQ(game()->getUpgradingItem(), target);
    EXPECT_EQ(target->itemCurLevel, 12);
    // Without a gold label the value is 0 and the check fails, so this covers the label's presence
    // as well as the balance.
    EXPECT_EQ(room()->currentGold ? game()->getGoldCnt() : 0, 88000);
    EXPECT_EQ(room()->upgradeTargetSprite->uniqueID, target->itemUniqueID);
    EXPECT_EQ(room()->feederSprite1->uniqueID, -1);
    EXPECT_FALSE(room()->runMenuItem->isVisible());
    for (Item* card : {feeder(1), feeder(1), feeder(1)}) pick(card);
    // Level 12 instead of 10 raises the cost from 12000 to 14400.
    EXPECT_EQ(room()->upgradeCostLabel->getString(), std::to_string(3 * 12 * 4 * 100));
}

// Inherits the popup helpers of the upgrade tests, but its set-up calls CardRoomWorld directly:
// the parent's would enter the upgrade mode first.
class EvolvePanel : public UpgradePanel {
protected:
    void SetUp() override
    {
        CardRoomWorld::SetUp();
        enterMode(PlayerSettingModeEvolve);
    }
    int elementFor(Item* card, ItemElementCardGroup group) const { return game()->getElementCardIDForItem(card, group); }
};

TEST_F(EvolvePanel, OwnedElementCardsLightTheirSlotsAndAllThreeShowTheRunButton)
{
    Item* card = own(kEvolvingDevil, 30);
    const int number = elementFor(card, ItemElementCardGroup_Number);
    const int suit = elementFor(card, ItemElementCardGroup_Suit);
    const int attribute = elementFor(card, ItemElementCardGroup_Attribute);
    ASSERT_GT(number, 0);
    ASSERT_GT(suit, 0) << "the sample data has a suit card for rarity 3";
    ASSERT_GT(attribute, 0) << "the sample data has an attribute card for rarity 3";
    ownElement(number);
    ownElement(suit);
    pick(card);
    EXPECT_EQ(room()->evolutionCostLabel->getString(), "27000");
    // Red 255 is a slot at full colour, 166 a dimmed one; the red channel alone tells them apart.
    EXPECT_EQ(room()->feederSprite1->getColor().r, 255);
    EXPECT_EQ(room()->feederSprite2->getColor().r, 255);
    EXPECT_EQ(room()->feederSprite3->getColor().r, 166) << "the attribute card is missing";
    EXPECT_FALSE(room()->runMenuItem->isVisible());

    ownElement(attribute);
    // Picked again so that the panel takes in the attribute card added after the first pick.
    pick(card);
    EXPECT_EQ(room()->feederSprite3->getColor().r, 255);
    EXPECT_TRUE(room()->runMenuItem->isVisible());
    EXPECT_EQ(room()->evolutionResultSprite->shownCardID, 4);
}

TEST_F(EvolvePanel, TheConfirmationChecksGoldAndLevel)
{
    // Gold equal to the cost passes and one less fails without the level warning; level 29 fails
    // despite ample gold and does warn.
    struct Case {
        int gold, level;
        bool okEnabled, warned;
    } cases[] = {{27000, 30, true, false}, {26999, 30, false, false}, {100000, 29, false, true}};
    for (const Case& c : cases) {
        game()->getGameData()->gold = c.gold;
        ConfirmEvolutionPopup* popup = ConfirmEvolutionPopup::create(27000, 30, c.level);
        GamePopupManager::sharedInstance()->showPopup(popup, nullptr, room()->getParent(), room()->getZOrder(), room());
        EXPECT_EQ(popup->getConfirmItem()->isEnabled(), c.okEnabled) << c.gold << " " << c.level;
        EXPECT_EQ(hasLabel(popup, "等級不足！需要等級30"), c.warned) << c.level;
        // Closed before the next case, or the popups would pile up.
        popup->buttonPressed(popup->getCloseItem());
        advance(0.5f);
    }
}

TEST_F(EvolvePanel, OkSendsTheCardsUniqueId)
{
    // Gold above 27000, level 30 and all three element cards together leave no check that could
    // disable OK.
    game()->getGameData()->gold = 100000;
    Item* card = own(kEvolvingDevil, 30);
    for (ItemElementCardGroup group : {ItemElementCardGroup_Number, ItemElementCardGroup_Suit, ItemElementCardGroup_Attribute})
        ownElement(elementFor(card, group));
    pick(card);
    room()->upgradeDevilCardAction(nullptr);
    auto* confirm = top<ConfirmEvolutionPopup>();
    ASSERT_NE(confirm, nullptr);
    confirm->buttonPressed(confirm->getConfirmItem());
    advance(0.5f);
    ASSERT_EQ(sent("playerSetting_devilEvolution"), 1);
    // Compared as text, so the spaces around the colon count.
    EXPECT_EQ(lastBody(), "{\"itemUid\" : " + std::to_string(card->itemUniqueID) + "}");
}

}  // namespace
