#pragma once
#include "Core/GameConstants.h"
#include "base/Array.h"
#include "base/Dictionary.h"
#include "base/RefPtr.h"
#include "base/String.h"
#include "scene/Node.h"

class InGameLayer;

// A skill the enemy devil may cast on its turn. Its numbers are texts of the
// general data read per use by index; an index past the end reads "0".
// A node only for its reference counting; never added to a scene.
class DevilSkill : public engine::Node {
public:
    ~DevilSkill() override;

    // Reads one "devilSkillList" dictionary; null leaves only an empty parameter list.
    void loadDataFromGeneralDict(engine::Dictionary* dict);

    // Spends a cast unless unlimited; the base has nothing to hand over.
    virtual bool runDevilSkill();

    const char* getStrValueFromParamArry(int index) const;
    // The integer value (leading digits) of a parameter.
    int getFloatValueFromParamArry(int index) const;

    // Whether the normal choice may pick this skill now: enabled, casts left,
    // HP percent in (min, max], round reached, not Rage, then a roll in 0..99
    // at most the cast chance. The roll is drawn only when the rest passes.
    bool canBeChosen(float hpPercent, int round) const;

    int getDevilSkillType() const { return skillType; }
    const char* getDisplayName() const { return displayName ? displayName->getCString() : ""; }
    void setDisplayName(engine::String* name) { displayName = name; }

    int skillType = DevilSkillType_None;
    engine::RefPtr<engine::String> displayName;
    bool isFirstStrike = false;
    bool isUnlimited = false;
    bool isDisabled = false;
    int castFrequency = 0;
    int castChancePercent = 0;
    int castConstraintMinHPPercent = 0;
    int castConstraintMaxHPPercent = 0;
    int startRound = 0;
    engine::RefPtr<engine::Array> paramList;

protected:
    explicit DevilSkill(int type) : skillType(type) {}
    // The running battle layer, or null with a log line naming the skill.
    static InGameLayer* battleOrLog(const char* who);
    // lo = parameter 1, hi = parameter 2: lo when hi <= lo, else lo + a draw in 0..hi-lo-1.
    int rolledAmount() const;
    // Damage of the attack kinds 0..3 from the game's devil and hero; false for any other kind.
    bool attackDamageOfKind(int kind, int& damage) const;

    template <class T>
    static T* build(engine::Dictionary* dict, int startRoundParam)
    {
        T* skill = new T();
        skill->init();
        skill->autorelease();
        skill->loadDataFromGeneralDict(dict);
        if (startRoundParam >= 0) skill->startRound = skill->getFloatValueFromParamArry(startRoundParam);
        return skill;
    }
};

class DevilSkillAttack : public DevilSkill {
public:
    static DevilSkillAttack* devilSkill(engine::Dictionary* dict);
    bool runDevilSkill() override;
    DevilSkillAttack() : DevilSkill(DevilSkillType_Attack) {}
};

class DevilSkillHealing : public DevilSkill {
public:
    static DevilSkillHealing* devilSkill(engine::Dictionary* dict);
    bool runDevilSkill() override;
    DevilSkillHealing() : DevilSkill(DevilSkillType_Healing) {}
};

class DevilSkillSlotLock : public DevilSkill {
public:
    static DevilSkillSlotLock* devilSkill(engine::Dictionary* dict);
    bool runDevilSkill() override;
    DevilSkillSlotLock() : DevilSkill(DevilSkillType_SlotLock) {}
};

class DevilSkillEscape : public DevilSkill {
public:
    static DevilSkillEscape* devilSkill(engine::Dictionary* dict);
    bool runDevilSkill() override;
    DevilSkillEscape() : DevilSkill(DevilSkillType_Escape) {}

    // An escape built without data (the treasure devil's) is set up by hand.
    void setCastChancePercent(int percent) { castChancePercent = percent; }
    void setCastConstraintMaxHPPercent(int percent) { castConstraintMaxHPPercent = percent; }
};

class DevilSkillSpecialCard : public DevilSkill {
public:
    static DevilSkillSpecialCard* devilSkill(engine::Dictionary* dict);
    bool runDevilSkill() override;
    // The bags of parameters 0..3 up to the first empty one; malformed entries are skipped with a log line.
    engine::Array* getSpecialCardBags() const;
    DevilSkillSpecialCard() : DevilSkill(DevilSkillType_SpecialCard) {}
};

class DevilSkillImprison : public DevilSkill {
public:
    static DevilSkillImprison* devilSkill(engine::Dictionary* dict);
    bool runDevilSkill() override;
    DevilSkillImprison() : DevilSkill(DevilSkillType_Imprison) {}
};

class DevilSkillRage : public DevilSkill {
public:
    static constexpr int kDefaultRageAttackKind = 4;
    // Also without a dictionary: the devil's built-in rage.
    static DevilSkillRage* devilSkill(engine::Dictionary* dict = nullptr);
    bool runDevilSkill() override;
    int getRageStartRound() const;
    int getRageLoopRound() const;
    DevilSkillRage() : DevilSkill(DevilSkillType_Rage) {}

    int rageAttackKind = kDefaultRageAttackKind;
};
