#pragma once
#include <string>
#include <vector>

#include "Battle/Player.h"
#include "base/Array.h"
#include "base/Number.h"
#include "base/RefPtr.h"
#include "base/String.h"

class DevilSkill;
class PlayerMain;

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

    // ---- skills
    // Adds a skill: a first-strike one makes the devil act first, a rage one
    // sets the rage rounds from its parameters.
    void addDevilSkill(DevilSkill* skill);
    void cleanDevilSkillArry();
    engine::Array* getDevilSkillArry() const { return devilSkillArry.get(); }
    // Null, with a log line, for an index outside the list.
    DevilSkill* getDevilSkill(int index) const;
    // The skill to cast this turn (the rage skill in a rage round, else by
    // the choice rules at the devil's HP percent and the current round), or
    // null for a normal attack. On a rage round a devil without its own rage
    // skill casts a fresh built-in one ("狂暴之力"), which is not added to its list.
    DevilSkill* getDevilSkillForCasting();
    // The first rage skill of the list, or null.
    DevilSkill* getRageSkill() const;
    // Clears the disabled flag of every skill of that DevilSkillType (a cast
    // Slot Lock disables itself until the board is free again).
    void resetDevilDisable(int type);
    // Rounds of 0 or less become 10.
    void setRageRound(int rageStart, int rageLoop);
    // Back to 10 and 10 when a devil is reset: the list still holds the previous
    // devil's skills at that point, and adding a rage skill sets its own rounds.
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
    engine::RefPtr<engine::Array> devilSkillArry;
    engine::RefPtr<DevilSkill> builtInRageSkill;  // the last built-in rage cast, never in the list

private:
    PlayerDevil();
    static int currentRound();
    int devilCardBuffPercent() const;
};
