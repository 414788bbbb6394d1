// GeneralData: the devil album details, the curves, and the level, dungeon,
// tutorial, element-card and reward-set lists the gameplay rules read.
#include "GeneralData.h"

#include "GeneralDataRead.h"
#include "PlistReader.h"

#include <array>
#include <cstdlib>
#include <filesystem>

namespace gildmarch::server {

using plistread::child;
using plistread::numberOr0;
using plistread::textOr;

namespace {

// An element group's position here is the number that elementValue() switches on, so reordering or
// inserting a name means changing those cases too.
const std::array<const char*, 5> kElementGroups = {"None", "Number Element", "Suit Element", "Experience Element",
                                                   "Attribute Element"};
// The position of the name becomes the stored value of an attribute card, for example 3 for
// "Fire".
const std::array<const char*, 5> kAttributes = {"None", "Thunder", "Wood", "Fire", "Water"};
// tutorialLevel() turns a hero type into one of these names, which must match the top-level keys
// of the tutorial list exactly.
const std::array<const char*, 5> kHeroTypes = {"Public", "RoyalWarrior", "DemonHunter", "LegendWizard",
                                               "ShiningAssassin"};

// Compares whole strings, case included. Text that matches nothing gets 0, the same result as the
// first name, so callers cannot tell the two apart.
template <size_t N>
int32_t indexOf(const std::array<const char*, N>& names, const std::string& text) {
    for (size_t i = 0; i < N; ++i)
        if (text == names[i]) return static_cast<int32_t>(i);
    return 0;
}

// What the card info text means depends on the group, so the group has to be worked out first.
// Group 0, which also covers unknown names, gives -1.
int32_t elementValue(int32_t group, const std::string& info) {
    switch (group) {
    case 1: return GeneralData::cardNumber(info);
    case 2: return GeneralData::cardSuit(info);
    // This group doesn't read the info text, so the value is a fixed 0 and not the -1 of a card
    // without a group.
    case 3: return 0;
    case 4: return indexOf(kAttributes, info);
    default: return -1;
    }
}

// A list the rules can do without: absent means an empty table.
const rapidjson::Value* optionalList(const std::string& folder, const char* file, const char* key,
                                     rapidjson::Document& doc) {
    std::string path = folder + "/" + file;
    std::string error;
    // A missing file and one that fails to parse end the same way, and the error text is dropped
    // here.
    if (!std::filesystem::exists(path) || !PlistReader::readFile(path, doc, error)) return nullptr;
    // The result points into doc, so it holds only while the caller keeps doc alive and doesn't
    // read another file into it.
    return key ? child(doc, key) : &doc;
}

LevelDevil levelDevil(const rapidjson::Value& entry) {
    LevelDevil d;
    d.devilKey = textOr(entry, "devilID", "");
    // Skips the five letters of "devil" and reads the digits: "devil12" gives 12. A key of five
    // characters or fewer gives 0.
    d.devilId = d.devilKey.size() > 5 ? std::atoi(d.devilKey.c_str() + 5) : 0;
    d.chance = numberOr0(entry, "devilShowChance");
    d.level = numberOr0(entry, "devilLevel");
    d.rewardSet = textOr(entry, "devilRewardSet", "");
    d.rewardSetIndex = numberOr0(entry, "rewardSetIndex");
    return d;
}

// A missing key or a value that is not an array gives an empty vector, and the order of the list
// is kept.
std::vector<LevelDevil> levelDevils(const rapidjson::Value& level, const char* key) {
    std::vector<LevelDevil> out;
    const rapidjson::Value* list = child(level, key);
    if (list && list->IsArray())
        for (const auto& entry : list->GetArray()) out.push_back(levelDevil(entry));
    return out;
}

}  // namespace

// Ranks run from 0 for the ace to 12 for the king, and 13 means no rank. Only the start of the
// text is read, so a suit sign after it does no harm.
int32_t GeneralData::cardNumber(const std::string& info) {
    if (info.empty()) return 13;
    char c = info[0];
    if (c == 'A') return 0;
    // Digits sit one below their face value because the ace takes 0: '2' gives 1 and '9' gives 8.
    if (c >= '2' && c <= '9') return c - '1';
    // Ten is the one rank with two characters, so "10♠" gives 9, while a '1' followed by anything
    // else has no rank.
    if (c == '1') return info.size() >= 2 && info[1] == '0' ? 9 : 13;
    if (c == 'J') return 10;
    if (c == 'Q') return 11;
    if (c == 'K') return 12;
    return 13;
}

// Each suit sign takes three bytes in UTF-8, so the last three bytes are compared as a whole.
// "10♠" is five bytes long and its tail matches entry 3. The result 4 means no suit.
int32_t GeneralData::cardSuit(const std::string& info) {
    static const std::array<const char*, 4> suits = {"♣", "♦", "♥", "♠"};
    // Without this check the subtraction below would wrap around for short text and substr() would
    // throw.
    if (info.size() < 3) return 4;
    std::string last = info.substr(info.size() - 3);
    for (size_t i = 0; i < suits.size(); ++i)
        if (last == suits[i]) return static_cast<int32_t>(i);
    return 4;
}

// Fills the devil table from the album, then the shared gold and experience curves. Numbers that
// are absent become 0 through numberOr0().
void GeneralData::readDevils(const rapidjson::Value& devilList) {
    const rapidjson::Value* album = child(devilList, "DevilAlbum");
    for (auto& m : album->GetObject()) {
        std::string key = m.name.GetString();
        // rfind() with position 0 tests only the start of the key, and the length check demands
        // something after the prefix, so other album entries are passed over.
        if (key.rfind("devil", 0) != 0 || key.size() <= 5) continue;
        const rapidjson::Value* basic = child(m.value, "devilBasicParam");
        const rapidjson::Value* card = child(m.value, "devilCardParam");
        // A devil lacking either parameter block is still stored, with the defaults of DevilInfo
        // for what that block would have set.
        DevilInfo d;
        if (basic) d.treasure = std::string(textOr(*basic, "devilEnemyType", "")) == "Treasure";
        if (card) {
            d.rarity = numberOr0(*card, "devilCardRarity");
            d.maxLevel = numberOr0(*card, "devilMaxLevel");
            d.expCurve = numberOr0(*card, "devilEXPCurve");
            d.evolveId = numberOr0(*card, "devilEvolveItemID");
            d.soldGold = numberOr0(*card, "devilSoldGold");
            d.earnedExp = numberOr0(*card, "devilEarnedEXP");
            d.minCost = numberOr0(*card, "devilMinCost");
            d.maxCost = numberOr0(*card, "devilMaxCost");
            // One text carries both rank and suit: "K♦" gives number 12 and suit 1.
            std::string info = textOr(*card, "devilCardInfo", "");
            d.cardNum = cardNumber(info);
            d.cardSuit = cardSuit(info);
        }
        // The number after the prefix is the id that devil() looks up. Two keys with the same
        // number, such as "devil7" and "devil07", share one entry and the later one wins.
        _devils[std::atoi(key.c_str() + 5)] = d;
    }
    if (const rapidjson::Value* basic = child(devilList, "DevilBasic")) {
        _devilCurves.minEarnedGold = numberOr0(*basic, "minEarnedGold");
        _devilCurves.maxEarnedGold = numberOr0(*basic, "maxEarnedGold");
        _devilCurves.minEarnedExp = numberOr0(*basic, "minEarnedEXP");
        _devilCurves.maxEarnedExp = numberOr0(*basic, "maxEarnedEXP");
        for (int curve = 1; curve <= 5; ++curve) {
            // Builds the keys "EXP_1M" to "EXP_5M". The curve number itself is the index, so this
            // loop doesn't fill entry 0, and a curve missing from the list keeps what it had.
            std::string name = "EXP_" + std::to_string(curve) + "M";
            if (const rapidjson::Value* entry = child(*basic, name.c_str()))
                _devilCurves.exp[curve] = {numberOr0(*entry, "minEXP"), numberOr0(*entry, "maxEXP")};
        }
    }
}

// Stores only the two ends of each player curve and the top rank; nothing is interpolated here.
void GeneralData::readPlayerCurves(const rapidjson::Value& basic) {
    _player.minHoP = numberOr0(basic, "minHoP");
    _player.maxHoP = numberOr0(basic, "maxHoP");
    _player.minAddHoP = numberOr0(basic, "minAddHoP");
    _player.maxAddHoP = numberOr0(basic, "maxAddHoP");
    _player.minSta = numberOr0(basic, "minSTA");
    _player.maxSta = numberOr0(basic, "maxSTA");
    _player.minCost = numberOr0(basic, "minCost");
    _player.maxCost = numberOr0(basic, "maxCost");
    _player.maxRank = numberOr0(basic, "playerMaxRank");
    _player.minExp = numberOr0(basic, "minEXP");
    _player.maxExp = numberOr0(basic, "maxEXP");
}

// Shared by the normal levels, the dungeons and each tutorial table, which all have the same entry
// layout. It adds to the table without clearing it, and a repeated key replaces the earlier level.
void GeneralData::readLevels(const rapidjson::Value& table, LevelTable& out) {
    if (!table.IsObject()) return;
    for (auto& m : table.GetObject()) {
        LevelInfo level;
        level.basics = levelDevils(m.value, "levelBasicDevilList");
        level.bosses = levelDevils(m.value, "levelBossList");
        level.basicCount = numberOr0(m.value, "levelBasicDevilCount");
        level.requireSta = numberOr0(m.value, "levelRequireSTA");
        out[m.name.GetString()] = std::move(level);
    }
}

// All five lists take turns in one document. Each pointer into it is used up before the next file
// is read, and the tables keep their own copies, so nothing refers to the document afterwards.
void GeneralData::readGameplayLists(const std::string& folder) {
    rapidjson::Document doc;
    if (const rapidjson::Value* v = optionalList(folder, "LevelGeneralData.plist", "Level", doc)) readLevels(*v, _levels);
    if (const rapidjson::Value* v = optionalList(folder, "DungeonGeneralData.plist", "Dungeon", doc))
        readLevels(*v, _dungeons);
    // This list has one more layer than the others: first the hero type name, then the level key.
    // Each inner object goes through readLevels() into its own table.
    if (const rapidjson::Value* v = optionalList(folder, "TutorialGeneralData.plist", "Level", doc); v && v->IsObject())
        for (auto& m : v->GetObject()) readLevels(m.value, _tutorialLevels[m.name.GetString()]);
    if (const rapidjson::Value* v = optionalList(folder, "ElementCardGeneralData.plist", "ElementCard", doc);
        v && v->IsObject()) {
        for (auto& m : v->GetObject()) {
            std::string key = m.name.GetString();
            if (key.rfind("elementCard", 0) != 0) continue;
            ElementCardInfo e;
            e.group = indexOf(kElementGroups, textOr(m.value, "elementCardGroup", ""));
            // Needs the group set just above, since the same text is read as a rank, a suit or an
            // attribute depending on it.
            e.value = elementValue(e.group, textOr(m.value, "elementCardCardInfo", ""));
            e.rarity = numberOr0(m.value, "elementCardRarity");
            e.gold = numberOr0(m.value, "elementCardGold");
            e.exp = numberOr0(m.value, "elementCardEXP");
            // 11 is the length of "elementCard", so "elementCard25" is stored under 25.
            _elementCards[std::atoi(key.c_str() + 11)] = e;
        }
    }
    if (const rapidjson::Value* v = optionalList(folder, "RewardSetGeneralData.plist", "RewardSet", doc);
        v && v->IsObject()) {
        for (auto& m : v->GetObject()) {
            std::vector<std::string> params;
            // Parameters are found by position, so an entry that is neither text nor an integer
            // becomes an empty string and is not skipped, which would shift those after it. A set
            // that is not an array is kept as an empty list.
            if (m.value.IsArray())
                for (const auto& p : m.value.GetArray())
                    params.push_back(p.IsString() ? p.GetString() : p.IsInt() ? std::to_string(p.GetInt()) : "");
            _rewardSets[m.name.GetString()] = std::move(params);
        }
    }
}

// The pointer leads into the table itself, so it is valid only while the entry stays there. Null
// means the id is unknown, and callers must check for it.
const DevilInfo* GeneralData::devil(int32_t devilId) const {
    auto it = _devils.find(devilId);
    return it == _devils.end() ? nullptr : &it->second;
}

const ElementCardInfo* GeneralData::elementCard(int32_t id) const {
    auto it = _elementCards.find(id);
    return it == _elementCards.end() ? nullptr : &it->second;
}

const LevelInfo* GeneralData::level(const std::string& key) const {
    auto it = _levels.find(key);
    return it == _levels.end() ? nullptr : &it->second;
}

const LevelInfo* GeneralData::dungeon(const std::string& key) const {
    auto it = _dungeons.find(key);
    return it == _dungeons.end() ? nullptr : &it->second;
}

const LevelInfo* GeneralData::tutorialLevel(int32_t heroType, const std::string& key) const {
    // Hero types outside 1 to 4 use the "Public" table, and the range check keeps the array index
    // in bounds.
    const char* name = heroType >= 1 && heroType <= 4 ? kHeroTypes[static_cast<size_t>(heroType)] : kHeroTypes[0];
    auto table = _tutorialLevels.find(name);
    // Both steps use find(), because operator[] would add empty tables and cannot be called in a
    // const method. A hero type without a table gives null; there is no second try in "Public".
    if (table == _tutorialLevels.end()) return nullptr;
    auto it = table->second.find(key);
    return it == table->second.end() ? nullptr : &it->second;
}

// Null means there is no such set, which differs from a pointer to an empty list.
const std::vector<std::string>* GeneralData::rewardSet(const std::string& key) const {
    auto it = _rewardSets.find(key);
    return it == _rewardSets.end() ? nullptr : &it->second;
}

}  // namespace gildmarch::server
