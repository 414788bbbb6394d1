#pragma once
#include "Battle/SpecialBuffType.h"
#include "Core/GameConstants.h"
#include "base/Array.h"
#include "base/Dictionary.h"
#include "base/RefPtr.h"
#include "base/String.h"
#include "scene/Node.h"

class CardObject;
class Item;
class ParamObject;
class Player;

// A rule object the battle asks for numbers; its parameters are numeric
// texts of the general data read by index (an index past the end reads "0").
// Every hook answers a neutral value here; the subclasses override the ones
// their family uses. Bags returned are new, zeroed and auto-released.
class Skill : public engine::Node {
public:
    // A bare skill of a type and id (auto-released).
    static Skill* skill(int type, int id);
    ~Skill() override;

    // Fills texts, kind and parameters from one skill dictionary; a null
    // dictionary changes nothing. Only hero active skills read "skillCD".
    void loadDataFromGeneralDict(engine::Dictionary* dict);

    int getSkillType() const { return skillType; }
    int getSkillGroup() const { return skillGroup; }
    int getSkillID() const { return skillID; }
    int getSkillKindIndex() const { return skillKindIndex; }
    const char* getSkillDisplayName() const { return textOf(displayName.get()); }
    const char* getSkillDisplayDes() const { return textOf(displayDes.get()); }
    const char* getSkillDisplayShortDes() const { return textOf(displayShortDes.get()); }

    // ---- cooldown (used by hero active skills) ----
    void setSkillMaxCD(int n);
    // Down by n; at 0 or below it rests at 0 and the skill becomes active.
    void decreSkillCD(int n);
    int getSkillCD() const { return skillCD; }
    int getSkillMaxCD() const { return skillMaxCD; }
    bool isSkillActive() const { return skillActive; }
    void resetSkillCD();

    // ---- parameters: "0" past either end of the list ----
    const char* getStrValueFromParamArry(int index) const;
    float getFloatValueFromParamArry(int index) const;
    int getIntValueFromParamArry(int index) const;
    int getIntValueFromParamValue1() const { return getIntValueFromParamArry(0); }
    int getIntValueFromParamValue2() const { return getIntValueFromParamArry(1); }
    // Short forms used throughout the battle model.
    float getParamFloat(int index) const { return getFloatValueFromParamArry(index); }
    int getParamInt(int index) const { return getIntValueFromParamArry(index); }
    // The integer part read as unsigned: a negative value counts as 0.
    unsigned getParamUnsigned(int index) const;

    // ---- hooks with neutral defaults ----
    virtual bool runSkill();
    virtual void setSkillBuff(Player* player);
    // Extra attack percent a devil card adds to a scoring line; the base
    // answers the shared critical bonus of the team's special-buff talents.
    virtual int getAttackSkillBuffPercent(engine::Array* cards, CardObject* card, int pokerHand);
    virtual ParamObject* getSpecialAttackParamObject(ParamObject* bag);
    virtual ParamObject* getAttackSkillCastValueToPlayer(engine::Array* cards, CardObject* card, int pokerHand);
    virtual ParamObject* getAttackSkillCastValueToDevil(engine::Array* cards, CardObject* card, int pokerHand);
    virtual bool isSkillCastingToCard();
    virtual engine::Array* getCardTransformArry(CardObject* card);
    virtual ParamObject* getAttackSkillCastValueToCard();
    virtual void runAttackSkill();
    virtual void runSkillForCheckingPokerHand();
    virtual float getSkillAttackBuffToPlayer(ParamObject* context);
    virtual float getSkillAttackBuffToDevilCard(ParamObject* context);
    virtual float getSkillAttackBuffWithPokerHand(ParamObject* context);
    virtual ParamObject* getSkillDefenceBuff(int attribute);
    virtual ParamObject* getSkillStatBuffToPlayer(int heroType);
    virtual ParamObject* getSkillStatBuffToDevilCard(int heroType, int attribute, int devilGroup);
    virtual ParamObject* getSkillSpecialBuff(int type);
    // The critical bonus of the leader's and partner's critical talents,
    // each rolling on its own; 0 without a hero side.
    static int getCriticalBonusPercent();

    int skillType = SkillType_None;
    int skillGroup = 0;
    int skillID = -1;
    engine::RefPtr<engine::Array> paramList;
    int ownerItemID = -1;
    int ownerDeckSlot = -1;
    int skillCD = 0;
    int skillMaxCD = 0;
    bool skillActive = false;
    int skillKindIndex = 0;
    engine::RefPtr<engine::String> displayName;
    engine::RefPtr<engine::String> displayDes;
    engine::RefPtr<engine::String> displayShortDes;

protected:
    Skill() = default;
    Skill(int type, int group) : skillType(type), skillGroup(group) {}

    // Shared talent conditions on parameter p against a context bag value.
    // Unset or 0 parameters match anything.
    bool matchParam(int p, const ParamObject* context, int valueIndex) const;
    // Scoring-line count: n > 0 needs at least n, n < 0 at most |n|.
    bool linesHold(int p, const ParamObject* context) const;
    // HP condition: t > 0 needs h >= t, t < 0 needs h <= |integer part of t|.
    bool hpHolds(int p, float h) const;
    // Parameter p, a data fraction, as a percent. Rounded to a millionth so
    // that texts such as "0.3" or "1.15" give exactly 30 and 115 rather than
    // a binary neighbour that truncates or compares one point off.
    float paramPercent(int p) const;
    // Integer part of that percent.
    int percentOf(int p) const { return static_cast<int>(paramPercent(p)); }

    // The numbers an attack skill's cast reads from the game's combatants.
    // A missing combatant or team card reads 0, with a log line.
    // The casting card's owned card: the hero side's team card in the card's deck slot.
    static Item* castingItem(CardObject* card);
    static float castingCardATK(CardObject* card);
    static float castingCardREC(CardObject* card);
    static float heroMaxHP();
    static float heroTotREC();
    static float devilCurHP();

private:
    static const char* textOf(const engine::String* text) { return text ? text->getCString() : ""; }
};
