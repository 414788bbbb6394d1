// Selling from the card room: marking cards into the five sale slots (always
// slots 0 up), the prices and total, the sixth card, the confirmation, the
// request and what the answer leaves on screen.
#include <gtest/gtest.h>

#include "CardRoomWorld.h"
#include "GamePopupManager.h"
#include "Popup/SellItemPopup.h"
#include "base/Dictionary.h"
#include "base/RefPtr.h"
#include "base/String.h"
#include "labels/LabelBMFont.h"
#include "labels/LabelTTF.h"

using namespace engine;

namespace {
// Checks the sell mode by tapping cards, calling the room's actions and reading back item
// positions, labels, the popup and the request. SetUp puts the room in sell mode before a test
// makes its cards. mark turns a card into a tap, and sellItemAction opens the popup whose OK sends
// the marked cards. No server is involved: answerSale plays its reply, with cardList writing the
// part that lists the cards left. Tests that need a known price call setSoldGold before they mark
// the card.
class Selling : public CardRoomWorld {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because enterMode works on the room it provides.
        CardRoomWorld::SetUp();
        enterMode(PlayerSettingModeSell);
    }
    // A tap on the cell that shows the card.
    void mark(Item* card)
    {
        // Cards are made straight in the game data, so the page is refreshed before the cell is
        // looked up.
        refreshRoom();
        ItemSprite* cell = room()->getItemDevilCardByUniqueID(card->itemUniqueID);
        // A failed ASSERT returns from mark only, so the calling test carries on and may report
        // further failures.
        ASSERT_NE(cell, nullptr) << "card " << card->itemUniqueID << " is not on the page";
        tap(cell);
    }
    static void setSoldGold(int devilId, int gold)
    {
        // The price is stored as a string in the album data shared through GameManager, so it
        // counts for the devil id and not for one card.
        GameManager::sharedManager()->getDevilAlbumParamDataDict(devilId)->setObject(
            String::create(std::to_string(gold)), "devilSoldGold");
    }
    // Null when no popup is on top or when the top one is of another type, so a test can also use
    // it to check that nothing opened.
    SellItemPopup* sellPopup() const { return dynamic_cast<SellItemPopup*>(topPopup()); }
    // The server's answer: the gold and the owned cards left.
    void answerSale(int gold, const std::string& cards)
    {
        GamePopupManager::sharedInstance()->networkLoadingEnd();
        // cards goes in right behind the gold figure, so it must be empty or begin with its own
        // comma, as the text from cardList does.
        client()->setResBodyStr(String::create(
            "{\"playerId\":" + std::to_string(game()->getPlayerData()->playerId) +
            ",\"actionKey\":\"playerSetting_sellItem\",\"resBody\":{\"curGold\":" + std::to_string(gold) + cards + "}}"));
        client()->playerSetting_sellItemCompleted();
        frames(1);
    }
    static std::string cardList(const std::vector<Item*>& cards)
    {
        // Each entry is written as level 1, without experience and off the team, so the list only
        // describes cards that are in that state.
        std::string list = ",\"devilCardData\":[";
        for (size_t i = 0; i < cards.size(); ++i)
            list += (i ? "," : "") + std::string("{\"itemType\":1,\"itemId\":") + std::to_string(cards[i]->itemID) +
                    ",\"itemCurLevel\":1,\"itemUniqueId\":" + std::to_string(cards[i]->itemUniqueID) +
                    ",\"itemCurExp\":0,\"itemSelectedPos\":-1}";
        return list + "]";
    }
};

TEST_F(Selling, MarkedCardsFillTheSlotsFromZeroAndCloseTheGapWhenOneLeaves)
{
    Item* a = own(1, 2);
    Item* b = own(2, 3);
    Item* c = own(3, 4);
    Item* d = own(4, 5);
    // The order of marking decides the slots: a, b and c take 0, 1 and 2.
    for (Item* card : {a, b, c}) mark(card);
    EXPECT_EQ(a->itemSellingPos, 0);
    EXPECT_EQ(b->itemSellingPos, 1);
    EXPECT_EQ(c->itemSellingPos, 2);
    EXPECT_TRUE(room()->getItemDevilCardByUniqueID(b->itemUniqueID)->slotTouchDisabled);
    EXPECT_EQ(room()->sellGold->getString(), std::to_string(game()->getItemTotSoldGold()));

    // The action is called directly with the sprite, so the test sets the tag itself: 1 is the
    // zero-based slot of sellItemSprite2, which holds b.
    room()->sellItemSprite2->setTag(1);
    room()->unequipSellItemAction(room()->sellItemSprite2.get());
    EXPECT_EQ(b->itemSellingPos, -1);
    // c moves from slot 2 to slot 1, which leaves slot 2 as the first free one for d.
    EXPECT_EQ(c->itemSellingPos, 1);
    EXPECT_FALSE(room()->getItemDevilCardByUniqueID(b->itemUniqueID)->slotTouchDisabled);
    EXPECT_FALSE(room()->sellItemSprite3->isVisible()) << "slot 2 is free again";
    mark(d);
    EXPECT_EQ(d->itemSellingPos, 2);
    EXPECT_EQ(room()->sellGold->getString(), std::to_string(game()->getItemTotSoldGold()));
}

TEST_F(Selling, ADevilSellsForItsValueTimesItsLevelAndAnElementCardForItsOwnPrice)
{
    setSoldGold(2, 150);
    Item* devil = own(2, 7);
    Item* element = ownElement(3);
    mark(devil);
    // 150 gold times level 7 is 1050. The slot label carries a dollar sign, the total does not.
    EXPECT_EQ(room()->itemSellPriceLabel1->getString(), "$1050");
    EXPECT_EQ(room()->sellGold->getString(), "1050");
    EXPECT_TRUE(room()->itemSellPriceLabel1->isVisible());
    mark(element);
    // The element card's price is read from the game, so the check holds whatever the card data
    // says.
    const int elementGold = game()->getItemSoldGoldFromElementCard(3);
    EXPECT_EQ(room()->itemSellPriceLabel2->getString(), "$" + std::to_string(elementGold));
    EXPECT_EQ(room()->sellGold->getString(), std::to_string(1050 + elementGold));
    EXPECT_EQ(room()->sellItemSprite2->slotLevelLabel->getString(), "Lv.MAX");
    EXPECT_EQ(room()->sellItemSprite2->slotLevelLabel->getOpacity(), 0) << "the level fades in later";
    // 0.6 seconds is enough for both the fade and the shake to finish.
    advance(0.6f);
    EXPECT_EQ(room()->sellItemSprite2->slotLevelLabel->getOpacity(), 255);
    EXPECT_EQ(room()->itemSellLayer->getPosition(), Vec2(0, 0)) << "the shake ends where it began";
}

TEST_F(Selling, ASixthCardAndTheSellButtonWithNothingMarkedDoNothing)
{
    room()->sellItemAction(nullptr);
    EXPECT_EQ(sellPopup(), nullptr);
    std::vector<Item*> cards;
    // i % 3 repeats the devil ids 1, 2, 3, so the same devil is marked twice and each copy must
    // still take its own slot.
    for (int i = 0; i < 6; ++i) cards.push_back(own(1 + i % 3, 1));
    for (Item* card : cards) mark(card);
    EXPECT_EQ(cards[5]->itemSellingPos, -1);
    EXPECT_EQ(game()->getSellingItemNum(), 5);
}

TEST_F(Selling, OkSendsTheMarkedCardsAndTheAnswerEmptiesTheSlots)
{
    // Size 8 gives room for 40 cards. The test starts with 42 and sells two, which makes the label
    // below read 40 / 40.
    game()->setBackpackSize(8);
    std::vector<Item*> cards;
    for (int i = 0; i < 42; ++i) cards.push_back(own(1 + i % 3, 1));
    mark(cards[0]);
    mark(cards[1]);
    room()->sellItemAction(nullptr);
    // The RefPtr keeps the popup alive after it closes, so getConfirmed can still be read.
    RefPtr<SellItemPopup> popup = sellPopup();
    ASSERT_NE(popup, nullptr);
    popup->buttonPressed(popup->getConfirmItem());
    advance(0.5f);
    EXPECT_FALSE(popup->getConfirmed()) << "its OK sells itself";
    ASSERT_EQ(sent("playerSetting_sellItem"), 1);
    // The ids appear in slot order, which here is the order of marking.
    EXPECT_EQ(lastBody(), "{ \"sellItemAry\": [ " + std::to_string(cards[0]->itemUniqueID) + "," +
                              std::to_string(cards[1]->itemUniqueID) + " ] }");

    // The two iterators build a vector of the 40 unsold cards, leaving out the two at the front.
    answerSale(4321, cardList({cards.begin() + 2, cards.end()}));
    EXPECT_TRUE(logs.contains("PlayerSetting::sellItemCompleted()"));
    EXPECT_EQ(room()->inventorySpace->getString(), "40 / 40");
    EXPECT_EQ(room()->sellGold->getString(), "0");
    EXPECT_EQ(room()->currentGold->getString(), "4321");
    EXPECT_FALSE(room()->itemSellPriceLabel1->isVisible());
    EXPECT_FALSE(room()->sellItemSprite1->faceSprite->isVisible());
}

TEST_F(Selling, AnAnswerWithoutTheCardListLeavesTheMarks)
{
    Item* card = own(1, 1);
    mark(card);
    // Calls the sale directly, without the popup, since only the handling of the answer matters
    // here.
    room()->sellItem();
    // The reply has the gold but no devilCardData, so the sale does not count as completed and the
    // card stays in slot 0.
    answerSale(999, "");
    EXPECT_FALSE(logs.contains("PlayerSetting::sellItemCompleted()"));
    EXPECT_EQ(card->itemSellingPos, 0);
    EXPECT_TRUE(room()->itemSellPriceLabel1->isVisible());
}

TEST_F(Selling, ThePopupShowsTheTotal)
{
    setSoldGold(2, 150);
    mark(own(2, 7));
    room()->sellItemAction(nullptr);
    SellItemPopup* popup = sellPopup();
    ASSERT_NE(popup, nullptr);
    bool found = false;
    // The total's label is found by its text: children that are not LabelTTF cast to null and are
    // skipped.
    for (Node* child : popup->getChildren()) {
        auto* label = dynamic_cast<LabelTTF*>(child);
        found = found || (label && label->getString().find("1050") != std::string::npos);
    }
    EXPECT_TRUE(found);
}

}  // namespace
