/*
 * Implements a stage that logs the calls made on it, a builder for devil-skill dictionaries and
 * the per-test setup. Logged calls become an operation name plus a vector of floats, so a test can
 * compare them as plain numbers. SetUp makes the stage current and fixes the random seed; TearDown
 * undoes both and then clears the autorelease pool.
 */
#include "DevilSkillWorld.h"

#include "base/Array.h"
#include "base/AutoreleasePool.h"
#include "base/Random.h"
#include "base/String.h"

void RecordingStage::setDevilSkillSpecialCard(engine::Array* bags, int position)
{
    // The position comes first, followed by three values per bag, so two bags at position 4 give
    // seven floats.
    std::vector<float> values{float(position)};
    for (unsigned i = 0; i < bags->count(); ++i) {
        auto* bag = static_cast<ParamObject*>(bags->objectAtIndex(i));
        values.insert(values.end(), bag->_values, bag->_values + 3);
    }
    record("specialCard", values);
}

void RecordingStage::recordBag(const std::string& op, ParamObject* bag, int n)
{
    // Copies the first n values, so n must not exceed what the bag's _values holds.
    record(op, std::vector<float>(bag->_values, bag->_values + n));
}

engine::Dictionary* devilSkillDict(const std::string& type, int castFrequency, const std::vector<std::string>& params,
                                   int chance, int minHP, int maxHP)
{
    engine::Dictionary* dict = engine::Dictionary::create();
    dict->setObject(engine::String::create(type), "devilSkillType");
    dict->setObject(engine::String::create("the " + type), "devilSkillDisplayName");
    // Numbers go in as decimal strings: a castFrequency of 3 is stored as "3".
    dict->setObject(engine::String::create(std::to_string(castFrequency)), "castFrequency");
    dict->setObject(engine::String::create(std::to_string(chance)), "castChancePercent");
    dict->setObject(engine::String::create(std::to_string(minHP)), "castConstraintMinHPPercent");
    dict->setObject(engine::String::create(std::to_string(maxHP)), "castConstraintMaxHPPercent");
    engine::Array* list = engine::Array::create();
    for (const std::string& p : params) list->addObject(engine::String::create(p));
    dict->setObject(list, "devilSkillParamValueArry");
    return dict;
}

void DevilSkillWorld::SetUp()
{
    DevilSkillStage::setCurrent(&stage);
    engine::Random::seed(7);
}

void DevilSkillWorld::TearDown()
{
    DevilSkillStage::setCurrent(nullptr);
    engine::Random::useSystemRandom();
    engine::AutoreleasePool::getInstance()->clear();
}

// Passes the same seed, 7, as SetUp.
void DevilSkillWorld::scriptRandom(std::vector<uint32_t> values) { engine::Random::script(values, 7); }
