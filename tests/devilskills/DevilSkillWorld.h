#pragma once
// Devil-skill tests on a running battle (the battle layer's world) with the
// skills' dictionaries written inline.
#include <string>
#include <vector>

#include "BattleLayerWorld.h"
#include "Battle/DevilSkill.h"
#include "Core/ParamObject.h"
#include "base/Dictionary.h"

// One "devilSkillList" dictionary of the general data.
engine::Dictionary* devilSkillDict(const std::string& type, int castFrequency, const std::vector<std::string>& params,
                                   int chance = 100, int minHP = 0, int maxHP = 100);

class DevilSkillWorld : public BattleLayerWorld {};
