#pragma once
// A small world for skill tests: a running battle (the battle layer's
// world), skill dictionaries written inline, the hero's leader and partner
// talents, and a scripted random sequence.
#include <gtest/gtest.h>

#include "BattleLayerWorld.h"

#include <cstdint>
#include <string>
#include <vector>

#include "Battle/Skill.h"
#include "Core/ParamObject.h"
#include "base/Dictionary.h"

// One skill dictionary of the general data.
engine::Dictionary* skillDict(const std::string& group, const std::vector<std::string>& params,
                              const std::string& kind = "Attack", const std::string& cd = "");

// The asker's context bag of the talent questions.
struct TalentContext {
    float heroType = 0, attribute = 0, devilGroup = 0, hand = 0, lines = 0, hpFraction = 1, devilID = -1;
    ParamObject* bag() const;
};

class SkillFixture : public BattleLayerWorld {
protected:
    void SetUp() override;
    void TearDown() override;

    // Puts the talents on the hero's leader (slot 0) and partner (slot 5) cards.
    void setTalents(Skill* leader, Skill* partner = nullptr);
    // Equips devil cards of these ids on the hero side.
    void equipDevils(const std::vector<int>& ids);
    // Scripted values first, then the system generator.
    void scriptRandom(std::vector<uint32_t> values);
};
