#pragma once
// Small worlds for the combatant tests: a hero side and a devil made fresh
// per test, and talent skills that answer set buffs.
#include <gtest/gtest.h>

#include <array>

#include "Battle/Item.h"
#include "Battle/PlayerDevil.h"
#include "Battle/PlayerMain.h"
#include "Battle/Skill.h"
#include "Core/ParamObject.h"
#include "base/AutoreleasePool.h"
#include "base/RefPtr.h"

// A talent whose buffs are plain numbers (percent; 0 means none).
class FakeTalent : public Skill {
public:
    static FakeTalent* create(int group = 0);
    float statHP = 0;
    float statREC = 0;
    float ignoreDEF = 0;
    float reduceDevilDmg = 0;
    float attributeBonus = 0;
    float attackToPlayer = 0;
    float handBonus = 0;
    float attackToDevilCard = 0;
    // The values of the last devil-card attack question: what the side told the talent.
    std::array<float, ParamObject::SIZE> devilCardAsked{};

    ParamObject* getSkillStatBuffToPlayer(int) override;
    ParamObject* getSkillDefenceBuff(int) override;
    ParamObject* getSkillSpecialBuff(int type) override;
    float getSkillAttackBuffToPlayer(ParamObject*) override { return attackToPlayer; }
    float getSkillAttackBuffWithPokerHand(ParamObject*) override { return handBonus; }
    float getSkillAttackBuffToDevilCard(ParamObject* context) override;

private:
    explicit FakeTalent(int group) : Skill(0, group) {}
};

class CombatantFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // A card in a team slot carrying the talent (null for none).
    Item* equip(int slot, Skill* talent);

    engine::RefPtr<PlayerMain> hero;
    engine::RefPtr<PlayerDevil> devil;
};
