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
    if (!card || !card->isDevilCard()) return ParamObject::create();
    return castValueToPlayer(card, SkillCastStats::forCard(card));
}

ParamObject* SkillNuke::getAttackSkillCastValueToDevil(engine::Array*, CardObject* card, int)
{
    if (!card || !card->isDevilCard()) return ParamObject::create();
    return castValueToDevil(card, SkillCastStats::forCard(card));
}

ParamObject* SkillNuke::castValueToPlayer(CardObject* card, const SkillCastStats& stats)
{
    ParamObject* bag = ParamObject::create();
    if (!card || !card->isDevilCard() || getParamUnsigned(0) != 2) return bag;
    int statKind = static_cast<int>(getParamFloat(5));
    float stat = statKind == 0 ? stats.cardATK : statKind == 1 ? stats.cardREC : 0.0f;
    bag->_values[0] = stat * getParamFloat(3);
    bag->_flags[0] = true;
    return bag;
}

ParamObject* SkillNuke::castValueToDevil(CardObject* card, const SkillCastStats& stats)
{
    ParamObject* bag = ParamObject::create();
    if (!card || !card->isDevilCard()) return bag;
    switch (getParamUnsigned(0)) {
    case 0:
    case 1:
        bag->_values[0] = stats.cardATK * getParamFloat(1);
        bag->_values[1] = stats.cardATK * getParamFloat(2);
        bag->_flags[0] = true;
        if (getParamUnsigned(0) == 1 && static_cast<int>(engine::arc4random() % 100) < percentOf(3)) {
            bag->_values[1] = stats.cardATK * getParamFloat(4);
            bag->_flags[1] = true;
        }
        break;
    case 2: {
        int second = static_cast<int>(getParamFloat(4));
        float first = second == 0 || second == 1 ? stats.cardATK : 0.0f;
        float other = second == 0 ? stats.cardATK : second == 1 ? stats.cardREC : 0.0f;
        bag->_values[0] = first * getParamFloat(1);
        bag->_values[1] = other * getParamFloat(2);
        bag->_flags[0] = true;
        break;
    }
    case 3:
        bag->_values[0] = getParamFloat(1) + stats.devilCurHP * getParamFloat(3);
        bag->_values[1] = getParamFloat(2) + stats.devilCurHP * getParamFloat(4);
        bag->_flags[0] = true;
        break;
    default:
        break;
    }
    bag->_flags[2] = static_cast<int>(getParamFloat(6)) != 0;
    return bag;
}
