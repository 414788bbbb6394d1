#pragma once
#include <string>

// What a devil's reward-set key stands for and the parameters of the set.
// Kinds: 1 a devil card ("LV…"), 2 gold ("TB…"), 3 an element card ("EC…"), 4 nothing.
class RewardSetManager {
public:
    static int getRewardSetType(const std::string& key);
    // The text at index of the set; "" (logged) when the set or the index is missing.
    static std::string getRewardParamStrValue(const std::string& key, int index);
    static int getRewardParamIntValue(const std::string& key, int index);
};
