/*
 * Turns one talent into defence, stat and attack bonuses, each asked for through its own method.
 * The stat and attack methods share a layout: parameter 0 names what is compared, parameter 4 the
 * value it must have, and parameters 5, 6 and 7 the HP, attack and recovery factors. The defence
 * method reads parameters 1 to 3 on its own terms.
 */
#include "Battle/SkillDefenceBuff.h"

#include "Core/ParamObject.h"

SkillDefenceBuff* SkillDefenceBuff::skill(engine::Dictionary* dict)
{
    auto* made = new SkillDefenceBuff();
    made->loadDataFromGeneralDict(dict);
    made->autorelease();
    return made;
}

namespace {

// Parameter 4 is 0 (any) or the kind's value: hero type, attribute or group.
float kindValue(unsigned kind, float heroType, float attribute, float group)
{
    // The -1 stands for an unknown kind. It would still pass a requirement of 0, which is why
    // callers also test that the kind is at most 2.
    return kind == 0 ? heroType : kind == 1 ? attribute : kind == 2 ? group : -1.0f;
}

}  // namespace

ParamObject* SkillDefenceBuff::getSkillDefenceBuff(int attribute)
{
    ParamObject* bag = ParamObject::create();
    unsigned wanted = getParamUnsigned(1);
    // A wanted attribute of 0 matches every attribute.
    if (wanted == 0 || static_cast<int>(wanted) == attribute) {
        bag->_values[1] = paramPercent(2);
        bag->_values[2] = paramPercent(3);
    }
    return bag;
}

bool SkillDefenceBuff::requirementHolds(float value) const
{
    int required = getParamInt(4);
    return required == 0 || static_cast<float>(required) == value;
}

void SkillDefenceBuff::fillStats(ParamObject* bag) const
{
    float hp = paramPercent(5);
    float rec = paramPercent(7);
    // A factor of 100 changes nothing, so only larger ones are written: 120 for HP and 90 for
    // recovery fill value 1 and leave value 3 alone.
    if (hp > 100.0f) bag->_values[1] = hp;
    if (rec > 100.0f) bag->_values[3] = rec;
}

ParamObject* SkillDefenceBuff::getSkillStatBuffToPlayer(int heroType)
{
    ParamObject* bag = ParamObject::create();
    // The hero has no attribute or group to compare here, so only kind 0 can apply.
    if (getParamUnsigned(0) == 0 && requirementHolds(static_cast<float>(heroType))) fillStats(bag);
    return bag;
}

ParamObject* SkillDefenceBuff::getSkillStatBuffToDevilCard(int heroType, int attribute, int devilGroup)
{
    ParamObject* bag = ParamObject::create();
    float value = kindValue(getParamUnsigned(0), static_cast<float>(heroType), static_cast<float>(attribute),
                            static_cast<float>(devilGroup));
    if (getParamUnsigned(0) <= 2 && requirementHolds(value)) fillStats(bag);
    return bag;
}

float SkillDefenceBuff::getSkillAttackBuffToPlayer(ParamObject* context)
{
    if (!context || getParamUnsigned(0) != 0) return 0.0f;
    int a = percentOf(6);
    return a > 100 && matchParam(4, context, 0) ? static_cast<float>(a) : 0.0f;
}

float SkillDefenceBuff::getSkillAttackBuffToDevilCard(ParamObject* context)
{
    int a = percentOf(6);
    if (!context || a <= 100) return 0.0f;
    float value = kindValue(getParamUnsigned(0), context->_values[0], context->_values[1], context->_values[2]);
    return getParamUnsigned(0) <= 2 && requirementHolds(value) ? static_cast<float>(a) : 0.0f;
}
