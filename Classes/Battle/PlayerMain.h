#pragma once
#include "Battle/Player.h"
#include "base/Array.h"
#include "base/RefPtr.h"

#include "Core/HeroCard.h"
class CardObject;
class Item;
class ParamObject;
class Skill;

// The hero side: the hero with its team of devil cards (slots 0 leader,
// 1..4 the others, 5 the partner lent by a friend).
class PlayerMain : public Player {
public:
    static PlayerMain* create();
    ~PlayerMain() override;

    int getPlayerPokerHandATKPercent(PokerHand hand) override;
    const char* getAttackAnimName(int hits, int variant) override;
    int getAttackAnimFrame(const char* name, int hit) override;

    // ---- set-up from the game state
    void setupAllPlayerData();
    void resetPlayerData() { resetPlayer(); }
    void setupPlayerLevel();
    void setupPlayerCost();
    void setupPlayerHeroCard();
    void loadHeroCardBuff() {}
    void setupPlayerDevilCard();
    void setupPlayerHP();
    void setupPlayerATK();
    void setupPlayerREC();
    void setupPlayerNextLevelEXP();
    int getPlayerHeroATK() const;
    void setItemDevilCard(engine::Array* cards);
    void setTalentDevilCard();
    void loadDevilCardStat();
    void resetTalentDevilCard();

    // ---- slots and cards
    // The equipped devil cards.
    engine::Array* getItemDevilCardArry() const { return itemDevilCardArry; }
    // The equipped card in a team slot, or null.
    Item* getItem(int slot) const;
    // Hand k (1..5) triggers the card of slot k - 1; no hand finds none.
    Item* getItemFromPokerHand(int hand) const;
    Skill* getDevilCardAttackSkill(int slot) const;
    engine::Array* getAttackSkillArry() const;
    // The element of the card a hand triggers, 0 when there is none.
    int getAttributeTypeFromItem(int hand) const;
    int getItemNumWithSameAttribute(int hand) const;
    void decreAllDevilCardCD(int n);
    void resetAllDevilCardCD();
    Skill* getPlayerTalentSkill() const;
    Skill* getPartnerTalentSkill() const;

    // ---- hero
    HeroCard* getHeroCard() const { return heroCard.get(); }
    void setHeroCard(HeroCard* card) { heroCard = card; }
    // The hero card's active skill; null (logged) when the card has none.
    Skill* getHeroCardActiveSkill() const;
    void setHeroCardActiveSkill(Skill* skill);
    void resetActiveSkillCD();
    void decredActiveSkillCD(int n);
    void setActiveSkillMaxCD(int n);
    int getActiveSkillCD() const;
    engine::Array* getActiveSkillArry() const { return nullptr; }
    void runSkill(int) {}
    int getPlayerTotREC() const { return getREC(); }
    int getHeroType() const;
    int getHeroLevel() const;

    // ---- level
    void setNextLevelEXP(int n) { nextLevelEXP = n; }
    int getNextLevelEXP() const { return nextLevelEXP; }
    void setCurEXP(int n) { curEXP = n; }
    void setLevelUp();

    // ---- formulas
    float getPlayerAttackBuffFromTalentSkill();
    float getDevilCardAttackBuffFromTalentSkill(AttributeType element, DevilGroup group, int devilId);
    // The element factor with the talents' bonus when the attacker has the advantage.
    float getAntiAttributeType(AttributeType attacker, AttributeType defender) const;
    int getPlayerDmg(int hit, AttributeType attacker, AttributeType defender, int def) const;

    // ---- cost
    int getCost() const { return cost; }
    static int getCostSum();
    bool isCostAllow(int extra) const;

    int getAttackAnimFrameWithHeroType(int index) const;

    int cost = 0;
    int curEXP = 0;
    int nextLevelEXP = 0;
    engine::RefPtr<Item> playerTalentCard;
    engine::RefPtr<Item> partnerTalentCard;
    engine::RefPtr<HeroCard> heroCard;
    engine::RefPtr<Skill> heroActiveSkill;
    engine::RefPtr<engine::Array> itemDevilCardArry;

private:
    PlayerMain();
    // The parameter bag the talents' attack buffs read.
    ParamObject* talentContext(float element, float group, float hand, float devilId) const;
    float combineTalentFactor(float leader, float partner) const;
};
