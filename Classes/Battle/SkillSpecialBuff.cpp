/*
 * Answers what a talent grants for one asked buff type, filling the bag only when that type equals
 * parameter 0. Amounts start at value 1, which is where SkillActiveBuff reads its percent of max
 * HP.
 */
#include "Battle/SkillSpecialBuff.h"

#include "Core/ParamObject.h"

SkillSpecialBuff* SkillSpecialBuff::skill(engine::Dictionary* dict)
{
    auto* made = new SkillSpecialBuff();
    made->loadDataFromGeneralDict(dict);
    made->autorelease();
    return made;
}

ParamObject* SkillSpecialBuff::getSkillSpecialBuff(int type)
{
    ParamObject* bag = ParamObject::create();
    // The negative test precedes the cast, which would turn -1 into a huge unsigned number.
    if (type < 0 || static_cast<unsigned>(type) != getParamUnsigned(0)) return bag;
    switch (type) {
    case SpecialBuffType_HealingHand:
        bag->_values[1] = getParamFloat(1);
        // Only this kind also raises a flag; the others are told by their values alone.
        bag->_flags[0] = true;
        break;
    case SpecialBuffType_ActiveBuffHP:
        bag->_values[1] = paramPercent(1);
        break;
    case SpecialBuffType_Critical:
        bag->_values[1] = paramPercent(1);
        bag->_values[2] = getParamFloat(2);
        break;
    case SpecialBuffType_KillBuff:
        for (int i = 1; i <= 4; ++i) bag->_values[i] = getParamFloat(i);
        break;
    case SpecialBuffType_ExtraHandCard:
    case SpecialBuffType_PoisonGuard:
    case SpecialBuffType_AttributeBonus:
        bag->_values[1] = getParamFloat(1);
        break;
    default:  // a kind no asker knows grants nothing
        break;
    }
    return bag;
}
