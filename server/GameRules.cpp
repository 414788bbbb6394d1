/*
 * Turns the static game data into the numbers of play: level-up costs, rewards, stamina, card
 * hands, feeding and evolution. Most growth figures lie on a power curve or a straight line
 * between a minimum and a maximum from the data, and toInt cuts them to whole numbers. Feeding
 * ties the card rules together: the materials form a hand, the hand gives a percentage, and the
 * resulting exp can be passed to addCardExp. No method keeps state; addCardExp changes the card it
 * is handed.
 */
#include "GameRules.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace gildmarch::server {

namespace {
// 0.41 and 1/0.41 rounded to single precision, used in double precision: the
// client's curves depend on these exact values.
constexpr double kExponent = 0.4099999964237213;
constexpr double kInverseExponent = 2.4390244483947754;
// Both tables are indexed by the hand number from threeCardHand, so their order must stay in step
// with it. The scores are percentages that feedExp adds.
constexpr int32_t kComboScores[] = {0, 5, 20, 30, 50, 80};
constexpr const char* kHandNames[] = {"None", "Healing Pair", "Straight", "Flush", "Three of A Kind",
                                      "Straight Flush"};
}  // namespace

// Cuts toward zero, so 2.9 gives 2 and -2.9 gives -2. NaN and values out of range are caught first
// because casting them to an int is undefined behaviour.
int32_t GameRules::toInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// Takes both ends to the power kExponent, walks n of steps evenly between them and raises the
// result back. Thus n = 0 gives about min and n = steps about max, with a slow start: for 0 to
// 1000 in 2 steps, n = 1 gives about 184, not 500. An n beyond steps continues past max.
double GameRules::powerCurve(int32_t min, int32_t max, int32_t steps, int32_t n) {
    double a = std::pow(static_cast<double>(min), kExponent);
    // Without steps there is nothing to divide by, so the curve stays at min.
    if (steps <= 0) return std::pow(a, kInverseExponent);
    double b = std::pow(static_cast<double>(max), kExponent);
    return std::pow(a + (b - a) / steps * n, kInverseExponent);
}

int32_t GameRules::playerLevelUpExp(int32_t level) const {
    if (level <= 0) return 0;
    const PlayerCurves& p = _data.playerCurves();
    return toInt(powerCurve(p.minExp, p.maxExp, p.maxRank - 1, level - 1));
}

// Level 99 is the top of the curve, 98 steps above level 1. Curves are numbered 1 to 5; another
// number gives 0.
int32_t GameRules::devilCardLevelUpExp(int32_t curve, int32_t level) const {
    if (level <= 0 || curve < 1 || curve > 5) return 0;
    auto [min, max] = _data.devilCurves().exp[static_cast<size_t>(curve)];
    return toInt(powerCurve(min, max, 98, level - 1));
}

// Level 1 earns the minimum and level 99 the maximum. Lower levels are not rejected: they step
// below the start of the curve, and if the base turns negative, pow gives NaN, which toInt makes
// 0.
int32_t GameRules::killedDevilGold(int32_t level) const {
    const DevilCurves& d = _data.devilCurves();
    return toInt(powerCurve(d.minEarnedGold, d.maxEarnedGold, 98, level - 1));
}

int32_t GameRules::killedDevilExp(int32_t level) const {
    const DevilCurves& d = _data.devilCurves();
    return toInt(powerCurve(d.minEarnedExp, d.maxEarnedExp, 98, level - 1));
}

// Up to level 29 the price follows a straight line; from 30 on it is the line's level 29 price
// plus an extra that grows from minAddHoP at level 30 to maxAddHoP at level 99. With minHoP 100
// and maxHoP 1080, level 29 costs 380 and level 30 costs 380 plus about minAddHoP.
int32_t GameRules::heroLevelUpPrice(int32_t level) const {
    const PlayerCurves& p = _data.playerCurves();
    // Differences in 64 bits and the sum clamped, as the client counts: a huge
    // stored level asks the highest price and none is below 0.
    auto baseAt = [&](int64_t steps) {
        return toInt(static_cast<float>(static_cast<int64_t>(p.maxHoP) - p.minHoP) * static_cast<float>(steps) /
                         98.0f +
                     static_cast<float>(p.minHoP));
    };
    if (level <= 29) return std::max(0, baseAt(static_cast<int64_t>(level) - 1));
    double minAdd = std::pow(static_cast<double>(p.minAddHoP), 0.9);
    double maxAdd = std::pow(static_cast<double>(p.maxAddHoP), 0.9);
    double extra = std::pow((maxAdd - minAdd) / 69.0 * static_cast<double>(static_cast<int64_t>(level) - 30) + minAdd,
                            1.1111111111111112);
    // The sum is made in double so that two large parts are clamped by toInt instead of
    // overflowing an int.
    return toInt(static_cast<double>(baseAt(28)) + toInt(extra));
}

// Level 1 gives min and level maxRank gives max; levels outside that range continue the line. With
// min 10, max 109 and maxRank 100, level 50 gives 99 * 49 / 99 + 10 = 59.
int32_t GameRules::linearByPlayerLevel(int32_t min, int32_t max, int32_t level) const {
    int64_t span = static_cast<int64_t>(_data.playerCurves().maxRank) - 1;
    if (span <= 0) return min;
    return toInt(static_cast<float>(static_cast<int64_t>(max) - min) * static_cast<float>(static_cast<int64_t>(level) - 1) /
                     static_cast<float>(span) +
                 static_cast<float>(min));
}

int32_t GameRules::maxStaminaForLevel(int32_t level) const {
    const PlayerCurves& p = _data.playerCurves();
    return linearByPlayerLevel(p.minSta, p.maxSta, level);
}

int32_t GameRules::maxCostForLevel(int32_t level) const {
    const PlayerCurves& p = _data.playerCurves();
    return linearByPlayerLevel(p.minCost, p.maxCost, level);
}

int32_t GameRules::devilCardCost(int32_t devilId, int32_t level) const {
    const DevilInfo* d = _data.devil(devilId);
    if (!d) return 0;
    // A card with a single level would otherwise divide by zero below.
    if (d->maxLevel - 1 == 0) return d->minCost;
    return toInt(static_cast<float>(d->minCost) + static_cast<float>(d->maxCost - d->minCost) *
                                                      static_cast<float>(level - 1) /
                                                      static_cast<float>(d->maxLevel - 1));
}

int32_t GameRules::threeCardHand(const int32_t numbers[3], const int32_t suits[3]) {
    // Sorted low to high: 2 .. K, then "no number", then the ace highest.
    auto order = [](int32_t n) { return n == 0 ? 14 : n; };
    std::array<std::pair<int32_t, int32_t>, 3> cards{{{numbers[0], suits[0]}, {numbers[1], suits[1]}, {numbers[2], suits[2]}}};
    std::sort(cards.begin(), cards.end(), [&](auto& x, auto& y) {
        return order(x.first) != order(y.first) ? order(x.first) < order(y.first) : x.second < y.second;
    });
    int32_t a = cards[0].first, b = cards[1].first, c = cards[2].first;
    // Higher numbers are stronger hands, and each test may only raise the value. Numbers 3, 4, 5
    // in one suit go from 2 to 3 to 5; three equal numbers in one suit go from 1 to 3 to 4.
    int32_t hand = 0;
    if (a == b || b == c || a == c) hand = 1;
    // Number 0 sorts last, so the runs 11, 12, 0 and 1, 2, 0 fail the plus-one test and need cases
    // of their own.
    bool straight = (a + 1 == b && b + 1 == c) || (a == 11 && b == 12 && c == 0) || (a == 1 && b == 2 && c == 0);
    if (straight && hand <= 1) hand = 2;
    bool flush = cards[0].second == cards[1].second && cards[1].second == cards[2].second;
    if (flush && hand <= 2) hand = 3;
    if (straight && flush && hand <= 4) hand = 5;
    if (a == b && b == c && hand <= 3) hand = 4;
    return hand;
}

int32_t GameRules::materialsHand(const std::vector<RuleCard>& materials) const {
    if (materials.size() != 3) return 0;
    int32_t numbers[3], suits[3];
    for (size_t i = 0; i < 3; ++i) {
        const DevilInfo* d = materials[i].itemType == 1 ? _data.devil(materials[i].itemId) : nullptr;
        if (!d) return 0;  // an element card is a blank card: no hand
        numbers[i] = d->cardNum;
        suits[i] = d->cardSuit;
    }
    return threeCardHand(numbers, suits);
}

const char* GameRules::handName(int32_t hand) {
    return hand >= 0 && hand <= 5 ? kHandNames[hand] : kHandNames[0];
}

int32_t GameRules::comboScore(int32_t hand) {
    return hand >= 0 && hand <= 5 ? kComboScores[hand] : 0;
}

// An element card gives a fixed exp, a devil card its level times earnedExp; unknown cards add
// nothing. Three level 10 cards with earnedExp 20 make 600, and a flush adds 30 percent for 780.
int32_t GameRules::feedExp(const std::vector<RuleCard>& materials) const {
    int64_t sum = 0;
    for (const RuleCard& m : materials) {
        if (m.itemType == 2) {
            const ElementCardInfo* e = _data.elementCard(m.itemId);
            sum += e ? e->exp : 0;
        } else {
            const DevilInfo* d = _data.devil(m.itemId);
            sum += d ? static_cast<int64_t>(m.level) * d->earnedExp : 0;
        }
    }
    sum = std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max());
    return toInt(static_cast<double>(sum) * ((comboScore(materialsHand(materials)) + 100) / 100.0));
}

// A card's exp is a running total that is not reset at a level up. If level 1 needs 100 and level
// 2 needs 250, a level 1 card with 60 that earns 100 reaches level 2 at exp 100, then spends the
// remaining 60 and ends at 160.
void GameRules::addCardExp(RuleCard& card, int32_t earned) const {
    const DevilInfo* d = _data.devil(card.itemId);
    if (!d) return;
    for (;;) {
        int32_t next = devilCardLevelUpExp(d->expCurve, card.level);
        int64_t cur = card.exp;
        if (cur + earned < next) {
            card.exp = static_cast<int32_t>(cur + earned);
            return;
        }
        ++card.level;
        card.exp = next;
        // At the top level the rest of the earned exp is dropped. A card already there gains exp
        // up to that level's threshold, while its level is set back to the maximum.
        if (card.level >= d->maxLevel) {
            card.level = d->maxLevel;
            return;
        }
        earned -= static_cast<int32_t>(next - cur);
    }
}

// Card rarities 1 to 3 share the element cards of rarity 3; 4 and 5 need their exact match.
bool GameRules::rarityMatches(int32_t cardRarity, int32_t elementRarity) {
    if (cardRarity >= 1 && cardRarity <= 3) return elementRarity == 3;
    if (cardRarity == 4 || cardRarity == 5) return elementRarity == cardRarity;
    return false;
}

// Returns the lowest matching element card id, or -1. Group 1 matches the card number whatever the
// rarity; groups 2 and 4 match suit or attribute and also rarity. A card of suit 3 and rarity 2 in
// group 4 needs value 4 and rarity 3.
int32_t GameRules::evolveMaterialFor(int32_t devilId, int32_t group) const {
    const DevilInfo* d = _data.devil(devilId);
    if (!d) return -1;
    // Suits to attributes: clubs Wood 2, diamonds Thunder 1, hearts Fire 3, spades Water 4.
    static const int32_t kAttributeOfSuit[] = {2, 1, 3, 4, 0};
    int32_t attribute = kAttributeOfSuit[std::clamp(d->cardSuit, 0, 4)];
    int32_t count = static_cast<int32_t>(_data.elementCards().size());
    // Ids are taken to run from 1 to the number of element cards; one above that count would not
    // be found.
    for (int32_t id = 1; id <= count; ++id) {
        const ElementCardInfo* e = _data.elementCard(id);
        if (!e || e->group != group) continue;
        if (group == 1 && e->value == d->cardNum) return id;
        if (group == 2 && e->value == d->cardSuit && rarityMatches(d->rarity, e->rarity)) return id;
        if (group == 4 && e->value == attribute && rarityMatches(d->rarity, e->rarity)) return id;
    }
    return -1;
}

int32_t GameRules::rewardSetType(const std::string& key) {
    std::string head = key.substr(0, 2);
    if (head == "LV") return 1;
    if (head == "TB") return 2;
    if (head == "EC") return 3;
    return 4;
}

// An unknown key, an index outside the set and text that is not a number all read as 0, so a
// caller cannot tell them from a stored 0.
int32_t GameRules::rewardParam(const std::string& key, int32_t index) const {
    const std::vector<std::string>* set = _data.rewardSet(key);
    if (!set || index < 0 || static_cast<size_t>(index) >= set->size()) return 0;
    return static_cast<int32_t>(std::atoi((*set)[static_cast<size_t>(index)].c_str()));
}

}  // namespace gildmarch::server
