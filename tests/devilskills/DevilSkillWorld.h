#pragma once
// A small battle for devil-skill tests: a recording stage standing in for
// the battle screen, dictionaries written inline and a scripted random sequence.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Battle/DevilSkill.h"
#include "Battle/DevilSkillStage.h"
#include "Core/ParamObject.h"
#include "base/Dictionary.h"

struct RecordedCall {
    std::string op;
    std::vector<float> values;
};

class RecordingStage : public DevilSkillStage {
public:
    int devilBaseATK = 55;
    int devilMaxHP = 1000;
    int heroMaxHP = 800;
    int baseATKPercentBuff = 0;
    std::vector<RecordedCall> calls;

    int getDevilBaseATK() override { return devilBaseATK * (100 + baseATKPercentBuff) / 100; }
    void addDevilBuffBaseATKPercent(int percent) override { baseATKPercentBuff += percent; }
    int getDevilMaxHP() override { return devilMaxHP; }
    int getHeroMaxHP() override { return heroMaxHP; }
    void setDevilSkillAttack(int damage) override { record("attack", {float(damage)}); }
    void setDevilSkillHealing(int amount) override { record("healing", {float(amount)}); }
    void setDevilSkillSlotLock(ParamObject* bag) override { recordBag("slotLock", bag, 4); }
    void removeEffect(int type) override { record("removeEffect", {float(type)}); }
    void setDevilSkillEscape(float delay) override { record("escape", {delay}); }
    void setDevilSkillSpecialCard(engine::Array* bags, int position) override;
    void setDevilSkillImprison(ParamObject* bag) override { recordBag("imprison", bag, 3); }
    void setDevilSkillRage(int value) override { record("rage", {float(value)}); }

private:
    void record(const std::string& op, std::vector<float> values) { calls.push_back({op, std::move(values)}); }
    void recordBag(const std::string& op, ParamObject* bag, int n);
};

// One "devilSkillList" dictionary of the general data.
engine::Dictionary* devilSkillDict(const std::string& type, int castFrequency, const std::vector<std::string>& params,
                                   int chance = 100, int minHP = 0, int maxHP = 100);

class DevilSkillWorld : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    void scriptRandom(std::vector<uint32_t> values);

    RecordingStage stage;
};
