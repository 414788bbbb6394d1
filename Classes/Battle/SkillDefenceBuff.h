#pragma once
#include "Battle/Skill.h"

// Talent: ignores devil defence, cuts devil damage, raises HP, attack and recovery.
class SkillDefenceBuff : public Skill {
public:
    static SkillDefenceBuff* skill(engine::Dictionary* dict);

    float getSkillAttackBuffToPlayer(ParamObject* context) override;
    float getSkillAttackBuffToDevilCard(ParamObject* context) override;
    ParamObject* getSkillDefenceBuff(int attribute) override;
    ParamObject* getSkillStatBuffToPlayer(int heroType) override;
    ParamObject* getSkillStatBuffToDevilCard(int heroType, int attribute, int devilGroup) override;

private:
    bool requirementHolds(float value) const;
    // Value 1 HP and value 3 recovery factors, each only above 100.
    void fillStats(ParamObject* bag) const;

protected:
    SkillDefenceBuff() : Skill(SkillType_DevilCardTalentSkill, 2) {}
};
