/*
 * Classifies a reward-set key by its first two characters and reads the set's parameters, which
 * are stored as text, by index from the game data.
 */
#include "Battle/RewardSetManager.h"

#include <cstdlib>

#include "Core/GameManager.h"
#include "base/Array.h"
#include "base/Log.h"
#include "base/String.h"

int RewardSetManager::getRewardSetType(const std::string& key)
{
    // substr stops at the end of the text, so a key shorter than two characters is no error and
    // falls through to 4.
    std::string prefix = key.substr(0, 2);
    if (prefix == "LV") return 1;
    if (prefix == "TB") return 2;
    if (prefix == "EC") return 3;
    return 4;
}

std::string RewardSetManager::getRewardParamStrValue(const std::string& key, int index)
{
    engine::Array* set = GameManager::sharedManager()->getRewardSetDataArry(key.c_str());
    if (!set || index < 0 || static_cast<unsigned int>(index) >= set->count()) {
        engine::log("RewardSetManager: reward set %s has no parameter %d", key.c_str(), index);
        return "";
    }
    auto* text = dynamic_cast<engine::String*>(set->objectAtIndex(static_cast<unsigned int>(index)));
    return text ? text->getString() : "";
}

int RewardSetManager::getRewardParamIntValue(const std::string& key, int index)
{
    // atoi yields 0 for text that does not start with a number, so callers cannot tell that from a
    // stored 0.
    return std::atoi(getRewardParamStrValue(key, index).c_str());
}
