#pragma once
#include "Battle/Skill.h"

// Talent: HP, attack and recovery factors for the hero and the devil cards.
class SkillStatBuff : public Skill {
public:
    static SkillStatBuff* skill(engine::Dictionary* dict);

    float getSkillAttackBuffToPlayer(ParamObject* context) override;
    float getSkillAttackBuffToDevilCard(ParamObject* context) override;
    ParamObject* getSkillStatBuffToPlayer(int heroType) override;
    ParamObject* getSkillStatBuffToDevilCard(int heroType, int attribute, int devilGroup) override;

private:
    // Value 1 HP and value 3 recovery factors, each only above 100.
    void fillStats(ParamObject* bag, int hpParam, int recParam) const;

protected:
    SkillStatBuff() : Skill(SkillType_DevilCardTalentSkill, 3) {}
};
