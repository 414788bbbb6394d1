/*
 * Supplies the data object that RewardPopup reads: both factories use the private constructor,
 * which makes the two card lists and the default text, so neither list is ever null.
 */
#include "Popup/RewardItemObject.h"

RewardItemObject::RewardItemObject()
    : _devilCards(engine::Array::create()),
      _elementCards(engine::Array::create()),
      _rewardText(engine::String::create("你得到了"))
{
}

RewardItemObject* RewardItemObject::create()
{
    auto* bundle = new RewardItemObject();
    bundle->autorelease();
    return bundle;
}

RewardItemObject* RewardItemObject::create(int gold, int gems, int friendPoints, engine::Array* devilCards,
                                           engine::Array* elementCards)
{
    RewardItemObject* bundle = create();
    bundle->_gold = gold;
    bundle->_gem = gems;
    bundle->_friendPoint = friendPoints;
    // Appends the entries to the bundle's own list; the caller's array itself is not kept.
    if (devilCards) bundle->_devilCards->addObjectsFromArray(devilCards);
    if (elementCards) bundle->_elementCards->addObjectsFromArray(elementCards);
    return bundle;
}
