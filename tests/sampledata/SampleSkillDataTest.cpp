// The sample general data holds a skill of every group and kind the battle
// knows, and every skill it names builds through the factories into the class
// of its group with parameters the formulas can use.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Battle/DevilSkill.h"
#include "Core/GameLayerFlowController.h"
#include "Battle/DevilSkillManager.h"
#include "Battle/Item.h"
#include "Battle/PlayerDevil.h"
#include "Battle/PlayerMain.h"
#include "Deck/CardObject.h"
#include "Deck/DeckManager.h"
#include "InGame/InGameLayer.h"
#include "Battle/SkillActiveBuff.h"
#include "Battle/SkillAttackBlock.h"
#include "Battle/SkillAttackBuff.h"
#include "Battle/SkillBingo.h"
#include "Battle/SkillCardTransform.h"
#include "Battle/SkillDefenceBuff.h"
#include "Battle/SkillHealing.h"
#include "Battle/SkillHolyLight.h"
#include "Battle/SkillImprovedAttack.h"
#include "Battle/SkillManager.h"
#include "Battle/SkillNuke.h"
#include "Battle/SkillNukeAttack.h"
#include "Battle/SkillSpecialBuff.h"
#include "Battle/SkillStatBuff.h"
#include "Battle/SkillSuitTransformation.h"
#include "CoreTestSupport.h"
#include "Core/ParamObject.h"
#include "base/Random.h"
#include "scene/Director.h"
#include "scene/GLView.h"
#include "scene/Scene.h"
#include "scene/TestClock.h"

using engine::Array;
using engine::Dictionary;

namespace {

// Gives null for a null parent, a missing key or a value of another type. Calls can therefore be
// nested, and one null check at the end covers the whole path.
Dictionary* child(Dictionary* parent, const std::string& key)
{
    return parent ? dynamic_cast<Dictionary*>(parent->objectForKey(key)) : nullptr;
}

// Does the same for lists, so a devil without a skill list simply yields null.
Array* childList(Dictionary* parent, const std::string& key)
{
    return parent ? dynamic_cast<Array*>(parent->objectForKey(key)) : nullptr;
}

// Made to be stored as a plain function pointer in the tables below. The pointer's type picks
// between this overload and the one for DevilSkill. A class derived from T also passes.
template <class T>
bool isA(Skill* skill)
{
    return dynamic_cast<T*>(skill) != nullptr;
}

template <class T>
bool isA(DevilSkill* skill)
{
    return dynamic_cast<T*>(skill) != nullptr;
}

// The id of a key such as "devilCardAttackSkill0012"; -1 when the key has another prefix.
int idOf(const std::string& key, const std::string& prefix)
{
    if (key.compare(0, prefix.size(), prefix) != 0) return -1;
    // Leading zeros are harmless, as atoi reads decimal: "0012" gives 12. A key with nothing after
    // the prefix gives 0, which buildEvery rejects along with -1.
    return std::atoi(key.c_str() + prefix.size());
}

// Writes a set for failure messages: kinds 0 and 2 become "{0 2}", and an empty set becomes "{}".
std::string listed(const std::set<unsigned>& kinds)
{
    std::string out;
    for (unsigned kind : kinds) out += (out.empty() ? "" : " ") + std::to_string(kind);
    return "{" + out + "}";
}

// What one group of a skill family must look like in the sample data.
struct SkillGroup {
    // The text of "skillGroup" in the data, by which buildEvery finds the row. The number and the
    // class below are then what the built skill must show.
    const char* name;
    int group;
    bool (*isClass)(Skill*);
    std::set<unsigned> kinds;  // every parameter-0 kind the battle reads
};

// Ties each group name of the data to its number, its class and its kinds. A new kind in the
// battle needs an entry here, or its absence from the sample goes unnoticed.
const SkillGroup kAttackGroups[] = {
    {"Improved Attack", 1, isA<SkillImprovedAttack>, {0, 1, 2}},
    {"Nuke", 2, isA<SkillNuke>, {0, 1, 2, 3}},
    {"Healing", 3, isA<SkillHealing>, {0, 1}},
    {"Active Buff", 4, isA<SkillActiveBuff>, {0}},
    {"Card Transform", 5, isA<SkillCardTransform>, {0, 1, 2}},
};

// The talent counterpart. Group numbers start at 1 again, so a number has a meaning only together
// with the skill type.
const SkillGroup kTalentGroups[] = {
    {"Attack Buff", 1, isA<SkillAttackBuff>, {0, 1, 2, 3, 4, 5}},
    {"Defence Buff", 2, isA<SkillDefenceBuff>, {0, 1, 2}},
    {"Stat Buff", 3, isA<SkillStatBuff>, {0, 1, 2}},
    {"Special Buff", kTalentGroupSpecialBuff, isA<SkillSpecialBuff>,
     {SpecialBuffType_ExtraHandCard, SpecialBuffType_PoisonGuard, SpecialBuffType_HealingHand,
      SpecialBuffType_ActiveBuffHP, SpecialBuffType_Critical, SpecialBuffType_KillBuff,
      SpecialBuffType_AttributeBonus}},
};

// A running battle the devil skills act on: the battle layer on a scene, the
// game's hero (3000 HP, a leader card) and devil (5000 HP, attack 200).
class RunningBattle {
public:
    // Builds by hand what the devil skills reach through shared objects: the layer goes on a scene
    // and into the flow controller, and a leader item goes into the hero's card list. The hero and
    // the devil are the game's own, so the sample game must be loaded first.
    RunningBattle()
    {
        engine::Scene* scene = engine::Director::getInstance()->resetToStage({320, 480});
        clock.advanceFrames(1);
        battle = InGameLayer::create();
        scene->addChild(battle);
        GameLayerFlowController::sharedManager()->_inGameLayer = battle;
        hero = GameManager::sharedManager()->getPlayer();
        devil = GameManager::sharedManager()->getDevil();
        leader = Item::create();
        leader->itemSelectedPos = 0;
        hero->itemDevilCardArry->addObject(leader.get());
    }
    // The hero, the devil and the deck outlive this object, so the cards, locks and figures it
    // gave them are taken back here. The layer leaves its scene before the Director itself is
    // reset.
    ~RunningBattle()
    {
        battle->removeFromParentAndCleanup(true);
        hero->itemDevilCardArry->removeAllObjects();
        DeckManager::sharedManager()->cleanDeck();
        DeckManager::sharedManager()->resetCardLock();
        hero->resetPlayer();
        devil->resetPlayer();
        engine::Director::getInstance()->reset();
    }
    // A fresh round: full combatants, a hand of eight plain cards, no locks.
    void reset()
    {
        // The resets come before the new totals so that they cannot undo them. Every value that a
        // cast is judged by is put back, or one skill's effect could make the next one pass.
        hero->resetPlayer();
        hero->setMaxHP(3000);
        devil->resetPlayer();
        devil->setMaxHP(5000);
        devil->setBaseATK(200);
        // Without this an Imprison skill that does nothing would still pass on the turns left by
        // an earlier one.
        leader->itemImprisonedTurns = 0;
        DeckManager* deck = DeckManager::sharedManager();
        deck->cleanDeck();
        deck->resetCardLock();
        // The cards are plain so that any special effect found in the hand later must come from
        // the cast. Their numbers run from 0 to 7, all in one suit.
        for (int i = 0; i < 8; ++i)
            deck->transferCard(CardObject::normalCard(static_cast<CardNum>(i), CardSuit_Spade), CardBelongTo_PlayerHand);
    }
    void advance(float seconds) { clock.advance(seconds); }
    // Looks at slots 0 to 5, which are the upper board. Which of them are locked depends on the
    // skill's pattern, so one is enough.
    bool anyUpperSlotLocked() const
    {
        for (int slot = 0; slot < 6; ++slot)
            if (DeckManager::sharedManager()->isCardLocked(slot)) return true;
        return false;
    }

    engine::TestClock clock;
    InGameLayer* battle = nullptr;  // not owned: the scene holds it
    PlayerMain* hero = nullptr;     // not owned: the game keeps its combatants
    PlayerDevil* devil = nullptr;
    engine::RefPtr<Item> leader;
};

// One devil skill dictionary of the sample data and where it was found.
struct DevilSkillEntry {
    // A readable path for failure messages. For a level key K, "level.K.levelBossList[0].1" is the
    // second skill of that level's first boss.
    std::string where;
    Dictionary* dict;  // not owned: the game manager's lists
    // True only for entries from the "levelBossList" of the ordinary levels. Bosses of dungeons
    // and of the tutorial do not count.
    bool onLevelBoss;
};

class SampleSkillData : public ::testing::Test {
protected:
    // Each test loads the sample game anew from a fresh folder, so nothing saved by one test
    // reaches the next.
    void SetUp() override { game = coretest::loadSampleGame(coretest::freshFolder("sample-skills")); }
    void TearDown() override
    {
        // One test seeds the shared random generator, so system randomness is restored for
        // whatever runs afterwards. Clearing the pool then releases the autoreleased objects that
        // the test left behind.
        engine::Random::useSystemRandom();
        engine::AutoreleasePool::getInstance()->clear();
    }

    // Builds every skill of a family's list, noting the kinds seen per group.
    void buildEvery(SkillType type, Dictionary* list, const char* prefix, const SkillGroup* groups,
                    size_t groupCount, std::map<int, std::set<unsigned>>& seen)
    {
        // A failed ASSERT leaves only this function, not the test that called it. The caller then
        // goes on with a partly filled map and may report missing kinds as well.
        ASSERT_NE(list, nullptr);
        for (const std::string& key : list->textKeys()) {
            SCOPED_TRACE(key);
            int id = idOf(key, prefix);
            ASSERT_GT(id, 0);
            Skill* skill = SkillManager::getSkill(type, id);
            ASSERT_NE(skill, nullptr);
            const std::string name = child(list, key)->valueForKey("skillGroup")->getString();
            // The search goes by the name in the data and not by the skill's own group number, so
            // the factory's choice is checked against an independent source.
            const SkillGroup* group = std::find_if(groups, groups + groupCount,
                                                   [&](const SkillGroup& g) { return name == g.name; });
            // The end pointer must not be read, so an unknown group name stops here before the row
            // is used.
            ASSERT_NE(group, groups + groupCount) << name;
            EXPECT_EQ(skill->getSkillType(), type);
            EXPECT_EQ(skill->getSkillGroup(), group->group);
            EXPECT_TRUE(group->isClass(skill)) << name;
            EXPECT_STRNE(skill->getSkillDisplayName(), "");
            EXPECT_STRNE(skill->getSkillDisplayDes(), "");
            // Parameter 0 is the kind within the group. The kinds are only collected here;
            // expectEveryKind judges them once the whole list has been built.
            seen[group->group].insert(skill->getParamUnsigned(0));
        }
    }

    // Asks that the wanted kinds are a subset of those seen. With {0, 1, 3} seen and {0, 1, 2}
    // wanted it fails for 2, while the extra 3 does no harm. std::includes needs sorted input,
    // which std::set gives.
    void expectEveryKind(const std::map<int, std::set<unsigned>>& seen, const SkillGroup* groups, size_t groupCount)
    {
        for (size_t i = 0; i < groupCount; ++i) {
            auto found = seen.find(groups[i].group);
            // A group with no skill at all counts as an empty set, so it fails the check instead
            // of being passed over.
            std::set<unsigned> kinds = found == seen.end() ? std::set<unsigned>() : found->second;
            EXPECT_TRUE(std::includes(kinds.begin(), kinds.end(), groups[i].kinds.begin(), groups[i].kinds.end()))
                << groups[i].name << ": the sample has kinds " << listed(kinds) << ", the battle reads "
                << listed(groups[i].kinds);
        }
    }

    // The devil-skill table of the game data, then every devil's "devilSkillList" of the levels,
    // the dungeons and the tutorial's levels.
    std::vector<DevilSkillEntry> everyDevilSkill()
    {
        std::vector<DevilSkillEntry> all;
        Dictionary* table = child(child(game->getGameGeneralDict(), "Skill"), "DevilSkill");
        // An ASSERT cannot be used in a function that returns a value. The failure is recorded
        // here, and the loop below treats a missing table as an empty one.
        EXPECT_NE(table, nullptr);
        for (const std::string& key : table ? table->textKeys() : std::vector<std::string>())
            all.push_back({"DevilSkill." + key, child(table, key), false});
        addLevels(all, game->getLevelGeneralDict(), "level.", true);
        addLevels(all, game->getDungeonGeneralDict(), "dungeon.", false);
        Dictionary* tutorial = child(game->getTutorialGeneralDict(), "Level");
        // The tutorial has one more layer than the others: its levels are grouped under a key, and
        // that key becomes part of each entry's path.
        for (const std::string& hero : tutorial ? tutorial->textKeys() : std::vector<std::string>())
            addLevels(all, child(tutorial, hero), "tutorial." + hero + ".", false);
        return all;
    }

    GameManager* game = nullptr;

private:
    // Walks level, devil list, devil and skill list. A missing list at any of these steps adds
    // nothing and is no failure, so the tests that use the result must guard against finding too
    // little.
    static void addLevels(std::vector<DevilSkillEntry>& all, Dictionary* levels, const std::string& where,
                          bool levelBosses)
    {
        for (const std::string& key : levels ? levels->textKeys() : std::vector<std::string>()) {
            for (const char* listName : {"levelBasicDevilList", "levelBossList"}) {
                Array* devils = childList(child(levels, key), listName);
                for (unsigned i = 0; devils && i < devils->count(); ++i) {
                    Array* skills = childList(static_cast<Dictionary*>(devils->objectAtIndex(i)), "devilSkillList");
                    for (unsigned k = 0; skills && k < skills->count(); ++k) {
                        // An entry that is no dictionary is kept with a null pointer and not
                        // dropped, so a test can name the place where the data is broken.
                        all.push_back({where + key + "." + listName + "[" + std::to_string(i) + "]." +
                                           std::to_string(k),
                                       dynamic_cast<Dictionary*>(skills->objectAtIndex(k)),
                                       levelBosses && std::string(listName) == "levelBossList"});
                    }
                }
            }
        }
    }
};

}  // namespace

// First builds the whole attack list, gathering the kinds by group number, then compares them with
// the table. Together the two steps catch both a skill that builds wrongly and a kind that no
// skill has.
TEST_F(SampleSkillData, EveryAttackSkillBuildsIntoItsGroupAndEveryKindHasOne)
{
    std::map<int, std::set<unsigned>> seen;
    buildEvery(SkillType_DevilCardAttackSkill, game->getDevilCardAttackSkillGeneralDict(), "devilCardAttackSkill",
               kAttackGroups, std::size(kAttackGroups), seen);
    expectEveryKind(seen, kAttackGroups, std::size(kAttackGroups));
}

TEST_F(SampleSkillData, EveryTalentSkillBuildsIntoItsGroupAndEveryKindHasOne)
{
    std::map<int, std::set<unsigned>> seen;
    buildEvery(SkillType_DevilCardTalentSkill, game->getDevilCardTalentSkillGeneralDict(), "devilCardTalentSkill",
               kTalentGroups, std::size(kTalentGroups), seen);
    expectEveryKind(seen, kTalentGroups, std::size(kTalentGroups));
}

// Checks the link both ways: each card in the album must name skills that build, and each skill in
// the two lists must be named by some card. A skill on no card could never be met in play through
// the album.
TEST_F(SampleSkillData, EverySkillIsCarriedByADevilCardAndEveryCardsSkillsBuild)
{
    std::set<int> attacks, talents;
    Dictionary* album = child(game->getDevilGeneralDict(), "DevilAlbum");
    ASSERT_NE(album, nullptr);
    for (const std::string& key : album->textKeys()) {
        SCOPED_TRACE(key);
        Dictionary* card = child(child(album, key), "devilCardParam");
        int attack = card->valueForKey("devilCardAttackSkill")->intValue();
        int talent = card->valueForKey("devilCardTalentSkill")->intValue();
        EXPECT_NE(SkillManager::getSkill(SkillType_DevilCardAttackSkill, attack), nullptr);
        EXPECT_NE(SkillManager::getSkill(SkillType_DevilCardTalentSkill, talent), nullptr);
        attacks.insert(attack);
        talents.insert(talent);
    }
    for (const std::string& key : game->getDevilCardAttackSkillGeneralDict()->textKeys())
        EXPECT_TRUE(attacks.count(idOf(key, "devilCardAttackSkill"))) << key << " is on no devil card";
    for (const std::string& key : game->getDevilCardTalentSkillGeneralDict()->textKeys())
        EXPECT_TRUE(talents.count(idOf(key, "devilCardTalentSkill"))) << key << " is on no devil card";
}

// Each special buff talent is asked for every buff type in turn and must answer with an amount for
// its own type only. A talent that answered for a second type would give the hero an effect it
// does not describe.
TEST_F(SampleSkillData, EachSpecialBuffTalentGrantsItsOwnBuffAndNoOther)
{
    Dictionary* talents = game->getDevilCardTalentSkillGeneralDict();
    int specialBuffs = 0;
    for (const std::string& key : talents->textKeys()) {
        Skill* talent = SkillManager::getSkill(SkillType_DevilCardTalentSkill, idOf(key, "devilCardTalentSkill"));
        // Skills that do not build are skipped here, as the test that builds every talent already
        // reports them.
        if (!talent || talent->getSkillGroup() != kTalentGroupSpecialBuff) continue;
        ++specialBuffs;
        int granted = static_cast<int>(talent->getParamUnsigned(0));
        // Counts through the enum from its first value to its last, so a buff type added outside
        // these two ends would not be asked for.
        for (int asked = SpecialBuffType_ExtraHandCard; asked <= SpecialBuffType_AttributeBonus; ++asked) {
            ParamObject* buff = talent->getSkillSpecialBuff(asked);
            if (asked == granted) {
                EXPECT_GT(buff->_values[1], 0.0f) << key << " grants nothing of type " << asked;
            } else {
                EXPECT_EQ(buff->_values[1], 0.0f) << key << " also grants type " << asked;
            }
        }
    }
    // Keeps the loop from passing with nothing checked. Seven is the number of special buff kinds
    // in kTalentGroups.
    EXPECT_GE(specialBuffs, 7);
}

// Parameters the formulas read as fractions (x 100 = percent) or as small whole
// numbers, with the range that keeps the result a sensible battle number.
TEST_F(SampleSkillData, ParametersLieInTheRangesTheFormulasRead)
{
    // Type, group and kind select the skills that a row applies to, and param is the index of the
    // value that must lie between lo and hi, both included. The first row says that an attack
    // skill of group 1 and kind 0 needs a parameter 1 between 1 and 5.
    struct Range {
        SkillType type;
        int group;
        unsigned kind;
        int param;
        float lo, hi;
        const char* meaning;
    } ranges[] = {
        {SkillType_DevilCardAttackSkill, 1, 0, 1, 1, 5, "whole extra hundreds of percent"},
        {SkillType_DevilCardAttackSkill, 1, 0, 3, 0, 4, "an attribute"},
        {SkillType_DevilCardAttackSkill, 1, 1, 1, 0.01f, 5, "a fraction of extra attack"},
        {SkillType_DevilCardAttackSkill, 1, 1, 2, 0, 5, "a poker hand"},
        {SkillType_DevilCardAttackSkill, 1, 1, 3, 0, 1, "the poisoned share of the hit"},
        {SkillType_DevilCardAttackSkill, 1, 2, 2, 1, 99, "a chance in percent"},
        {SkillType_DevilCardAttackSkill, 1, 2, 3, 0.01f, 5, "a fraction of extra attack"},
        {SkillType_DevilCardAttackSkill, 2, 0, 1, 0.1f, 10, "a factor of ATK"},
        {SkillType_DevilCardAttackSkill, 2, 1, 3, 0.01f, 1, "a critical chance fraction"},
        {SkillType_DevilCardAttackSkill, 2, 2, 3, 0.01f, 5, "a heal factor"},
        {SkillType_DevilCardAttackSkill, 2, 3, 3, 0.001f, 1, "a share of the devil's HP"},
        {SkillType_DevilCardAttackSkill, 3, 0, 2, 0, 1, "a share of the hero's max HP"},
        {SkillType_DevilCardAttackSkill, 3, 1, 1, 0.01f, 1, "a share of the hero's max HP"},
        {SkillType_DevilCardAttackSkill, 4, 0, 2, 0, 0.9f, "a DEF nerf fraction"},
        {SkillType_DevilCardAttackSkill, 4, 0, 3, 0, 0.9f, "an ATK nerf fraction"},
        {SkillType_DevilCardAttackSkill, 4, 0, 4, 0, 4, "an attribute"},
        {SkillType_DevilCardAttackSkill, 5, 0, 1, 1, 5, "a number of jokers"},
        {SkillType_DevilCardAttackSkill, 5, 1, 3, 0, 4, "a suit counted from 1"},
        {SkillType_DevilCardAttackSkill, 5, 1, 4, 1, 4, "a suit counted from 1"},
        {SkillType_DevilCardTalentSkill, 1, 0, 7, 1, 3, "a factor of the hero's attack"},
        {SkillType_DevilCardTalentSkill, 1, 1, 7, 0.01f, 2, "a fraction of extra hand attack"},
        {SkillType_DevilCardTalentSkill, 2, 0, 3, 0, 0.9f, "a damage-reduction fraction"},
        {SkillType_DevilCardTalentSkill, 2, 1, 2, 0, 0.9f, "a share of ignored defence"},
        {SkillType_DevilCardTalentSkill, 3, 0, 4, 1, 3, "an HP factor"},
        {SkillType_DevilCardTalentSkill, 4, SpecialBuffType_ActiveBuffHP, 1, 0.01f, 1, "a share of max HP"},
        {SkillType_DevilCardTalentSkill, 4, SpecialBuffType_Critical, 1, 0.01f, 1, "a chance fraction"},
        {SkillType_DevilCardTalentSkill, 4, SpecialBuffType_PoisonGuard, 1, 1, 100, "a percent"},
        {SkillType_DevilCardTalentSkill, 4, SpecialBuffType_HealingHand, 1, 1, 5, "a poker hand"},
    };
    // Remembers which rows met at least one skill. The addresses stay valid because the array does
    // not change.
    std::set<const Range*> checked;
    for (SkillType type : {SkillType_DevilCardAttackSkill, SkillType_DevilCardTalentSkill}) {
        Dictionary* list = type == SkillType_DevilCardAttackSkill ? game->getDevilCardAttackSkillGeneralDict()
                                                                  : game->getDevilCardTalentSkillGeneralDict();
        const char* prefix = type == SkillType_DevilCardAttackSkill ? "devilCardAttackSkill" : "devilCardTalentSkill";
        for (const std::string& key : list->textKeys()) {
            Skill* skill = SkillManager::getSkill(type, idOf(key, prefix));
            ASSERT_NE(skill, nullptr) << key;
            // The loop does not stop at the first match, since one skill can meet several rows:
            // group 1, kind 1 of the attack skills is checked for parameters 1, 2 and 3.
            for (const Range& r : ranges) {
                if (r.type != type || r.group != skill->getSkillGroup() || r.kind != skill->getParamUnsigned(0))
                    continue;
                float value = skill->getFloatValueFromParamArry(r.param);
                EXPECT_TRUE(value >= r.lo && value <= r.hi)
                    << key << " parameter " << r.param << " = " << value << " is not " << r.meaning << " ("
                    << r.lo << " to " << r.hi << ")";
                checked.insert(&r);
            }
        }
    }
    // A row that matched no skill has proved nothing, so it counts as a failure too.
    for (const Range& r : ranges) EXPECT_TRUE(checked.count(&r)) << "no sample skill for: " << r.meaning;
}

// Hero skills are checked from both ends: first each entry of the skill table against the expected
// class, then each hero card against the table.
TEST_F(SampleSkillData, HeroSkillsCoverEveryKindAndEachHeroCardCarriesADistinctOne)
{
    struct HeroSkill {
        int group;
        bool (*isClass)(Skill*);
        bool readsAmount;  // parameter 0 is the heal percent or the damage
    };
    // Several ids share a class: 4, 6, 8 and 10 build a nuke attack, and 5, 7, 9 and 11 an attack
    // block. The eleven ids therefore come down to five groups.
    const std::map<int, HeroSkill> byId = {
        {1, {1, isA<SkillHolyLight>, true}},         {2, {2, isA<SkillBingo>, false}},
        {3, {3, isA<SkillSuitTransformation>, false}}, {4, {4, isA<SkillNukeAttack>, true}},
        {5, {5, isA<SkillAttackBlock>, false}},      {6, {4, isA<SkillNukeAttack>, true}},
        {7, {5, isA<SkillAttackBlock>, false}},      {8, {4, isA<SkillNukeAttack>, true}},
        {9, {5, isA<SkillAttackBlock>, false}},      {10, {4, isA<SkillNukeAttack>, true}},
        {11, {5, isA<SkillAttackBlock>, false}},
    };
    Dictionary* heroSkills = child(child(game->getGameGeneralDict(), "Skill"), "HeroCardActiveSkill");
    ASSERT_NE(heroSkills, nullptr);
    std::set<int> groups;
    for (const std::string& key : heroSkills->textKeys()) {
        SCOPED_TRACE(key);
        int id = idOf(key, "heroCardActiveSkill");
        // Must come before byId.at below, which throws for an unknown id and would end the test
        // without naming the cause as clearly.
        ASSERT_TRUE(byId.count(id)) << "the factory builds no hero skill of this id";
        Skill* skill = SkillManager::getSkill(SkillType_HeroCardActiveSkill, id);
        ASSERT_NE(skill, nullptr);
        // The parameters, cooldown and name are loaded from the table's entry here, before the
        // checks below read them.
        skill->loadDataFromGeneralDict(child(heroSkills, key));
        const HeroSkill& expected = byId.at(id);
        EXPECT_EQ(skill->getSkillType(), SkillType_HeroCardActiveSkill);
        EXPECT_EQ(skill->getSkillID(), id);
        EXPECT_EQ(skill->getSkillGroup(), expected.group);
        EXPECT_TRUE(expected.isClass(skill));
        EXPECT_GT(skill->getSkillMaxCD(), 0);
        EXPECT_STRNE(skill->getSkillDisplayName(), "");
        if (expected.readsAmount) {
            EXPECT_GT(skill->getIntValueFromParamArry(0), 0);
        }
        groups.insert(skill->getSkillGroup());
    }
    EXPECT_EQ(groups, (std::set<int>{1, 2, 3, 4, 5}));

    std::set<int> heroGroups;
    for (int hero = HeroCardType_RoyalWarrior; hero < HeroCardType_Count; ++hero) {
        SCOPED_TRACE(hero);
        Dictionary* album = game->getPlayerHeroCardAlbumDataDict(static_cast<HeroCardType>(hero));
        ASSERT_NE(album, nullptr);
        int id = album->valueForKey("heroCardActiveSkill")->intValue();
        char key[32];
        // Rebuilds the key from the number on the card, padded to four digits: 4 becomes
        // "heroCardActiveSkill0004". The prefix has 19 characters, so any int fits the buffer with
        // its end mark.
        std::snprintf(key, sizeof key, "heroCardActiveSkill%04d", id);
        EXPECT_NE(heroSkills->objectForKey(key), nullptr);
        Skill* skill = SkillManager::getSkill(SkillType_HeroCardActiveSkill, id);
        ASSERT_NE(skill, nullptr);
        heroGroups.insert(skill->getSkillGroup());
    }
    // The set keeps each group once, so two heroes with skills of the same group would bring the
    // size below four, even if their skill ids differ.
    EXPECT_EQ(heroGroups.size(), 4u) << "the four hero cards carry four kinds";
}

// The class of every entry is checked, wherever it was found, but the variants are collected from
// level bosses alone. A kind that occurs just in a dungeon or in the tutorial does not satisfy the
// last part.
TEST_F(SampleSkillData, EveryDevilSkillBuildsIntoItsClassAndLevelBossesCarryEveryKind)
{
    struct Kind {
        int type;
        bool (*isClass)(DevilSkill*);
        std::set<unsigned> variants;  // Attack, Healing, Rage: parameter 0; Slot Lock: the pattern; Special Card: card types
    } kinds[] = {
        {DevilSkillType_Attack, isA<DevilSkillAttack>, {0, 1, 2, 3}},
        {DevilSkillType_Healing, isA<DevilSkillHealing>, {0, 1}},
        {DevilSkillType_SlotLock, isA<DevilSkillSlotLock>, {1, 2}},
        {DevilSkillType_Escape, isA<DevilSkillEscape>, {0}},
        {DevilSkillType_SpecialCard, isA<DevilSkillSpecialCard>, {1, 2, 3, 4}},
        {DevilSkillType_Imprison, isA<DevilSkillImprison>, {0}},
        {DevilSkillType_Rage, isA<DevilSkillRage>, {0, 1, 2, 3, 4}},
    };
    std::map<int, std::set<unsigned>> onBosses;
    bool firstStrike = false, unlimited = false, counted = false;
    std::vector<DevilSkillEntry> all = everyDevilSkill();
    for (const DevilSkillEntry& entry : all) {
        SCOPED_TRACE(entry.where);
        ASSERT_NE(entry.dict, nullptr);
        DevilSkill* skill = DevilSkillManager::getDevilSkill(entry.dict);
        ASSERT_NE(skill, nullptr);
        int type = DevilSkillManager::getDevilSkillTypeFromStr(entry.dict->valueForKey("devilSkillType")->getCString());
        // Looks the row up by the type named in the data, so the built object's own type and class
        // are compared with something it did not supply.
        const Kind* kind = std::find_if(std::begin(kinds), std::end(kinds), [&](const Kind& k) { return k.type == type; });
        ASSERT_NE(kind, std::end(kinds));
        EXPECT_EQ(skill->getDevilSkillType(), type);
        EXPECT_TRUE(kind->isClass(skill));
        EXPECT_STRNE(skill->getDisplayName(), "");
        firstStrike |= skill->isFirstStrike;
        unlimited |= skill->isUnlimited;
        // A counted cast is one that is neither first strike nor unlimited. Each flag stays set
        // once any skill shows it, and all three must be set at the end.
        counted |= !skill->isFirstStrike && !skill->isUnlimited;
        if (!entry.onLevelBoss) continue;
        std::set<unsigned>& variants = onBosses[type];
        // Where the variant is stored depends on the type: parameter 1 for a slot lock, the first
        // value of each bag for special cards, and parameter 0 for the attack, healing and rage
        // skills.
        if (type == DevilSkillType_SlotLock) {
            variants.insert(static_cast<unsigned>(skill->getFloatValueFromParamArry(1)));
        } else if (type == DevilSkillType_SpecialCard) {
            Array* bags = static_cast<DevilSkillSpecialCard*>(skill)->getSpecialCardBags();
            for (unsigned i = 0; i < bags->count(); ++i)
                variants.insert(static_cast<unsigned>(static_cast<ParamObject*>(bags->objectAtIndex(i))->_values[0]));
        } else if (type == DevilSkillType_Escape || type == DevilSkillType_Imprison) {
            // These two have no variants, so a 0 is recorded to match the {0} in their rows. It
            // means just that some level boss carries the type.
            variants.insert(0);
        } else {
            variants.insert(static_cast<unsigned>(skill->getFloatValueFromParamArry(0)));
        }
    }
    // Guards against data whose lists were not found, which addLevels passes over in silence.
    EXPECT_GT(all.size(), 100u) << "the levels' bosses carry the skills";
    for (const Kind& kind : kinds) {
        // For a type that no boss carries, the lookup creates an empty set, so the check below
        // fails for it as it should.
        const std::set<unsigned>& seen = onBosses[kind.type];
        EXPECT_TRUE(std::includes(seen.begin(), seen.end(), kind.variants.begin(), kind.variants.end()))
            << DevilSkillTypeNames.at(kind.type) << ": level bosses carry " << listed(seen) << ", the battle reads "
            << listed(kind.variants);
    }
    EXPECT_TRUE(firstStrike && unlimited && counted) << "first-strike, unlimited and counted casts all appear";
}

// Runs every devil skill of the data once against a fresh battle and looks for its effect, so
// parameters that build well but do nothing are caught. A value is judged by its effect on the
// devil, the hero's leader, the board or the hand.
TEST_F(SampleSkillData, EachDevilSkillCastHandsTheBattleAUsableValue)
{
    RunningBattle run;
    // A fixed seed makes the random choices of the casts the same on each run, so a failure can be
    // repeated.
    engine::Random::seed(11);
    for (const DevilSkillEntry& entry : everyDevilSkill()) {
        SCOPED_TRACE(entry.where);
        DevilSkill* skill = DevilSkillManager::getDevilSkill(entry.dict);
        ASSERT_NE(skill, nullptr);
        EXPECT_GE(skill->castChancePercent, 1);
        EXPECT_LE(skill->castChancePercent, 100);
        EXPECT_GE(skill->castConstraintMinHPPercent, 0);
        // The skill's HP window must lie within 0 to 100 percent and must not be empty: with equal
        // ends there would be no range of HP left between them.
        EXPECT_LT(skill->castConstraintMinHPPercent, skill->castConstraintMaxHPPercent);
        EXPECT_LE(skill->castConstraintMaxHPPercent, 100);
        EXPECT_GE(skill->startRound, 0);
        run.reset();
        // A full devil has nothing to heal. Taking 4000 from 5000 leaves 1000, the figure that the
        // healing check below compares with.
        if (skill->getDevilSkillType() == DevilSkillType_Healing) run.devil->subtractHP(4000);
        ASSERT_TRUE(skill->runDevilSkill());
        switch (skill->getDevilSkillType()) {
        case DevilSkillType_Attack:
        case DevilSkillType_Rage:
            // Base attack is 200 after the reset, so a result of zero or less must come from the
            // skill's own parameters.
            EXPECT_GT(run.devil->getSpecialATK(), 0) << "an attack of no damage";
            break;
        case DevilSkillType_Healing:
            // The heal is read after 1.1 seconds of battle time and not straight after the cast,
            // so that it has time to arrive.
            run.advance(1.1f);
            EXPECT_GT(run.devil->getCurHP(), 1000) << "a heal of nothing";
            break;
        case DevilSkillType_SlotLock:
            EXPECT_TRUE(skill->getFloatValueFromParamArry(1) == 1 || skill->getFloatValueFromParamArry(1) == 2)
                << "pattern " << skill->getFloatValueFromParamArry(1);
            EXPECT_TRUE(run.anyUpperSlotLocked()) << "no upper-board slot locked";
            break;
        case DevilSkillType_Escape:
            // The escape is likewise checked after a wait, here 3.3 seconds on the test clock.
            run.advance(3.3f);
            EXPECT_TRUE(run.devil->isEscape());
            break;
        case DevilSkillType_SpecialCard: {
            const int position = skill->getFloatValueFromParamArry(4);
            EXPECT_TRUE(position == 0 || position == 1) << "position " << position;
            Array* bags = static_cast<DevilSkillSpecialCard*>(skill)->getSpecialCardBags();
            // With no bag the loop below would check nothing, so an empty list fails here.
            ASSERT_GE(bags->count(), 1u) << "no special cards";
            for (unsigned i = 0; i < bags->count(); ++i) {
                // The first value of a bag is the card type, 1 to 4, and the second is how many
                // cards it brings. The third is read for types 2 and 3, where it is the strength
                // of the poison or bomb.
                const float* v = static_cast<ParamObject*>(bags->objectAtIndex(i))->_values;
                EXPECT_GE(v[0], 1);
                EXPECT_LE(v[0], 4);
                EXPECT_GE(v[1], 1) << "no cards of type " << v[0];
                if (v[0] == 2 || v[0] == 3) {
                    EXPECT_GT(v[2], 0) << "a poison or bomb card of no value";
                }
            }
            run.advance(0.3f);
            Array* hand = DeckManager::sharedManager()->playerHandArray.get();
            // One changed card is enough. The reset dealt eight plain cards, so an effect found
            // now belongs to this cast.
            const bool changed = std::any_of(hand->begin(), hand->end(), [](engine::Ref* card) {
                return static_cast<CardObject*>(card)->isContainSpecialEffect();
            });
            EXPECT_TRUE(changed) << "no hand card changed";
            break;
        }
        case DevilSkillType_Imprison:
            EXPECT_GT(run.leader->itemImprisonedTurns, 0) << "a jail of no turns";
            break;
        default:
            // A type without a case of its own fails, so a new kind of devil skill in the data
            // cannot slip through unchecked.
            ADD_FAILURE() << "type " << skill->getDevilSkillType();
        }
    }
}
