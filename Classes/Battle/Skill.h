#pragma once
#include "Core/GameConstants.h"
#include "base/Array.h"
#include "base/RefPtr.h"
#include "scene/Node.h"

class ParamObject;

// What a special-buff talent grants (its parameter 0).
enum SpecialBuffType {
    SpecialBuffType_ExtraHandCard = 0,
    SpecialBuffType_HealingHand = 2,
};

// Talent-skill group of the special buffs.
constexpr int kTalentGroupSpecialBuff = 4;

// A rule object the battle asks for numbers; its parameters are numeric
// texts of the general data read by index (an index past the end reads "0").
class Skill : public engine::Node {
public:
    ~Skill() override;

    int getSkillType() const { return skillType; }
    int getSkillGroup() const { return skillGroup; }
    // Parameter n as a float (strtod) or an integer (atoi); "0" past the end.
    float getParamFloat(int index) const;
    int getParamInt(int index) const;

    // A new zeroed bag unless the skill is a special-buff talent of that kind.
    virtual ParamObject* getSkillSpecialBuff(int type);
    // The attack factor in percent a talent grants a devil card described by
    // the bag; 0 (no buff) unless a talent says otherwise.
    virtual float getSkillAttackBuffToDevilCard(ParamObject*) { return 0.0f; }

    int skillType = SkillType_None;
    int skillGroup = 0;
    engine::RefPtr<engine::Array> paramList;

protected:
    Skill() = default;
};
