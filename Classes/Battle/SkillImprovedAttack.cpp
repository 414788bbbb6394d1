/*
 * Computes the extra attack percent a devil card's skill adds to a scoring line, and adds poison
 * to a bag in a separate call. Kind 0 counts devil cards in the line, kind 1 looks at the poker
 * hand and kind 2 rolls a chance.
 */
#include "Battle/SkillImprovedAttack.h"

#include "Core/ParamObject.h"

SkillImprovedAttack* SkillImprovedAttack::skill(engine::Dictionary* dict)
{
    auto* made = new SkillImprovedAttack();
    made->loadDataFromGeneralDict(dict);
    made->autorelease();
    return made;
}
#include "Deck/CardObject.h"
#include "base/Random.h"

namespace {

// Attribute 0 counts devil cards of every attribute; objects that aren't cards are skipped.
int devilCardsOfAttribute(engine::Array* cards, unsigned attribute)
{
    int count = 0;
    if (!cards) return 0;
    for (engine::Ref* object : *cards) {
        auto* card = dynamic_cast<CardObject*>(object);
        if (card && card->isDevilCard() && (attribute == 0 || card->getAttributeType() == static_cast<int>(attribute)))
            ++count;
    }
    return count;
}

}  // namespace

int SkillImprovedAttack::getAttackSkillBuffPercent(engine::Array* cards, CardObject* card, int pokerHand)
{
    if (!card || !card->isDevilCard()) return 0;
    int base = getCriticalBonusPercent();
    switch (getParamUnsigned(0)) {
    case 0: {
        int a = static_cast<int>(getParamFloat(1));
        int b = static_cast<int>(getParamFloat(2));
        unsigned attribute = getParamUnsigned(3);
        int n = devilCardsOfAttribute(cards, attribute);
        if (attribute == 0 || n == 1) return a * 100;
        // The first match earns a and each further one b: with a = 2, b = 1 and three matches, 200
        // + 200 = 400.
        if (n >= 2) return a * 100 + b * 100 * (n - 1);
        return base;
    }
    case 1: {
        unsigned hand = getParamUnsigned(2);
        if (hand == 0 || static_cast<int>(hand) == pokerHand) return base + percentOf(1);
        return base;
    }
    case 2: {
        int chance = static_cast<int>(getParamFloat(2));
        int roll = static_cast<int>(engine::arc4random() % 100);
        // The roll runs from 0 to 99, so a chance of 30 wins on 0 to 29, and a chance of 0 can't
        // win.
        return chance > roll ? percentOf(3) : percentOf(1);
    }
    default:
        return base;
    }
}

ParamObject* SkillImprovedAttack::getSpecialAttackParamObject(ParamObject* bag)
{
    if (!bag) bag = ParamObject::create();
    // Adds to the value already in the bag, so poison from earlier calls with the same bag is
    // kept.
    if (getParamUnsigned(0) == 1) bag->_values[0] += paramPercent(3);
    return bag;
}
