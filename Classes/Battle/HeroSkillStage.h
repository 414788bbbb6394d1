#pragma once

// What a hero active skill asks of the running battle screen. The battle
// layer implements it and registers itself while a battle runs; outside a
// battle there is none and the skills refuse to act, with a log line.
class HeroSkillStage {
public:
    virtual ~HeroSkillStage() = default;

    // The hero's recovery stat.
    virtual double getHeroREC() = 0;
    virtual void addHealEffectToHero(int heal) = 0;
    virtual void setSkillBingo() = 0;
    virtual void setSkillSuitTransformation() = 0;
    // An effect flies from the active combatant to its opponent and deals
    // that much nuke damage.
    virtual void setSkillNukeAttack(int damage) = 0;

    // Not owned: the battle layer unregisters (null) before it goes away.
    static void setCurrent(HeroSkillStage* stage);
    static HeroSkillStage* current();
};
