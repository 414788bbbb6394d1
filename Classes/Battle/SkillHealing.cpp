#include "Battle/SkillHealing.h"

#include "Core/ParamObject.h"

SkillHealing* SkillHealing::skill(engine::Dictionary* dict)
{
    auto* made = new SkillHealing();
    made->loadDataFromGeneralDict(dict);
    made->autorelease();
    return made;
}
#include "Deck/CardObject.h"

ParamObject* SkillHealing::getAttackSkillCastValueToPlayer(engine::Array*, CardObject* card, int)
{
    if (!card || !card->isDevilCard()) return ParamObject::create();
    return castValueToPlayer(card, SkillCastStats::forCard(card));
}

ParamObject* SkillHealing::castValueToPlayer(CardObject* card, const SkillCastStats& stats)
{
    ParamObject* bag = ParamObject::create();
    if (!card || !card->isDevilCard()) return bag;
    switch (getParamUnsigned(0)) {
    case 0:
        bag->_values[0] = static_cast<float>(static_cast<int>(getParamFloat(1)) +
                                             static_cast<int>(stats.heroMaxHP * getParamFloat(2)) +
                                             static_cast<int>(stats.heroTotREC * getParamFloat(3)));
        bag->_flags[0] = true;
        break;
    case 1:
        bag->_values[0] = stats.heroMaxHP * getParamFloat(1);
        bag->_flags[0] = true;
        break;
    default:
        break;
    }
    return bag;
}
