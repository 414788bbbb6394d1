// GameManager: stat curves and level formulas.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "Battle/Item.h"
#include "Battle/PlayerMain.h"
#include "Battle/Skill.h"
#include "Core/GameManager.h"
#include "Core/Utilities.h"
#include "Core/ParamObject.h"

namespace {

// 0.41 and 1/0.41 rounded to single precision, used in double precision: the
// curves' results depend on these exact values.
constexpr double kExponent = 0.4099999964237213;
constexpr double kInverseExponent = 2.4390244483947754;


}  // namespace

// Interpolates in equal steps between min and max after raising both to kExponent, then raises the
// result to kInverseExponent to return to the original scale. Step 0 gives min and step n == steps
// gives max, apart from rounding. Between them the curve starts slowly: from 0 to 100 in 2 steps,
// step 1 gives about 18.4 instead of 50.
double GameManager::powerCurve(int min, int max, int steps, int n)
{
    double a = std::pow(static_cast<double>(min), kExponent);
    // Without steps there is nothing to divide by, so the answer is min, taken through the same
    // two powers.
    if (steps <= 0) return std::pow(a, kInverseExponent);
    double b = std::pow(static_cast<double>(max), kExponent);
    return std::pow(a + (b - a) / steps * n, kInverseExponent);
}

// A straight line, unlike the power curve of the devil cards: level 1 gives min and level 99 gives
// max, 98 steps later. With min 100 and max 1080, level 50 gives 980 * 49 / 98 + 100 = 590.
int GameManager::heroCurve(int heroType, const char* minKey, const char* maxKey, int level) const
{
    // The type is checked before the cast to HeroCardType. An unknown type leaves the album null.
    engine::Dictionary* album =
        isHeroCardType(heroType) ? getPlayerHeroCardAlbumDataDict(static_cast<HeroCardType>(heroType)) : nullptr;
    int min = integerOf(album, minKey);
    int max = integerOf(album, maxKey);
    float value = static_cast<float>(exactDifference(max, min)) * static_cast<float>(exactDifference(level, 1)) / 98.0f +
                  static_cast<float>(min);
    return toIntSafely(value);
}

int GameManager::devilCurve(AttributeType type, const char* minKey, const char* maxKey, int level) const
{
    // Levels start at 1. A lower one would put a negative step into the curve.
    if (level < 1) return 0;
    engine::Dictionary* entry = getDevilTypeDataDict(type);
    float value = static_cast<float>(powerCurve(integerOf(entry, minKey), integerOf(entry, maxKey), 98, level - 1));
    // Rounds to the nearest whole number to absorb the small error left by the two powers.
    return toIntSafely(std::round(value));
}

int GameManager::cardCurve(int devilId, const char* minKey, const char* maxKey, int level, int maxLevel) const
{
    engine::Dictionary* param = getDevilAlbumParamDataDict(devilId);
    // Level and maximum level go through the same helper, so a card at its maximum level lands on
    // the curve's last step and thus on its maximum value.
    float value =
        static_cast<float>(powerCurve(integerOf(param, minKey), integerOf(param, maxKey), stepsFromFirstLevel(maxLevel),
                                      stepsFromFirstLevel(level)));
    return toIntSafely(std::round(value));
}

// The total EXP at which the level is complete, counted from the start and not from the previous
// level. Level 1 gives minEXP and the maximum rank gives maxEXP.
int GameManager::getPlayerLevelUpEXP(int level)
{
    if (level <= 0) return 0;
    engine::Dictionary* basic = sharedManager()->getPlayerBasicDataDict();
    return toIntSafely(
        powerCurve(integerOf(basic, "minEXP"), integerOf(basic, "maxEXP"), getPlayerMaxRank() - 1, level - 1));
}

int GameManager::getPlayerMaxRank()
{
    return integerOf(sharedManager()->getPlayerBasicDataDict(), "playerMaxRank");
}

int GameManager::getDevilCardCost(int devilId, int level, int maxLevel) const
{
    engine::Dictionary* param = getDevilAlbumParamDataDict(devilId);
    int min = integerOf(param, "devilMinCost");
    int max = integerOf(param, "devilMaxCost");
    // A card with a single level has no steps, and the division below would be by zero.
    if (maxLevel == 1) return min;
    // Linear in the level: with min 4 and max 10, level 4 of 7 gives 4 + 6 * 3 / 6 = 7.
    float value = static_cast<float>(min) + static_cast<float>(exactDifference(max, min)) *
                                                static_cast<float>(exactDifference(level, 1)) /
                                                static_cast<float>(exactDifference(maxLevel, 1));
    return toIntSafely(value);
}

// The overloads taking an Item read id, level and maximum level from the card and answer 0 for
// null, so an empty slot can be passed straight in.
int GameManager::getDevilCardCost(Item* item) const
{
    return item ? getDevilCardCost(item->itemID, item->itemCurLevel, item->itemMaxLevel) : 0;
}

int GameManager::getDevilCardHP(Item* item) const
{
    return item ? getDevilCardHP(item->itemID, item->itemCurLevel, item->itemMaxLevel) : 0;
}

int GameManager::getDevilCardATK(Item* item) const
{
    return item ? getDevilCardATK(item->itemID, item->itemCurLevel, item->itemMaxLevel) : 0;
}

int GameManager::getDevilCardREC(Item* item) const
{
    return item ? getDevilCardREC(item->itemID, item->itemCurLevel, item->itemMaxLevel) : 0;
}

int GameManager::getDevilCardCD(int devilId) const
{
    return integerOf(getDevilAlbumParamDataDict(devilId), "devilCardMP");
}

// Total EXP that completes the given level. Level 0 gives 0, which getItemEXPPercentage() relies
// on as the starting point of a level 1 card.
int GameManager::getDevilCardLevelUpEXP(DevilEXPCurveType curve, int level)
{
    if (level <= 0 || curve < DevilEXPCurveType_1M || curve > DevilEXPCurveType_5M) return 0;
    // Every card built from a record asks: the curve names are fixed texts.
    static const char* const kCurveNames[] = {"EXP_1M", "EXP_2M", "EXP_3M", "EXP_4M", "EXP_5M"};
    // The range check above keeps this index inside the table. The names must stay in the order of
    // the enum values.
    const char* name = kCurveNames[curve - DevilEXPCurveType_1M];
    engine::Dictionary* basic = sharedManager()->getDevilBasicDataDict();
    auto* entry = basic ? dynamic_cast<engine::Dictionary*>(basic->objectForKey(name)) : nullptr;
    return toIntSafely(powerCurve(integerOf(entry, "minEXP"), integerOf(entry, "maxEXP"), 98, level - 1));
}

int GameManager::getPlayerAttackByType(HeroCardType, int, int kind)
{
    // The order ties kind to suit: 1 is Diamond, 2 Club, 3 Spade and 4 Heart.
    static const CardSuit kSuits[] = {CardSuit_Diamond, CardSuit_Club, CardSuit_Spade, CardSuit_Heart};
    if (kind < 1 || kind > 4) return 0;
    GameManager* game = sharedManager();
    int sum = 0;
    // Slots 0 to 4 hold the player's own cards. The friend's card has slot 5 and is not in the
    // owned list, so it is not counted.
    for (int slot = 0; slot < 5; ++slot) {
        Item* card = game->getItemBySelectedPos(slot);
        if (!card || game->getDevilCardSuit(card->itemID) != kSuits[kind - 1]) continue;
        float factor = getSkillAttackBuffToDevilCard(card);
        // The factor is a percentage, and each card is rounded before it is added. An attack of 33
        // at 105 percent gives 34.65, so 35, and two such cards give 70 and not 69.
        sum += toIntSafely(std::round(static_cast<float>(game->getDevilCardATK(card)) * factor / 100.0f));
    }
    return sum;
}

// Returns a percentage, with 100 meaning no change. The item must not be null.
float GameManager::getSkillAttackBuffToDevilCard(Item* item)
{
    // The battle's own rule, so the team screens show the numbers the battle uses.
    GameManager* game = sharedManager();
    return game->getPlayer()->getDevilCardAttackBuffFromTalentSkill(game->getAttributeTypeFromDevilID(item->itemID),
                                                                     game->getDevilGroupFromDevilID(item->itemID),
                                                                     item->itemID);
}
