#pragma once
#include "Battle/Debuff.h"
#include "Core/GameConstants.h"
#include "base/Array.h"
#include "base/RefPtr.h"
#include "scene/Node.h"

// A combatant of a battle: the hero side or the enemy devil. A node only for
// its reference counting; never added to a scene.
class Player : public engine::Node {
public:
    ~Player() override = default;

    // Clears the battle buffs, base values and debuffs; kind, level, HP and
    // element stay.
    virtual void resetPlayer();
    virtual int getPlayerPokerHandATKPercent(PokerHand hand);
    virtual int getBaseATK();
    virtual bool addDebuff(DebuffType type, int turns, int value);
    virtual const char* getAttackAnimName(int hits, int variant);
    virtual int getAttackAnimFrame(const char* name, int hit);

    // ---- HP
    int setMaxHP(int base);
    int setHP(int delta);
    int subtractHP(int amount);
    int addHP(int amount);
    void setCurHP(int hp) { curHP = hp; }
    void restoreFullHP();
    void addBuffHP(int n) { buffHP += n; }
    void addBuffBaseHPPercent(int n) { buffBaseHPPercent += static_cast<float>(n); }
    int getCurHP() const { return curHP; }
    int getMaxHP() const { return maxHP; }
    // Current HP as a fraction of the maximum; 0 while the maximum is 0.
    float getCurHPPercent() const { return maxHP > 0 ? static_cast<float>(curHP) / static_cast<float>(maxHP) : 0.0f; }
    bool isPlayerDeadWithDmg(int dmg) const { return curHP - dmg <= 0; }

    // ---- attack
    void setBaseATK(int n) { baseATK = n; }
    void addBuffBaseATK(int n) { buffBaseATK += n; }
    void addBuffBaseATKPercent(int n) { buffBaseATKPercent += n; }
    void resetBuffBaseATKPercent() { buffBaseATKPercent = 0; }
    void resetAllBuffPercent();
    void addPokerHandBuffATKPercent(const int values[PokerHand_Count]);
    void addPokerHandBuffATKPercentForPokerHand(PokerHand hand, int value);
    void setSpecialATK(int n) { specialATK = n; }
    int getSpecialATK() const { return specialATK; }

    // ---- recovery and defence
    void setBaseREC(int n) { baseREC = n; }
    void setBuffBaseREC(int n) { buffBaseREC = n; }
    void addBuffBaseRECPercent(int n) { buffBaseRECPercent += n; }
    int getREC() const;
    void setBaseDEF(int n) { baseDEF = n; }
    void setBuffBaseDEF(int n) { buffBaseDEF = n; }
    int getDEF() const;

    // ---- element, level, kind
    void setAttributeType(AttributeType type) { attributeType = type; }
    void setAttributeType(CardSuit suit) { attributeType = getAttributeTypeFromSuit(suit); }
    AttributeType getAttributeType() const { return attributeType; }
    static AttributeType getAttributeTypeFromSuit(CardSuit suit);
    // The damage factor of an attacker's element against a defender's.
    static float getAntiAttributeType(AttributeType attacker, AttributeType defender);
    void setLevel(int n) { level = n; }
    int getLevel() const { return level; }
    int getPlayerType() const { return playerType; }
    bool isPlayer() const { return playerType == 0; }
    bool isDevil() const { return playerType == 1; }

    // ---- debuffs
    void updateDebuff();
    Debuff* getDebuffByType(DebuffType type) const;
    bool isDebuffExist(DebuffType type) const;
    engine::Array* getDebuffArray() const { return debuffArray.get(); }
    void removeAllDebuff() { debuffArray->removeAllObjects(); }

    void printDmgValue() const;

    // 0 the hero side, 1 the devil.
    int playerType = 0;
    int level = 0;
    int curHP = 0;
    int maxHP = 0;
    int buffHP = 0;
    float buffBaseHPPercent = 0;
    int baseATK = 0;
    int buffBaseATK = 0;
    int buffBaseATKPercent = 0;
    int pokerHandBuffATKPercent[PokerHand_Count] = {};
    int suitBuffATKPercent = 0;
    int comboCntBuffATKPercent = 0;
    int baseREC = 0;
    int buffBaseREC = 0;
    int buffBaseRECPercent = 0;
    int baseDEF = 0;
    int buffBaseDEF = 0;
    int specialATK = 0;
    AttributeType attributeType = AttributeType_None;
    engine::RefPtr<engine::Array> debuffArray;

protected:
    Player();

private:
    void refreshHPBar(bool fill);
};
