/*
 * Works out the hero's heal when a devil card casts; flag 0 marks that a heal was set. Any other
 * card, or an unknown kind, returns the bag unfilled.
 */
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
    ParamObject* bag = ParamObject::create();
    if (!card || !card->isDevilCard()) return bag;
    switch (getParamUnsigned(0)) {
    case 0:
        // Each term is truncated before the sum: 10 + 250.5 + 16.5 gives 276, not 277.
        bag->_values[0] = static_cast<float>(static_cast<int>(getParamFloat(1)) +
                                             static_cast<int>(heroMaxHP() * getParamFloat(2)) +
                                             static_cast<int>(heroTotREC() * getParamFloat(3)));
        bag->_flags[0] = true;
        break;
    case 1:
        bag->_values[0] = heroMaxHP() * getParamFloat(1);
        bag->_flags[0] = true;
        break;
    default:
        break;
    }
    return bag;
}
