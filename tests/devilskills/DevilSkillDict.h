#pragma once
#include <string>
#include <vector>

#include "base/Dictionary.h"

// One "devilSkillList" dictionary of the general data.
engine::Dictionary* devilSkillDict(const std::string& type, int castFrequency, const std::vector<std::string>& params,
                                   int chance = 100, int minHP = 0, int maxHP = 100);
