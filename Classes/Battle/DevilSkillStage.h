#pragma once

namespace engine {
class Array;
}
class ParamObject;

// What a cast devil skill asks of the running battle: the combatants' numbers
// it computes with and the battle screen's operations it hands them to. The
// battle layer implements it and registers itself while a battle runs;
// outside a battle there is none and the skills refuse to act, with a log line.
class DevilSkillStage {
public:
    virtual ~DevilSkillStage() = default;

    virtual int getDevilBaseATK() = 0;
    virtual void addDevilBuffBaseATKPercent(int percent) = 0;
    virtual int getDevilMaxHP() = 0;
    virtual int getHeroMaxHP() = 0;

    // Stores the damage as the devil's special attack; the screen runs it 2.8 s later.
    virtual void setDevilSkillAttack(int damage) = 0;
    // Heals the devil 1 s later.
    virtual void setDevilSkillHealing(int amount) = 0;
    // value 1 pattern, value 2 turns (-1 for good), value 3 slot (negative: random).
    virtual void setDevilSkillSlotLock(ParamObject* bag) = 0;
    virtual void removeEffect(int effectType) = 0;
    // Marks the devil as escaped after the delay.
    virtual void setDevilSkillEscape(float delaySeconds) = 0;
    // Bags of (special-card type, number of cards, special value).
    virtual void setDevilSkillSpecialCard(engine::Array* bags, int position) = 0;
    // value 2: turns the leader devil card stays imprisoned.
    virtual void setDevilSkillImprison(ParamObject* bag) = 0;
    virtual void setDevilSkillRage(int value) = 0;

    // Not owned: the battle layer unregisters (null) before it goes away.
    static void setCurrent(DevilSkillStage* stage);
    static DevilSkillStage* current();
};
