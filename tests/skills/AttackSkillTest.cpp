/*
 * Checks what attack skills work out for the card that casts them: percent bonuses, damage, heals,
 * buffs and picked hand cards. Skills are mostly built straight from a list of parameter strings
 * and then asked for a result, which often comes back in a ParamObject whose numbered values and
 * flags change meaning with the skill and the call. Expected numbers rest on the stats fixed in
 * SetUp, and on talents and random rolls set before the call that reads them. Later tests go
 * through SkillManager and DeckManager, so they swap or fill shared game state and put it back or
 * clear it at the end.
 */
#include <string>
#include <vector>

#include "Battle/SkillActiveBuff.h"
#include "Battle/SkillCardTransform.h"
#include "Battle/SkillHealing.h"
#include "Battle/SkillImprovedAttack.h"
#include "Battle/SkillManager.h"
#include "Battle/SkillNuke.h"
#include "Battle/SkillSpecialBuff.h"
#include "Core/GameManager.h"
#include "Deck/CardObject.h"
#include "Deck/DeckManager.h"
#include "SkillFixture.h"
#include "base/Log.h"

namespace {

using Params = std::vector<std::string>;

// Card ATK 200, REC 50 (the team card of slot 0), hero max HP 1000 and
// total REC 300, devil HP 4000.
class AttackSkillTest : public SkillFixture {
protected:
    // The base SetUp runs first because it clears talents and equipped devils. Slot 0 is then
    // filled because devilCard() casts from that slot. Many expected values below derive from the
    // two HP figures, for example 0.01 of the devil's 4000 is 40 and 0.1 of the hero's 1000 is
    // 100, so changing either one means recomputing the tables.
    void SetUp() override
    {
        SkillFixture::SetUp();
        equip(0);
        hero->setMaxHP(1000);
        devil->setMaxHP(4000);
    }
    // A devil card whose suit gives its attribute (♣ Wood, ♥ Fire).
    static CardObject* devilCard(CardSuit suit = CardSuit_Club) { return castingCard(0, suit); }
    static engine::Array* line(std::initializer_list<CardObject*> cards)
    {
        engine::Array* list = engine::Array::create();
        for (CardObject* card : cards) list->addObject(card);
        return list;
    }
    // A club like the default devil card, but a normal card. It shows that suit alone is not
    // enough: it does not count as Wood in a line, and as a caster it earns no bonus and no heal.
    static CardObject* plain() { return CardObject::normalCard(CardNum_7, CardSuit_Club); }
};

// These four builders take positional strings. The first one selects the kind, and what the later
// ones mean depends on the skill and on that kind, so a value cannot be moved between rows without
// checking its position.
Skill* improved(const Params& p) { return SkillImprovedAttack::skill(skillDict("Improved Attack", p)); }
Skill* nuke(const Params& p) { return SkillNuke::skill(skillDict("Nuke", p)); }
Skill* healing(const Params& p) { return SkillHealing::skill(skillDict("Healing", p)); }
Skill* activeBuff(const Params& p) { return SkillActiveBuff::skill(skillDict("Active Buff", p)); }

// Kind 0 reads its two amounts as whole numbers and adds the second for every matching card after
// the first. With amounts 1 and 1, three Wood cards give 1 + 1 x 2 = 3, so 300; with 1 and 0.5 the
// half is cut to 0 and the result stays at 100. The fourth parameter is the attribute to match,
// where 0 accepts any devil card.
TEST_F(AttackSkillTest, ImprovedAttackPercentByKind)
{
    CardObject* caster = devilCard();
    engine::Array* threeWood = line({caster, devilCard(), devilCard()});
    engine::Array* noWood = line({devilCard(CardSuit_Heart), devilCard(CardSuit_Heart), plain()});
    engine::Array* oneWood = line({caster, devilCard(CardSuit_Heart), plain()});
    // The hand field matters to kind 1, whose third parameter names the one hand that earns the
    // bonus, or 0 for every hand. The rolls matter to kind 2: its third parameter is a chance in
    // percent, and a roll must be below it to hit. With 30, a roll of 29 gives 1.5 as 150 percent,
    // while 30 falls back to 0.2 as 20 percent.
    struct Case { const char* name; Params params; engine::Array* cards; int hand; std::vector<uint32_t> rolls; int percent; };
    const Case cases[] = {
        {"kind 0 any attribute truncates", {"0", "1.5", "0.5", "0"}, noWood, 0, {}, 100},
        {"kind 0 three Wood", {"0", "1", "0.5", "2"}, threeWood, 0, {}, 100},
        {"kind 0 three Wood, b 1", {"0", "1", "1", "2"}, threeWood, 0, {}, 300},
        {"kind 0 one Wood", {"0", "2", "1", "2"}, oneWood, 0, {}, 200},
        {"kind 0 no Wood: no bonus", {"0", "2", "1", "2"}, noWood, 0, {}, 0},
        {"kind 1 every hand", {"1", "0.4", "0"}, oneWood, 1, {}, 40},
        {"kind 1 flush only, flush", {"1", "0.4", "3"}, oneWood, 3, {}, 40},
        {"kind 1 flush only, pair", {"1", "0.4", "3"}, oneWood, 5, {}, 0},
        {"kind 2 chance hits", {"2", "0.2", "30", "1.5"}, oneWood, 0, {29}, 150},
        {"kind 2 chance misses", {"2", "0.2", "30", "1.5"}, oneWood, 0, {30}, 20},
        {"unknown kind", {"7", "5", "5", "5"}, oneWood, 0, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scriptRandom(c.rolls);
        EXPECT_EQ(improved(c.params)->getAttackSkillBuffPercent(c.cards, caster, c.hand), c.percent);
    }
    // The same parameters give 40 for a devil card caster, so the 0 here comes from the caster
    // being a normal card.
    EXPECT_EQ(improved({"1", "0.4", "0"})->getAttackSkillBuffPercent(oneWood, plain(), 1), 0);
}

// The talent is worth 0.5, so 50 percent, whenever it applies. Kind 1 adds to it (50 + 40 = 90),
// while kind 0 overwrites it, but only when its own attribute condition is met. An unknown kind
// leaves the talent's 50 untouched.
TEST_F(AttackSkillTest, ImprovedAttackAddsTheCriticalBonusOnlyWhereItsOwnPercentDoesNotReplaceIt)
{
    setTalents(SkillSpecialBuff::skill(skillDict("Special Buff", {"4", "1", "0.5"})));  // always critical
    CardObject* caster = devilCard();
    engine::Array* noWood = line({devilCard(CardSuit_Heart)});
    struct Case { Params params; int percent; };
    const Case cases[] = {
        {{"0", "1", "1", "2"}, 50},     // no Wood card in the line: the bonus alone
        {{"0", "1", "1", "0"}, 100},    // own percent applies: bonus dropped
        {{"1", "0.4", "0"}, 90},        // bonus + own
        {{"9"}, 50},
    };
    for (const Case& c : cases) {
        scriptRandom({0});
        // The first parameter labels a failure, so every row needs at least one parameter.
        EXPECT_EQ(improved(c.params)->getAttackSkillBuffPercent(noWood, caster, 2), c.percent) << c.params[0];
    }
}

// The fourth parameter is a fraction that is added as percent points to the first value of the bag
// passed in: 10 + 0.25 x 100 = 35. Passing null starts from an empty bag and gives 25. Other kinds
// still return a bag, with 0 in it, so callers can read the result without a null check.
TEST_F(AttackSkillTest, ImprovedAttackPoisonsOnlyForKindOne)
{
    ParamObject* kept = ParamObject::create();
    kept->_values[0] = 10;
    EXPECT_FLOAT_EQ(improved({"1", "0", "0", "0.25"})->getSpecialAttackParamObject(kept)->_values[0], 35);
    EXPECT_FLOAT_EQ(improved({"1", "0", "0", "0.25"})->getSpecialAttackParamObject(nullptr)->_values[0], 25);
    EXPECT_FLOAT_EQ(improved({"0", "0", "0", "0.25"})->getSpecialAttackParamObject(nullptr)->_values[0], 0);
}

// One row of the damage table. v0 and v1 are compared with values 0 and 1 of the returned bag, and
// the three booleans with flags 0, 1 and 2 in the same order.
struct CastCase {
    const char* name;
    Params params;
    std::vector<uint32_t> rolls;
    float v0, v1;
    bool cast, critical, ignoreDefence;
};

TEST_F(AttackSkillTest, NukeDamageByKind)
{
    // In kind 2 the fifth parameter picks the stat behind the second value: 0 for ATK, 1 for REC
    // (2 x 50 = 100). An unsupported stat zeroes both values yet still counts as a cast. The
    // seventh parameter sets the ignore-defence flag, and it is read even for an unknown kind that
    // does not cast.
    const CastCase cases[] = {
        {"kind 0", {"0", "1.5", "0.5"}, {}, 300, 100, true, false, false},
        {"kind 1 critical on roll 24", {"1", "1", "0.5", "0.25", "2"}, {24}, 200, 400, true, true, false},
        {"kind 1 no critical on 25", {"1", "1", "0.5", "0.25", "2"}, {25}, 200, 100, true, false, false},
        {"kind 2 ATK pair", {"2", "1", "2", "0", "0"}, {}, 200, 400, true, false, false},
        {"kind 2 ATK and REC", {"2", "1", "2", "0", "1"}, {}, 200, 100, true, false, false},
        {"kind 2 other stat", {"2", "1", "2", "0", "5"}, {}, 0, 0, true, false, false},
        {"kind 3 by devil HP, ignore defence", {"3", "10", "20", "0.01", "0.02", "0", "1"}, {}, 50, 100, true, false,
         true},
        {"unknown kind still reads defence flag", {"8", "1", "1", "0", "0", "0", "1"}, {}, 0, 0, false, false, true},
    };
    for (const CastCase& c : cases) {
        SCOPED_TRACE(c.name);
        scriptRandom(c.rolls);
        ParamObject* bag = nuke(c.params)->getAttackSkillCastValueToDevil(nullptr, devilCard(), 0);
        EXPECT_FLOAT_EQ(bag->_values[0], c.v0);
        EXPECT_FLOAT_EQ(bag->_values[1], c.v1);
        EXPECT_EQ(bag->_flags[0], c.cast);
        EXPECT_EQ(bag->_flags[1], c.critical);
        EXPECT_EQ(bag->_flags[2], c.ignoreDefence);
    }
}

TEST_F(AttackSkillTest, HealsOfNukeHealingAndActiveBuff)
{
    struct Case { const char* name; Skill* skill; float heal; bool cast; };
    const Case cases[] = {
        {"nuke kind 2 by ATK", nuke({"2", "0", "0", "0.5", "0", "0"}), 100, true},
        {"nuke kind 2 by REC", nuke({"2", "0", "0", "0.5", "0", "1"}), 25, true},
        {"nuke kind 2 other stat", nuke({"2", "0", "0", "0.5", "0", "3"}), 0, true},
        {"nuke kind 0 no heal", nuke({"0", "1", "1", "0.5"}), 0, false},
        {"healing kind 0", healing({"0", "12.9", "0.125", "0.5"}), 12 + 125 + 150, true},
        {"healing kind 1", healing({"1", "0.25"}), 250, true},
        {"healing other kind", healing({"2", "0.25"}), 0, false},
        {"active buff heal", activeBuff({"0", "0", "0", "0", "0", "0", "0", "40"}), 40, true},
        {"active buff no heal", activeBuff({"0", "0", "0", "0", "0", "0", "0", "0.5"}), 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParamObject* bag = c.skill->getAttackSkillCastValueToPlayer(nullptr, devilCard(), 0);
        EXPECT_FLOAT_EQ(bag->_values[0], c.heal);
        EXPECT_EQ(bag->_flags[0], c.cast);
        // The skill and its parameters are unchanged here, so a normal card as caster is the sole
        // reason for the empty result.
        ParamObject* onPlain = c.skill->getAttackSkillCastValueToPlayer(nullptr, plain(), 0);
        EXPECT_FALSE(onPlain->_flags[0]);
        EXPECT_EQ(onPlain->_values[0], 0.0f);
    }
}

// Each matching talent adds 0.1 of the hero's maximum HP, which is 100, to the flat 50 in the
// seventh parameter, so leader and partner together give 250. The talent share lands in value 5
// even for a kind that does not cast, so a caller has to check flag 0 before using the bag.
TEST_F(AttackSkillTest, ActiveBuffDevilBagWithTalentDamage)
{
    const Params kind0 = {"0", "2", "0.3", "0.2", "3", "1", "50"};
    struct Case { const char* name; Params params; Skill* leader; Skill* partner; float damage; bool cast; };
    Skill* hpTalent = SkillSpecialBuff::skill(skillDict("Special Buff", {"3", "0.1"}));
    Skill* otherTalent = SkillSpecialBuff::skill(skillDict("Special Buff", {"0", "0.1"}));
    const Case cases[] = {
        {"no talent", kind0, nullptr, nullptr, 50, true},
        {"leader talent", kind0, hpTalent, nullptr, 150, true},
        {"both talents", kind0, hpTalent, hpTalent, 250, true},
        {"other special buff", kind0, otherTalent, nullptr, 50, true},
        {"kind 1: talent damage but no cast", {"1", "2", "0.3"}, hpTalent, nullptr, 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setTalents(c.leader, c.partner);
        ParamObject* bag = activeBuff(c.params)->getAttackSkillCastValueToDevil(nullptr, devilCard(), 0);
        EXPECT_FLOAT_EQ(bag->_values[5], c.damage);
        EXPECT_EQ(bag->_flags[0], c.cast);
        // Values 0 to 4 are filled from the parameters for a real cast only, with the two
        // fractions turned into percent (0.3 becomes 30).
        if (!c.cast) continue;
        EXPECT_FLOAT_EQ(bag->_values[0], 2);
        EXPECT_FLOAT_EQ(bag->_values[1], 30);
        EXPECT_FLOAT_EQ(bag->_values[2], 20);
        EXPECT_FLOAT_EQ(bag->_values[3], 3);
        EXPECT_FLOAT_EQ(bag->_values[4], 1);
    }
}

// The skill is built before the HP changes, which shows that nothing is cached at creation. It
// also separates current from maximum HP for the devil: 4000 - 1000 leaves 3000, and 0.01 of that
// is 30.
TEST_F(AttackSkillTest, CastsReadTheCombatantsAsTheyAreNow)
{
    Skill* byDevilHP = nuke({"3", "0", "0", "0.01", "0.02"});
    devil->subtractHP(1000);
    ParamObject* bag = byDevilHP->getAttackSkillCastValueToDevil(nullptr, devilCard(), 0);
    EXPECT_FLOAT_EQ(bag->_values[0], 30);
    EXPECT_FLOAT_EQ(bag->_values[1], 60);
    hero->setMaxHP(2000);
    EXPECT_FLOAT_EQ(healing({"1", "0.25"})->getAttackSkillCastValueToPlayer(nullptr, devilCard(), 0)->_values[0], 500);
}

// SetUp fills slot 0 only, so slot 3 has no stats to read. The skill still reports a cast, with
// zero damage, and the log is what tells this apart from a weak hit.
TEST_F(AttackSkillTest, ACardWithoutItsTeamCardReadsZeroAndSaysWhy)
{
    engine::LogCapture log;
    ParamObject* bag = nuke({"0", "1.5", "0.5"})->getAttackSkillCastValueToDevil(nullptr, castingCard(3), 0);
    EXPECT_EQ(bag->_values[0], 0.0f);
    EXPECT_TRUE(bag->_flags[0]);
    EXPECT_TRUE(log.containsSubstring("no team card in slot 3"));
}

// The parameters are copied into the bag in order and the remaining values stay 0. A null caster
// or an unknown kind yields a null array, which differs from the empty array that a known kind
// returns when no card qualifies.
TEST_F(AttackSkillTest, CardTransformCastsToCardsWithItsParameters)
{
    Skill* transform = SkillCardTransform::skill(skillDict("Card Transform", {"1", "0", "3", "2", "1"}));
    EXPECT_TRUE(transform->isSkillCastingToCard());
    EXPECT_FALSE(nuke({})->isSkillCastingToCard());
    ParamObject* bag = transform->getAttackSkillCastValueToCard();
    const float expected[] = {1, 0, 3, 2, 1, 0, 0, 0};
    for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(bag->_values[i], expected[i]) << i;
    EXPECT_EQ(transform->getCardTransformArry(nullptr), nullptr);
    EXPECT_EQ(SkillCardTransform::skill(skillDict("Card Transform", {"4"}))->getCardTransformArry(devilCard()), nullptr);
}

// ---- the factory for attack skills ----

TEST_F(AttackSkillTest, FactoryBuildsEachAttackGroup)
{
    GameManager* gm = GameManager::sharedManager();
    // Holding a reference keeps the original dictionary alive while the manager points at the
    // test's own, so that it can be put back at the end.
    engine::RefPtr<engine::Dictionary> saved = gm->getDevilCardAttackSkillGeneralDict();
    engine::Dictionary* attacks = engine::Dictionary::create();
    // The order matters: each of the first five names must sit at the position of its group
    // number, because the loop below compares the group with the id. The sixth lacks the space,
    // matches no group and so must produce no skill.
    const char* groups[] = {"Improved Attack", "Nuke", "Healing", "Active Buff", "Card Transform", "ImprovedAttack"};
    for (int i = 0; i < 6; ++i) {
        char key[40];
        // Entries are found by id through this key, padded to four digits, so id 1 is
        // devilCardAttackSkill0001.
        std::snprintf(key, sizeof key, "devilCardAttackSkill%04d", i + 1);
        attacks->setObject(skillDict(groups[i], {"0"}, "Attack", "3"), key);
    }
    gm->setDevilCardAttackSkillGeneralDict(attacks);
    for (int id = 1; id <= 5; ++id) {
        Skill* skill = SkillManager::getSkill(SkillType_DevilCardAttackSkill, id);
        ASSERT_NE(skill, nullptr) << id;
        EXPECT_EQ(skill->getSkillType(), SkillType_DevilCardAttackSkill);
        EXPECT_EQ(skill->getSkillGroup(), id);
        EXPECT_EQ(skill->getSkillMaxCD(), 0);  // attack skills ignore "skillCD"
    }
    EXPECT_EQ(SkillManager::getSkill(SkillType_DevilCardAttackSkill, 6), nullptr);
    engine::LogCapture log;
    EXPECT_EQ(SkillManager::getSkill(SkillType_DevilCardAttackSkill, 77), nullptr);
    EXPECT_TRUE(log.containsSubstring("no attack skill 77"));
    gm->setDevilCardAttackSkillGeneralDict(saved.get());
}

// Card skill ids 1 to 3 point at the three entries set up here. Only the first is an Improved
// Attack of kind 1, so {1, 1, 0} gives 30 + 30 = 60 and {1, 2, 3} gives just 30. A line without
// devil cards, or a null line, still returns a bag holding 0.
TEST_F(AttackSkillTest, ALinesSpecialAttackSumsTheThirdValueOfItsKindOneImprovedAttacks)
{
    GameManager* gm = GameManager::sharedManager();
    engine::RefPtr<engine::Dictionary> saved = gm->getDevilCardAttackSkillGeneralDict();
    engine::Dictionary* attacks = engine::Dictionary::create();
    attacks->setObject(skillDict("Improved Attack", {"1", "0", "30"}), "devilCardAttackSkill0001");
    attacks->setObject(skillDict("Improved Attack", {"2", "0", "50"}), "devilCardAttackSkill0002");
    attacks->setObject(skillDict("Nuke", {"1", "0", "70"}), "devilCardAttackSkill0003");
    gm->setDevilCardAttackSkillGeneralDict(attacks);
    auto devilWithSkill = [](int skill) {
        CardObject* card = devilCard();
        card->skillID = skill;
        return card;
    };
    struct Case {
        const char* what;
        std::vector<int> skills;  // 0: a plain card
        float sum;
    };
    const Case cases[] = {
        {"two kind-one improved attacks", {1, 1, 0}, 60},
        {"another kind and another group add nothing", {1, 2, 3}, 30},
        {"no devil card", {0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        engine::Array* cards = engine::Array::create();
        for (int skill : c.skills) cards->addObject(skill ? devilWithSkill(skill) : plain());
        ParamObject* bag = DeckManager::sharedManager()->getCheckLineSpecialAttackType(cards);
        ASSERT_NE(bag, nullptr) << c.what;
        EXPECT_FLOAT_EQ(bag->_values[0], c.sum) << c.what;
    }
    EXPECT_FLOAT_EQ(DeckManager::sharedManager()->getCheckLineSpecialAttackType(nullptr)->_values[0], 0);
    gm->setDevilCardAttackSkillGeneralDict(saved.get());
}

}  // namespace

namespace {

// Adds a known hand of two clubs and one heart to the attack fixture. The deck is shared, so it is
// emptied before dealing, to drop leftovers, and again in TearDown before the base fixture is
// taken down.
class CardTransformDeckTest : public AttackSkillTest {
protected:
    void SetUp() override
    {
        AttackSkillTest::SetUp();
        DeckManager::sharedManager()->cleanDeck();
        const std::pair<CardNum, CardSuit> hand[] = {
            {CardNum_7, CardSuit_Club}, {CardNum_8, CardSuit_Club}, {CardNum_9, CardSuit_Heart}};
        for (const auto& [num, suit] : hand)
            DeckManager::sharedManager()->transferCard(CardObject::normalCard(num, suit), CardBelongTo_PlayerHand);
    }
    void TearDown() override
    {
        DeckManager::sharedManager()->cleanDeck();
        AttackSkillTest::TearDown();
    }
    // Turns the picked cards into text that compares easily. "(none)" stands for a null array,
    // while an empty array gives "0 clubs 0 others", so the two outcomes stay distinct.
    static std::string picked(const Params& params)
    {
        Skill* skill = SkillCardTransform::skill(skillDict("Card Transform", params));
        engine::Array* cards = skill->getCardTransformArry(devilCard());
        if (!cards) return "(none)";
        int clubs = 0, others = 0;
        for (engine::Ref* object : *cards) {
            auto* card = dynamic_cast<CardObject*>(object);
            (card && card->cardSuit == CardSuit_Club ? clubs : others) += 1;
        }
        return std::to_string(clubs) + " clubs " + std::to_string(others) + " others";
    }
};

// Kind 0 takes up to the second parameter's count from the whole hand, so asking for 9 yields all
// 3 cards. Kind 1 filters by the attribute in the fourth parameter and uses the third as its
// limit.
TEST_F(CardTransformDeckTest, PicksHandCardsByKind)
{
    struct Case { Params params; const char* picked; };
    const Case cases[] = {
        {{"0", "2"}, "2 clubs 0 others"},     // two hand cards; draws of 0 take the first ones
        {{"0", "9"}, "2 clubs 1 others"},     // no more than the hand holds
        {{"1", "0", "0", "1"}, "2 clubs 0 others"},  // all Wood hand cards (count 0 → no limit)
        {{"1", "0", "1", "1"}, "1 clubs 0 others"},
        {{"2", "0"}, "0 clubs 0 others"},     // plain normal cards are skipped
    };
    for (const Case& c : cases) {
        // The trace reads two parameters, so every row must have at least two.
        SCOPED_TRACE(c.params[0] + "/" + c.params[1]);
        scriptRandom({0, 0, 0, 0, 0, 0});
        EXPECT_EQ(picked(c.params), c.picked);
    }
}

}  // namespace
