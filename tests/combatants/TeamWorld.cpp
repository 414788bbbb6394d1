/*
 * Replaces the game's general data, card lists and friend lists with a small made-up world for
 * team tests. SetUp keeps the singleton's current state in Saved before it installs the
 * substitutes, and TearDown puts that state back, so other tests in the same process are not
 * affected. Between the two, the helpers add owned cards, lend a friend's devil, select a hero or
 * hand a team straight to the fixture's hero. The data consists of nested dictionaries whose
 * values are text, numbers included.
 */
#include "TeamWorld.h"

#include "Battle/SkillStatBuff.h"
#include "Core/FriendData.h"
#include "Core/FriendListData.h"
#include "Core/GameManager.h"
#include "Core/HeroCard.h"
#include "Core/PlayerData.h"
#include "base/String.h"

using engine::Array;
using engine::Dictionary;
using engine::RefPtr;
using engine::String;

namespace {

Dictionary* texts(std::initializer_list<std::pair<const char*, std::string>> entries)
{
    Dictionary* d = Dictionary::create();
    for (const auto& [key, value] : entries) d->setObject(String::create(value), key);
    return d;
}

// The order of the values is kept, which matters because skill parameters are told apart by
// position alone.
Array* textList(const std::vector<std::string>& values)
{
    Array* list = Array::create();
    for (const std::string& value : values) list->addObject(String::create(value));
    return list;
}

Dictionary* skillEntry(const char* group, const std::vector<std::string>& params)
{
    // The group also serves as the display name, so a skill can be recognised by it.
    Dictionary* d = texts({{"skillGroup", group}, {"skillType", "Attack"}, {"skillDisplayName", group}});
    d->setObject(textList(params), "skillParamValueArry");
    return d;
}

// One row of the made-up album. It holds just the values in which the devils differ; albumEntry
// fills in the rest with constants.
struct AlbumDevil {
    const char* name;  // null: the album gives no name
    const char* card;
    const char* race;
    int hp, rec, cost, cooldown;
    const char* attackCD;  // null: the album gives none
    const char* talentSkill;
};

Dictionary* albumEntry(const AlbumDevil& devil)
{
    Dictionary* basic = texts({{"devilEnemyType", "Normal"}, {"devilGroup", devil.race}, {"devilSize", "Small"},
                               {"devilMoveAnimType", "Land"}, {"devilAttackAnimType", "Melee"}});
    // For a null name or cooldown the key is left out altogether, so the code that reads the album
    // meets a missing entry and not an empty text.
    if (devil.name) basic->setObject(String::create(devil.name), "devilDisplayName");
    if (devil.attackCD) basic->setObject(String::create(devil.attackCD), "devilAttackCD");
    // Minimum and maximum alike: the card's stats are the same at every level.
    const std::string hp = std::to_string(devil.hp), rec = std::to_string(devil.rec), cost = std::to_string(devil.cost);
    // The cooldown is stored under devilCardMP. It is separate from devilAttackCD, which belongs
    // to the basic part.
    Dictionary* param = texts({{"devilCardInfo", devil.card}, {"devilCardRarity", "3"},
                               {"devilCardMP", std::to_string(devil.cooldown)}, {"devilMaxLevel", "1"},
                               {"devilEXPCurve", "1"}, {"devilMinHP", hp}, {"devilMaxHP", hp},
                               {"devilMinATK", "100"}, {"devilMaxATK", "100"}, {"devilMinREC", rec},
                               {"devilMaxREC", rec}, {"devilMinCost", cost}, {"devilMaxCost", cost}});
    if (devil.talentSkill) param->setObject(String::create(devil.talentSkill), "devilCardTalentSkill");
    Dictionary* entry = Dictionary::create();
    entry->setObject(basic, "devilBasicParam");
    entry->setObject(param, "devilCardParam");
    return entry;
}

Dictionary* devilData()
{
    // The position in the table decides the id: the first row becomes devil 1. The attack
    // cooldowns cover a positive number, 0, a negative number and a missing one. Only Cub names a
    // talent, the one that talentData defines.
    const AlbumDevil album[] = {
        {"Imp", "7♥", "魔族", 300, 40, 5, 3, "3", nullptr},
        {"Wolf", "K♣", "獸族", 250, 30, 8, 4, "0", nullptr},
        {"Knight", "2♦", "人族", 401, 55, 7, 2, "-2", nullptr},
        {"Cub", "3♠", "獸族", 200, 20, 9, 5, nullptr, "1"},
        {nullptr, "9♥", "龍族", 305, 25, 6, 1, "4", nullptr},
    };
    Dictionary* entries = Dictionary::create();
    // The upper limit has to match the number of rows: a sixth row would not be loaded, and a
    // higher limit would read past the table.
    for (int id = 1; id <= 5; ++id) {
        char key[16];
        // The id is padded to four digits, so 1 becomes devil0001. With its terminator that takes
        // 10 of the 16 characters.
        std::snprintf(key, sizeof(key), "devil%04d", id);
        entries->setObject(albumEntry(album[id - 1]), key);
    }
    // Minimum and maximum are equal, so the stats do not depend on the devil's level and expected
    // values are easy to work out.
    auto flat = [](int hp, int atk, int def) {
        const std::string h = std::to_string(hp), a = std::to_string(atk), d = std::to_string(def);
        return texts({{"minHP", h}, {"maxHP", h}, {"minATK", a}, {"maxATK", a}, {"minDEF", d}, {"maxDEF", d}});
    };
    Dictionary* types = Dictionary::create();
    types->setObject(flat(100, 468, 50), "Fire");
    types->setObject(flat(1500, 3420, 80), "Wood");
    types->setObject(flat(1000, 100, 10), "Thunder");
    types->setObject(flat(1000, 100, 10), "Water");
    Dictionary* devils = Dictionary::create();
    devils->setObject(entries, "DevilAlbum");
    devils->setObject(types, "DevilType");
    return devils;
}

Dictionary* playerData()
{
    Dictionary* heroes = Dictionary::create();
    // Only hero type 2 has an entry here, under the padded key heroCard0002. Its minimum and
    // maximum differ, so unlike the devils its stats can change with the level.
    heroes->setObject(texts({{"heroCardDisplayName", "Demon Hunter"}, {"heroCardMinHP", "500"},
                             {"heroCardMaxHP", "5400"}, {"heroCardMinATK", "200"}, {"heroCardMaxATK", "2160"},
                             {"heroCardMinREC", "100"}, {"heroCardMaxREC", "1080"}}),
                      "heroCard0002");
    Dictionary* player = Dictionary::create();
    player->setObject(texts({{"minEXP", "100"}, {"maxEXP", "5000000"}, {"playerMaxRank", "99"}}), "playerBasic");
    player->setObject(heroes, "playerHeroCardAlbum");
    return player;
}

Dictionary* talentData()
{
    // The friend's Cub: hero HP ×1.1, every card's HP ×1.2.
    Dictionary* talents = Dictionary::create();
    // Of the ten positional parameters the fifth holds 1.1 and the eighth 1.2. A factor of 1
    // leaves its stat unchanged.
    talents->setObject(skillEntry("Stat Buff", {"0", "0", "0", "0", "1.1", "1", "1", "1.2", "1", "1"}),
                       "devilCardTalentSkill0001");
    return talents;
}

}  // namespace

// What the singleton held before the test. The RefPtr members own a reference, so the replaced
// dictionaries and arrays stay alive while nothing else may be holding them.
struct TeamWorld::Saved {
    RefPtr<Dictionary> devils, player, talents;
    RefPtr<Array> items, heroes, randomPlayers, friends;
    int cost, level, heroType, partnerId;
};

GameManager* TeamWorld::game() const { return GameManager::sharedManager(); }

void TeamWorld::SetUp()
{
    // The base fixture is set up first and torn down last, so it encloses the swapped data.
    CombatantFixture::SetUp();
    PlayerData* profile = game()->getPlayerData();
    FriendListData* friends = game()->getFriendListData();
    // The values are matched to the members by position. Several neighbours share a type, so
    // swapping two, such as the random players and the friends, would compile and restore the
    // wrong lists. This has to run before the replacements below.
    _saved = new Saved{game()->getDevilGeneralDict(), game()->getPlayerGeneralDict(),
                       game()->getDevilCardTalentSkillGeneralDict(), profile->playerItemArray,
                       profile->playerHeroCardArray, friends->randomPlayerArray, friends->friendArray,
                       profile->playerCost, profile->playerLevel, profile->selectedHeroCardType,
                       friends->partnerPlayerId};
    game()->setDevilGeneralDict(devilData());
    game()->setPlayerGeneralDict(playerData());
    game()->setDevilCardTalentSkillGeneralDict(talentData());
    profile->playerItemArray = Array::create();
    profile->playerHeroCardArray = Array::create();
    friends->randomPlayerArray = Array::create();
    friends->friendArray = Array::create();
    // No partner is chosen at the start; lendPartner later sets a real id.
    friends->partnerPlayerId = -1;
}

void TeamWorld::TearDown()
{
    PlayerData* profile = game()->getPlayerData();
    FriendListData* friends = game()->getFriendListData();
    game()->setDevilGeneralDict(_saved->devils.get());
    game()->setPlayerGeneralDict(_saved->player.get());
    game()->setDevilCardTalentSkillGeneralDict(_saved->talents.get());
    profile->playerItemArray = _saved->items;
    profile->playerHeroCardArray = _saved->heroes;
    // SetUp does not change the cost or the level, but a test may, so both are restored as well.
    profile->playerCost = _saved->cost;
    profile->playerLevel = _saved->level;
    profile->selectedHeroCardType = _saved->heroType;
    friends->randomPlayerArray = _saved->randomPlayers;
    friends->friendArray = _saved->friends;
    friends->partnerPlayerId = _saved->partnerId;
    // Deleted only after everything has been handed back, because this drops the saved references.
    delete _saved;
    _saved = nullptr;
    CombatantFixture::TearDown();
}

Item* TeamWorld::own(int devilId, int slot, Skill* talent)
{
    Item* card = Item::createItemDevilCardFromDevil(devilId, 1);
    card->itemSelectedPos = slot;
    // Without a talent argument the card keeps whatever it was created with, unlike in team, where
    // null overwrites the talent.
    if (talent) card->talentSkill = talent;
    game()->addPlayerItem(card);
    return card;
}

void TeamWorld::lendPartner(int devilId)
{
    FriendData* lender = FriendData::data();
    // The id 77 links the two halves: the friend's entry carries it, and partnerPlayerId must name
    // the same one for the lender to be found.
    lender->playerId = 77;
    lender->masterDevilId = devilId;
    lender->masterDevilLevel = 1;
    FriendListData* friends = game()->getFriendListData();
    friends->friendArray->addObject(lender);
    friends->partnerPlayerId = lender->playerId;
}

void TeamWorld::selectHero(int type, int level)
{
    HeroCard* hero = HeroCard::heroCard(type, nullptr);
    hero->heroCardCurLevel = level;
    // The card is added to those already there, and the selection is by type. Selecting the same
    // type twice would leave two cards that match.
    game()->getPlayerData()->playerHeroCardArray->addObject(hero);
    game()->getPlayerData()->selectedHeroCardType = type;
}

std::vector<Item*> TeamWorld::team(const std::vector<Member>& members)
{
    std::vector<Item*> cards;
    Array* array = Array::create();
    for (const Member& member : members) {
        Item* card = Item::createItemDevilCardFromDevil(member.devilId, 1);
        card->itemSelectedPos = member.slot;
        // Assigned even when null, so a card has exactly the talent its member names, whatever the
        // album says.
        card->talentSkill = member.talent;
        array->addObject(card);
        cards.push_back(card);
    }
    // The cards go straight to the hero and not into the player's item list. The pointers returned
    // are in the order of the members, so a test can reach each card by its index.
    hero->setItemDevilCard(array);
    return cards;
}

Skill* TeamWorld::statBuff(const std::vector<std::string>& params)
{
    // The parameters go by position, in the same order as the ten in talentData.
    return SkillStatBuff::skill(skillEntry("Stat Buff", params));
}
