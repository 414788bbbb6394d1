#include "Battle/Skill.h"

#include "Core/ParamObject.h"
#include "base/String.h"

Skill::~Skill() = default;

float Skill::getParamFloat(int index) const
{
    if (!paramList || index < 0 || index >= static_cast<int>(paramList->count())) return 0.0f;
    auto* text = dynamic_cast<engine::String*>(paramList->objectAtIndex(static_cast<unsigned int>(index)));
    return text ? text->floatValue() : 0.0f;
}

int Skill::getParamInt(int index) const
{
    if (!paramList || index < 0 || index >= static_cast<int>(paramList->count())) return 0;
    auto* text = dynamic_cast<engine::String*>(paramList->objectAtIndex(static_cast<unsigned int>(index)));
    return text ? text->intValue() : 0;
}

ParamObject* Skill::getSkillSpecialBuff(int type)
{
    (void)type;
    return ParamObject::create();
}
