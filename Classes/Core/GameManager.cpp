/*
 * Loads the game's static data, answers lookups in it and works out the figures of the current
 * level and battle. Each data file is taken from a patched, enciphered copy in the writable folder
 * when that can be read, and otherwise from the asset copy. The lists are held until the next
 * reload, so init or reloadGeneralDict has to run before the lookups can find anything. A lookup
 * walks down nested dictionaries with keys made from an id, and a missing step gives null instead
 * of a failure. Level lookups depend on the level key and on the tutorial and dungeon flags, so
 * those must be set first.
 */
#include "Core/GameManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Battle/PlayerDevil.h"
#include "Battle/PlayerMain.h"
#include "Battle/Skill.h"
#include "Core/ParamObject.h"
#include "Core/SHA256.h"
#include "Core/SHA512.h"
#include "Core/Utilities.h"
#include "Platform/CStringAESCrypt.h"
#include "Tools/ServerManager.h"
#include "Tutorial/TutorialManager.h"
#include "base/Array.h"
#include "base/Dictionary.h"
#include "base/Log.h"
#include "base/Random.h"
#include "base/String.h"
#include "platform/FileUtils.h"

#ifndef GILDMARCH_GENERAL_DATA_PASSPHRASE
#error "the general-data pass phrase is a build setting"
#endif

using engine::Array;
using engine::Dictionary;
using engine::FileUtils;

namespace {

// Null for a null object and for one of another type, so an entry of the wrong kind in the data is
// treated like a missing one.
Dictionary* asDictionary(engine::Ref* object)
{
    return dynamic_cast<Dictionary*>(object);
}

Array* asArray(engine::Ref* object)
{
    return dynamic_cast<Array*>(object);
}

// A missing dictionary and a missing key both give an empty text, so callers can pass the result
// of a failed lookup straight in.
std::string textOf(Dictionary* dict, const char* key)
{
    const engine::String* value = dict ? dict->valueForKey(key) : nullptr;
    return value ? value->getString() : std::string();
}


// A general-data key: the prefix and the id in at least four digits, as
// "%s%04d" writes them. Made in place at every lookup, with no string.
class IdKey {
public:
    // Prefix "devil" with id 7 gives "devil0007", and id 12345 gives "devil12345": four digits is
    // the least, not the most.
    IdKey(const char* prefix, int id)
    {
        const size_t length = std::strlen(prefix);
        // The fast path needs room for the prefix, at most ten digits and the end mark. Negative
        // ids go to snprintf because the sign counts in the width: -7 is written as "-007".
        if (id < 0 || length + 12 > sizeof _text) {
            const int written = std::snprintf(_text, sizeof _text, "%s%04d", prefix, id);
            // snprintf answers the length it wanted to write, which can exceed the buffer, so the
            // size is held to the 63 characters that fit. An error gives an empty key.
            _size = written < 0 ? 0 : std::min(static_cast<size_t>(written), sizeof _text - 1);
            return;
        }
        // Twelve characters hold every int, so to_chars cannot run out of room and its error code
        // needs no check.
        char digits[12];
        const size_t count = static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, id).ptr - digits);
        std::memcpy(_text, prefix, length);
        _size = length;
        // Id 42 has two digits, so two zeros go in front of it; with four digits or more the loop
        // does nothing.
        for (size_t padded = count; padded < 4; ++padded) _text[_size++] = '0';
        std::memcpy(_text + _size, digits, count);
        _size += count;
        _text[_size] = '\0';
    }
    // The view points into this object. A temporary IdKey passed to a lookup lives until the whole
    // expression ends, which is long enough; a view must not be kept beyond that.
    operator std::string_view() const { return {_text, _size}; }
    const char* c_str() const { return _text; }

private:
    char _text[64];
    size_t _size = 0;
};

}  // namespace

GameManager* GameManager::sharedManager()
{
    // Created without loading anything and kept until the process ends; it is
    // never destroyed, so no exit-time teardown runs after the engine's.
    static GameManager* shared = new GameManager();
    return shared;
}

// Members are initialised in the order they are declared, so _player has to be declared before
// _activePlayer. The hero is the active player at the start.
GameManager::GameManager()
    : _player(PlayerMain::create()), _devil(PlayerDevil::create()), _activePlayer(_player.get())
{
    _rewardItemArray = Array::create();
    _curLoginType = engine::String::create("");
}

// Compares by identity; an active player that is neither the hero nor the devil has no opponent
// and gives null.
Player* GameManager::getOpponentPlayer() const
{
    if (_activePlayer == _player.get()) return _devil.get();
    if (_activePlayer == _devil.get()) return _player.get();
    return nullptr;
}

namespace {
// The extra hand cards a special-buff talent grants (0 for any other talent).
int extraHandCards(Skill* talent)
{
    // Null talents are allowed, so a hero without a talent or without a partner simply adds
    // nothing.
    if (!talent || talent->getSkillGroup() != kTalentGroupSpecialBuff) return 0;
    ParamObject* buff = talent->getSkillSpecialBuff(SpecialBuffType_ExtraHandCard);
    return buff ? toIntSafely(buff->_values[1]) : 0;
}
}  // namespace

// Seven cards plus what both talents add: a hero talent worth 1 and a partner talent worth 2 give
// 10.
int GameManager::getPlayerCardMaxNum() const
{
    int extra = extraHandCards(_player->getPlayerTalentSkill());
    extra += extraHandCards(_player->getPartnerTalentSkill());
    return extra + 7;
}

// Answers true even when a list could not be loaded; loadList logs each such failure.
bool GameManager::init()
{
    reloadGeneralDict();
    initfbShareRewardDict();
    loadRecords();
    return true;
}

// Can be called again to pick up patched copies written since the last load. When both copies of a
// file fail, the setter is given null.
void GameManager::reloadGeneralDict()
{
    setCardTrickDict(loadCardTrickDict());
    setDevilCardAttackSkillGeneralDict(loadDevilCardAttackSkillGeneralDict());
    setDevilCardTalentSkillGeneralDict(loadDevilCardTalentSkillGeneralDict());
    setDevilGeneralDict(loadDevilGeneralDict());
    setDungeonGeneralDict(loadDungeonGeneralDict());
    setElementCardGeneralDict(loadElementCardGeneralDict());
    setGameGeneralDict(loadGameGeneralDict());
    setLanguageDataDict(loadLanuageDataDict());
    setLevelGeneralDict(loadLevelGeneralDict());
    setPlayerGeneralDict(loadPlayerGeneralDict());
    setRewardSetGeneralDict(loadRewardSetGeneralDict());
    setTutorialGeneralDict(loadTutorialGeneralDict());
}

void GameManager::initfbShareRewardDict()
{
    // An existing dictionary is emptied and not replaced, so a pointer to it held elsewhere still
    // sees the current one.
    if (_fbShareRewardDict) {
        _fbShareRewardDict->removeAllObjects();
    } else {
        _fbShareRewardDict = Dictionary::create();
    }
}

// ---- loading ----------------------------------------------------------

std::string GameManager::getGeneralDictFilePathByFileName(const std::string& name)
{
    // No separator is put in between, so the writable path has to end with one.
    return FileUtils::getInstance()->getWritablePath() + name;
}

// Deciphers a patched copy. Key and initialisation vector are both derived from the one build-time
// pass phrase, so a copy can be read only if it was written with the same phrase and the same
// derivation.
std::string GameManager::getGeneralDictPlainTextByFilePath(const std::string& path)
{
    FILE* file = std::fopen(path.c_str(), "r");
    if (!file) {
        engine::log("debug can not create file %s", path.c_str());
        return "";
    }
    std::string cipherText;
    // fgets takes at most 4095 characters at a time and keeps line breaks, so a longer line
    // arrives in pieces and is joined again unchanged.
    char buffer[4096];
    while (std::fgets(buffer, sizeof(buffer), file)) cipherText += buffer;
    std::fclose(file);
    const std::string passPhrase = GILDMARCH_GENERAL_DATA_PASSPHRASE;
    std::string key = ServerManager::getLeadingZeros32(sha256(passPhrase));
    std::string iv = ServerManager::getLeadingZeros16(sha512(passPhrase));
    return CStringAESCrypt::AES256DecryptWithKey(cipherText, key, iv);
}

// Null means "use the asset copy", whether there is no patch, it does not decipher or it is no
// property list. Only the last two are logged, since having no patch is normal.
Dictionary* GameManager::patchedCopy(const char* file)
{
    std::string path = getGeneralDictFilePathByFileName(file);
    if (!FileUtils::getInstance()->isFileExist(path)) return nullptr;
    std::string text = getGeneralDictPlainTextByFilePath(path);
    // "0" is the bridge's answer when the host's cipher cannot be reached.
    if (text.empty() || text == "0") {
        engine::log("patched copy of %s does not decipher, using the asset copy", file);
        return nullptr;
    }
    Dictionary* dict = FileUtils::getInstance()->createDictionaryWithContentsOfText(text);
    if (!dict) engine::log("patched copy of %s is not a property list, using the asset copy", file);
    return dict;
}

// The name is looked up through the engine's search paths, unlike the patched copy, which has one
// fixed place.
Dictionary* GameManager::assetCopy(const char* file)
{
    FileUtils* files = FileUtils::getInstance();
    std::string path = files->fullPathForFilename(file);
    if (!files->isFileExist(path)) return nullptr;
    return files->createDictionaryWithContentsOfFile(path);
}

// Gives the whole file. Unlike loadList it does not check that a patch still holds a certain list,
// so callers have to expect missing keys.
Dictionary* GameManager::getGeneralDictByFileName(const char* name)
{
    if (!name) return nullptr;
    Dictionary* patched = patchedCopy(name);
    return patched ? patched : assetCopy(name);
}

// Reads a file and steps down to the list under heldKey, or gives the whole file when heldKey is
// null. The key is checked on the patched copy first, so that a damaged patch can still be
// replaced by the asset copy.
Dictionary* GameManager::loadList(const char* loaderName, const char* file, const char* heldKey)
{
    Dictionary* dict = patchedCopy(file);
    if (dict && heldKey && !asDictionary(dict->objectForKey(heldKey))) {
        // A patch that lost its list must not leave the game without data.
        engine::log("patched copy of %s lacks %s, using the asset copy", file, heldKey);
        dict = nullptr;
    }
    // Also reached when the patch was dropped just above.
    if (!dict) dict = assetCopy(file);
    if (!dict) {
        engine::log("%s fail, dict = null", loaderName);
        return nullptr;
    }
    if (!heldKey) return dict;
    // Looked up again because dict may now be the asset copy, which has not been checked yet.
    Dictionary* held = asDictionary(dict->objectForKey(heldKey));
    if (!held) engine::log("%s fail, object for key = null", loaderName);
    return held;
}

// The null key keeps the whole file, as for the game, language and tutorial data; the other
// loaders name the one list they need.
Dictionary* GameManager::loadCardTrickDict()
{
    return loadList("loadCardTrickDict", "CardTrickData.plist", nullptr);
}

Dictionary* GameManager::loadDevilCardAttackSkillGeneralDict()
{
    return loadList("loadDevilCardAttackSkillGeneralDict", "DevilCardAttackSkillGeneralData.plist",
                    "DevilCardAttackSkill");
}

Dictionary* GameManager::loadDevilCardTalentSkillGeneralDict()
{
    return loadList("loadDevilCardTalentSkillGeneralDict", "DevilCardTalentSkillGeneralData.plist",
                    "DevilCardTalentSkill");
}

Dictionary* GameManager::loadDevilGeneralDict()
{
    return loadList("loadDevilGeneralDict", "DevilGeneralData.plist", "Devil");
}

Dictionary* GameManager::loadDungeonGeneralDict()
{
    return loadList("loadDungeonGeneralDict", "DungeonGeneralData.plist", "Dungeon");
}

Dictionary* GameManager::loadElementCardGeneralDict()
{
    return loadList("loadElementCardGeneralDict", "ElementCardGeneralData.plist", "ElementCard");
}

// Kept whole because lookups go into several of its parts, such as "Skill" in getSkillDataDict.
Dictionary* GameManager::loadGameGeneralDict()
{
    return loadList("loadGameGeneralDict", "GameGeneralData.plist", nullptr);
}

Dictionary* GameManager::loadLanuageDataDict()
{
    return loadList("loadLanuageDataDict", "LanguageChineseData.plist", nullptr);
}

Dictionary* GameManager::loadLevelGeneralDict()
{
    return loadList("loadLevelGeneralDict", "LevelGeneralData.plist", "Level");
}

Dictionary* GameManager::loadPlayerGeneralDict()
{
    return loadList("loadPlayerGeneralDict", "PlayerGeneralData.plist", "Player");
}

Dictionary* GameManager::loadRewardSetGeneralDict()
{
    return loadList("loadRewardSetGeneralDict", "RewardSetGeneralData.plist", "RewardSet");
}

Dictionary* GameManager::loadTutorialGeneralDict()
{
    return loadList("loadTutorialGeneralDict", "TutorialGeneralData.plist", nullptr);
}

// ---- lookups ----------------------------------------------------------

Dictionary* GameManager::childDictionary(Dictionary* parent, std::string_view key) const
{
    // A null parent gives null, which lets lookups be nested several levels deep with no check in
    // between.
    return parent ? asDictionary(parent->objectForKey(key)) : nullptr;
}

Dictionary* GameManager::getGameGeneralDataDict(const char* key) const
{
    return key ? childDictionary(getGameGeneralDict(), key) : nullptr;
}

// Chooses the list first and then the entry under the current level key. The tutorial is asked
// first, so it wins even while _isDungeonGame is set.
Dictionary* GameManager::getLevelDataDict(int) const
{
    Dictionary* levels = TutorialManager::isInTutorial() ? TutorialManager::getTutorialLevelDataDict()
                         : _isDungeonGame                ? getDungeonGeneralDict()
                                                         : getLevelGeneralDict();
    return childDictionary(levels, getLevelKey());
}

// The pool getRandomBasicDevil draws from; how many ordinary devils a level has is a separate
// number in the data.
Array* GameManager::getLevelDataBasicDevilSet() const
{
    Dictionary* level = getLevelDataDict();
    return level ? asArray(level->objectForKey("levelBasicDevilList")) : nullptr;
}

Array* GameManager::getLevelDataBossList() const
{
    Dictionary* level = getLevelDataDict();
    return level ? asArray(level->objectForKey("levelBossList")) : nullptr;
}

// The offsets are read as whole numbers and only widened to float for the points.
PathData GameManager::getLevelDataPathData() const
{
    PathData path;
    Dictionary* level = getLevelDataDict();
    Dictionary* data = childDictionary(level, "levelPathData");
    path.curveType = integerOf(data, "curveType");
    path.controlPoint1 = engine::Point(static_cast<float>(integerOf(data, "curveCP1OffsetX")),
                                       static_cast<float>(integerOf(data, "curveCP1OffsetY")));
    path.controlPoint2 = engine::Point(static_cast<float>(integerOf(data, "curveCP2OffsetX")),
                                       static_cast<float>(integerOf(data, "curveCP2OffsetY")));
    return path;
}

// Goes from "Skill" to the type's name to the numbered key: id 3 of SkillType_DevilSkill is looked
// up as "devilSkill0003".
Dictionary* GameManager::getSkillDataDict(SkillType type, int id) const
{
    const char* prefix = type == SkillType_DevilCardAttackSkill  ? "devilCardAttackSkill"
                         : type == SkillType_HeroCardActiveSkill ? "heroCardActiveSkill"
                         : type == SkillType_DevilSkill          ? "devilSkill"
                                                                 : nullptr;
    // Types without a prefix stop here; IdKey measures the prefix with strlen and must not be
    // given null.
    if (!prefix) return nullptr;
    const IdKey key(prefix, id);
    engine::log("key: %s", key.c_str());
    Dictionary* skills = childDictionary(getGameGeneralDict(), "Skill");
    return childDictionary(childDictionary(skills, SkillTypeNames.at(type)), key);
}

// Reads the separate attack-skill file, whereas getSkillDataDict looks for its skills inside the
// game data.
Dictionary* GameManager::getDevilCardAttackSkillDataDict(int id) const
{
    return childDictionary(getDevilCardAttackSkillGeneralDict(), IdKey("devilCardAttackSkill", id));
}

Dictionary* GameManager::getDevilCardTalentSkillDataDict(int id) const
{
    return childDictionary(getDevilCardTalentSkillGeneralDict(), IdKey("devilCardTalentSkill", id));
}

Dictionary* GameManager::getPlayerDataDict(const char* key) const
{
    return key ? childDictionary(getPlayerGeneralDict(), key) : nullptr;
}

Dictionary* GameManager::getPlayerBasicDataDict() const
{
    return getPlayerDataDict("playerBasic");
}

// The enum's value is the number in the key, so changing the order of HeroCardType would point to
// other cards in the data.
Dictionary* GameManager::getPlayerHeroCardAlbumDataDict(HeroCardType type) const
{
    return childDictionary(getPlayerDataDict("playerHeroCardAlbum"), IdKey("heroCard", type));
}

Dictionary* GameManager::getDevilDataDict(const char* key) const
{
    return key ? childDictionary(getDevilGeneralDict(), key) : nullptr;
}

// The full album entry of one devil, with id 12 under "devil0012". The basic and card parameters
// are two dictionaries inside it.
Dictionary* GameManager::getDevilAlbumDataDict(int id) const
{
    return childDictionary(getDevilDataDict("DevilAlbum"), IdKey("devil", id));
}

Dictionary* GameManager::getDevilAlbumBasicDataDict(int id) const
{
    return childDictionary(getDevilAlbumDataDict(id), "devilBasicParam");
}

Dictionary* GameManager::getDevilAlbumParamDataDict(int id) const
{
    return childDictionary(getDevilAlbumDataDict(id), "devilCardParam");
}

Dictionary* GameManager::getDevilTypeDataDict(AttributeType type) const
{
    const char* name = AttributeTypeNames.at(type);
    // A type with an empty name has no entry in the data, so it is answered with null before any
    // lookup.
    return *name ? childDictionary(getDevilDataDict("DevilType"), name) : nullptr;
}

Dictionary* GameManager::getDevilBasicDataDict() const
{
    return getDevilDataDict("DevilBasic");
}

Dictionary* GameManager::getElementCardDataDict(int id) const
{
    return childDictionary(getElementCardGeneralDict(), IdKey("elementCard", id));
}

Array* GameManager::getRewardSetDataArry(const char* key) const
{
    Dictionary* sets = getRewardSetGeneralDict();
    return sets && key ? asArray(sets->objectForKey(key)) : nullptr;
}

Array* GameManager::getCardTrickDataArry(const char* key) const
{
    Dictionary* tricks = getCardTrickDict();
    return tricks && key ? asArray(tricks->objectForKey(key)) : nullptr;
}

// "devilCardInfo" holds rank and suit in one text: the rank is read from its start here, the suit
// from its end in getDevilCardSuit.
CardNum GameManager::getDevilCardNum(int id) const
{
    return getDevilCardNum(textOf(getDevilAlbumParamDataDict(id), "devilCardInfo").c_str());
}

CardSuit GameManager::getDevilCardSuit(int id) const
{
    return getDevilCardSuit(textOf(getDevilAlbumParamDataDict(id), "devilCardInfo").c_str());
}

// Reads the rank from the front of a card text and ignores what follows, so the suit can stay
// attached.
CardNum GameManager::getDevilCardNum(const char* text)
{
    // The empty text has to be caught here: strchr also finds the end mark of singles, so an empty
    // text would otherwise come out as position 9.
    if (!text || !*text) return CardNum_None;
    static const char singles[] = "A23456789";
    const char* at = std::strchr(singles, text[0]);
    // The position is the enum value, 'A' giving 0 and '5' giving 4, so CardNum has to keep these
    // nine ranks in this order from 0.
    if (at) return static_cast<CardNum>(at - singles);
    // A '1' counts only as the start of "10"; on its own it is no rank.
    if (text[0] == '1') return std::strncmp(text, "10", 2) == 0 ? CardNum_10 : CardNum_None;
    if (text[0] == 'J') return CardNum_J;
    if (text[0] == 'Q') return CardNum_Q;
    if (text[0] == 'K') return CardNum_K;
    return CardNum_None;
}

// The suit is the last three bytes of the text and has to equal an entry of CardSuitNames. Shorter
// texts and unknown endings give CardSuit_None.
CardSuit GameManager::getDevilCardSuit(const char* text)
{
    size_t length = text ? std::strlen(text) : 0;
    if (length < 3) return CardSuit_None;
    std::string last(text + length - 3);
    int suit = CardSuitNames.indexOf(last, CardSuit_None);
    return static_cast<CardSuit>(suit);
}

// The text must match a name in PokerHandNames; null and unknown names both give PokerHand_None.
PokerHand GameManager::getPokerHand(const char* text)
{
    if (!text) return PokerHand_None;
    int hand = PokerHandNames.indexOf(text, PokerHand_None);
    // "Devil Combo" names no hand of its own.
    return static_cast<PokerHand>(hand);
}

int GameManager::levelInteger(const char* key) const
{
    return integerOf(getLevelDataDict(), key);
}

int GameManager::getLevelBasicDevilCnt() const
{
    return levelInteger("levelBasicDevilCount");
}

int GameManager::getLevelRequireSTA() const
{
    return levelInteger("levelRequireSTA");
}

// Bosses are counted by the length of their list, since each entry is met in turn, while the
// number of ordinary devils is stored on its own.
int GameManager::getLevelBossDevilCnt() const
{
    Array* bosses = getLevelDataBossList();
    return bosses ? static_cast<int>(bosses->count()) : 0;
}

int GameManager::getLevelTotDevilCnt() const
{
    return getLevelBasicDevilCnt() + getLevelBossDevilCnt();
}

// Uses >= so that a count beyond the total also ends the battle.
bool GameManager::isNoMoreNextDevil() const
{
    return _devilDoneCount >= getLevelTotDevilCnt();
}

// Asked while the current devil still stands: with five devils and four done, 4 + 1 = 5 makes this
// one the last.
bool GameManager::isLastDevil() const
{
    return getLevelTotDevilCnt() == _devilDoneCount + 1;
}

// Bosses come after the ordinary devils: with three of those and four devils done, the index is 1,
// the second boss. It is negative while ordinary devils remain.
int GameManager::getLevelBossCurIndex() const
{
    return _devilDoneCount - getLevelBasicDevilCnt();
}

// Skips the five letters of "devil" and reads up to four digits, so "devil0012" gives 12. A text
// of five characters or fewer gives 0.
int GameManager::devilIdOfEntry(Dictionary* entry)
{
    std::string devilId = textOf(entry, "devilID");
    return devilId.size() > 5 ? std::atoi(devilId.substr(5, 4).c_str()) : 0;
}

// Draws an entry by weight. Chances of 10, 30 and 60 give running totals of 10, 40 and 100; a roll
// of 25 passes the first and takes the second. Null when nothing can be drawn.
Dictionary* GameManager::getRandomBasicDevil() const
{
    Array* basics = getLevelDataBasicDevilSet();
    if (!basics) return nullptr;
    std::vector<std::pair<Dictionary*, long>> taking;
    long total = 0;
    // A treasure devil is never the first of a battle, and none is drawn once
    // _hasTreasureDevilAppeared is set.
    bool treasureMayAppear = _devilDoneCount > 0 && !_hasTreasureDevilAppeared;
    for (unsigned int i = 0; i < basics->count(); ++i) {
        Dictionary* entry = asDictionary(basics->objectAtIndex(i));
        if (!entry) continue;
        // The devil's kind stands in the album and not in the level's entry, so it is looked up by
        // id.
        bool treasure = textOf(getDevilAlbumBasicDataDict(devilIdOfEntry(entry)), "devilEnemyType") == "Treasure";
        if (treasure && !treasureMayAppear) continue;
        // Entries skipped above add nothing to the total, so the chances of the others grow in
        // proportion.
        total += integerOf(entry, "devilShowChance");
        taking.emplace_back(entry, total);
    }
    // Also guards the remainder below, which must not divide by 0.
    if (taking.empty() || total <= 0) return nullptr;
    // Rolls from 1 to total and not from 0, so an entry with chance 0 is never taken, even at the
    // head of the list.
    long roll = static_cast<long>(engine::arc4random() % static_cast<uint32_t>(total)) + 1;
    for (const auto& [entry, runningTotal] : taking) {
        if (runningTotal >= roll) return entry;
    }
    return nullptr;
}

// Finds the level's entry for the current devil. The ordinary list is searched first, so a devil
// that stands in both lists gives its ordinary entry.
Dictionary* GameManager::getCurDevilDataList() const
{
    for (Array* list : {getLevelDataBasicDevilSet(), getLevelDataBossList()}) {
        if (!list) continue;
        for (unsigned int i = 0; i < list->count(); ++i) {
            Dictionary* entry = asDictionary(list->objectAtIndex(i));
            if (entry && devilIdOfEntry(entry) == _curDevilId) return entry;
        }
    }
    return nullptr;
}

// Price of the next hero card level: a straight line up to level 29, then the level 29 price plus
// a curved surcharge. With minHoP 100 and maxHoP 1080, level 11 costs 980 * 10 / 98 + 100 = 200,
// and the base from level 30 on stays at 380.
int GameManager::getHeroCardLevelUpRequireFriendPoint(int level) const
{
    Dictionary* basic = getPlayerBasicDataDict();
    int minHoP = integerOf(basic, "minHoP");
    int maxHoP = integerOf(basic, "maxHoP");
    // Levels and data come from records and patches: differences are exact
    // and the sum is clamped, so a huge stored level asks the highest price
    // and none is below 0.
    auto baseAt = [&](int64_t steps) {
        // Divided by 98 because the line would reach maxHoP 98 steps after level 1. The sum is cut
        // to a whole number before anything is added to it.
        return static_cast<double>(toIntSafely(static_cast<float>(exactDifference(maxHoP, minHoP)) *
                                               static_cast<float>(steps) / 98.0f + static_cast<float>(minHoP)));
    };
    // Level 1 is 0 steps and costs minHoP. The floor of 0 matters for levels below 1, where the
    // line goes on downwards.
    if (level <= 29) return std::max(0, toIntSafely(baseAt(exactDifference(level, 1))));
    double minAdd = std::pow(static_cast<double>(integerOf(basic, "minAddHoP")), 0.9);
    double maxAdd = std::pow(static_cast<double>(integerOf(basic, "maxAddHoP")), 0.9);
    // The exponent undoes the 0.9 above, so the surcharge is about minAddHoP at level 30 and about
    // maxAddHoP 69 levels later, at 99, with a gentle curve in between.
    double extra = std::pow((maxAdd - minAdd) / 69.0 * static_cast<double>(exactDifference(level, 30)) + minAdd,
                            1.1111111111111112);
    // Negative data makes the powers NaN; that price is then the base alone.
    return toIntSafely(baseAt(28) + toIntSafely(extra));
}

// The position in AttributeTypeNames is the enum value, so both must keep the same order; unknown
// text gives AttributeType_None.
AttributeType GameManager::getAttributeTypeFromStr(const std::string& text)
{
    return static_cast<AttributeType>(AttributeTypeNames.indexOf(text, AttributeType_None));
}

// The fixed pairing of suits and elements; getAttributeTypeFromDevilID relies on it as well.
AttributeType GameManager::getAttributeTypeFromCardSuit(CardSuit suit)
{
    switch (suit) {
    case CardSuit_Club: return AttributeType_Wood;
    case CardSuit_Diamond: return AttributeType_Thunder;
    case CardSuit_Heart: return AttributeType_Fire;
    case CardSuit_Spade: return AttributeType_Water;
    default: return AttributeType_None;
    }
}

// A devil's element is not read from a field of its own but follows from the suit of its card, so
// changing the card in the data changes the element.
AttributeType GameManager::getAttributeTypeFromDevilID(int id) const
{
    return getAttributeTypeFromCardSuit(getDevilCardSuit(id));
}

// The data stores the group as a name; a missing devil or an unknown name gives DevilGroup_None.
DevilGroup GameManager::getDevilGroupFromDevilID(int id) const
{
    std::string group = textOf(getDevilAlbumBasicDataDict(id), "devilGroup");
    return static_cast<DevilGroup>(DevilGroupNames.indexOf(group, DevilGroup_None));
}

int GameManager::getSkillIDFromDevilID(int id) const
{
    return integerOf(getDevilAlbumParamDataDict(id), "devilCardAttackSkill");
}

// The ace has its own case because getDevilCardNum gives it the value 0, which would make the
// formula negative. A 2 has the value 1 and gets 0 steps, a 9 has 8 and gets 7.
int GameManager::getCardBuffNum(CardNum num)
{
    if (num == CardNum_None) return 0;
    if (num == CardNum_A) return 13 * CardNumBuffStep;
    return (static_cast<int>(num) - 1) * CardNumBuffStep;
}

int GameManager::getTotalItemNum()
{
    // Always the shipped list, never a patched copy.
    Dictionary* game = assetCopy("GameGeneralData.plist");
    // The file is read anew at each call, so callers that need the number often should keep it. A
    // missing file or list counts as 0 items.
    Dictionary* items = game ? asDictionary(game->objectForKey("Item")) : nullptr;
    return items ? static_cast<int>(items->count()) : 0;
}

// A num of -1 stands for the dungeon being played and then replaces the difficulty passed in as
// well. Number 12 gives "dungeon12-" followed by the name of the difficulty.
std::string GameManager::getDungeonKey(int num, DungeonDifficulty difficulty) const
{
    if (num == -1) {
        num = _dungeonNum;
        difficulty = _dungeonDifficulty;
    }
    const char* suffix = DungeonDifficultyNames.at(difficulty);
    // A difficulty without a name cannot form a key, so the answer is empty instead of a key
    // ending in a dash.
    if (!*suffix) return "";
    char key[64];
    std::snprintf(key, sizeof(key), "dungeon%d-%s", num, suffix);
    return key;
}

// Takes effect at once for all level lookups, since getLevelDataDict asks for the key on each call
// and keeps no level of its own.
void GameManager::setLevelKey(const std::string& key)
{
    _levelKey = engine::String::create(key);
}

// Gives a copy of the text, so a later setLevelKey does not change what a caller already holds.
std::string GameManager::getLevelKey() const
{
    return _levelKey ? _levelKey->getString() : std::string();
}
