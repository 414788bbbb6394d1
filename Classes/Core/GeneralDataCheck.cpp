/*
 * Checks the general data tables held by the game manager and answers a list of readable problem
 * lines instead of stopping at the first one. Check::run() fetches each table, stores those that
 * others refer to, and then runs one check per table that is present. The checks read values
 * through a FileChecker, which adds a line for anything missing, of the wrong type or out of
 * range. References between tables, such as a level's devils, a devil's skills or a reward set's
 * cards, are looked up in the stored tables, so these must be set before the first check runs.
 */
#include "Core/GeneralDataCheck.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Core/GameConstants.h"
#include "Core/GameManager.h"
#include "Core/LanguageManager.h"
#include "base/Array.h"
#include "base/Dictionary.h"
#include "base/String.h"

using engine::Array;
using engine::Dictionary;
using engine::Ref;

namespace {

// Builds the padded keys the tables use: "devil" and 12 give "devil0012". Ids below 1000 are
// filled with zeros to four digits, so a key written without them is not found.
std::string idKey(const char* prefix, int id)
{
    char key[64];
    std::snprintf(key, sizeof(key), "%s%04d", prefix, id);
    return key;
}

// The whole text must be consumed by the conversion: "12" and "-3.5" pass, while "12a" and an
// empty text fail.
bool isNumberText(const std::string& text)
{
    if (text.empty()) return false;
    char* end = nullptr;
    std::strtod(text.c_str(), &end);
    return end && *end == '\0';
}

// Walks one file, writing a line per problem. Every require answers the value
// it found (null when it is missing or of the wrong kind) so checks chain.
class FileChecker {
public:
    FileChecker(std::vector<std::string>& problems, const char* file) : _problems(problems), _file(file) {}

    // A line reads file, path, finding, for example "LevelGeneralData.plist: level3.levelBossList:
    // empty". Callers pass paths that already end in a dot where a key is to follow.
    void problem(const std::string& path, const std::string& what)
    {
        _problems.push_back(_file + ": " + path + ": " + what);
    }

    Dictionary* dict(Dictionary* parent, const std::string& key, const std::string& path)
    {
        Ref* value = present(parent, key, path);
        auto* dict = dynamic_cast<Dictionary*>(value);
        // A missing key was already reported by present(), so only a value of the wrong type adds
        // a line here. Either way the caller gets null.
        if (value && !dict) problem(path + key, "not a dictionary");
        return dict;
    }

    Array* array(Dictionary* parent, const std::string& key, const std::string& path)
    {
        Ref* value = present(parent, key, path);
        auto* list = dynamic_cast<Array*>(value);
        if (value && !list) problem(path + key, "not a list");
        return list;
    }

    const engine::String* text(Dictionary* parent, const std::string& key, const std::string& path)
    {
        Ref* value = present(parent, key, path);
        auto* text = dynamic_cast<engine::String*>(value);
        if (value && !text) problem(path + key, "not a text");
        return text;
    }

    // A number written as text; answers it as an integer (0 when missing).
    int number(Dictionary* parent, const std::string& key, const std::string& path)
    {
        const engine::String* value = text(parent, key, path);
        // The 0 for a missing value is also a possible real value. Callers that need a range check
        // it themselves, and callers with an optional key test for the key first.
        if (!value) return 0;
        // The problem is recorded but the conversion still goes on, so the caller receives
        // whatever leading integer the text has, or 0 for a text such as "abc".
        if (!isNumberText(value->getString())) problem(path + key, "\"" + value->getString() + "\" is not a number");
        return std::atoi(value->getCString());
    }

    // Each key named here is required: an absent one gives a "missing" line. Optional keys must be
    // tested for before they are passed in.
    void numbers(Dictionary* parent, std::initializer_list<const char*> keys, const std::string& path)
    {
        for (const char* key : keys) number(parent, key, path);
    }

    void texts(Dictionary* parent, std::initializer_list<const char*> keys, const std::string& path)
    {
        for (const char* key : keys) text(parent, key, path);
    }

    void oneOf(Dictionary* parent, const std::string& key, const NameTable& table, const std::string& path)
    {
        const engine::String* value = text(parent, key, path);
        // The -1 is the answer for a name the table lacks, which keeps an unknown name apart from
        // the valid index 0.
        if (value && table.indexOf(value->getString(), -1) < 0) {
            problem(path + key, "\"" + value->getString() + "\" is not a " + table.name + " name");
        }
    }

    // Looks up a reference into another table. A null list counts as not containing the key, so
    // when a whole table is absent, each reference to it is reported as well.
    void exists(Dictionary* list, const std::string& key, const std::string& path, const char* listName)
    {
        if (!list || !list->objectForKey(key)) problem(path, key + " is not in " + listName);
    }

private:
    Ref* present(Dictionary* parent, const std::string& key, const std::string& path)
    {
        Ref* value = parent ? parent->objectForKey(key) : nullptr;
        // A null parent is passed over in silence. Its absence was reported where it was looked
        // up, so one missing dictionary gives one line rather than one for each key inside it.
        // This is what lets callers chain checks without testing for null.
        if (!value && parent) problem(path + key, "missing");
        return value;
    }

    std::vector<std::string>& _problems;
    // The file name is copied, while the problem list above is a reference: lines land directly in
    // the caller's list and outlive the checker.
    std::string _file;
};

// Holds the tables that other tables refer to and the checks that use them. Both the game manager
// and the problem list are references and must outlive the object.
class Check {
public:
    Check(const GameManager& game, std::vector<std::string>& problems) : _game(game), _problems(problems) {}

    void run()
    {
        // All tables are fetched before any is checked, so lines about missing files come first in
        // the result.
        Dictionary* tricks = held("CardTrickData.plist", _game.getCardTrickDict());
        Dictionary* attack = held("DevilCardAttackSkillGeneralData.plist", _game.getDevilCardAttackSkillGeneralDict());
        Dictionary* talent = held("DevilCardTalentSkillGeneralData.plist", _game.getDevilCardTalentSkillGeneralDict());
        Dictionary* devils = held("DevilGeneralData.plist", _game.getDevilGeneralDict());
        Dictionary* dungeons = held("DungeonGeneralData.plist", _game.getDungeonGeneralDict());
        Dictionary* elements = held("ElementCardGeneralData.plist", _game.getElementCardGeneralDict());
        Dictionary* game = held("GameGeneralData.plist", _game.getGameGeneralDict());
        Dictionary* language = held("LanguageChineseData.plist", _game.getLanguageDataDict());
        Dictionary* levels = held("LevelGeneralData.plist", _game.getLevelGeneralDict());
        Dictionary* player = held("PlayerGeneralData.plist", _game.getPlayerGeneralDict());
        Dictionary* rewards = held("RewardSetGeneralData.plist", _game.getRewardSetGeneralDict());
        Dictionary* tutorial = held("TutorialGeneralData.plist", _game.getTutorialGeneralDict());
        // These pointers have to be set before the checks below, which follow references through
        // them. Level, dungeon and tutorial entries, for instance, need the album and the reward
        // sets.
        _attack = attack;
        _talent = talent;
        // Devil ids are looked up in the album inside the devil table, not in the table's top
        // level. Without an album this stays null, and exists() then reports each devil reference.
        _album = devils ? dynamic_cast<Dictionary*>(devils->objectForKey("DevilAlbum")) : nullptr;
        _elements = elements;
        _rewards = rewards;
        if (attack) checkSkills(attack, "DevilCardAttackSkillGeneralData.plist", AttackSkillGroupNames);
        if (talent) checkSkills(talent, "DevilCardTalentSkillGeneralData.plist", TalentSkillGroupNames);
        if (devils) checkDevils(devils);
        if (elements) checkElementCards(elements);
        if (levels) checkLevels(levels);
        if (dungeons) checkDungeons(dungeons);
        if (player) checkPlayer(player);
        if (rewards) checkRewardSets(rewards);
        if (tricks) checkCardTricks(tricks);
        if (tutorial) checkTutorial(tutorial);
        if (game) checkGame(game);
        if (language) checkLanguage(language);
    }

private:
    // Passes the table through unchanged and adds a line when it is null, so that run() can simply
    // skip the check for that table.
    Dictionary* held(const char* file, Dictionary* dict)
    {
        if (!dict) FileChecker(_problems, file).problem("(top)", "missing or unreadable");
        return dict;
    }

    // Serves both the attack and the talent skills, which share one layout and differ only in the
    // file name and the table of allowed groups.
    void checkSkills(Dictionary* skills, const char* file, const NameTable& groups)
    {
        FileChecker c(_problems, file);
        for (const std::string& key : skills->textKeys()) {
            Dictionary* skill = c.dict(skills, key, "");
            if (!skill) continue;
            std::string path = key + ".";
            c.oneOf(skill, "skillGroup", groups, path);
            c.oneOf(skill, "skillType", SkillKindNames, path);
            c.texts(skill, {"skillDisplayName", "skillDisplayDes", "skillDisplayShortDes"}, path);
            checkNumberList(c, skill, "skillParamValueArry", path);
        }
    }

    void checkNumberList(FileChecker& c, Dictionary* parent, const char* key, const std::string& path)
    {
        Array* list = c.array(parent, key, path);
        for (unsigned int i = 0; list && i < list->count(); ++i) {
            auto* value = dynamic_cast<engine::String*>(list->objectAtIndex(i));
            // An empty text is accepted as an entry, unlike in number(), where it would be
            // reported. An entry that is not a text at all is a problem.
            if (!value || (!value->getString().empty() && !isNumberText(value->getString()))) {
                c.problem(path + key + "[" + std::to_string(i) + "]", "not a number text");
            }
        }
    }

    void checkDevils(Dictionary* devils)
    {
        FileChecker c(_problems, "DevilGeneralData.plist");
        Dictionary* album = c.dict(devils, "DevilAlbum", "");
        // A missing album is already reported above, and the empty list makes the loop do nothing
        // in that case.
        for (const std::string& key : album ? album->textKeys() : std::vector<std::string>()) {
            Dictionary* devil = c.dict(album, key, "DevilAlbum.");
            if (devil) checkDevil(c, devil, "DevilAlbum." + key + ".");
        }
        Dictionary* types = c.dict(devils, "DevilType", "");
        for (int type = 0; types && type < AttributeType_Count; ++type) {
            Dictionary* curve = c.dict(types, AttributeTypeNames.at(type), "DevilType.");
            // If the curve is missing, numbers() receives null and stays silent, because dict()
            // has already written the line.
            c.numbers(curve, {"minHP", "maxHP", "minATK", "maxATK", "minDEF", "maxDEF"},
                      std::string("DevilType.") + AttributeTypeNames.at(type) + ".");
        }
        Dictionary* basic = c.dict(devils, "DevilBasic", "");
        c.numbers(basic, {"minEarnedGold", "maxEarnedGold", "minEarnedEXP", "maxEarnedEXP"}, "DevilBasic.");
        for (int curve = DevilEXPCurveType_1M; basic && curve < DevilEXPCurveType_Count; ++curve) {
            const char* name = DevilEXPCurveTypeNames.at(curve);
            c.numbers(c.dict(basic, name, "DevilBasic."), {"minEXP", "maxEXP"}, std::string("DevilBasic.") + name + ".");
        }
    }

    void checkDevil(FileChecker& c, Dictionary* devil, const std::string& path)
    {
        // This may be null, and the checks on it are still called: they add nothing for a null
        // parent. The card part below is therefore checked even when the basic part is missing.
        Dictionary* basic = c.dict(devil, "devilBasicParam", path);
        std::string basicPath = path + "devilBasicParam.";
        c.text(basic, "devilDisplayName", basicPath);
        c.oneOf(basic, "devilEnemyType", DevilEnemyTypeNames, basicPath);
        c.oneOf(basic, "devilGroup", DevilGroupNames, basicPath);
        c.oneOf(basic, "devilSize", DevilSizeNames, basicPath);
        c.oneOf(basic, "devilMoveAnimType", DevilMoveAnimTypeNames, basicPath);
        c.oneOf(basic, "devilAttackAnimType", DevilAttackAnimTypeNames, basicPath);
        c.number(basic, "devilAttackCD", basicPath);
        Dictionary* card = c.dict(devil, "devilCardParam", path);
        // The lines below call methods on the card directly, so a null must end the check here.
        if (!card) return;
        std::string cardPath = path + "devilCardParam.";
        const engine::String* info = c.text(card, "devilCardInfo", cardPath);
        // One text carries both the number and the suit of the card, and each parser must
        // recognise its part. A text with only one of them is reported.
        if (info && (GameManager::getDevilCardNum(info->getCString()) == CardNum_None ||
                     GameManager::getDevilCardSuit(info->getCString()) == CardSuit_None)) {
            c.problem(cardPath + "devilCardInfo", "\"" + info->getString() + "\" is not a number and a suit");
        }
        c.numbers(card, {"devilSoldGold", "devilEarnedEXP", "devilCardMP", "devilMaxLevel", "devilMinHP", "devilMaxHP",
                         "devilMinATK", "devilMaxATK", "devilMinREC", "devilMaxREC", "devilMinCost", "devilMaxCost"},
                  cardPath);
        int rarity = c.number(card, "devilCardRarity", cardPath);
        // A missing rarity arrives here as 0, so it gives two lines: "missing" and "not 1 to 5".
        if (rarity < 1 || rarity > 5) c.problem(cardPath + "devilCardRarity", "not 1 to 5");
        int curve = c.number(card, "devilEXPCurve", cardPath);
        if (curve < DevilEXPCurveType_1M || curve >= DevilEXPCurveType_Count) c.problem(cardPath + "devilEXPCurve", "not 1 to 5");
        if (card->objectForKey("devilCardAttackSkill")) {
            // The number becomes a padded key before the lookup: 12 is sought as
            // "devilCardAttackSkill0012". An attack skill is required, while the talent skill and
            // the evolve id further down are checked only when given.
            c.exists(_attack, idKey("devilCardAttackSkill", c.number(card, "devilCardAttackSkill", cardPath)),
                     cardPath + "devilCardAttackSkill", "DevilCardAttackSkillGeneralData.plist");
        } else {
            c.problem(cardPath + "devilCardAttackSkill", "missing");
        }
        if (card->objectForKey("devilCardTalentSkill")) {
            c.exists(_talent, idKey("devilCardTalentSkill", c.number(card, "devilCardTalentSkill", cardPath)),
                     cardPath + "devilCardTalentSkill", "DevilCardTalentSkillGeneralData.plist");
        }
        if (card->objectForKey("devilEvolveItemID")) {
            // The evolved form must itself be an album entry: 45 is sought as "devil0045".
            c.exists(_album, idKey("devil", c.number(card, "devilEvolveItemID", cardPath)),
                     cardPath + "devilEvolveItemID", "DevilAlbum");
        }
    }

    void checkElementCards(Dictionary* elements)
    {
        FileChecker c(_problems, "ElementCardGeneralData.plist");
        // The upgrade screens walk ids 1..count, so the ids must be contiguous.
        for (unsigned int id = 1; id <= elements->count(); ++id) {
            std::string key = idKey("elementCard", static_cast<int>(id));
            Dictionary* card = c.dict(elements, key, "");
            if (!card) continue;
            std::string path = key + ".";
            c.oneOf(card, "elementCardGroup", ItemElementCardGroupNames, path);
            c.texts(card, {"elementCardCardInfo", "elementCardGroupDes", "elementCardDisplayName", "elementCardDes"}, path);
            c.numbers(card, {"elementCardRarity", "elementCardGold", "elementCardEXP"}, path);
        }
    }

    void checkLevels(Dictionary* levels)
    {
        FileChecker c(_problems, "LevelGeneralData.plist");
        // Levels are walked like the element cards, by count, so their numbers must run from 1
        // without a gap. Their keys are unpadded, as setLevelKey() builds them.
        for (unsigned int n = 1; n <= levels->count(); ++n) {
            std::string key = "level" + std::to_string(n);
            Dictionary* level = c.dict(levels, key, "");
            if (level) checkLevel(c, level, key + ".");
        }
    }

    void checkDungeons(Dictionary* dungeons)
    {
        FileChecker c(_problems, "DungeonGeneralData.plist");
        // Dungeon keys are not a numbered run, so the entries are taken as they come. The loop
        // below then makes sure that the first dungeon has an entry for each difficulty.
        for (const std::string& key : dungeons->textKeys()) {
            Dictionary* dungeon = c.dict(dungeons, key, "");
            if (dungeon) checkLevel(c, dungeon, key + ".");
        }
        for (int difficulty = 0; difficulty < DungeonDifficulty_Count; ++difficulty) {
            std::string key = std::string("dungeon1-") + DungeonDifficultyNames.at(difficulty);
            if (!dungeons->objectForKey(key)) c.problem(key, "missing");
        }
    }

    // Shared by the ordinary levels, the dungeons and the tutorial levels, so a key required here
    // is required in all three.
    void checkLevel(FileChecker& c, Dictionary* level, const std::string& path)
    {
        checkDevilList(c, c.array(level, "levelBasicDevilList", path), path + "levelBasicDevilList");
        Array* bosses = c.array(level, "levelBossList", path);
        // A level needs at least one boss. An empty list of basic devils passes, because only its
        // type and its entries are checked.
        if (bosses && bosses->count() == 0) c.problem(path + "levelBossList", "empty");
        checkDevilList(c, bosses, path + "levelBossList");
        c.numbers(level, {"levelBasicDevilCount", "levelRequireSTA"}, path);
        c.numbers(c.dict(level, "levelPathData", path),
                  {"curveType", "curveCP1OffsetX", "curveCP1OffsetY", "curveCP2OffsetX", "curveCP2OffsetY"},
                  path + "levelPathData.");
    }

    void checkDevilList(FileChecker& c, Array* list, const std::string& path)
    {
        for (unsigned int i = 0; list && i < list->count(); ++i) {
            std::string entryPath = path + "[" + std::to_string(i) + "].";
            auto* entry = dynamic_cast<Dictionary*>(list->objectAtIndex(i));
            if (!entry) {
                c.problem(entryPath, "not a dictionary");
                continue;
            }
            const engine::String* devilId = c.text(entry, "devilID", entryPath);
            if (devilId) {
                const std::string& id = devilId->getString();
                // The key is "devil" followed by four characters that read as a number:
                // "devil0012" has 9 in all. Testing the form first gives a badly written id one
                // clear line instead of a failed lookup.
                bool wellFormed = id.size() == 9 && id.compare(0, 5, "devil") == 0 && isNumberText(id.substr(5));
                if (!wellFormed) {
                    c.problem(entryPath + "devilID", "\"" + id + "\" is not devil and four digits");
                } else {
                    c.exists(_album, id, entryPath + "devilID", "DevilAlbum");
                }
            }
            c.numbers(entry, {"devilShowChance", "devilLevel"}, entryPath);
            // The adjustments are optional; when given they are numbers.
            for (const char* adjust : {"devilAdjustHP", "devilAdjustATK", "devilAdjustDEF", "devilAdjustCD"})
                if (entry->objectForKey(adjust)) c.numbers(entry, {adjust}, entryPath);
            // The reward set is optional, so it is read directly rather than through text(), which
            // would report its absence. When it is given, the set must exist.
            if (const engine::String* reward = dynamic_cast<engine::String*>(entry->objectForKey("devilRewardSet"))) {
                c.exists(_rewards, reward->getString(), entryPath + "devilRewardSet", "RewardSetGeneralData.plist");
            }
            Array* skills = dynamic_cast<Array*>(entry->objectForKey("devilSkillList"));
            for (unsigned int k = 0; skills && k < skills->count(); ++k) {
                // An entry that is not a dictionary is passed on as null, and checkDevilSkill()
                // reports it with the index of that entry.
                checkDevilSkill(c, dynamic_cast<Dictionary*>(skills->objectAtIndex(k)),
                                entryPath + "devilSkillList[" + std::to_string(k) + "].");
            }
        }
    }

    void checkDevilSkill(FileChecker& c, Dictionary* skill, const std::string& path)
    {
        if (!skill) {
            c.problem(path, "not a dictionary");
            return;
        }
        c.oneOf(skill, "devilSkillType", DevilSkillTypeNames, path);
        c.text(skill, "devilSkillDisplayName", path);
        c.numbers(skill, {"castFrequency", "castChancePercent", "castConstraintMinHPPercent", "castConstraintMaxHPPercent"},
                  path);
        // Only the presence of the parameter list and its being a list are checked. Its contents
        // are left open, unlike the card skill parameters, which go through checkNumberList().
        c.array(skill, "devilSkillParamValueArry", path);
    }

    void checkPlayer(Dictionary* player)
    {
        FileChecker c(_problems, "PlayerGeneralData.plist");
        c.numbers(c.dict(player, "playerBasic", ""),
                  {"minHoP", "maxHoP", "minAddHoP", "maxAddHoP", "minSTA", "maxSTA", "minCost", "maxCost",
                   "playerMaxRank", "minEXP", "maxEXP"},
                  "playerBasic.");
        Dictionary* album = c.dict(player, "playerHeroCardAlbum", "");
        for (int type = HeroCardType_RoyalWarrior; album && type < HeroCardType_Count; ++type) {
            std::string key = idKey("heroCard", type);
            Dictionary* hero = c.dict(album, key, "playerHeroCardAlbum.");
            std::string path = "playerHeroCardAlbum." + key + ".";
            c.text(hero, "heroCardDisplayName", path);
            c.numbers(hero, {"heroCardHPStar", "heroCardATKStar", "heroCardRECStar", "heroCardMinHP", "heroCardMaxHP",
                             "heroCardMinATK", "heroCardMaxATK", "heroCardMinREC", "heroCardMaxREC"},
                      path);
            // The card room's short description names the hero's active skill.
            if (hero && hero->objectForKey("heroCardActiveSkill")) {
                const int skill = c.number(hero, "heroCardActiveSkill", path);
                c.exists(heroSkills(), idKey("heroCardActiveSkill", skill), path + "heroCardActiveSkill",
                         "GameGeneralData.plist Skill.HeroCardActiveSkill");
            } else if (hero) {
                c.problem(path + "heroCardActiveSkill", "missing");
            }
        }
    }

    // Reads the skill table from the game manager on each call, so it works before checkGame() has
    // run. Null at any step reaches exists(), which then reports the skill as not found.
    Dictionary* heroSkills() const
    {
        Dictionary* game = _game.getGameGeneralDict();
        auto* skills = game ? dynamic_cast<Dictionary*>(game->objectForKey("Skill")) : nullptr;
        return skills ? dynamic_cast<Dictionary*>(skills->objectForKey(SkillTypeNames.at(SkillType_HeroCardActiveSkill)))
                      : nullptr;
    }

    void checkRewardSets(Dictionary* rewards)
    {
        FileChecker c(_problems, "RewardSetGeneralData.plist");
        for (const std::string& key : rewards->textKeys()) {
            checkNumberList(c, rewards, key.c_str(), "");
            Array* list = dynamic_cast<Array*>(rewards->objectForKey(key));
            // Only sets whose key begins with "EC" hold element card ids. Other sets are checked
            // for numbers and nothing more, so a new set of element cards needs this prefix to
            // have its ids looked up.
            if (!list || key.compare(0, 2, "EC") != 0) continue;
            for (unsigned int i = 0; i < list->count(); ++i) {
                auto* id = dynamic_cast<engine::String*>(list->objectAtIndex(i));
                // The id is turned into a padded key, so 7 is sought as "elementCard0007". An
                // entry that is not a text was already reported by checkNumberList().
                if (id) c.exists(_elements, idKey("elementCard", id->intValue()), key + "[" + std::to_string(i) + "]",
                                 "ElementCardGeneralData.plist");
            }
        }
    }

    void checkCardTricks(Dictionary* tricks)
    {
        FileChecker c(_problems, "CardTrickData.plist");
        for (const std::string& key : tricks->textKeys()) {
            Array* cards = c.array(tricks, key, "");
            for (unsigned int i = 0; cards && i < cards->count(); ++i) {
                auto* card = dynamic_cast<engine::String*>(cards->objectAtIndex(i));
                // "JOKER" has neither number nor suit and must be allowed by name before the
                // parsers are asked.
                bool valid = card && (card->getString() == "JOKER" ||
                                      (GameManager::getDevilCardNum(card->getCString()) != CardNum_None &&
                                       GameManager::getDevilCardSuit(card->getCString()) != CardSuit_None));
                if (!valid) c.problem(key + "[" + std::to_string(i) + "]", "not a card");
            }
        }
        // The loop above checks the contents of the tricks that exist. This one and the next make
        // sure that the required tutorial tricks are there: the four numbered ones, and a version
        // of the third for each hero type.
        for (int level = 1; level <= 4; ++level) {
            std::string key = "tutorialCardTrick" + std::to_string(level);
            if (!tricks->objectForKey(key)) c.problem(key, "missing");
        }
        for (int type = 0; type < HeroCardType_Count; ++type) {
            std::string key = std::string("tutorialCardTrick3_") + HeroCardTypeNames.at(type);
            if (!tricks->objectForKey(key)) c.problem(key, "missing");
        }
    }

    void checkTutorial(Dictionary* tutorial)
    {
        FileChecker c(_problems, "TutorialGeneralData.plist");
        Dictionary* levels = c.dict(tutorial, "Level", "");
        // The loop deliberately runs one step past the last hero type. That extra step stands for
        // the "Public" table, which has the same five levels as the hero tables.
        for (int type = HeroCardType_RoyalWarrior; levels && type <= HeroCardType_Count; ++type) {
            const char* name = type < HeroCardType_Count ? HeroCardTypeNames.at(type) : "Public";
            Dictionary* table = c.dict(levels, name, "Level.");
            for (int n = 1; table && n <= 5; ++n) {
                std::string key = "level" + std::to_string(n);
                Dictionary* level = c.dict(table, key, std::string("Level.") + name + ".");
                // Tutorial levels use the layout of ordinary levels, so the same check serves and
                // their devils must be in the album too.
                if (level) checkLevel(c, level, std::string("Level.") + name + "." + key + ".");
            }
        }
        Dictionary* messages = c.dict(tutorial, "Message", "");
        for (const std::string& key : messages ? messages->textKeys() : std::vector<std::string>()) {
            c.texts(c.dict(messages, key, "Message."), {"Title", "Subtitle", "Body"}, "Message." + key + ".");
        }
    }

    void checkGame(Dictionary* game)
    {
        FileChecker c(_problems, "GameGeneralData.plist");
        Dictionary* skills = c.dict(game, "Skill", "");
        // Only the presence of these three skill tables is checked here. checkPlayer() looks
        // inside the hero table through heroSkills().
        for (int type : {SkillType_DevilCardAttackSkill, SkillType_HeroCardActiveSkill, SkillType_DevilSkill}) {
            c.dict(skills, SkillTypeNames.at(type), "Skill.");
        }
        c.dict(game, "Item", "");
    }

    void checkLanguage(Dictionary* language)
    {
        FileChecker c(_problems, "LanguageChineseData.plist");
        // Each message key needs a text, so a key added to the enumeration without an entry in the
        // language table shows up here.
        for (int key = 0; key < MessageKey_Count; ++key) c.text(language, MessageKeyNames.at(key), "");
        // These messages take one inserted value, and the letter gives its kind: 'd' for an
        // integer, 's' for a text. A message that gains or changes such a value should be listed
        // here.
        const struct {
            MessageKey key;
            char conversion;
        } formats[] = {{MessageKey_SellItemBody, 'd'},
                       {MessageKey_FBShareDialog_Caption, 'd'},
                       {MessageKey_FacebookWelcome_Body, 's'},
                       {MessageKey_FacebookRestoreWelcome_Body, 's'},
                       {MessageKey_GetMagicGemBody, 'd'},
                       {MessageKey_GetGoldBody, 'd'},
                       {MessageKey_GetHeroPointBody, 'd'},
                       {MessageKey_LevelDetail_ShareIntroduction, 's'}};
        for (const auto& format : formats) {
            auto* text = dynamic_cast<engine::String*>(language->objectForKey(MessageKeyNames.at(format.key)));
            // A missing message is skipped because the loop above has already reported it. A
            // message marked 'd' whose text takes an 's' instead is reported.
            if (text && LanguageManager::singleConversionOf(text->getString()) != format.conversion) {
                c.problem(MessageKeyNames.at(format.key),
                          format.conversion == 'd' ? "does not take exactly one integer" : "does not take exactly one text");
            }
        }
    }

    const GameManager& _game;
    std::vector<std::string>& _problems;
    Dictionary* _attack = nullptr;    // not owned: the game manager's lists
    Dictionary* _talent = nullptr;
    Dictionary* _album = nullptr;
    Dictionary* _elements = nullptr;
    Dictionary* _rewards = nullptr;
};

}  // namespace

// An empty result means that no check found a problem. The problems come in the order of the
// checks in run(), after the lines for missing tables.
std::vector<std::string> GeneralDataCheck::check(const GameManager& game)
{
    std::vector<std::string> problems;
    Check(game, problems).run();
    return problems;
}
