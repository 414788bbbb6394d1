/*
 * Turns one talent's parameters into percentage factors for the hero and for devil cards.
 * Parameter 0 selects a mode, parameters 1 to 3 filter by hero type, attribute and devil group,
 * and the later ones hold the factors. The stat methods return a bag of HP and recovery factors,
 * the attack methods a single float. A bag nothing was written to, or an attack result of 0, means
 * that no buff applies.
 */
#include "Battle/SkillStatBuff.h"

#include "Core/ParamObject.h"

SkillStatBuff* SkillStatBuff::skill(engine::Dictionary* dict)
{
    auto* made = new SkillStatBuff();
    made->loadDataFromGeneralDict(dict);
    made->autorelease();
    return made;
}

namespace {

// Zero is a wildcard: wanted 0 accepts every value, wanted 3 accepts only 3.
bool zeroOrEqual(int wanted, int value) { return wanted == 0 || wanted == value; }

}  // namespace

void SkillStatBuff::fillStats(ParamObject* bag, int hpParam, int recParam) const
{
    float hp = paramPercent(hpParam);
    float rec = paramPercent(recParam);
    // A factor of exactly 100 is not written either, so the slot keeps the value it was created
    // with.
    if (hp > 100.0f) bag->_values[1] = hp;
    if (rec > 100.0f) bag->_values[3] = rec;
}

ParamObject* SkillStatBuff::getSkillStatBuffToPlayer(int heroType)
{
    ParamObject* bag = ParamObject::create();
    unsigned kind = getParamUnsigned(0);
    // Mode 2 ignores the hero type here, and mode 1 gives the player nothing.
    if ((kind == 0 && zeroOrEqual(getParamInt(1), heroType)) || kind == 2) fillStats(bag, 4, 6);
    return bag;
}

ParamObject* SkillStatBuff::getSkillStatBuffToDevilCard(int heroType, int attribute, int devilGroup)
{
    ParamObject* bag = ParamObject::create();
    if (!zeroOrEqual(getParamInt(2), attribute) || !zeroOrEqual(getParamInt(3), devilGroup)) return bag;
    switch (getParamUnsigned(0)) {
    case 0:
        fillStats(bag, 7, 9);
        break;
    case 1:
        // Mode 1 compares exactly, so a 0 in parameter 1 is no wildcard. Other hero types still
        // get the factors in parameters 4 and 6.
        if (getParamInt(1) == heroType) fillStats(bag, 7, 9);
        else fillStats(bag, 4, 6);
        break;
    case 2:
        if (zeroOrEqual(getParamInt(1), heroType)) fillStats(bag, 7, 9);
        break;
    default:
        break;
    }
    return bag;
}

float SkillStatBuff::getSkillAttackBuffToPlayer(ParamObject* context)
{
    unsigned kind = getParamUnsigned(0);
    if (!context || (kind != 0 && kind != 2)) return 0.0f;
    int a = percentOf(5);
    return a > 100 && matchParam(1, context, 0) ? static_cast<float>(a) : 0.0f;
}

float SkillStatBuff::getSkillAttackBuffToDevilCard(ParamObject* context)
{
    if (!context || !matchParam(2, context, 1) || !matchParam(3, context, 2)) return 0.0f;
    switch (getParamUnsigned(0)) {
    case 0: {
        int a = percentOf(8);
        return a > 100 ? static_cast<float>(a) : 0.0f;
    }
    case 1: {
        bool sameHero = static_cast<int>(context->_values[0]) == getParamInt(1);
        return static_cast<float>(percentOf(sameHero ? 8 : 5));
    }
    case 2:
        return matchParam(1, context, 0) ? static_cast<float>(percentOf(8)) : 0.0f;
    default:
        return 0.0f;
    }
}
