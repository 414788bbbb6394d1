// The record texts: example texts read into their values and written back
// unchanged, and the shorter and longer texts the readers accept.
#include <functional>
#include <limits>

#include "Battle/Item.h"
#include "Core/BattleBoostersData.h"
#include "Core/DungeonsControllerData.h"
#include "Core/FriendData.h"
#include "Core/HeroCard.h"
#include "Core/LuckyDrawBoostersData.h"
#include "Core/MessageData.h"
#include "Core/RecordStoreManager.h"
#include "Core/SpecialDrawsControllerData.h"
#include "Core/TeamMember.h"
#include "Core/UpgradeBoostersData.h"
#include "base/Number.h"
#include "StateFixture.h"
#include "base/Log.h"

using RS = RecordStoreManager;

namespace {

// One table row: a name for the failure message, a function that reads a text and writes the
// record out again, and the text itself, which several tests use as input and expected output
// alike.
struct RoundTrip {
    const char* name;
    std::function<std::string(const std::string&)> readAndWrite;
    const char* text;
};

// Binds a reader and a writer into one text-to-text function, so that different record types fit
// into the same table. Record is deduced from both pointers, so a reader and a writer of different
// records do not compile together.
template <class Record>
std::function<std::string(const std::string&)> via(Record* (*read)(const std::string&),
                                                   std::string (*write)(Record*))
{
    return [read, write](const std::string& text) {
        Record* record = read(text);
        // A reader may refuse a text with null. The marker then fails the comparison with a
        // readable message, and the writer is not called with null.
        return record ? write(record) : std::string("(no record)");
    };
}

}  // namespace

class RecordTextTest : public StateFixture {};

TEST_F(RecordTextTest, ExampleTextsReadAndWriteBackUnchanged)
{
    // In the profile, game, dungeon and system texts | separates sections and :: the entries of a
    // list; in the friend and mail texts | ends an entry. Card lists of 1.4.0 mail use / between
    // cards and - between numbers: 1-2-10-1 is a devil card (1) with id 2, level 10 and amount 1.
    const RoundTrip cases[] = {
        {"profile", via(&RS::readPlayerData, &RS::convertPlayerData),
         "Tamsel;5;240;7;20;2;1699999000;1234;0|1;1;1;5;240;0::2;2;2;1;0;-1|1;3;1::2;1;0::3;1;0::4;1;0"},
        {"profile without cards", via(&RS::readPlayerData, &RS::convertPlayerData),
         "Tamsel;1;0;20;20;1;1700000000;0;0||1;1;0::2;1;0::3;1;0::4;1;0"},
        {"profile with the server's secret", via(&RS::readPlayerData, &RS::convertPlayerData),
         "Tamsel;1;0;20;20;1;1700000000;7;0;0123456789abcdef0123456789abcdef||1;1;0::2;1;0::3;1;0::4;1;0"},
        {"game", via(&RS::readGameData, &RS::convertGameData), "|1001::-3"},
        {"friends", via(&RS::readFriendListData, &RS::convertFriendListData),
         "7;0;Mira;12;3;1;2;9;8;Wanderer;Hello there;5;1;10;0;1699990000;1|8;0;Oda;3;1;1;0;0;2;0;0;0;0;0;0;0;0|"},
        {"dungeon", via(&RS::readDungeonData, &RS::convertDungeonData),
         "-1;-1;0;Normal;-1;1700000000|3;na;-1;0::4;Bo;2;5|11::12"},
        {"default system", via(&RS::readSystemData, &RS::convertSystemData), "1;1;0;0;0;0;2;0;0|||||"},
        {"system with a special draw", via(&RS::readSystemData, &RS::convertSystemData),
         "0;1;1;0;1600000000;4;2;15;77||draw1;1;2::draw2;3;4|||"},
        {"old-format mail", via(&RS::readInboxData, &RS::convertInboxData),
         "12;3;2;Gift;Take this;1699000000;0;Gold;100|13;4;4;Card;For you;1699000001;1;Item;1;1;5;3;1|"},
        {"1.4.0 mail", via(&RS::readInboxData_1_4_0, &RS::convertInboxData_1_4_0),
         "20;-1;5;Rewards;Well done;1699000000;0;100;0;5;1-2-10-1/1-3-1-1;|21;-1;5;Plain;Hi;1699000002;1;0;0;0;;|"},
        {"patch", via(&RS::readPatchData, &RS::convertPatchData), "3;2;1;4"},
    };
    engine::LogCapture log;
    for (const RoundTrip& c : cases) EXPECT_EQ(c.readAndWrite(c.text), c.text) << c.name;
}

TEST_F(RecordTextTest, EmptyListsAreSavedAsNoTextAndReadBackAsEmptyLists)
{
    // The separators alone and the empty text both have to give a record with an empty list. A
    // null record would show up as "(no record)" and fail.
    const RoundTrip cases[] = {
        {"friends", via(&RS::readFriendListData, &RS::convertFriendListData), "|"},
        {"old-format mail", via(&RS::readInboxData, &RS::convertInboxData), "||"},
        {"1.4.0 mail", via(&RS::readInboxData_1_4_0, &RS::convertInboxData_1_4_0), "|"},
    };
    for (const RoundTrip& c : cases) {
        EXPECT_EQ(c.readAndWrite(c.text), "") << c.name;
        EXPECT_EQ(c.readAndWrite(""), "") << c.name;
    }
}

TEST_F(RecordTextTest, ProfileTextGivesItsValues)
{
    PlayerData* p = RS::readPlayerData(
        "Tamsel;5;240;7;20;2;1699999000;1234;554433|1;1;1;5;240;0::2;2;2;9;0;-1|1;3;1::2;1;0");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getPlayerName()->getString(), "Tamsel");
    EXPECT_EQ(p->playerLevel, 5);
    // The two "pre" values are not part of the text, so they stay at 1 and 0 although the profile
    // holds level 5 and 240 EXP.
    EXPECT_EQ(p->prePlayerLevel, 1);
    EXPECT_EQ(p->playerExp, 240);
    EXPECT_EQ(p->prePlayerExp, 0);
    EXPECT_EQ(p->playerSTA, 7);
    EXPECT_EQ(p->selectedHeroCardType, 2);
    EXPECT_EQ(p->staRegenStartDate.get_time(), 1699999000);
    EXPECT_EQ(p->playerId, 1234);
    // The ninth field of the text is 554433, but the load does not take it over.
    EXPECT_EQ(p->getFacebookId()->getString(), "0");  // comes back with the next login
    ASSERT_EQ(p->getPlayerItemArray()->count(), 2u);
    // In the entry 1;1;1;5;240;0 the fourth field is the level and the last one the deck position.
    // The second card has -1 there, which means it is not in the deck.
    auto* devil = dynamic_cast<Item*>(p->getPlayerItemArray()->objectAtIndex(0));
    EXPECT_EQ(devil->itemID, 1);
    EXPECT_EQ(devil->itemCurLevel, 5);
    EXPECT_EQ(devil->itemSelectedPos, 0);
    EXPECT_EQ(devil->itemDisplayName->getString(), "Imp");
    auto* element = dynamic_cast<Item*>(p->getPlayerItemArray()->objectAtIndex(1));
    EXPECT_TRUE(element->isElementCard());
    EXPECT_EQ(element->itemCurLevel, 1);  // an element card's stored level is not used
    // The text names two heroes and two come back. The default four are used only when no hero is
    // left, as UnknownHeroTypesAreRefusedWithTheDefault shows.
    ASSERT_EQ(p->getPlayerHeroCardArray()->count(), 2u);
    // A hero entry is type, level and unlocked mark: 1;3;1 is type 1 at level 3, unlocked.
    auto* hero = dynamic_cast<HeroCard*>(p->getPlayerHeroCardArray()->objectAtIndex(0));
    EXPECT_EQ(hero->heroCardCurLevel, 3);
    EXPECT_TRUE(hero->isUnlocked());
}

TEST_F(RecordTextTest, ProfileOfTenFieldsLoadsLikeNine)
{
    // Both records are written out again, so one comparison covers all the saved values. The texts
    // differ in the ninth field (0 and 77) and in a tenth one, "extra"; neither may reach the
    // record, unlike the 32-character tenth field in the round-trip table.
    std::string nine = RS::convertPlayerData(RS::readPlayerData("Ann;4;1;2;20;1;5;9;0||"));
    std::string ten = RS::convertPlayerData(RS::readPlayerData("Ann;4;1;2;20;1;5;9;77;extra||"));
    EXPECT_EQ(nine, ten);
}

TEST_F(RecordTextTest, GameTextKeepsOnlyTheObtainedKeys)
{
    // The numbers before the separator are read past: gold stays 0 and not 5 or 900, and the
    // backpack keeps its default of 4. Only the list after it is loaded.
    GameData* g = RS::readGameData("5;900;3|1001::-3");
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->getPlayerUnlockedItemArry()->count(), 2u);
    EXPECT_EQ(dynamic_cast<engine::String*>(g->getPlayerUnlockedItemArry()->objectAtIndex(1))->getString(), "-3");
    EXPECT_EQ(g->gold, 0);
    EXPECT_EQ(g->backpackSize, 4);
    EXPECT_EQ(g->tutorialStartState, 1);
}

TEST_F(RecordTextTest, FriendPiecesWithAndWithoutLastSeen)
{
    // The last two fields of a friend piece are the login time and the available mark. A piece of
    // fifteen fields has neither and gives time 0 and available; once the fields are there, the
    // mark alone decides, even when the time is empty.
    struct Case {
        const char* piece;
        long loginTime;
        bool available;
    } cases[] = {
        {"7;0;Mira;12;3;1;2;9;8;T;Q;5;1;10;0", 0, true},                  // fifteen fields
        {"7;0;Mira;12;3;1;2;9;8;T;Q;5;1;10;0;1699990000;0", 1699990000, false},
        {"7;0;Mira;12;3;1;2;9;8;T;Q;5;1;10;0;;0", 0, false},               // no time, unavailable
        {"7;0;Mira;12;3;1;2;9;8;T;Q;5;1;10;0;;1", 0, true},
        {"7;0;Mira;12;3;1;2;9;8;T;Q;5;1;10;0;1699990000;", 0, false},      // an empty last field reads 0
    };
    for (const Case& c : cases) {
        FriendListData* list = RS::readFriendListData(std::string(c.piece) + "|");
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->friendArray->count(), 1u) << c.piece;
        auto* f = dynamic_cast<FriendData*>(list->friendArray->objectAtIndex(0));
        EXPECT_EQ(f->getFriendName()->getString(), "Mira");
        EXPECT_TRUE(f->isTodaySpecial);
        EXPECT_EQ(f->getLastseen()->getLoginTime().get_time(), c.loginTime) << c.piece;
        EXPECT_EQ(f->getLastseen()->getAvailble(), c.available) << c.piece;
        // The text has no place for the partner id, so a loaded list starts with the default -1.
        EXPECT_EQ(list->partnerPlayerId, -1);
    }
}

TEST_F(RecordTextTest, PatchTexts)
{
    engine::LogCapture log;
    // Five fields are one too many, and the whole text is refused instead of being read in part.
    EXPECT_EQ(RS::readPatchData("1;2;3;4;5"), nullptr);
    EXPECT_TRUE(log.contains("RecordStoreManager::loadPatchData() Error"));
    // Fewer than four fields are accepted, and the missing ones read as 0.
    PatchData* two = RS::readPatchData("6;2");
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->patchCnt, 6);
    EXPECT_EQ(two->patchFileIndex, 2);
    EXPECT_EQ(two->patchIndex, 0);
    EXPECT_EQ(two->patchSavedFileCount, 0);
    // An empty text gives null and not a record of zeros, so a caller can tell that nothing was
    // stored.
    EXPECT_EQ(RS::readPatchData(""), nullptr);
}

TEST_F(RecordTextTest, SystemListsComeBackOnlyFromVersionThree)
{
    // Five sections in the order the reader expects: two dungeons, one special draw, one battle
    // booster, one lucky-draw booster and one upgrade booster.
    const std::string lists = "|dg1;100;200::dg2;300;400|draw;1;2|5;level3;1.500000;10;20|6;0.250000;30;40|7;2.000000;50;60";
    struct Case {
        const char* version;
        // How often each one-entry server list is expected to come back: once from version 3, not
        // at all from version 2. The dungeon section has two entries, hence the factor 2 below.
        unsigned int serverLists;
    } cases[] = {{"3", 1}, {"2", 0}};
    for (const Case& c : cases) {
        SystemData* s = RS::readSystemData(std::string("1;0;0;1;0;3;") + c.version + ";0;0" + lists);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getDungeonsController()->count(), c.serverLists * 2) << c.version;
        EXPECT_EQ(s->battleBoosters->count(), c.serverLists) << c.version;
        EXPECT_EQ(s->luckyDrawBoosters->count(), c.serverLists) << c.version;
        EXPECT_EQ(s->upgradeBoosters->count(), c.serverLists) << c.version;
        // The special draws are loaded whatever the version, in contrast to the other four lists.
        EXPECT_EQ(s->specialDrawsController->count(), 1u) << c.version;
        // The record reports version 2 for both texts, so the number in the text decides what is
        // loaded but is not itself taken over.
        EXPECT_EQ(s->systemDataVersion, 2);
        EXPECT_FALSE(s->isSFXOn);
        EXPECT_TRUE(s->comingSoonShown);
        EXPECT_EQ(s->cardSortType, 3);
    }
    // Read once more with version 3 to check the contents of the entries, since the loop above
    // only counts them.
    SystemData* s = RS::readSystemData(std::string("1;0;0;1;0;3;3;0;0") + lists);
    auto* booster = dynamic_cast<BattleBoostersData*>(s->battleBoosters->objectAtIndex(0));
    EXPECT_EQ(booster->boosterType, 5);
    EXPECT_EQ(booster->getLevelKey()->getString(), "level3");
    EXPECT_FLOAT_EQ(booster->adjustRate, 1.5f);
    // An entry ends with its start and end dates, here 10 and 20.
    EXPECT_EQ(booster->endDate.get_time(), 20);
    auto* dungeon = dynamic_cast<DungeonsControllerData*>(s->getDungeonsController()->objectAtIndex(1));
    EXPECT_EQ(dungeon->getDungeonKey()->getString(), "dg2");
}

TEST_F(RecordTextTest, SystemSettingsStopAtAnEmptyField)
{
    // The empty fourth field stops the first six steps there; the version
    // step passes over it and the partner fields are the two after it.
    SystemData* s = RS::readSystemData("0;0;1;;5;6|||||");
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->isBGMOn);
    EXPECT_FALSE(s->isSFXOn);
    EXPECT_TRUE(s->spareFlag);
    EXPECT_FALSE(s->comingSoonShown);
    // The date would be the fifth field, but reading stopped at the fourth. The 5 therefore goes
    // to the partner points and the 6 to the partner id.
    EXPECT_EQ(s->systemDate.get_time(), 0);
    EXPECT_EQ(s->partnerFriendPoint, 5);
    EXPECT_EQ(s->partnerPlayerId, 6);
    // A text with a single field sets only the music switch; everything after it keeps its
    // default.
    SystemData* shortText = RS::readSystemData("0");
    EXPECT_FALSE(shortText->isBGMOn);
    EXPECT_TRUE(shortText->isSFXOn);
    EXPECT_EQ(shortText->openedLevelCount, 136);
}

TEST_F(RecordTextTest, DefaultSystemRecordText)
{
    engine::LogCapture log;
    EXPECT_EQ(RS::convertSystemData(SystemData::data()), "1;1;0;0;0;0;2;0;0|||||");
    EXPECT_TRUE(log.contains("count : 0"));
}

TEST_F(RecordTextTest, UpgradeBoostersJoinedWhateverTheDrawBoosters)
{
    // There are two upgrade boosters and no lucky-draw boosters. A writer that looked at the draw
    // list to decide on separators would run the two upgrade entries together.
    SystemData* s = SystemData::data();
    for (int i = 0; i < 2; ++i) {
        auto* b = new UpgradeBoostersData();
        b->boosterType = 12;
        s->upgradeBoosters->addObject(b);
        // The creating reference is given up once the array holds the object, which leaves the
        // array as its owner.
        b->release();
    }
    engine::LogCapture log;
    // Rates are written with six decimals, and the two entries are joined by :: after the four
    // empty lists.
    EXPECT_EQ(RS::convertSystemData(s), "1;1;0;0;0;0;2;0;0|||||12;0.000000;0;0::12;0.000000;0;0");
}

TEST_F(RecordTextTest, MailRewardsOfBothFormats)
{
    // In the old format the reward key decides the type: Gold gives 1 and Item gives 4. After Item
    // come amount, item type, id and level, so 1;1;5;3 is one card with id 5 at level 3.
    InboxData* old = RS::readInboxData("12;3;2;Gift;Take this;1699000000;0;Gold;100|13;4;4;Card;x;1;1;Item;1;1;5;3;1|");
    ASSERT_EQ(old->messageArray->count(), 2u);
    auto* gold = dynamic_cast<MessageData*>(old->messageArray->objectAtIndex(0));
    EXPECT_EQ(gold->getType(), 1);
    EXPECT_EQ(gold->getAmount(), 100);
    EXPECT_FALSE(gold->isRead);
    // Old mail has neither a version nor card arrays. Both getters give null, which callers have
    // to expect.
    EXPECT_EQ(gold->getMVersion(), nullptr);
    EXPECT_EQ(gold->getDevilArray(), nullptr);
    auto* item = dynamic_cast<MessageData*>(old->messageArray->objectAtIndex(1));
    EXPECT_EQ(item->getType(), 4);
    EXPECT_EQ(item->getItemID(), 5);
    EXPECT_EQ(item->getItemLevel(), 3);

    // The second mail stops after its seventh field, the read mark. Its missing rewards count as
    // 0.
    InboxData* newer = RS::readInboxData_1_4_0("20;-1;5;R;W;1;0;100;0;5;1-2-10-1/1-3-1-1;|21;-1;5;Plain;Hi;2;1|");
    auto* cards = dynamic_cast<MessageData*>(newer->messageArray->objectAtIndex(0));
    EXPECT_EQ(cards->getGold(), 100);
    EXPECT_EQ(cards->getGem(), 5);
    ASSERT_NE(cards->getDevilArray(), nullptr);
    EXPECT_EQ(cards->getDevilArray()->count(), 2u);
    // An empty card field gives null and not an empty array.
    EXPECT_EQ(cards->getElementArray(), nullptr);
    auto* plain = dynamic_cast<MessageData*>(newer->messageArray->objectAtIndex(1));
    EXPECT_EQ(plain->getGold() + plain->getFriendPoint() + plain->getGem(), 0);
    EXPECT_TRUE(plain->isRead);
}

TEST_F(RecordTextTest, ElementCardsWithoutDevilCardsSurviveTheText)
{
    // The message has element cards but no devil cards. The writer still has to leave the devil
    // field empty in the text, or the element cards would be read back as devil cards.
    InboxData* inbox = InboxData::data();
    MessageData* message = MessageData::data_1_4_0();
    engine::Array* elements = engine::Array::create();
    engine::Dictionary* card = engine::Dictionary::create();
    card->setObject(engine::Integer::create(7), "itemId");
    card->setObject(engine::Integer::create(1), "itemLevel");
    card->setObject(engine::Integer::create(2), "itemAmount");
    elements->addObject(card);
    message->getMValueDict()->setObject(elements, "ElementCardArray");
    inbox->messageArray->addObject(message);

    std::string text = RS::convertInboxData_1_4_0(inbox);
    // Three zero rewards, the empty devil field, then 2-7-1-2: an element card (2) with id 7,
    // level 1 and amount 2.
    EXPECT_NE(text.find(";0;0;0;;2-7-1-2|"), std::string::npos) << text;
    auto* back = dynamic_cast<MessageData*>(RS::readInboxData_1_4_0(text)->messageArray->objectAtIndex(0));
    EXPECT_EQ(back->getDevilArray(), nullptr);
    ASSERT_NE(back->getElementArray(), nullptr);
    EXPECT_EQ(MessageData::integerIn(dynamic_cast<engine::Dictionary*>(back->getElementArray()->objectAtIndex(0)), "itemAmount"), 2);
}

TEST_F(RecordTextTest, CardListNumbersAreNeverNegative)
{
    // A number past the int range once wrapped round to a negative one, whose
    // sign then read as one more '-' separator.
    const std::string saved = RS::convertInboxData_1_4_0(RS::readInboxData_1_4_0("20;-1;5;R;W;1;0;0;0;0;;1-3999000000-1-1|"));
    // 3999000000 is above the largest int, 2147483647, and is held there. The leading 1 becomes 2
    // because the card stands in the element field, and the writer marks the kind by the list a
    // card is in.
    EXPECT_EQ(saved, "20;-1;5;R;W;1;0;0;0;0;;2-2147483647-1-1|");
    // A second pass changes nothing more, so repeated saves keep the text stable.
    EXPECT_EQ(RS::convertInboxData_1_4_0(RS::readInboxData_1_4_0(saved)), saved);

    InboxData* inbox = InboxData::data();
    MessageData* message = MessageData::data_1_4_0();
    engine::Dictionary* card = engine::Dictionary::create();
    // The id is negative, and level and amount are not set at all; each of the three is written as
    // 0, which keeps the - marks unambiguous.
    card->setObject(engine::Integer::create(-5), "itemId");
    engine::Array* devils = engine::Array::create();
    devils->addObject(card);
    message->getMValueDict()->setObject(devils, "DevilCardArray");
    inbox->messageArray->addObject(message);
    EXPECT_NE(RS::convertInboxData_1_4_0(inbox).find(";1-0-0-0;"), std::string::npos);
}

TEST_F(RecordTextTest, OldItemRewardWithoutAmountKeepsItsFieldPositions)
{
    // The reward has an item type and an id but no amount, level or last value.
    InboxData* inbox = InboxData::data();
    MessageData* message = MessageData::data();
    message->msgId = 4;
    message->mDate = CCDate(10);
    message->getMValueDict()->setObject(engine::String::create("Item"), "itemKey");
    message->getMValueDict()->setObject(engine::Integer::create(1), "itemType");
    message->getMValueDict()->setObject(engine::Integer::create(9), "itemId");
    inbox->messageArray->addObject(message);
    std::string text = RS::convertInboxData(inbox);
    // The missing amount is written as 0 and the missing later values as -1. If the amount were
    // left out, the 1 would be read as the amount and the 9 as the item type.
    EXPECT_EQ(text, "4;-1;0;;;10;0;Item;0;1;9;-1;-1|");
    auto* back = dynamic_cast<MessageData*>(RS::readInboxData(text)->messageArray->objectAtIndex(0));
    EXPECT_EQ(back->getType(), 4);
    EXPECT_EQ(back->getItemID(), 9);
}

TEST_F(RecordTextTest, LongEntriesAreWrittenWhole)
{
    PlayerData* p = PlayerData::data();
    // The name is long enough that a writer with a small fixed buffer would cut it.
    p->setPlayerName(engine::String::create(std::string(2000, 'n')));
    PlayerData* back = RS::readPlayerData(RS::convertPlayerData(p));
    EXPECT_EQ(back->getPlayerName()->length(), 2000u);
}

TEST_F(RecordTextTest, DelimitersInTextFieldsAreEscaped)
{
    // inList tells whether the text stands inside a :: list. There each colon is escaped as \c;
    // elsewhere colons stay as they are, and only ;, | and the backslash are written as \s, \p and
    // \\.
    struct Case {
        const char* text;
        bool inList;
        const char* written;
    } cases[] = {
        {"Plain name", false, "Plain name"},
        {"Dummy : Hello World", false, "Dummy : Hello World"},
        {"a;b|c::d\\e", false, "a\\sb\\pc::d\\\\e"},
        {"key::x", true, "key\\c\\cx"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RS::escapeField(c.text, c.inList), c.written) << c.text;
        // Reading back needs no such flag, since one unescape undoes both forms.
        EXPECT_EQ(RS::unescapeField(c.written), c.text) << c.text;
    }
    EXPECT_EQ(RS::unescapeField("old\\qtext"), "old\\qtext");  // not one of ours: kept
    // The length has to be given: built from the literal alone, the string would end at the NUL
    // byte.
    const std::string withNul("a\0b", 3);
    EXPECT_EQ(RS::escapeField(withNul), "a\\0b");
    EXPECT_EQ(RS::unescapeField("a\\0b"), withNul);
}

// The length 24 passed with the text counts its three NUL bytes; without it the text would end
// after "Gi".
TEST_F(RecordTextTest, TextsWithNulBytesAreWrittenWhole)
{
    // An edited store can hold NUL bytes in a title and a reward key.
    InboxData* inbox = RS::readInboxData(std::string("12;3;2;Gi\0ft;x;5;1;\0\0;5|", 24));
    const std::string saved = RS::convertInboxData(inbox);
    // Each NUL byte is written as the two characters \0, so the saved text has none left and reads
    // back the same.
    EXPECT_EQ(saved, "12;3;2;Gi\\0ft;x;5;1;\\0\\0;5|");
    EXPECT_EQ(RS::convertInboxData(RS::readInboxData(saved)), saved);
}

TEST_F(RecordTextTest, ListEntriesWithColonsKeepTheirNeighbours)
{
    DungeonData* d = DungeonData::data();
    // The first name contains the list separator itself and the second begins with half of one.
    // Written unescaped, the first would be split into two team entries.
    for (const char* name : {"x::y:", ":z"}) {
        TeamMember* m = TeamMember::create();
        m->memberName = engine::String::create(name);
        d->getTeam()->addObject(m);
    }
    DungeonData* back = RS::readDungeonData(RS::convertDungeonData(d));
    ASSERT_EQ(back->getTeam()->count(), 2u);
    EXPECT_EQ(dynamic_cast<TeamMember*>(back->getTeam()->objectAtIndex(0))->memberName->getString(), "x::y:");
    EXPECT_EQ(dynamic_cast<TeamMember*>(back->getTeam()->objectAtIndex(1))->memberName->getString(), ":z");
}

TEST_F(RecordTextTest, ASavedTextLoadsBackAsItWasLoaded)
{
    // Texts a player could leave in the store: what the load makes of them is
    // what the next save writes and the load after it reads again.
    const RoundTrip cases[] = {
        {"hero section of separators only", via(&RS::readPlayerData, &RS::convertPlayerData),
         "T;1;0;0;20;1;1700000000;0;0||::"},
        {"card section of separators only", via(&RS::readPlayerData, &RS::convertPlayerData),
         "T;1;0;0;20;1;1700000000;0;0|::|1;1;0"},
        {"hero type outside the four classes", via(&RS::readPlayerData, &RS::convertPlayerData),
         "T;1;0;0;20;9;1700000000;0;0||11;1;1::2;4;1"},
        {"empty obtained key", via(&RS::readGameData, &RS::convertGameData), "|1;::;;"},
    };
    engine::LogCapture log;
    for (const RoundTrip& c : cases) {
        // The first pass may change the text, for example by dropping hero type 11. Only from the
        // saved text onwards must nothing change.
        std::string saved = c.readAndWrite(c.text);
        EXPECT_EQ(c.readAndWrite(saved), saved) << c.name;
    }
}

TEST_F(RecordTextTest, UnknownHeroTypesAreRefusedWithTheDefault)
{
    engine::LogCapture log;
    // The selected hero type 9 is replaced by the default type. Of the three hero entries 11 and
    // -3 are dropped, and type 2 stays as the only one.
    PlayerData* p = RS::readPlayerData("T;1;0;0;20;9;1700000000;0;0||11;1;1::2;4;1::-3;1;1");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->selectedHeroCardType, HeroCardType_RoyalWarrior);
    ASSERT_EQ(p->getPlayerHeroCardArray()->count(), 1u);
    EXPECT_EQ(dynamic_cast<HeroCard*>(p->getPlayerHeroCardArray()->objectAtIndex(0))->heroCardType, 2);
    EXPECT_TRUE(log.containsSubstring("unknown type '11'"));
    EXPECT_TRUE(log.containsSubstring("unknown hero type '9'"));

    // One refused entry and two empty ones leave no hero at all, and only then are the four
    // defaults put in.
    PlayerData* none = RS::readPlayerData("T;1;0;0;20;1;1700000000;0;0||11;1;1::::");
    EXPECT_EQ(none->getPlayerHeroCardArray()->count(), 4u) << "no hero left: the default four";
}

TEST_F(RecordTextTest, EmptyObtainedKeysAreDropped)
{
    // The middle entry is nothing but separators and is dropped, while "1;" loses its mark and
    // stays as 1. Three entries become two.
    GameData* g = RS::readGameData("|1;::;;::-3");
    ASSERT_EQ(g->getPlayerUnlockedItemArry()->count(), 2u);
    EXPECT_EQ(RS::convertGameData(g), "|1::-3");
}

TEST_F(RecordTextTest, RatesBeyondAFloatReadAsTheLargestFloat)
{
    // The largest float is about 3.4e38, and C++ does not define the conversion of a double beyond
    // that range, so the reader has to limit the rate first. The seventh field must be 3, or the
    // booster lists would not be loaded at all.
    SystemData* s = RS::readSystemData("1;1;0;0;0;0;3;0;0||||1;1e300;0;0|2;-1e300;0;0");
    ASSERT_EQ(s->luckyDrawBoosters->count(), 1u);
    EXPECT_EQ(dynamic_cast<LuckyDrawBoostersData*>(s->luckyDrawBoosters->objectAtIndex(0))->adjustRate,
              std::numeric_limits<float>::max());
    EXPECT_EQ(dynamic_cast<UpgradeBoostersData*>(s->upgradeBoosters->objectAtIndex(0))->adjustRate,
              -std::numeric_limits<float>::max());
}
