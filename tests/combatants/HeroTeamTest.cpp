/*
 * Checks how a team of cards changes the hero: HP, recovery, cooldowns, attack buffs and cost.
 * Cards sit in slots 0 to 5, where 0 is the leader and 5 the partner, placed either by hand or
 * through the profile with a friend's card. With a hand-made team, setTalentDevilCard() comes
 * before loadDevilCardStat(), because the loading scales by the talents. Talent factors multiply:
 * 1.5 and 1.2 act as 180 percent.
 */
#include "TeamWorld.h"

#include "Core/GameManager.h"

namespace {

using HeroTeamTest = TeamWorld;

// Stat-buff talent parameters: kind, hero, element, race, hero HP/ATK/REC, card HP/ATK/REC.
const std::vector<std::string> CardHP150REC120 = {"0", "0", "0", "0", "1", "1", "1", "1.5", "1", "1.2"};
const std::vector<std::string> CardHP120REC150 = {"0", "0", "0", "0", "1", "1", "1", "1.2", "1", "1.5"};

// What the cards add to the hero: HP on top of the curve, and recovery on top of the base.
int cardHP(PlayerMain* hero) { return hero->setMaxHP(1000) - 1000; }
// No hero is selected in the tests that use this, so the base recovery is 0 and the whole figure
// comes from the cards.
int cardREC(PlayerMain* hero) { return hero->getREC(); }

TEST_F(HeroTeamTest, CardsAddTheirHPAndRecoveryScaledByTheTalents)
{
    struct Case {
        const char* name;
        std::vector<Member> members;
        int hp, rec;
    };
    // Base values behind the cases: Knight HP 401 and recovery 55, Salamander 305 and 25, Cub 200
    // and 20. Rounding the first case's sum instead of each card would give 1059, one point less.
    const Case cases[] = {
        // Each card rounds on its own: 601.5 + 457.5 gives 602 + 458.
        {"leader factor replaces 100", {{Knight, 0, statBuff(CardHP150REC120)}, {Salamander, 1}}, 1060, 96},
        // Both factors 180 (150 × 1.2 and 120 × 1.5); 721.8 rounds up.
        {"partner multiplies in",
         {{Knight, 0, statBuff(CardHP150REC120)}, {Cub, 5, statBuff(CardHP120REC150)}},
         722 + 360, 99 + 36},
        // 481.2 rounds down, 82.5 up.
        {"partner alone", {{Knight, 0}, {Cub, 5, statBuff(CardHP120REC150)}}, 481 + 240, 83 + 30},
        {"no talents", {{Knight, 0}, {Cub, 5}}, 601, 75},
        {"no cards", {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new hero for each case, so that the previous team's cards and bonuses do not add up.
        hero = PlayerMain::create();
        team(c.members);
        hero->setTalentDevilCard();
        hero->loadDevilCardStat();
        EXPECT_EQ(cardHP(hero.get()), c.hp);
        EXPECT_EQ(cardREC(hero.get()), c.rec);
    }
}

TEST_F(HeroTeamTest, ABattleStartsWithAlbumCooldownsAndNoJail)
{
    std::vector<Item*> cards = team({{Imp, 0}, {Wolf, 1}, {Knight, 2}, {Cub, 5}});
    for (Item* card : cards) {
        card->setItemDevilCardMaxCD(9);  // left from an earlier battle
        card->itemImprisonedTurns = 3;
    }
    hero->setTalentDevilCard();
    hero->loadDevilCardStat();
    // In the order of the team above: Imp, Wolf, Knight, Cub. Loading must replace the leftover 9
    // and start the current count at the maximum, not at 0.
    const int devilCardMP[] = {3, 4, 2, 5};
    for (size_t i = 0; i < cards.size(); ++i) {
        EXPECT_EQ(cards[i]->getitemDevilCardMaxCD(), devilCardMP[i]) << i;
        EXPECT_EQ(cards[i]->getItemDevilCardCurCD(), devilCardMP[i]) << i;
        EXPECT_EQ(cards[i]->itemImprisonedTurns, 0) << i;
    }
}

// The partner's card stat buff is asked without the card's race, its attack buff with it.
TEST_F(HeroTeamTest, PartnerTalentForOneRaceNeverRaisesCardStatsButBuffsTheirAttack)
{
    struct Case {
        const char* race;
        int hp, rec;
    };
    const Case cases[] = {
        {"2", 250 + 200, 30 + 20},       // only 獸族, and both cards are 獸族
        {"0", 375 + 300, 45 + 30},       // any race
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.race);
        hero = PlayerMain::create();
        // Card HP ×1.5, attack ×1.2, recovery ×1.5. With race 2 the stats stay at 250 + 200 and 30
        // + 20 although both cards match, while the attack buff still reaches 120.
        Skill* partner = statBuff({"0", "0", "0", c.race, "1", "1", "1", "1.5", "1.2", "1.5"});
        team({{Wolf, 0}, {Cub, 5, partner}});
        hero->setTalentDevilCard();
        hero->loadDevilCardStat();
        EXPECT_EQ(cardHP(hero.get()), c.hp);
        EXPECT_EQ(cardREC(hero.get()), c.rec);
        EXPECT_FLOAT_EQ(hero->getDevilCardAttackBuffFromTalentSkill(AttributeType_Wood, DevilGroup_Beast, Wolf), 120);
        EXPECT_FLOAT_EQ(hero->getDevilCardAttackBuffFromTalentSkill(AttributeType_Water, DevilGroup_Beast, Cub), 120);
    }
}

TEST_F(HeroTeamTest, DevilCardAttackBuffAsksBothTalentsWithTheCardsRace)
{
    // Card attack ×1.3 and ×1.2, each only for 獸族.
    Skill* leader = statBuff({"0", "0", "0", "2", "1", "1", "1", "1", "1.3", "1"});
    // When both talents match, 1.3 × 1.2 = 1.56 is reported as 156; 100 means no change.
    Skill* partner = statBuff({"0", "0", "0", "2", "1", "1", "1", "1", "1.2", "1"});
    team({{Imp, 0, leader}, {Cub, 5, partner}});
    hero->setTalentDevilCard();
    struct Case { AttributeType element; DevilGroup race; int devilId; float buff; };
    // Cub is asked about with DevilGroup_None and gets 100: the race passed in decides, not one
    // looked up from the id.
    const Case cases[] = {
        {AttributeType_Wood, DevilGroup_Beast, Wolf, 156},
        {AttributeType_Fire, DevilGroup_Demon, Imp, 100},
        {AttributeType_Water, DevilGroup_None, Cub, 100},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(hero->getDevilCardAttackBuffFromTalentSkill(c.element, c.race, c.devilId), c.buff) << c.devilId;
}

TEST_F(HeroTeamTest, DevilCardAttackQuestionCarriesTheCardsElementRaceAndId)
{
    FakeTalent* leader = FakeTalent::create();
    FakeTalent* partner = FakeTalent::create();
    leader->attackToDevilCard = 130;
    partner->attackToDevilCard = 120;
    equip(0, leader);
    equip(5, partner);
    game()->_pokerHandCount = 2;
    EXPECT_FLOAT_EQ(hero->getDevilCardAttackBuffFromTalentSkill(AttributeType_Wood, DevilGroup_Beast, Wolf), 156);
    // The recorded values start at zero, so the non-zero ones prove that both talents were asked,
    // and that the partner was told the race too.
    for (FakeTalent* talent : {leader, partner}) {
        EXPECT_EQ(talent->devilCardAsked[1], AttributeType_Wood);
        EXPECT_EQ(talent->devilCardAsked[2], DevilGroup_Beast);
        EXPECT_EQ(talent->devilCardAsked[3], 0);
        EXPECT_EQ(talent->devilCardAsked[4], 2);
        EXPECT_EQ(talent->devilCardAsked[6], Wolf);
    }
    // Put back so that the count does not stay on the game object for later tests.
    game()->_pokerHandCount = 0;
}

TEST_F(HeroTeamTest, CostLimitCountsTheOwnTeamOnly)
{
    own(Imp, 0);
    own(Wolf, 1);
    own(Knight, 2);
    own(Salamander, -1);  // owned, not in the team
    own(Cub, 5);          // a card left in the partner slot never counts
    lendPartner(Cub);
    selectHero(2, 1);
    hero->setupAllPlayerData();
    ASSERT_EQ(hero->getItemDevilCardArry()->count(), 4u) << "the friend's card fights, but costs nothing";
    // Imp 5, Wolf 8 and Knight 7; neither Cub counts, nor does the unplaced Salamander.
    EXPECT_EQ(PlayerMain::getCostSum(), 5 + 8 + 7);
    struct Case { int limit; int extra; bool allowed; };
    // Allowed while 20 + extra is at most the limit: an extra of 1 passes at 21 and fails at 20.
    const Case cases[] = {
        {20, 0, true}, {20, 1, false}, {21, 1, true}, {20, -3, true}, {19, 0, false},
    };
    for (const Case& c : cases) {
        // The limit changes after the set-up and must still take effect, so isCostAllow() cannot
        // rely on a value stored earlier.
        game()->getPlayerData()->playerCost = c.limit;
        EXPECT_EQ(hero->isCostAllow(c.extra), c.allowed) << c.limit << " " << c.extra;
    }
}

TEST_F(HeroTeamTest, SetUpFromTheProfileBuildsTheHeroFromCurveTalentsAndCards)
{
    // Leader: hero HP ×1.2, hero recovery ×1.1, every card's HP ×1.5. The friend's
    // Cub: hero HP ×1.1, every card's HP ×1.2.
    own(Imp, 0, statBuff({"0", "0", "0", "0", "1.2", "1", "1.1", "1.5", "1", "1"}));
    own(Wolf, 1);
    own(Knight, 2);
    lendPartner(Cub);
    // The hero's level 50 selects the curve values below; it is separate from the player's level
    // 10.
    selectHero(2, 50);
    game()->getPlayerData()->playerLevel = 10;
    game()->getPlayerData()->playerCost = 30;
    hero->addBuffHP(999);  // from an earlier battle; the set-up starts afresh
    hero->setupAllPlayerData();

    // 1.2 × 1.1 = 1.32, kept as a gain of 32 percent; the recovery gain of 10 is the leader's ×1.1
    // alone.
    EXPECT_FLOAT_EQ(hero->buffBaseHPPercent, 32);
    EXPECT_EQ(hero->buffBaseRECPercent, 10);
    // Curve 2950 at level 50, × 1.32, plus the cards 540 + 450 + 722 + 360.
    EXPECT_EQ(hero->getMaxHP(), 3894 + 2072);
    EXPECT_EQ(hero->getCurHP(), hero->getMaxHP());
    // Curve 590 × 1.1, plus the cards 40 + 30 + 55 + 20.
    EXPECT_EQ(hero->getREC(), 649 + 145);
    EXPECT_EQ(hero->getBaseATK(), 1180);
    EXPECT_EQ(hero->getNextLevelEXP(), 19366);
    EXPECT_EQ(hero->getCost(), 30);
    EXPECT_EQ(hero->getLevel(), 10);
}

TEST_F(HeroTeamTest, HandsCountTheCardsOfTheSameElement)
{
    // Slots 0 Fire, 1 Wood, 3 Fire; slots 2 and 4 are empty and count as element 0.
    team({{Imp, 0}, {Wolf, 1}, {Salamander, 3}});
    struct Case { PokerHand hand; int same; };
    // The five own slots hold two Fire, one Wood and two of element 0, so 1 can only stand for
    // Wood, while 2 fits Fire or the empty slots.
    const Case cases[] = {
        {PokerHand_HealingPair, 2}, {PokerHand_Straight, 1},     {PokerHand_Flush, 2},
        {PokerHand_ThreeOfAKind, 2}, {PokerHand_StraightFlush, 2}, {PokerHand_None, 2},
    };
    for (const Case& c : cases) EXPECT_EQ(hero->getItemNumWithSameAttribute(c.hand), c.same) << c.hand;
}

TEST_F(HeroTeamTest, EveryCardCooldownGoesDownToZero)
{
    std::vector<Item*> cards = team({{Imp, 0}, {Wolf, 1}, {Knight, 2}, {Cub, 5}});
    hero->setTalentDevilCard();
    hero->loadDevilCardStat();
    struct Step { int by; std::vector<int> left; };
    // The steps build on each other. From 3, 4, 2, 5, taking 1 leaves 2, 3, 1, 4; taking 2 more
    // would put Knight at -1, but it stops at 0.
    const Step steps[] = {{1, {2, 3, 1, 4}}, {2, {0, 1, 0, 2}}, {0, {0, 1, 0, 2}}, {5, {0, 0, 0, 0}}};
    for (const Step& step : steps) {
        hero->decreAllDevilCardCD(step.by);
        std::vector<int> left;
        for (Item* card : cards) left.push_back(card->getItemDevilCardCurCD());
        EXPECT_EQ(left, step.left) << "after " << step.by;
    }
    // Counting down must leave the maximum alone.
    EXPECT_EQ(cards[3]->getitemDevilCardMaxCD(), 5);
}

}  // namespace
