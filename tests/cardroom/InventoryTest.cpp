// The owned-card inventory: the sort by the player's setting, the twenty
// cells of a page with each mode's rules, the fill label, the page buttons
// and the sort popup.
#include <gtest/gtest.h>

#include "CardRoomWorld.h"
#include "Core/RecordStoreManager.h"
#include "GamePopupManager.h"
#include "Popup/SortCardPopup.h"
#include "base/String.h"
#include "labels/LabelTTF.h"
#include "menus/MenuItemImage.h"
#include "sprites/SpriteFrameCache.h"

using namespace engine;

namespace {
// Checks the twenty cells of a page against cards the test makes itself. The cards lie in the
// player's item array; loadItemDevilCardLayer orders them by the cardSortType setting and fills
// the cells for page itemPageNum, and the tests read the cells back as unique ids. Its argument
// true forces a new sort, while false keeps the cached order unless the card list or the setting
// has changed. Which cells take a tap depends on settingMode, so the mode is set before the load
// that should show it.
class Inventory : public CardRoomWorld {
protected:
    // The unique ids the shown cells hold, in cell order.
    std::vector<int> page() const
    {
        std::vector<int> ids;
        // A cell without a card has a negative uniqueID and is skipped, so an empty frame counts
        // in visibleCells but not here.
        for (int i = 0; i < 20; ++i)
            if (cell(i)->uniqueID >= 0) ids.push_back(cell(i)->uniqueID);
        return ids;
    }
    int visibleCells() const
    {
        int count = 0;
        for (int i = 0; i < 20; ++i) count += cell(i)->isVisible();
        return count;
    }
    std::vector<int> sorted(int setting)
    {
        game()->getSystemData()->cardSortType = setting;
        // Goes back to the first page, since the cells hold only the page that itemPageNum names.
        // The load is not forced: a changed list or setting makes the cache sort again by itself.
        room()->itemPageNum = 1;
        room()->loadItemDevilCardLayer(false);
        return page();
    }
    void ownMany(int count)
    {
        // Devil numbers run from 1 to 24 and then start over, so the 25th card is devil 1 again
        // and the count may exceed the sample album.
        for (int i = 0; i < count; ++i) own(1 + i % 24);
    }
};
}  // namespace

TEST_F(Inventory, EachSettingOrdersThePageAndEqualKeysKeepTheirOrder)
{
    const int a = own(1, 5)->itemUniqueID;
    const int b = own(2, 10)->itemUniqueID;
    const int c = own(3, 10)->itemUniqueID;
    const int d = own(4, 3)->itemUniqueID;
    EXPECT_EQ(sorted(0), (std::vector<int>{b, c, a, d})) << "by level, largest first";

    game()->getPlayerData()->getPlayerItemArray()->removeAllObjects();
    const int twelve = own(12)->itemUniqueID;
    const int seven = own(7)->itemUniqueID;
    const int element = ownElement(3)->itemUniqueID;
    EXPECT_EQ(sorted(1), (std::vector<int>{seven, twelve, element})) << "by id, element cards after 1000";
    EXPECT_EQ(sorted(9), (std::vector<int>{twelve, seven, element})) << "an unknown setting keeps the owned order";
}

TEST_F(Inventory, GroupingPutsDevilsBySuitThenElementsByGroupAndStraysAtTheEnd)
{
    // The sample album: 19 is 3♦, 1 is 2♥, 13 is 4♣; element 24 is Water, 1 the number A, 18 experience.
    const int diamonds = own(19)->itemUniqueID;
    const int hearts = own(1)->itemUniqueID;
    const int water = ownElement(24)->itemUniqueID;
    const int number = ownElement(1)->itemUniqueID;
    const int clubs = own(13)->itemUniqueID;
    EXPECT_EQ(sorted(4), (std::vector<int>{hearts, clubs, diamonds, number, water}));

    // A suit card with a value outside the four goes to the end and known cards met later come first;
    // a devil without a suit goes after the diamonds.
    game()->getPlayerData()->getPlayerItemArray()->removeAllObjects();
    // Owned first and expected last, while the diamond is owned last and expected first, so the
    // owned order cannot pass for the sorted one.
    Item* stray = ownElement(14);
    stray->elementCardValue = 9;
    game()->getDevilAlbumParamDataDict(20)->setObject(String::create("6"), "devilCardInfo");
    const int noSuit = own(20)->itemUniqueID;
    const int experience = ownElement(18)->itemUniqueID;
    const int attribute = ownElement(21)->itemUniqueID;
    const int diamond = own(19)->itemUniqueID;
    EXPECT_EQ(sorted(4), (std::vector<int>{diamond, noSuit, attribute, experience, stray->itemUniqueID}));
}

TEST_F(Inventory, PagesShowFramesUpToTheBackpackAndNothingBeyond)
{
    game()->setBackpackSize(8);  // 40 places
    ownMany(21);
    room()->loadItemDevilCardLayer(true);
    EXPECT_EQ(game()->getBackpackPageNum(), 2);
    EXPECT_TRUE(room()->nextPageRightBut->isVisible());
    EXPECT_FALSE(room()->nextPageLeftBut->isVisible());
    room()->setNextPage(room()->nextPageRightBut.get());
    EXPECT_EQ(room()->cardBoardPageNum->getString(), "Page:2");
    // Page two starts at the 21st card and so holds just one; its other places, 22 to 40, still
    // lie within the backpack and show as frames.
    EXPECT_EQ(page().size(), 1u);
    EXPECT_EQ(visibleCells(), 20) << "one card and 19 empty frames";
    EXPECT_FALSE(room()->nextPageRightBut->isVisible());
    EXPECT_TRUE(room()->nextPageLeftBut->isVisible());
    EXPECT_EQ(room()->itemPageNumLabel->getString(), "21 / 40");
    EXPECT_EQ(room()->itemPageNumLabel->getColor(), Color3B(255, 255, 255));
    room()->setPrevPage(room()->nextPageLeftBut.get());
    EXPECT_EQ(room()->itemPageNum, 1);
    EXPECT_FALSE(room()->nextPageLeftBut->isVisible());

    ownMany(24);  // 45 cards
    room()->loadItemDevilCardLayer(true);
    // The 40 places fill two pages of twenty; the third exists only because 45 cards overflow them
    // and the last five need somewhere to show.
    EXPECT_EQ(game()->getBackpackPageNum(), 3);
    room()->setNextPage(nullptr);
    room()->setNextPage(nullptr);
    EXPECT_EQ(room()->itemPageNum, 3);
    EXPECT_EQ(page().size(), 5u);
    EXPECT_EQ(visibleCells(), 5) << "no frames past the backpack";
    EXPECT_EQ(room()->itemPageNumLabel->getString(), "45 / 40");
    EXPECT_EQ(room()->itemPageNumLabel->getColor(), Color3B(255, 0, 0));
}

TEST_F(Inventory, EachModeDecidesWhichCellsTakeATap)
{
    Item* team = own(1);
    // Position 0 is a real place, not an unset one: this card counts as being in the team, and the
    // feeder below counts as taken.
    team->setItemSelectedPos(0);
    Item* plain = own(2);
    Item* maxed = own(3, 30);  // devil 3's maximum level
    Item* feeder = own(4);
    feeder->setItemElementPos(0);
    Item* element = ownElement(5);
    struct Case {
        const char* name;
        int mode;
        bool withTarget;
        // A target turns the upgrade rules round: the team card and the target itself are blocked,
        // while the maxed devil and the element card become free to tap. The feeder alone is
        // blocked in all four rows written out here.
        std::vector<bool> disabled;  // team, plain, maxed, feeder, element
        bool teamMarked;
    } cases[] = {
        {"equip", PlayerSettingModeEquip, false, {true, false, false, true, true}, true},
        {"upgrade without a target", PlayerSettingModeUpgrade, false, {false, false, true, true, true}, false},
        {"upgrade with a target", PlayerSettingModeUpgrade, true, {true, true, false, true, false}, true},
        {"sell", PlayerSettingModeSell, false, {true, false, false, true, false}, true},
        {"evolve", PlayerSettingModeEvolve, false, {}, false},
    };
    // Evolve mode greys the devils that evolve into nothing.
    for (Case& c : cases)
        if (c.mode == PlayerSettingModeEvolve)
            for (Item* card : {team, plain, maxed, feeder}) c.disabled.push_back(card->itemEvolveID <= 0);
    // The element card is blocked in evolve mode, so its entry is fixed and not worked out. The
    // index 4 counts on the evolve row staying last in the table.
    cases[4].disabled.push_back(true);
    // If no sample devil could evolve, the row would be all true and would pass without telling
    // one devil from another.
    ASSERT_NE(cases[4].disabled, std::vector<bool>(5, true)) << "some sample devil evolves";
    for (const Case& c : cases) {
        // plain is the target in just one row; the false of the other rows takes the mark off
        // again.
        plain->setItemUpgrading(c.withTarget);
        room()->settingMode = c.mode;
        room()->loadItemDevilCardLayer(true);
        std::vector<bool> disabled;
        for (Item* card : {team, plain, maxed, feeder, element})
            disabled.push_back(room()->getItemDevilCardByUniqueID(card->itemUniqueID)->slotTouchDisabled);
        EXPECT_EQ(disabled, c.disabled) << c.name;
        ItemSprite* teamCell = room()->getItemDevilCardByUniqueID(team->itemUniqueID);
        EXPECT_EQ(teamCell->getChildByTag(PlayerSettingLayer::kInUseMarkerTag) != nullptr, c.teamMarked) << c.name;
    }
    room()->settingMode = PlayerSettingModeEquip;
    room()->loadItemDevilCardLayer(true);
    frames(2);
    EXPECT_EQ(room()->getItemDevilCardByUniqueID(element->itemUniqueID)->faceSprite->getColor(), Color3B(150, 150, 150));
    EXPECT_EQ(room()->getItemDevilCardByUniqueID(plain->itemUniqueID)->faceSprite->getColor(), Color3B(255, 255, 255));
}

TEST_F(Inventory, TheCacheSortsAgainOnlyWhenTheListOrTheSettingChanges)
{
    Item* low = own(1, 2);
    Item* high = own(2, 9);
    room()->loadItemDevilCardLayer(true);
    EXPECT_EQ(page(), (std::vector<int>{high->itemUniqueID, low->itemUniqueID}));
    // Level 20 beats 9, so a fresh sort would now put low first; the unforced load below must
    // still give the old order.
    low->itemCurLevel = 20;  // a level change alone keeps the order
    room()->loadItemDevilCardLayer(false);
    EXPECT_EQ(page(), (std::vector<int>{high->itemUniqueID, low->itemUniqueID}));
    room()->loadItemDevilCardLayer(true);
    EXPECT_EQ(page(), (std::vector<int>{low->itemUniqueID, high->itemUniqueID}));
}

TEST_F(Inventory, TheSortPopupSavesTheChoiceAndTheRoomSortsAgain)
{
    const int later = own(5, 9)->itemUniqueID;   // first by level
    const int earlier = own(1, 1)->itemUniqueID;  // first by the order obtained
    room()->loadItemDevilCardLayer(true);
    ASSERT_EQ(page().front(), later);
    room()->buttonPressed(room()->SortCardButton.get());
    advance(0.5f);
    auto* popup = dynamic_cast<SortCardPopup*>(topPopup());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getIdentity(), 40);
    EXPECT_TRUE(popup->getChoice(0)->getItemBody()->isFrameDisplayed(
        SpriteFrameCache::getInstance()->spriteFrameByName("button_long_red.png")));
    popup->buttonPressed(popup->getChoice(1));  // "入手次序"
    advance(0.5f);
    EXPECT_EQ(topPopup(), nullptr);
    // The second choice stores setting 1, which orders by card id, so devil 1 leads devil 5
    // although it was owned second.
    EXPECT_EQ(page().front(), earlier);
    // Overwrites the setting in memory, so the 1 read after loadRecords can only come from the
    // store.
    game()->getSystemData()->cardSortType = 0;
    game()->loadRecords();
    EXPECT_EQ(game()->getSystemData()->cardSortType, 1) << "saved with the device settings";

    // The close item keeps the setting and turns the highlighted choice green.
    room()->buttonPressed(nullptr);
    advance(0.5f);
    popup = dynamic_cast<SortCardPopup*>(topPopup());
    ASSERT_NE(popup, nullptr);
    popup->buttonPressed(popup->getCloseItem());
    // Read before time moves on, because the popup goes away within the next half second.
    EXPECT_TRUE(popup->getChoice(1)->getItemBody()->isFrameDisplayed(
        SpriteFrameCache::getInstance()->spriteFrameByName("button_long_green.png")));
    advance(0.5f);
    EXPECT_EQ(game()->getSystemData()->cardSortType, 1);
}
