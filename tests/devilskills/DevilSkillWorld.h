#pragma once
// Devil-skill tests on a running battle (the battle layer's world) with the
// skills' dictionaries written inline.
#include <string>
#include <vector>

#include "BattleLayerWorld.h"
#include "Battle/DevilSkill.h"
#include "Core/ParamObject.h"
#include "DevilSkillDict.h"

class DevilSkillWorld : public BattleLayerWorld {};
