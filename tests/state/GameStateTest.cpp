// Currencies, stamina, backpack, owned cards, selling, obtained cards and the
// hero cards, on a set clock.
#include <limits>

#include "Battle/Item.h"
#include "Core/FriendData.h"
#include "Core/HeroCard.h"
#include "Core/RecordStoreManager.h"
#include "Core/SoundManager.h"
#include "StateFixture.h"
#include "base/Clock.h"
#include "base/Random.h"

// Places the regeneration clock relative to the fixture's _now: a positive secondsAgo starts it in
// the past, a negative one in the future. The start date is read straight from the player data, so
// looking at it does not trigger regeneration.
class GameStateTest : public StateFixture {
protected:
    void setStamina(int stamina, int maximum, long secondsAgo)
    {
        game()->setPlayerMaxSTA(maximum);
        game()->setPlayerSTA(stamina);
        game()->setPlayerStartSTARegenTime(CCDate(_now - secondsAgo));
    }
    long regenStart() const { return static_cast<long>(game()->getPlayerData()->staRegenStartDate.get_time()); }
};

// A point takes 600 s. After 1799 s two whole intervals have passed, so 5 becomes 7 and the start
// moves by 1200, leaving 599 s towards the next point. At the cap the start moves by the full 6000
// s although just one point was granted, so no surplus time is saved up.
TEST_F(GameStateTest, StaminaRegeneratesInWholeIntervals)
{
    struct Case {
        int stamina, maximum;
        long secondsAgo;
        int expected;
        long startMovedBy;
    } cases[] = {
        {5, 20, 1799, 7, 1200},   // 599 s of progress carried over
        {19, 20, 6000, 20, 6000}, // capped at the maximum
        {25, 20, 6000, 25, 0},    // above the maximum (server grant): unchanged
        {5, 20, -300, 5, 0},      // clock set back before the start date
        {5, 20, 599, 5, 0},
    };
    for (const Case& c : cases) {
        setStamina(c.stamina, c.maximum, c.secondsAgo);
        // Must be read before getPlayerSTA, because that getter does the regenerating: it stores
        // the new stamina and moves the start date.
        long start = regenStart();
        EXPECT_EQ(game()->getPlayerSTA(), c.expected) << c.stamina << " after " << c.secondsAgo;
        EXPECT_EQ(regenStart() - start, c.startMovedBy) << c.stamina << " after " << c.secondsAgo;
    }
}

TEST_F(GameStateTest, SecondsToTheNextPointAndPercentage)
{
    setStamina(5, 20, 1799);
    // 1799 s leave 599 s of the current interval used, so 600 - 599 = 1 second remains.
    EXPECT_EQ(game()->getPlayerRegenSTASecond(), 1);
    setStamina(25, 20, 0);
    EXPECT_FALSE(game()->isRegenPlayerSTA());
    EXPECT_FLOAT_EQ(game()->getPlayerSTAPercentage(), 125.0f);
    // A maximum of zero must give 0 percent and not the result of dividing by it.
    setStamina(0, 0, 0);
    EXPECT_FLOAT_EQ(game()->getPlayerSTAPercentage(), 0.0f);
}

TEST_F(GameStateTest, StoredValuesFarOutOfRangeGiveClampedNumbers)
{
    // A start date years ahead or behind, and a huge stamina, from an edited store.
    EXPECT_EQ(game()->getHeroCardLevelUpRequireFriendPoint(std::numeric_limits<int>::max()),
              std::numeric_limits<int>::max());
    // The start lies so far ahead that the seconds to wait do not fit an int; the result stops at
    // the largest int and no stamina is gained or lost.
    setStamina(5, 20, -99999999999L);
    EXPECT_EQ(game()->getPlayerRegenSTASecond(), std::numeric_limits<int>::max());
    EXPECT_EQ(game()->getPlayerSTA(), 5);
    // About 166 million intervals have passed. Adding them to a stamina one below the largest int
    // would overflow, so the gain has to be limited to the room left, here a single point.
    setStamina(std::numeric_limits<int>::max() - 1, std::numeric_limits<int>::max(), 99999999999L);
    EXPECT_EQ(game()->getPlayerSTA(), std::numeric_limits<int>::max());
    for (int level : {std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
        EXPECT_GE(game()->getHeroCardLevelUpRequireFriendPoint(level), 0) << level;
        // The results of these three calls are not compared with anything; they run the level
        // formulas at both ends of the int range.
        game()->getPlayerHP(HeroCardType_RoyalWarrior, level);
        game()->getPlayerHP(11, level);
        game()->getPlayerSTAByCaculation(level);
    }
}

TEST_F(GameStateTest, SpendingStamina)
{
    setStamina(20, 20, 5000);
    EXPECT_TRUE(game()->deductPlayerSTA(5));
    EXPECT_EQ(game()->getPlayerData()->playerSTA, 15);
    // If the old start date stayed, the 5000 s before the payment would count as eight intervals
    // and the next read would give the spent points back.
    EXPECT_EQ(regenStart(), _now);  // the clock starts when spending from full

    // Below the maximum the clock is already running, so a refused payment must leave both the
    // stamina and the 100 s of progress as they were.
    setStamina(3, 20, 100);
    EXPECT_FALSE(game()->deductPlayerSTA(5));
    EXPECT_EQ(game()->getPlayerData()->playerSTA, 3);
    EXPECT_EQ(regenStart(), _now - 100);

    setStamina(20, 20, 100);
    EXPECT_FALSE(game()->deductPlayerSTA(21));
    EXPECT_EQ(regenStart(), _now);  // reset even though the payment failed
}

// Gems and friend points share one set of rules, so pointers to the set, pay and balance methods
// let one loop check both. A price one above the balance is refused and takes nothing; a price
// equal to the balance is paid and leaves 0.
TEST_F(GameStateTest, PayingCurrencies)
{
    struct Case {
        const char* name;
        void (GameManager::*set)(int);
        bool (GameManager::*pay)(int);
        int (GameManager::*balance)() const;
    } cases[] = {
        {"gem", &GameManager::setMagicGem, &GameManager::paidMagicGem, &GameManager::getMagicGem},
        {"friend point", &GameManager::setFriendPoint, &GameManager::paidFriendPoint, &GameManager::getFriendPoint},
    };
    for (const Case& c : cases) {
        (game()->*c.set)(9);
        EXPECT_FALSE((game()->*c.pay)(10)) << c.name;
        EXPECT_EQ((game()->*c.balance)(), 9) << c.name;
        (game()->*c.set)(10);
        EXPECT_TRUE((game()->*c.pay)(10)) << c.name;
        EXPECT_EQ((game()->*c.balance)(), 0) << c.name;
    }
    game()->addPlayerGold(5);
    EXPECT_FALSE(game()->paidGold(6));
    EXPECT_TRUE(game()->paidGold(5));
    // The gem case above ended at 0, so the returned new balance is -3.
    EXPECT_EQ(game()->addMagicGem(-3), -3);  // adders apply no bound
}

// With four rows, 20 cards do not yet count as full and 21 do. The page number depends on both
// values: the twentieth card already brings a second page at four rows, and five rows have two
// pages with just three cards.
TEST_F(GameStateTest, BackpackCapacityAndPages)
{
    struct Case {
        int rows, cards;
        bool full;
        int pages;
    } cases[] = {{4, 0, false, 1}, {4, 20, false, 2}, {4, 21, true, 2}, {12, 45, false, 3}, {5, 3, false, 2}};
    for (const Case& c : cases) {
        // The same player is used for each case, so cards of the previous one must go before the
        // new ones are counted.
        game()->getPlayerData()->getPlayerItemArray()->removeAllObjects();
        game()->setBackpackSize(c.rows);
        for (int i = 0; i < c.cards; ++i) game()->addPlayerItem(Item::create());
        EXPECT_EQ(game()->isBackpackFull(), c.full) << c.rows << " rows, " << c.cards << " cards";
        EXPECT_EQ(game()->getBackpackPageNum(), c.pages) << c.rows << " rows, " << c.cards << " cards";
    }
    // A single gem pays for one enlargement; the second call finds none left and returns false.
    game()->setMagicGem(1);
    EXPECT_TRUE(game()->increaseBackpackSize());
    EXPECT_FALSE(game()->increaseBackpackSize());
}

// Stamina grows by one a level: 20 at level 1 and 20 + 98 = 118 at level 99. A Facebook id counts
// as a login from three characters on, so "12" does not and "123" does.
TEST_F(GameStateTest, ProfileValuesByLevel)
{
    EXPECT_EQ(game()->getPlayerSTAByCaculation(1), 20);
    EXPECT_EQ(game()->getPlayerSTAByCaculation(99), 118);
    EXPECT_EQ(game()->getPlayerCostByCaculation(50), 118);
    EXPECT_FALSE(game()->ifFaceBookLogin());
    game()->getPlayerData()->setFacebookId(engine::String::create("12"));
    EXPECT_FALSE(game()->ifFaceBookLogin());
    game()->getPlayerData()->setFacebookId(engine::String::create("123"));
    EXPECT_TRUE(game()->ifFaceBookLogin());
    EXPECT_FALSE(game()->isRegisterAlready());
}

TEST_F(GameStateTest, TeamSlots)
{
    own(1)->setItemSelectedPos(3);
    EXPECT_EQ(game()->getPlayerSelectedItemEquipmentArry()->count(), 1u);
    // The lowest free slot is returned, 0 here although 3 is taken. Once 0 to 4 are all filled the
    // answer is -1, which callers must check before using it as a slot.
    EXPECT_EQ(game()->getAvailableSelectedPos(), 0);
    for (int slot : {0, 1, 2, 4}) own(2)->setItemSelectedPos(slot);
    EXPECT_EQ(game()->getAvailableSelectedPos(), -1);
    EXPECT_EQ(game()->getPlayerSelectedItemArry()->count(), 5u);  // no partner chosen

    FriendData* partner = FriendData::data();
    partner->playerId = 77;
    partner->masterDevilId = 2;
    partner->masterDevilLevel = 9;
    game()->getFriendListData()->friendArray->addObject(partner);
    // The lent card appears when the chosen partner's id matches an entry in the friend list. It
    // comes sixth, in slot 5, with the level of the partner's devil, and carries the unique id -1
    // because the player does not own it.
    game()->getFriendListData()->partnerPlayerId = 77;
    engine::Array* team = game()->getPlayerSelectedItemArry();
    ASSERT_EQ(team->count(), 6u);
    auto* lent = dynamic_cast<Item*>(team->lastObject());
    EXPECT_EQ(lent->itemSelectedPos, 5);
    EXPECT_EQ(lent->itemCurLevel, 9);
    EXPECT_EQ(lent->itemUniqueID, -1);
}

TEST_F(GameStateTest, MaterialSlots)
{
    for (int slot : {0, 1, 2}) ownElement(1)->setItemElementPos(slot);
    // With slots 0 to 2 taken this gives 0, not the -1 that a full team gives, so the result alone
    // does not tell that a slot is free. For evolving, the slot depends on the card: element 2
    // gets 1 and element 1 gets 0.
    EXPECT_EQ(game()->getAvailableElementPos(), 0);
    EXPECT_TRUE(game()->isUpgradeReady());
    EXPECT_EQ(game()->getAvailableElementPosForEvolve(Item::createItemElementCard(2)), 1);
    EXPECT_EQ(game()->getAvailableElementPosForEvolve(Item::createItemElementCard(1)), 0);
}

TEST_F(GameStateTest, SellingClosesGapsAndPrices)
{
    Item* a = own(1, 7);
    Item* b = ownElement(1);
    Item* c = own(2, 1);
    a->setItemSellingPos(0);
    b->setItemSellingPos(2);
    c->setItemSellingPos(4);
    // Cards keep their order while the gaps close: 0, 2, 4 become 0, 1, 2, and the next card would
    // go to 3.
    game()->resetSellItemPos();
    EXPECT_EQ(a->itemSellingPos, 0);
    EXPECT_EQ(b->itemSellingPos, 1);
    EXPECT_EQ(c->itemSellingPos, 2);
    EXPECT_EQ(game()->getItemSellingPos(), 3);
    // The terms follow the cards a, b and c. Selling then adds the 430 to a balance of 0 and
    // removes the cards from the owned list, which also empties the selling slots.
    EXPECT_EQ(game()->getItemTotSoldGold(), 350 + 30 + 50);
    game()->sellAllItem();
    EXPECT_EQ(game()->getGold(), 430);
    EXPECT_EQ(game()->getPlayerData()->getPlayerItemArray()->count(), 0u);
    EXPECT_TRUE(game()->isSellingSlotEmpty());
}

// setItemUnlocked returns whether the card was unlocked before the call, so the first call gives
// false and the repeat true. ifShowItem works the other way, true the first time, and its third
// argument is part of what it remembers: 5 is shown again after 2 was.
TEST_F(GameStateTest, ObtainedAndNewCards)
{
    EXPECT_FALSE(game()->setItemUnlocked(12, 1));
    EXPECT_TRUE(game()->ifShowItem(12, 1, 2, false));
    EXPECT_EQ(game()->getGameData()->getPlayerItemShowArray(), nullptr);
    EXPECT_FALSE(game()->ifShowItem(12, 1, 2, false));
    EXPECT_TRUE(game()->ifShowItem(12, 1, 5, false));
    EXPECT_TRUE(game()->setItemUnlocked(12, 1));
    // An element card's key is its id negated: no collision with devil 12.
    EXPECT_FALSE(game()->setItemUnlocked(12, -1));
    EXPECT_EQ(game()->getGameData()->getPlayerUnlockedItemArry()->count(), 2u);
}

TEST_F(GameStateTest, UniqueIdsAndOwnedList)
{
    // An id of -1 asks the game to assign one, which is 1 for the first card; another value such
    // as 40 is kept as given.
    Item* first = game()->addNewItem(1, -1);
    Item* second = game()->addNewItem(2, 40);
    EXPECT_EQ(first->itemUniqueID, 1);
    EXPECT_EQ(second->itemUniqueID, 40);
    EXPECT_EQ(game()->getItemByUniqueID(40), second);
    EXPECT_EQ(game()->getItemFirstItem(), first);
    EXPECT_TRUE(game()->removeItem(second));
    EXPECT_FALSE(game()->removeItem(second));
}

TEST_F(GameStateTest, RandomPlayersAreDistinct)
{
    for (int id : {1, 2}) {
        FriendData* f = FriendData::data();
        f->playerId = id;
        game()->getFriendListData()->randomPlayerArray->addObject(f);
    }
    // The script fixes the draws: index 1 of the two players picks id 2, then index 0 of those
    // left picks id 1. Asking for three returns just two, since nobody is picked twice.
    engine::Random::script({1, 0});
    engine::Array* picked = game()->getRandomPlayerArray(3);
    ASSERT_EQ(picked->count(), 2u);
    EXPECT_EQ(dynamic_cast<FriendData*>(picked->objectAtIndex(0))->playerId, 2);
    EXPECT_EQ(dynamic_cast<FriendData*>(picked->objectAtIndex(1))->playerId, 1);
    // The script is set on the class and not on this test's objects, so it would otherwise still
    // be in force afterwards.
    engine::Random::useSystemRandom();
    game()->getFriendListData()->randomPlayerArray->removeAllObjects();
    EXPECT_EQ(game()->getRandomPlayerArray(3)->count(), 0u);
}

TEST_F(GameStateTest, HeroCards)
{
    EXPECT_EQ(HeroCard::heroCard(2, nullptr)->heroCardImageName->getString(), "heroCard0002.png");
    EXPECT_EQ(game()->getPlayerSelectedHeroCard()->heroCardType, 1);
    EXPECT_EQ(game()->getPlayerSelectedHeroCardName(3), "Legend Wizard");
    HeroCard* kept = game()->setHeroCardUnlock(2);
    // kept points at the player's own card, so the level-up below shows through it. Unlocking a
    // type already in the list returns that card as it is; a type not in the list, as 4 after the
    // list is emptied, comes back unlocked.
    EXPECT_FALSE(kept->isUnlocked());  // already held, locked: unchanged
    game()->setLevelUpHeroCard(2);
    EXPECT_EQ(kept->heroCardCurLevel, 2);
    game()->getPlayerData()->getPlayerHeroCardArray()->removeAllObjects();
    EXPECT_TRUE(game()->setHeroCardUnlock(4)->isUnlocked());
}

TEST_F(GameStateTest, TutorialCheckpointAndSoundSwitchesLiveInTheRecords)
{
    game()->getGameData()->tutorialStartState = 20;
    EXPECT_EQ(game()->getGameData()->tutorialStartState, 20);
    game()->setMusicOn(false);
    EXPECT_FALSE(game()->getSystemData()->isBGMOn);
    EXPECT_TRUE(game()->isSoundOn());
}

// Each call stores the old level first, even when the level does not change. Setting 5 twice
// therefore makes both values 5, and a comparison of the two no longer shows a rise.
TEST_F(GameStateTest, PlayerLevelKeepsThePreviousValue)
{
    PlayerData* p = game()->getPlayerData();
    p->setPlayerLevel(3);
    p->setPlayerLevel(5);
    EXPECT_EQ(p->prePlayerLevel, 3);
    p->setPlayerLevel(5);
    EXPECT_EQ(p->prePlayerLevel, 5);
}

TEST_F(GameStateTest, StartUpSetsTheVolumesFromTheSavedSwitches)
{
    struct Case {
        bool music, sound;
        float musicVolume, soundVolume;
    } cases[] = {{true, true, 1.0f, 1.0f}, {false, true, 0.0f, 1.0f}, {true, false, 1.0f, 0.0f}, {false, false, 0.0f, 0.0f}};
    SoundManager* speakers = SoundManager::sharedManager();
    for (const Case& c : cases) {
        game()->setMusicOn(c.music);
        game()->setSoundOn(c.sound);
        // Start-up reads the switches from the records, so they must be saved before restart.
        RecordStoreManager::sharedManager()->save();
        // 0.5 is neither of the expected volumes, so a start-up that left a volume alone would
        // fail the check.
        speakers->setBMGVolume(0.5f);
        speakers->setSFXVolume(0.5f);
        restart();
        EXPECT_FLOAT_EQ(speakers->getBMGVolume(), c.musicVolume) << "music " << c.music;
        EXPECT_FLOAT_EQ(speakers->getSFXVolume(), c.soundVolume) << "sound " << c.sound;
    }
}

// Texts of a new record are "0" and not empty, the hero card is 1 and not 0, and the last-seen
// entry exists with time 0, so code that reads a blank friend finds no null among these.
TEST_F(GameStateTest, ANewFriendRecordHoldsNothingYet)
{
    FriendData* blank = FriendData::data();
    EXPECT_EQ(blank->selectedHeroCard, 1);
    for (int number : {blank->playerId, blank->playerLevel, blank->selectedHeroCardLevel, blank->masterDevilId,
                       blank->masterDevilLevel, blank->playerProgress, blank->todayFriendPoint,
                       blank->nextdayFriendPoint}) {
        EXPECT_EQ(number, 0);
    }
    EXPECT_FALSE(blank->isTodaySpecial);
    EXPECT_FALSE(blank->isNextdaySpecial);
    for (engine::String* text : {blank->getFriendFbid(), blank->getFriendName(), blank->getFriendTitle(),
                                 blank->getFriendQuote()}) {
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->getString(), "0");
    }
    ASSERT_NE(blank->getLastseen(), nullptr);
    EXPECT_EQ(blank->getLastseen()->getLoginTime().get_time(), 0);
    EXPECT_FALSE(blank->getLastseen()->getAvailble());
}
