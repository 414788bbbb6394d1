/*
 * Gives the combatant tests a fresh hero and devil each time, and a talent that answers from plain
 * fields. equip() fills a team slot and, for slots 0 and 5, also sets the hero's leader or partner
 * card, so no separate talent set-up is needed.
 */
#include "CombatantFixture.h"

#include <algorithm>

#include "Battle/SpecialBuffType.h"
#include "base/Random.h"

FakeTalent* FakeTalent::create(int group)
{
    FakeTalent* talent = new FakeTalent(group);
    talent->autorelease();
    return talent;
}

ParamObject* FakeTalent::getSkillStatBuffToPlayer(int)
{
    ParamObject* bag = ParamObject::create();
    bag->_values[1] = statHP;
    bag->_values[3] = statREC;
    return bag;
}

ParamObject* FakeTalent::getSkillDefenceBuff(int)
{
    ParamObject* bag = ParamObject::create();
    bag->_values[1] = ignoreDEF;
    bag->_values[2] = reduceDevilDmg;
    return bag;
}

float FakeTalent::getSkillAttackBuffToDevilCard(ParamObject* context)
{
    // Copied, so the values outlive the caller's bag; a null question leaves the previous ones
    // standing.
    if (context) std::copy(context->_values, context->_values + ParamObject::SIZE, devilCardAsked.begin());
    return attackToDevilCard;
}

ParamObject* FakeTalent::getSkillSpecialBuff(int type)
{
    ParamObject* bag = ParamObject::create();
    if (type == SpecialBuffType_AttributeBonus) bag->_values[1] = attributeBonus;
    return bag;
}

void CombatantFixture::SetUp()
{
    hero = PlayerMain::create();
    devil = PlayerDevil::create();
}

void CombatantFixture::TearDown()
{
    hero = nullptr;
    devil = nullptr;
    // A test may have swapped the random source; the next one must not inherit it.
    engine::Random::useSystemRandom();
    engine::AutoreleasePool::getInstance()->clear();
}

Item* CombatantFixture::equip(int slot, Skill* talent)
{
    Item* card = Item::create();
    card->itemSelectedPos = slot;
    card->talentSkill = talent;
    hero->itemDevilCardArry->addObject(card);
    if (slot == 0) hero->playerTalentCard = card;
    if (slot == 5) hero->partnerTalentCard = card;
    return card;
}
