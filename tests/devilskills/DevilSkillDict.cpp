/*
 * Builds one devil skill entry in the shape the skill factory reads: every number is stored as
 * decimal text, and the parameters form an array of strings whose positions are the parameter
 * indexes.
 */
#include "DevilSkillDict.h"

#include "base/Array.h"
#include "base/String.h"

engine::Dictionary* devilSkillDict(const std::string& type, int castFrequency, const std::vector<std::string>& params,
                                   int chance, int minHP, int maxHP)
{
    engine::Dictionary* dict = engine::Dictionary::create();
    dict->setObject(engine::String::create(type), "devilSkillType");
    // Differs from the type, so a test can tell which of the two a skill took as its display name.
    dict->setObject(engine::String::create("the " + type), "devilSkillDisplayName");
    dict->setObject(engine::String::create(std::to_string(castFrequency)), "castFrequency");
    dict->setObject(engine::String::create(std::to_string(chance)), "castChancePercent");
    dict->setObject(engine::String::create(std::to_string(minHP)), "castConstraintMinHPPercent");
    dict->setObject(engine::String::create(std::to_string(maxHP)), "castConstraintMaxHPPercent");
    engine::Array* list = engine::Array::create();
    // An empty list still stores an array, just one with no entries.
    for (const std::string& p : params) list->addObject(engine::String::create(p));
    dict->setObject(list, "devilSkillParamValueArry");
    return dict;
}
