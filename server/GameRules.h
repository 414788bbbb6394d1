#pragma once

#include "GeneralData.h"

#include <cstdint>
#include <string>
#include <vector>

namespace gildmarch::server {

// A card as the rules see it: album id, type (1 devil, 2 element), level, EXP.
struct RuleCard {
    int32_t itemId = 0;
    int32_t itemType = 1;
    int32_t level = 1;
    int32_t exp = 0;
};

// The game's curves and prices computed from the general data exactly as the
// client computes them (same single- and double-precision steps), so what
// the server pays and charges is what the client shows.
class GameRules {
public:
    explicit GameRules(const GeneralData& data) : _data(data) {}

    // Total EXP at which a level ends; 0 for levels of 0 or less.
    int32_t playerLevelUpExp(int32_t level) const;
    int32_t devilCardLevelUpExp(int32_t curve, int32_t level) const;
    // Gold and EXP a beaten devil of this level gives.
    int32_t killedDevilGold(int32_t level) const;
    int32_t killedDevilExp(int32_t level) const;
    // Friend points for raising a hero card from this level.
    int32_t heroLevelUpPrice(int32_t level) const;
    int32_t maxStaminaForLevel(int32_t level) const;
    int32_t maxCostForLevel(int32_t level) const;
    int32_t devilCardCost(int32_t devilId, int32_t level) const;

    static int64_t upgradeGold(int32_t level, int32_t rarity) { return 3LL * level * rarity * 100; }
    static int64_t evolveGold(int32_t rarity, int32_t maxLevel) { return 300LL * rarity * maxLevel; }

    // Poker hand of three materials: 0 none .. 5 straight flush; any element
    // card makes it none. `handName` is its name, `comboScore` its bonus percent.
    int32_t materialsHand(const std::vector<RuleCard>& materials) const;
    static int32_t threeCardHand(const int32_t numbers[3], const int32_t suits[3]);
    static const char* handName(int32_t hand);
    static int32_t comboScore(int32_t hand);
    // EXP three materials give: their sum raised by the hand's combo score.
    int32_t feedExp(const std::vector<RuleCard>& materials) const;
    // Adds EXP level by level; a card that reaches its maximum level stops
    // there and the rest of the EXP is dropped.
    void addCardExp(RuleCard& card, int32_t earned) const;

    // The element card (groups 1 number, 2 suit, 4 attribute) that evolves
    // the devil card; -1 when none matches.
    int32_t evolveMaterialFor(int32_t devilId, int32_t group) const;
    // Reward-set kinds: 1 a devil card ("LV"), 2 gold ("TB"), 3 an element card ("EC"), 4 nothing.
    static int32_t rewardSetType(const std::string& key);
    // The set's parameter as an integer (0 when absent or not a number).
    int32_t rewardParam(const std::string& key, int32_t index) const;

    static double powerCurve(int32_t min, int32_t max, int32_t steps, int32_t n);
    static int32_t toInt(double value);

private:
    static bool rarityMatches(int32_t cardRarity, int32_t elementRarity);
    int32_t linearByPlayerLevel(int32_t min, int32_t max, int32_t level) const;

    const GeneralData& _data;
};

}  // namespace gildmarch::server
