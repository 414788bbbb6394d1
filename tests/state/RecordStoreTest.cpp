// The record store: save, a restart of the process and a load give the same
// records; absent texts fall back to the defaults.
#include <fstream>

#include "Battle/Item.h"
#include "Core/Base64.h"
#include "Core/FriendData.h"
#include "Core/MessageData.h"
#include "Core/RecordStoreManager.h"
#include "StateFixture.h"
#include "base/Log.h"
#include "base/Number.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"

using RS = RecordStoreManager;

namespace {

// Writes the eight record texts into one string, one per line, so that a single comparison before
// and after a restart covers them all. The inbox goes through both converters, because each mail
// format has its own text.
std::string allTexts(GameManager* game)
{
    return RS::convertPlayerData(game->getPlayerData()) + "\n" + RS::convertGameData(game->getGameData()) + "\n" +
           RS::convertFriendListData(game->getFriendListData()) + "\n" + RS::convertInboxData(game->getInboxData()) +
           "\n" + RS::convertInboxData_1_4_0(game->getInboxData()) + "\n" +
           RS::convertDungeonData(game->getDungeonData()) + "\n" + RS::convertSystemData(game->getSystemData()) +
           "\n" + RS::convertPatchData(game->getPatchData());
}

// Only the exact version text "1.4.0" picks the newer factory; any other text gives an old-format
// message. The date comes from the id: id 2 gives 1699000002, so messages with different ids also
// differ in date.
MessageData* message(const char* version, int id, const char* title)
{
    MessageData* m = std::string(version) == "1.4.0" ? MessageData::data_1_4_0() : MessageData::data();
    m->msgId = id;
    m->setMTitle(engine::String::create(title));
    m->mDate = CCDate(1699000000 + id);
    return m;
}

}  // namespace

class RecordStoreTest : public StateFixture {};

TEST_F(RecordStoreTest, NoSavedRecordsGiveTheDefaults)
{
    EXPECT_EQ(game()->getPlayerData()->playerSTA, 20);
    EXPECT_EQ(game()->getPlayerData()->playerMaxSTA, 20);
    EXPECT_EQ(game()->getPlayerData()->getPlayerHeroCardArray()->count(), 4u);
    EXPECT_EQ(game()->getGameData()->backpackSize, 4);
    EXPECT_EQ(game()->getGameData()->nextItemUniqueId, 1);
    EXPECT_EQ(game()->getSystemData()->openedLevelCount, 136);
    EXPECT_EQ(game()->getInboxData()->messageArray->count(), 0u);
    EXPECT_EQ(game()->getFriendListData()->partnerPlayerId, -1);
    EXPECT_EQ(game()->_curLevel, 1);
}

TEST_F(RecordStoreTest, SaveRestartAndLoadGiveTheSameRecords)
{
    own(1, 5)->setItemSelectedPos(0);
    ownElement(3);
    game()->setItemUnlocked(1, 1);
    game()->setItemUnlocked(3, -1);
    game()->getPlayerData()->playerId = 4411;
    game()->getPlayerData()->setPlayerLevel(8);
    FriendData* f = FriendData::data();
    f->playerId = 9;
    f->setFriendName(engine::String::create("Oda"));
    f->setLastseen(FriendBattleState::create(CCDate(1699990000), true));
    game()->getFriendListData()->friendArray->addObject(f);
    // One message of each format, since the two are stored under separate keys and a save that
    // wrote only one of them would lose the other.
    game()->getInboxData()->messageArray->addObject(message("1.0.0", 1, "Old"));
    game()->getInboxData()->messageArray->addObject(message("1.4.0", 2, "New"));
    game()->getSystemData()->cardSortType = 5;
    game()->getPatchData()->patchCnt = 12;

    engine::LogCapture log;
    // Taken before the save. After the restart game() is asked again, so the comparison is with
    // the loaded records.
    std::string before = allTexts(game());
    RS::sharedManager()->save();
    restart();
    EXPECT_EQ(allTexts(game()), before);
    // Equal texts would also result if a converter left a field out on both sides, so two values
    // are checked directly.
    EXPECT_EQ(game()->getPlayerData()->playerId, 4411);
    EXPECT_EQ(game()->getPatchData()->patchCnt, 12);
}

TEST_F(RecordStoreTest, ANameWithEveryDelimiterSurvivesARestart)
{
    const std::string typed = "Ra;n|dy::Bo\\b:;|";
    game()->setPlayerName(engine::String::create(typed));
    FriendData* f = FriendData::data();
    f->setFriendName(engine::String::create("F|r;i::end"));
    f->setFriendQuote(engine::String::create("a;b"));
    f->masterDevilLevel = 33;
    game()->getFriendListData()->friendArray->addObject(f);
    MessageData* m = message("1.0.0", 3, "T;itle|");
    m->setMContent(engine::String::create("Body :: with | all ; of them"));
    m->getMValueDict()->setObject(engine::String::create("Gold"), "itemKey");
    m->getMValueDict()->setObject(engine::Integer::create(100), "amount");
    game()->getInboxData()->messageArray->addObject(m);
    own(2, 4);

    engine::LogCapture log;
    RS::sharedManager()->save();
    restart();

    EXPECT_EQ(game()->getPlayerData()->getPlayerName()->getString(), typed);
    // The level is the field right after the name. If a ; or | in the name were read as a
    // separator, a piece of the name would stand in its place.
    EXPECT_EQ(game()->getPlayerData()->playerLevel, 1);
    ASSERT_EQ(game()->getPlayerData()->getPlayerItemArray()->count(), 1u);
    auto* friendBack = dynamic_cast<FriendData*>(game()->getFriendListData()->friendArray->objectAtIndex(0));
    EXPECT_EQ(friendBack->getFriendName()->getString(), "F|r;i::end");
    EXPECT_EQ(friendBack->getFriendQuote()->getString(), "a;b");
    EXPECT_EQ(friendBack->masterDevilLevel, 33);
    auto* mailBack = dynamic_cast<MessageData*>(game()->getInboxData()->messageArray->objectAtIndex(0));
    EXPECT_EQ(mailBack->getMTitle()->getString(), "T;itle|");
    EXPECT_EQ(mailBack->getMContent()->getString(), "Body :: with | all ; of them");
    EXPECT_EQ(mailBack->getAmount(), 100);
}

TEST_F(RecordStoreTest, StoredValuesAreBase64OfTheTexts)
{
    RS::sharedManager()->save();
    engine::UserDefault* store = engine::UserDefault::getInstance();
    // Nine settings and five empty lists: the text of a system record that was never changed.
    EXPECT_EQ(base64DecodeData(store->getStringForKey("systemData_Key")), "1;1;0;0;0;0;2;0;0|||||");
    // No card has been obtained, so nothing follows the separator; the part before it is written
    // empty.
    EXPECT_EQ(base64DecodeData(store->getStringForKey("gameData_Key")), "|");
    EXPECT_TRUE(store->hasKey("dungeonData_key"));
    EXPECT_TRUE(store->hasKey("inboxData_1_4_0_Key"));
    // The patch record is kept in a file of its own and not in the key store, but in the same
    // base64 form.
    std::string patch = engine::FileUtils::getInstance()->getStringFromFile(RS::patchFilePath());
    EXPECT_EQ(patch, base64EncodeData(std::string("0;0;0;0")));
}

TEST_F(RecordStoreTest, SecondInboxFollowsTheFirst)
{
    RS* store = RS::sharedManager();
    // The texts are put under their keys directly, without a save: one old-format mail of seven
    // fields and two newer ones of twelve.
    store->addEncrypedString("1;-1;1;First;a;10;0|", "inboxData_Key");
    store->addEncrypedString("2;-1;5;Second;b;11;0;1;0;0;;|3;-1;5;Third;c;12;1;0;0;0;;|", "inboxData_1_4_0_Key");
    engine::UserDefault::getInstance()->flush();
    restart();
    engine::Array* messages = game()->getInboxData()->messageArray.get();
    // The load appends the second inbox to the first: 1 + 2 = 3, with the old mail at index 0 and
    // the newer ones at 1 and 2.
    ASSERT_EQ(messages->count(), 3u);
    EXPECT_EQ(dynamic_cast<MessageData*>(messages->objectAtIndex(0))->getMTitle()->getString(), "First");
    EXPECT_EQ(dynamic_cast<MessageData*>(messages->objectAtIndex(2))->getMTitle()->getString(), "Third");

    // The first key keeps its text. An empty second text adds nothing, so the count falls from 3
    // to 1.
    store->addEncrypedString("", "inboxData_1_4_0_Key");
    engine::UserDefault::getInstance()->flush();
    restart();
    EXPECT_EQ(game()->getInboxData()->messageArray->count(), 1u);
}

TEST_F(RecordStoreTest, AbsentPatchFileIsLoggedAndGivesNoRecord)
{
    engine::LogCapture log;
    // No save has run in this test, so there is no file. The loader answers null and not a record
    // of defaults.
    EXPECT_EQ(RS::sharedManager()->loadPatchData(), nullptr);
    EXPECT_TRUE(log.contains("debug can not read file " + RS::patchFilePath()));
}

TEST_F(RecordStoreTest, UnreadableStoredTextsFallBackToDefaults)
{
    RS* store = RS::sharedManager();
    // One text with characters outside the base64 alphabet and one that is present but empty.
    struct Case {
        const char* key;
        const char* stored;
    } cases[] = {{"playerData_Key", "%%%%"}, {"systemData_Key", ""}};
    for (const Case& c : cases) engine::UserDefault::getInstance()->setStringForKey(c.key, c.stored);
    // The temporary stream truncates the file and closes it at the end of the statement, so the
    // restart finds an empty file and not an absent one.
    std::ofstream(RS::patchFilePath()) << "";
    engine::UserDefault::getInstance()->flush();
    restart();
    EXPECT_EQ(game()->getPlayerData()->getPlayerName()->getString(), "Tamsel");
    EXPECT_EQ(game()->getPlayerData()->playerSTA, 20);
    EXPECT_TRUE(game()->getSystemData()->isBGMOn);
    EXPECT_EQ(game()->getPatchData()->patchCnt, 0);
    // The loader itself gives null for this text, so the defaults checked above are not its work.
    EXPECT_EQ(store->loadPlayerData(), nullptr);
}

TEST_F(RecordStoreTest, PlainAndTypedPreferences)
{
    RS* store = RS::sharedManager();
    store->addString("token-1", "devicetoken_key");
    // Coordinates come back as whole numbers cut towards zero: 3.9 gives 3 and -2.2 gives -2,
    // where rounding down would give -3.
    store->addPoint(engine::Point(3.9f, -2.2f), "p");
    store->addRect(engine::Rect(1, 2, 30.5f, 40), "r");
    store->addInt(7, "i");
    EXPECT_EQ(store->getStringForKey("devicetoken_key")->getString(), "token-1");
    // An absent key gives an empty string object and not null; the point below likewise falls back
    // to zeros.
    EXPECT_EQ(store->getStringForKey("absent")->getString(), "");
    EXPECT_EQ(store->getPointForKey("p"), engine::Point(3, -2));
    EXPECT_EQ(store->getRectForKey("r").size.width, 30);
    EXPECT_EQ(store->getIntForKey("i"), 7);
    EXPECT_EQ(store->getPointForKey("absent"), engine::Point(0, 0));
}
