// GameManager: currencies, stamina, backpack and profile values.
#include <cstdlib>

#include "Core/CCDate.h"
#include "Core/DungeonData.h"
#include "Core/GameData.h"
#include "Core/GameManager.h"
#include "Core/Utilities.h"
#include "Core/PlayerData.h"

namespace {

// Reads and changes the values held in GameData and PlayerData: balances, stamina, backpack size
// and profile fields. Stamina is not driven by a timer. A start date is stored, and getPlayerSTA()
// turns the time since then into points, moves the date forward and writes both back. The start
// date and playerSTA therefore belong together, and a getter may change the profile. Payments
// check the balance first and leave it as it was when they fail.
constexpr int kSecondsPerStaminaPoint = 600;
constexpr int kSlotsPerBackpackRow = 5;
constexpr int kCardsPerBackpackPage = 20;


// min + (max - min) * (level - 1) / (R - 1) in single precision; a maximum
// rank of 1 or less answers min.
int byPlayerLevel(engine::Dictionary* basic, const char* minKey, const char* maxKey, int level)
{
    int min = integerOf(basic, minKey);
    int max = integerOf(basic, maxKey);
    // The number of level steps between level 1 and the maximum rank. With a maximum rank of 101,
    // min 20 and max 120, level 51 gives 100 * 50 / 100 + 20 = 70.
    int64_t span = exactDifference(GameManager::getPlayerMaxRank(), 1);
    if (span <= 0) return min;
    float value = static_cast<float>(exactDifference(max, min)) * static_cast<float>(exactDifference(level, 1)) /
                      static_cast<float>(span) +
                  static_cast<float>(min);
    return toIntSafely(value);
}

}  // namespace

int GameManager::getGold() const { return getGameData()->gold; }
int GameManager::getMagicGem() const { return getGameData()->magicGem; }
int GameManager::getFriendPoint() const { return getGameData()->friendPoint; }

// Check and deduction are one call, so a caller should hand over the goods only on true. The gem
// and friend point versions work the same way.
bool GameManager::paidGold(int n)
{
    if (!hasEnoughGold(n)) return false;
    getGameData()->gold -= n;
    return true;
}

bool GameManager::paidMagicGem(int n)
{
    if (!hasEnoughGem(n)) return false;
    getGameData()->magicGem -= n;
    return true;
}

bool GameManager::paidFriendPoint(int n)
{
    if (!hasEnoughFriendPoint(n)) return false;
    getGameData()->friendPoint -= n;
    return true;
}

void GameManager::addPlayerGold(int n) { getGameData()->gold += n; }
int GameManager::addMagicGem(int n) { return getGameData()->magicGem += n; }
int GameManager::addFriendPoint(int n) { return getGameData()->friendPoint += n; }
void GameManager::setMagicGem(int n) { getGameData()->magicGem = n; }
void GameManager::setFriendPoint(int n) { getGameData()->friendPoint = n; }

// ---- stamina --------------------------------------------------------------------

int GameManager::getPlayerMaxSTA() const { return getPlayerData()->playerMaxSTA; }
void GameManager::setPlayerMaxSTA(int n) { getPlayerData()->playerMaxSTA = n; }
void GameManager::setPlayerSTA(int n) { getPlayerData()->playerSTA = n; }
void GameManager::setPlayerStartSTARegenTime(const CCDate& date) { getPlayerData()->staRegenStartDate = date; }
bool GameManager::isRegenPlayerSTA() const { return getPlayerData()->playerSTA < getPlayerData()->playerMaxSTA; }

int GameManager::getPlayerAddSTA() const
{
    // At or above the maximum nothing accrues, however old the start date is.
    if (!isRegenPlayerSTA()) return 0;
    // A stored start far from now must not overflow: the seconds are a double, the points clamped.
    return toIntSafely(CCDate().time_diff(getPlayerData()->staRegenStartDate) / kSecondsPerStaminaPoint);
}

// Credits the points earned so far before answering, so it writes to the profile. With 3 of 10
// points and a start 1500 seconds ago, 2 points are added, the start moves 1200 seconds forward
// and 300 seconds stay counted towards the next point.
int GameManager::getPlayerSTA()
{
    PlayerData* profile = getPlayerData();
    int added = getPlayerAddSTA();
    if (added > 0) {
        // Whole intervals only: the partial one is carried in the start date.
        profile->staRegenStartDate.add_seconds(static_cast<double>(added) * kSecondsPerStaminaPoint);
        // Added in 64 bits, because a very old start date can give a number of points that would
        // overflow an int.
        int64_t stamina = static_cast<int64_t>(profile->playerSTA) + added;
        profile->playerSTA = stamina >= profile->playerMaxSTA ? profile->playerMaxSTA : static_cast<int>(stamina);
    }
    return profile->playerSTA;
}

// Works on the stored stamina. Points earned since the start date count only after getPlayerSTA()
// has credited them.
bool GameManager::deductPlayerSTA(int n)
{
    PlayerData* profile = getPlayerData();
    int stamina = profile->playerSTA;
    // The start date stands still while stamina is full. It must restart at the moment of
    // spending, or the time spent full would be paid out as regenerated points.
    if (!isRegenPlayerSTA()) profile->staRegenStartDate = CCDate();
    if (stamina < n) return false;
    profile->playerSTA = stamina - n;
    return true;
}

// Raises stamina only when it is below the maximum, so a value set above the maximum is not cut
// down.
void GameManager::recoverMaxSTA()
{
    if (isRegenPlayerSTA()) getPlayerData()->playerSTA = getPlayerData()->playerMaxSTA;
}

// Seconds until the next point. It is a countdown only while isRegenPlayerSTA() is true, since a
// full bar leaves the start date untouched.
int GameManager::getPlayerRegenSTASecond()
{
    // Called for its effect: it moves the start date past the whole intervals. With 200 seconds
    // left over, the next line gives 600 - 200 = 400.
    getPlayerSTA();
    return toIntSafely(getPlayerData()->staRegenStartDate.time_diff(CCDate()) + kSecondsPerStaminaPoint);
}

float GameManager::getPlayerSTAPercentage()
{
    int maximum = getPlayerMaxSTA();
    // Avoids a division by zero for a profile whose maximum is not set.
    if (maximum == 0) return 0.0f;
    return static_cast<float>(getPlayerSTA()) / static_cast<float>(maximum) * 100.0f;
}

int GameManager::getPlayerSTAByCaculation(int level) const
{
    return byPlayerLevel(getPlayerBasicDataDict(), "minSTA", "maxSTA", level);
}

// ---- backpack -------------------------------------------------------------------

int GameManager::getBackpackSize() const { return getGameData()->backpackSize * kSlotsPerBackpackRow; }
// Takes rows, while getBackpackSize() answers slots: 6 rows read back as 30.
void GameManager::setBackpackSize(int rows) { getGameData()->backpackSize = rows; }

// One magic gem buys one row, which is 5 slots. The gem is taken first, so a failed payment leaves
// the size alone.
bool GameManager::increaseBackpackSize()
{
    if (!paidMagicGem(1)) return false;
    ++getGameData()->backpackSize;
    return true;
}

// The larger of the pages the cards need and the pages the capacity fills.
int GameManager::getBackpackPageNum() const
{
    int owned = static_cast<int>(getPlayerData()->getPlayerItemArray()->count());
    int capacity = getBackpackSize();
    // A last page that is exactly full brings one more page: 19 cards give 1, 20 cards give 2.
    int byCards = owned / kCardsPerBackpackPage + 1;
    // Rounds up, so 45 slots give 3 pages.
    int byCapacity = capacity / kCardsPerBackpackPage + (capacity % kCardsPerBackpackPage != 0 ? 1 : 0);
    return byCards > byCapacity ? byCards : byCapacity;
}

bool GameManager::isBackpackFull() const
{
    return static_cast<int>(getPlayerData()->getPlayerItemArray()->count()) > getBackpackSize();
}

// ---- profile values --------------------------------------------------------------

int GameManager::getPlayerCost() const { return getPlayerData()->playerCost; }
void GameManager::setPlayerCost(int n) { getPlayerData()->playerCost = n; }

int GameManager::getPlayerCostByCaculation(int level) const
{
    return byPlayerLevel(getPlayerBasicDataDict(), "minCost", "maxCost", level);
}

bool GameManager::getPlayerHasInitGemGiveAway() const { return getPlayerData()->hasInitGemGiveAway; }
void GameManager::setPlayerHasInitGemGiveAway(bool given) { getPlayerData()->hasInitGemGiveAway = given; }
bool GameManager::isRegisterAlready() const { return getPlayerData()->playerId > 0; }

bool GameManager::ifFaceBookLogin() const
{
    engine::String* id = getPlayerData()->getFacebookId();
    // A missing id, or one of up to two characters, counts as not logged in.
    return id && id->length() > 2;
}

void GameManager::setPlayerName(engine::String* name) { getPlayerData()->setPlayerName(name); }
void GameManager::setPlayerTitle(engine::String* title) { getPlayerData()->setPlayerTitle(title); }
void GameManager::setPlayerQuote(engine::String* quote) { getPlayerData()->setPlayerQuote(quote); }
void GameManager::setDungeonState(engine::String* state) { getDungeonData()->setDungeonState(state); }
