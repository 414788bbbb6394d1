#pragma once
#include <string>
#include <vector>

#include "Battle/Player.h"
#include "base/Number.h"
#include "base/RefPtr.h"
#include "base/String.h"

class PlayerMain;

// What the skill choice reads of one devil skill.
struct DevilSkillChoice {
    int type = DevilSkillType_None;
    bool firstStrike = false;
    bool disabled = false;
    int castsLeft = 0;
    int chancePercent = 0;
    int minHPPercent = 0;  // excluded
    int maxHPPercent = 0;  // included
    int startRound = 0;
};

// The enemy side of a battle: the devil being fought.
class PlayerDevil : public Player {
public:
    static PlayerDevil* create();
    ~PlayerDevil() override = default;

    void resetPlayer() override;
    bool addDebuff(DebuffType type, int turns, int value) override { return Player::addDebuff(type, turns, value); }
    const char* getAttackAnimName(int, int) override { return nullptr; }
    int getAttackAnimFrame(const char*, int) override { return 0; }
    // "SmallLandDevilMeleeAttack", "LargeFlyDevilDead"...
    virtual std::string getDevilAnimName(DevilAnimType anim) const;

    // ---- loading
    void setDevilParam(int devilId, int level);
    void setDevilID(int id) { devilID = id; }
    int getDevilID() const { return devilID; }
    void setDeviDisplayName(engine::String* name) { devilDisplayName = name; }
    engine::String* getDisplayName() const { return devilDisplayName.get(); }
    // Text to index by the shared name tables; an unknown or missing text keeps the old value.
    void setDevilEnemyType(const engine::String* text);
    void setDevilGroup(const engine::String* text);
    void setDevilSize(const engine::String* text);
    void setDevilMoveAnimType(const engine::String* text);
    void setDevilAttackAnimType(const engine::String* text);
    bool isTreasureAlpaca() const { return devilEnemyType == DevilEnemyType_Treasure; }
    int getDevilGroup() const { return devilGroup; }
    int getDevilSize() const { return devilSize; }
    int getDevilMoveAnimType() const { return devilMoveAnimType; }
    int getDevilAttackAnimType() const { return devilAttackAnimType; }
    void setDevilHP(float adjust);
    void setDevilATK(float adjust);
    void setDevilDEF(float value);

    // The devil's reward-set key and its index into the set (either may be null).
    void setRewardSet(engine::String* key) { rewardSet = key; }
    engine::String* getRewardSet() const { return rewardSet.get(); }
    void setRewardSetIndex(engine::Integer* index) { rewardSetIndex = index; }
    engine::Integer* getRewardSetIndex() const { return rewardSetIndex.get(); }

    // ---- attack cooldown
    int getAttackCD() const { return attackCD; }
    int setAttackCD(int n);
    void addAttackCD(int n) { attackCD += n; }
    int decreAttackCD(int n);
    void resetAttackCD() { attackCD = maxAttackCD; }
    void setAttackCDZero() { attackCD = 0; }

    // ---- skill choice
    // Adding a skill: a first-strike one makes the devil act first; a rage
    // one (start and loop rounds, 10 when not positive) sets the rage rounds.
    void noteAddedSkill(const DevilSkillChoice& skill, int rageStart, int rageLoop);
    // The index of the skill to cast now among `skills` (list order), or -1
    // for a normal attack. A picked first-strike skill has its flag cleared in
    // `skills` and the devil's strike ends. Rage rounds are the caller's
    // (isRage) and come first.
    int chooseSkillIndex(std::vector<DevilSkillChoice>& skills, int round);
    // The rage rounds a list gives: its first rage skill's, else 10 and 10.
    void setRageRound(int rageStart, int rageLoop);
    void setRageRound() { setRageRound(10, 10); }

    // ---- states
    bool isDevilStrike() const { return devilStrike; }
    bool isEscape() const { return escape; }
    void setEscape(bool on) { escape = on; }
    bool isRage() const { return isRage(currentRound()); }
    bool isRage(int round) const;
    void setRage(bool on) { rage = on; }
    bool isFreeze() const { return isDebuffExist(DebuffType_Freeze); }

    // ---- damage
    // The devil's normal attack on the hero; null hero (outside a battle) is logged and talents count as none.
    int getDevilDmg(PlayerMain* hero);

    void printDevil() const;

    int devilID = 0;
    engine::RefPtr<engine::String> devilDisplayName;
    int devilEnemyType = 0;
    int devilGroup = 0;
    int devilSize = 0;
    int devilMoveAnimType = 0;
    int devilAttackAnimType = 0;
    int attackCD = 0;
    int maxAttackCD = 0;
    bool devilStrike = false;
    bool escape = false;
    int rageStartRound = 10;
    int rageLoopRound = 10;
    bool rage = false;
    engine::RefPtr<engine::String> rewardSet;
    engine::RefPtr<engine::Integer> rewardSetIndex;

private:
    PlayerDevil();
    static int currentRound();
    int devilCardBuffPercent() const;
};
