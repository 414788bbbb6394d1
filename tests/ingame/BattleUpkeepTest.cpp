// The upkeep between two player turns: poison weakening round by round on
// the devil (with the PoisonGuard talents), debuffs counting down to their
// end with their status icons, a thawing devil, poison cards in the hand and
// on the board.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BattleLayerWorld.h"
#include "Battle/Debuff.h"
#include "Battle/Skill.h"
#include "Battle/SkillSpecialBuff.h"
#include "Battle/SpecialBuffType.h"
#include "base/String.h"
#include "Core/GameManager.h"
#include "Deck/DeckManager.h"
#include "InGame/DevilAvatarSprite.h"
#include "InGame/DevilIconSprite.h"
#include "sprites/Sprite.h"

namespace {

// A special-buff talent with those parameters (its kind first).
Skill* specialBuff(std::initializer_list<const char*> params)
{
    // Builds the dictionary the skill is loaded from: a group name and a parameter list, whose
    // entries are strings even where they stand for numbers.
    engine::Dictionary* data = engine::Dictionary::create();
    data->setObject(engine::String::create("Special Buff"), "skillGroup");
    engine::Array* list = engine::Array::create();
    for (const char* p : params) list->addObject(engine::String::create(p));
    data->setObject(list, "skillParamValueArry");
    return SkillSpecialBuff::skill(data);
}

Item* cardWithTalent(Skill* talent)
{
    Item* item = Item::create();
    item->talentSkill = talent;
    return item;
}

// Calls the parts of the upkeep by hand and in order: debuffs first, then their icons, which
// follow the new counts, then the poison cards. The talent cards a test puts on the hero come off
// again before the base TearDown.
class BattleUpkeepTest : public BattleLayerWorld {
protected:
    void TearDown() override
    {
        hero->playerTalentCard = nullptr;
        hero->partnerTalentCard = nullptr;
        BattleLayerWorld::TearDown();
    }

    // One upkeep's debuff part, with the frames its damage effects need to land.
    void upkeep()
    {
        battle->updateDebuff();
        battle->updateDebuffUI();
        battle->updatePlayerPoisonCard();
        advance(1.5f);
    }
};

// A tick is half of the value the last one left, rounded down: 100 gives 50, then 25, 12, 6, 3 and
// 1, and the half of 1 is lifted from 0 to 1. The 999 rounds and 100000 hit points keep both the
// poison and the devil going throughout.
TEST_F(BattleUpkeepTest, PoisonTicksHalfItsValueEachRoundButNeverBelowOne)
{
    devil->setMaxHP(100000);
    devil->restoreFullHP();
    ASSERT_TRUE(devil->addDebuff(DebuffType_Poison, 999, 100));
    std::vector<int> ticks;
    for (int round = 0; round < 7; ++round) {
        const int before = devil->getCurHP();
        upkeep();
        ticks.push_back(before - devil->getCurHP());
    }
    EXPECT_EQ(ticks, (std::vector<int>{50, 25, 12, 6, 3, 1, 1}));
}

// The second talent works on what the first has left, so 50 becomes 40 and then 20, not 50 less
// the sum of both. At 20 percent a poison of 100 ticks for 20, then 4, and then 0.8, which is
// lifted to 1.
TEST_F(BattleUpkeepTest, PoisonGuardTalentsLowerTheTickPercentOneAfterTheOther)
{
    EXPECT_EQ(InGameLayer::getPoisonTickPercent(), 50) << "without talents";
    hero->playerTalentCard = cardWithTalent(specialBuff({"1", "20"}));
    hero->partnerTalentCard = cardWithTalent(specialBuff({"1", "50"}));
    EXPECT_EQ(InGameLayer::getPoisonTickPercent(), 20) << "int(int(50 × 0.8) × 0.5)";
    devil->setMaxHP(100000);
    devil->restoreFullHP();
    ASSERT_TRUE(devil->addDebuff(DebuffType_Poison, 999, 100));
    std::vector<int> ticks;
    for (int round = 0; round < 3; ++round) {
        const int before = devil->getCurHP();
        upkeep();
        ticks.push_back(before - devil->getCurHP());
    }
    EXPECT_EQ(ticks, (std::vector<int>{20, 4, 1}));
}

// Of the parameters, the second is the healing in percent of the beaten devil's maximum, so the
// hero goes from 100 to 300. The last two are the gain of an icon, 10 as a rule and 20 when its
// card has the beaten devil's element.
TEST_F(BattleUpkeepTest, AKillBuffHealsAndStrengthensTheIconsMoreForTheBeatenDevilsElement)
{
    devil->setMaxHP(2000);
    devil->setAttributeType(AttributeType_Fire);
    hero->playerTalentCard = cardWithTalent(specialBuff({"5", "10", "0", "10", "20"}));
    for (int slot : {0, 1}) equip(slot);
    battle->loadDevilIconBoardLayer();
    hero->setCurHP(100);
    const float before = battle->getDevilIconSprite(0)->killBuffPercent;
    battle->setGetBuffWhenKillSkill();
    advance(1.5f);
    EXPECT_EQ(hero->getCurHP(), 300) << "10 % of the devil's 2000";
    // The test asks for the element of its own card, so it holds whichever of the two gains
    // applies.
    const bool fireCard = GameManager::sharedManager()->getAttributeTypeFromDevilID(kCardDevilId) == AttributeType_Fire;
    EXPECT_EQ(battle->getDevilIconSprite(0)->killBuffPercent, before + (fireCard ? 20 : 10));
    EXPECT_EQ(battle->getDevilIconSprite(2)->killBuffPercent, before) << "an empty slot gains nothing";
}

// The rounds go 2, 1, 0, and the entry leaves the list one upkeep after reaching 0. Code that
// reads the list therefore meets debuffs with 0 turns left. A free icon place holds -1.
TEST_F(BattleUpkeepTest, ADebuffShowsItsRoundsThenEndsThenGoes)
{
    ASSERT_TRUE(devil->addDebuff(DebuffType_NerfATK, 2, 30));
    battle->setStatNode(DebuffType_NerfATK, 2);
    upkeep();
    ASSERT_NE(devil->getDebuffByType(DebuffType_NerfATK), nullptr);
    EXPECT_EQ(devil->getDebuffByType(DebuffType_NerfATK)->turns, 1);
    EXPECT_EQ(battle->statIconType[0], DebuffType_NerfATK);
    upkeep();
    EXPECT_EQ(devil->getDebuffByType(DebuffType_NerfATK)->turns, 0) << "its last round, marked as ending";
    upkeep();
    EXPECT_EQ(devil->getDebuffByType(DebuffType_NerfATK), nullptr) << "gone from the list";
    EXPECT_EQ(battle->statIconType[0], -1);
}

// Starting from 1 round, the first upkeep already reaches 0. The icon must survive that one and go
// with the entry in the second.
TEST_F(BattleUpkeepTest, AFreezeOnItsLastRoundStillShowsItsIconThenGoes)
{
    ASSERT_TRUE(devil->addDebuff(DebuffType_Freeze, 1, 0));
    battle->setStatNode(DebuffType_Freeze, 1);
    upkeep();
    EXPECT_EQ(devil->getDebuffByType(DebuffType_Freeze)->turns, 0);
    EXPECT_EQ(battle->statIconType[0], DebuffType_Freeze) << "marked as ending, still shown";
    upkeep();
    EXPECT_EQ(devil->getDebuffByType(DebuffType_Freeze), nullptr);
    EXPECT_EQ(battle->statIconType[0], -1);
}

// The two cards add up to 30 + 20 = 50, taken in one change of hit points. Just the poison-card
// part of the upkeep is called, so no debuff can add to the loss.
TEST_F(BattleUpkeepTest, PoisonCardsInTheHandAndOnTheBoardHurtTheHeroInOneHit)
{
    CardObject* held = giveHandCard(CardNum_3, CardSuit_Club);
    held->specialCardType = SpecialCardType_Poison;
    held->specialCardValue = 30;
    CardObject* placed = CardObject::normalCard(CardNum_4, CardSuit_Club);
    placed->cardBoardPos = engine::Vec2(1, 1);
    placed->specialCardType = SpecialCardType_Poison;
    placed->specialCardValue = 20;
    DeckManager::sharedManager()->transferCard(placed, CardBelongTo_Board);
    int hits = 0, last = hero->getCurHP();
    battle->updatePlayerPoisonCard();
    for (int frame = 0; frame < 45; ++frame) {
        advanceFrames(1);
        if (hero->getCurHP() != last) ++hits;
        last = hero->getCurHP();
    }
    EXPECT_EQ(hero->getCurHP(), kHeroMaxHP - 50);
    EXPECT_EQ(hits, 1);
}

}  // namespace
