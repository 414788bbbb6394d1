/*
 * Prepares an isolated game state for a test: a fresh temporary folder, a fixed clock and a small
 * set of hand-written game tables. SetUp points file and user-default storage at that folder,
 * hands the tables to the game manager, and only then loads records and resets the game. Tests can
 * then add cards through the own helpers, or call restart to load records again from the same
 * folder. TearDown drops pooled objects, restores the system clock and deletes the folder.
 */
#include "StateFixture.h"

#include <cstdlib>
#include <filesystem>

#include "Battle/Item.h"
#include "Core/RecordStoreManager.h"
#include "base/Array.h"
#include "base/AutoreleasePool.h"
#include "base/Clock.h"
#include "base/Log.h"
#include "base/String.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"

using engine::Array;
using engine::Dictionary;
using engine::String;

// Wraps each value in a String object, so numbers in these tables are text too: a minimum of 100
// is stored as "100". Nested dictionaries or arrays can't go through here and are attached with
// put.
Dictionary* StateFixture::dict(std::initializer_list<std::pair<const char*, const char*>> texts)
{
    Dictionary* d = Dictionary::create();
    for (const auto& [key, value] : texts) d->setObject(String::create(value), key);
    return d;
}

// Takes the key before the child, the reverse of setObject, so nested tables read from the outside
// in. The child is a plain Ref, which lets the same helper attach a Dictionary or an Array.
void StateFixture::put(Dictionary* parent, const char* key, engine::Ref* child)
{
    parent->setObject(child, key);
}

namespace {

// Only the four arguments vary; the remaining stats are shared by all devils built here. All four
// are C strings, so swapping rarity and maxLevel would still compile.
Dictionary* devilEntry(const char* name, const char* cardInfo, const char* rarity, const char* maxLevel)
{
    Dictionary* entry = Dictionary::create();
    entry->setObject(StateFixture::dict({{"devilDisplayName", name}}), "devilBasicParam");
    entry->setObject(StateFixture::dict({{"devilCardRarity", rarity},
                                         {"devilCardMP", "3"},
                                         {"devilMaxLevel", maxLevel},
                                         {"devilEXPCurve", "1"},
                                         {"devilCardInfo", cardInfo},
                                         {"devilSoldGold", "50"},
                                         {"devilEarnedEXP", "10"},
                                         {"devilMinHP", "100"},
                                         {"devilMaxHP", "10000"},
                                         {"devilMinATK", "100"},
                                         {"devilMaxATK", "10000"},
                                         {"devilMinREC", "10"},
                                         {"devilMaxREC", "1000"},
                                         {"devilMinCost", "5"},
                                         {"devilMaxCost", "25"}}),
                     "devilCardParam");
    return entry;
}

void installGeneralData(GameManager* game)
{
    Dictionary* player = Dictionary::create();
    StateFixture::put(player, "playerBasic",
                      StateFixture::dict({{"minEXP", "100"},
                                          {"maxEXP", "5000000"},
                                          {"playerMaxRank", "99"},
                                          {"minSTA", "20"},
                                          {"maxSTA", "118"},
                                          {"minCost", "20"},
                                          {"maxCost", "216"},
                                          {"minHoP", "100"},
                                          {"maxHoP", "10000"},
                                          {"minAddHoP", "500"},
                                          {"maxAddHoP", "20000"}}));
    Dictionary* album = Dictionary::create();
    // Index 0 is padding, so the type numbers 1 to 4 index the names directly.
    const char* names[] = {"", "Royal Warrior", "Demon Hunter", "Legend Wizard", "Shining Assassin"};
    for (int type = 1; type <= 4; ++type) {
        char key[16];
        // Zero-pads the type to four digits: type 1 gives "heroCard0001", 12 characters plus the
        // terminator, which fits the 16-byte buffer.
        std::snprintf(key, sizeof(key), "heroCard%04d", type);
        StateFixture::put(album, key,
                          StateFixture::dict({{"heroCardDisplayName", names[type]},
                                              {"heroCardHPStar", "3"},
                                              {"heroCardATKStar", "4"},
                                              {"heroCardRECStar", "2"},
                                              {"heroCardMinHP", "500"},
                                              {"heroCardMaxHP", "5000"}}));
    }
    StateFixture::put(player, "playerHeroCardAlbum", album);
    game->setPlayerGeneralDict(player);

    Dictionary* devils = Dictionary::create();
    Dictionary* devilAlbum = Dictionary::create();
    StateFixture::put(devilAlbum, "devil0001", devilEntry("Imp", "7♥", "2", "20"));
    StateFixture::put(devilAlbum, "devil0002", devilEntry("Wraith", "K♦", "4", "40"));
    // Unlike the other two devils, this one has a maximum level of 1, which covers a level range
    // with a single step.
    StateFixture::put(devilAlbum, "devil0003", devilEntry("Drake", "A♠", "5", "1"));
    StateFixture::put(devils, "DevilAlbum", devilAlbum);
    Dictionary* basic = StateFixture::dict({{"minEarnedGold", "10"}, {"maxEarnedGold", "1000"},
                                            {"minEarnedEXP", "5"}, {"maxEarnedEXP", "500"}});
    StateFixture::put(basic, "EXP_1M", StateFixture::dict({{"minEXP", "100"}, {"maxEXP", "5000000"}}));
    // Minimum and maximum are equal here, giving a flat range beside the wide one in EXP_1M.
    StateFixture::put(basic, "EXP_2M", StateFixture::dict({{"minEXP", "300"}, {"maxEXP", "300"}}));
    StateFixture::put(devils, "DevilBasic", basic);
    Dictionary* types = Dictionary::create();
    for (const char* element : {"None", "Thunder", "Wood", "Fire", "Water"}) {
        StateFixture::put(types, element, StateFixture::dict({{"minHP", "100"}, {"maxHP", "10000"}}));
    }
    StateFixture::put(devils, "DevilType", types);
    game->setDevilGeneralDict(devils);

    Dictionary* elements = Dictionary::create();
    auto element = [](const char* group, const char* info, const char* rarity) {
        return StateFixture::dict({{"elementCardGroup", group}, {"elementCardCardInfo", info},
                                   {"elementCardRarity", rarity}, {"elementCardGold", "30"},
                                   {"elementCardEXP", "40"}, {"elementCardDisplayName", "Shard"},
                                   {"elementCardDes", "A shard"}, {"elementCardGroupDes", "Suit"}});
    };
    StateFixture::put(elements, "elementCard0001", element("Number Element", "7", "1"));
    StateFixture::put(elements, "elementCard0002", element("Suit Element", "♥", "2"));
    // Differs from elementCard0002 only in rarity, so the two share group and suit.
    StateFixture::put(elements, "elementCard0003", element("Suit Element", "♥", "3"));
    game->setElementCardGeneralDict(elements);

    Dictionary* rewards = Dictionary::create();
    // Keeps the texts in the order given. A set with one entry is still an Array, so every value
    // under rewards has the same shape.
    auto set = [](std::initializer_list<const char*> texts) {
        Array* list = Array::create();
        for (const char* text : texts) list->addObject(String::create(text));
        return list;
    };
    StateFixture::put(rewards, "LV_5", set({"5"}));
    StateFixture::put(rewards, "TB_30", set({"30"}));
    StateFixture::put(rewards, "EC_mix", set({"1", "3"}));
    game->setRewardSetGeneralDict(rewards);
}

}  // namespace

void StateFixture::SetUp()
{
    // Must be a writable array, not a pointer to a literal, because mkdtemp replaces the X
    // characters in place with the name it created.
    char pattern[] = "/tmp/gildmarch-state-XXXXXX";
    // A failed assertion returns from SetUp at once, so no storage path is set and no records are
    // loaded.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    _folder = pattern;
    engine::FileUtils::getInstance()->setWritablePath(_folder + "/");
    engine::UserDefault::resetForTests(_folder + "/UserDefault.xml");
    engine::Clock::setFixedTime(_now);
    // The tables go in before loadRecords and resetGame, so both run with them already in place.
    installGeneralData(game());
    // Needs a name: an unnamed temporary would end with its own statement, while this one lasts
    // through both calls below.
    engine::LogCapture quiet;
    game()->loadRecords();
    game()->resetGame();
}

void StateFixture::TearDown()
{
    engine::AutoreleasePool::getInstance()->clear();
    // Without this, the fixed time would carry over into later tests in the same process.
    engine::Clock::useSystemTime();
    std::filesystem::remove_all(_folder);
}

// Unlike SetUp, this neither resets the game nor makes a new folder, so the records are loaded
// against whatever the test has left on disk. The clock and the tables are left as they are.
void StateFixture::restart()
{
    engine::UserDefault::resetForTests(_folder + "/UserDefault.xml");
    engine::LogCapture quiet;
    game()->loadRecords();
}

// The card gets its unique ID before it joins the player's items, and the same pointer is returned
// so the test can go on using it.
Item* StateFixture::own(int devilId, int level)
{
    Item* card = Item::createItemDevilCardFromDevil(devilId, level);
    card->setUniqueID();
    game()->addPlayerItem(card);
    return card;
}

Item* StateFixture::ownElement(int elementId)
{
    Item* card = Item::createItemElementCard(elementId);
    card->setUniqueID();
    game()->addPlayerItem(card);
    return card;
}
