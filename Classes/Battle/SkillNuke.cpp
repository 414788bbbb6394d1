/*
 * Works out a damage cast and, for kind 2, a heal that goes with it. Kinds 0 to 2 scale the
 * casting card's stats, while kind 3 adds a share of the devil's current HP to flat amounts. Flag
 * 0 marks a bag whose amounts were filled in.
 */
#include "Battle/SkillNuke.h"

#include "Core/ParamObject.h"

SkillNuke* SkillNuke::skill(engine::Dictionary* dict)
{
    auto* made = new SkillNuke();
    made->loadDataFromGeneralDict(dict);
    made->autorelease();
    return made;
}
#include "Deck/CardObject.h"
#include "base/Random.h"

ParamObject* SkillNuke::getAttackSkillCastValueToPlayer(engine::Array*, CardObject* card, int)
{
    ParamObject* bag = ParamObject::create();
    if (!card || !card->isDevilCard() || getParamUnsigned(0) != 2) return bag;
    int statKind = static_cast<int>(getParamFloat(5));
    // Parameter 5 picks attack for 0 and recovery for 1; anything else heals by 0, though flag 0
    // is still set.
    float stat = statKind == 0 ? castingCardATK(card) : statKind == 1 ? castingCardREC(card) : 0.0f;
    bag->_values[0] = stat * getParamFloat(3);
    bag->_flags[0] = true;
    return bag;
}

ParamObject* SkillNuke::getAttackSkillCastValueToDevil(engine::Array*, CardObject* card, int)
{
    ParamObject* bag = ParamObject::create();
    if (!card || !card->isDevilCard()) return bag;
    switch (getParamUnsigned(0)) {
    case 0:
    case 1: {
        const float atk = castingCardATK(card);
        bag->_values[0] = atk * getParamFloat(1);
        bag->_values[1] = atk * getParamFloat(2);
        bag->_flags[0] = true;
        // A successful roll replaces value 1 rather than adding to it: with an attack of 200, a
        // factor of 0.5 gives 100, and a winning factor of 2 gives 400.
        if (getParamUnsigned(0) == 1 && static_cast<int>(engine::arc4random() % 100) < percentOf(3)) {
            bag->_values[1] = atk * getParamFloat(4);
            bag->_flags[1] = true;
        }
        break;
    }
    case 2: {
        int second = static_cast<int>(getParamFloat(4));
        // Parameter 4 chooses the stat behind value 1, attack for 0 or recovery for 1. Any other
        // number zeroes both amounts.
        const float atk = second == 0 || second == 1 ? castingCardATK(card) : 0.0f;
        float other = second == 0 ? atk : second == 1 ? castingCardREC(card) : 0.0f;
        bag->_values[0] = atk * getParamFloat(1);
        bag->_values[1] = other * getParamFloat(2);
        bag->_flags[0] = true;
        break;
    }
    case 3: {
        const float hp = devilCurHP();
        // A flat 50 plus a quarter of 1000 HP makes 300.
        bag->_values[0] = getParamFloat(1) + hp * getParamFloat(3);
        bag->_values[1] = getParamFloat(2) + hp * getParamFloat(4);
        bag->_flags[0] = true;
        break;
    }
    default:
        break;
    }
    bag->_flags[2] = static_cast<int>(getParamFloat(6)) != 0;
    return bag;
}
