/*
 * Keeps a combatant's HP, battle buffs, base values and debuffs, and works out attack, recovery
 * and defence from them on demand. Setters and adders only store numbers; getBaseATK, getREC and
 * getDEF combine them at each call, so a changed buff or debuff counts from the next read. Maximum
 * HP is the exception: it is computed and stored by setMaxHP, so HP buffs must be added before
 * that call. HP changes made through setHP and restoreFullHP also reach the battle screen's bar.
 * Debuffs live in one shared array whose entries count down in updateDebuff.
 */
#include "Battle/Player.h"

#include <cmath>
#include <cstdlib>

#include "Battle/DebuffManager.h"
#include "Core/GameLayerFlowController.h"
#include "Core/GameManager.h"
#include "InGame/InGameLayer.h"
#include "base/Log.h"

namespace {
// The cast is unchecked, so nothing but Debuff objects may be put into debuffArray.
Debuff* asDebuff(engine::Ref* object)
{
    return static_cast<Debuff*>(object);
}
}  // namespace

Player::Player() : debuffArray(engine::Array::create())
{
    attributeType = AttributeType_None;
    // Inside a constructor this runs Player's own version even for a derived object. The debuff
    // array must already exist here, which the initialiser list ensures.
    resetPlayer();
}

void Player::resetPlayer()
{
    buffHP = 0;
    buffBaseHPPercent = 0;
    baseATK = 0;
    buffBaseATK = 0;
    buffBaseATKPercent = 0;
    for (int& percent : pokerHandBuffATKPercent) percent = 0;
    suitBuffATKPercent = 0;
    comboCntBuffATKPercent = 0;
    baseREC = 0;
    buffBaseREC = 0;
    buffBaseRECPercent = 0;
    baseDEF = 0;
    buffBaseDEF = 0;
    specialATK = 0;
    debuffArray->removeAllObjects();
}

// ---- HP

int Player::setMaxHP(int base)
{
    // The percentage scales the base, and the flat buffHP is added afterwards unscaled. With base
    // 40, 1 percent and buffHP 5, 40.4 rounds to 40, is raised to 41 and gives 46. Current HP is
    // then filled to the new maximum.
    const double scaled = static_cast<double>(base) * (buffBaseHPPercent + 100.0) / 100.0;
    int m = static_cast<int>(std::round(static_cast<float>(scaled)));
    // A positive percentage always adds at least one HP.
    if (m == base && buffBaseHPPercent > 0) m += 1;
    maxHP = m + buffHP;
    curHP = maxHP;
    return maxHP;
}

// Takes a change, not a new value. The result is held between 0 and maxHP, so at 30 of 100 HP a
// delta of -50 gives 0 and one of 90 gives 100.
int Player::setHP(int delta)
{
    curHP += delta;
    if (curHP > maxHP) curHP = maxHP;
    if (curHP < 0) curHP = 0;
    refreshHPBar(false);
    return curHP;
}

// The sign of the amount is dropped, so 5 and -5 both cost 5 HP.
int Player::subtractHP(int amount) { return setHP(-std::abs(amount)); }

int Player::addHP(int amount) { return setHP(std::abs(amount)); }

void Player::restoreFullHP()
{
    curHP = maxHP;
    refreshHPBar(true);
}

// A full restore has its own call on the battle layer; other changes pass the current HP as a
// fraction from 0 to 1.
void Player::refreshHPBar(bool fill)
{
    // Outside a battle there is no bar: the HP changes all the same.
    InGameLayer* battle = GameLayerFlowController::sharedManager()->_inGameLayer;
    if (!battle) {
        engine::log("Player: no battle layer, HP bar not refreshed (HP %d/%d)", curHP, maxHP);
        return;
    }
    if (fill) {
        battle->restoreFullHPBar(this);
    } else {
        battle->setHPBar(this, getCurHPPercent());
    }
}

// ---- attack

void Player::resetAllBuffPercent()
{
    // Flat buffs and the poker hand, suit and combo percentages stay. maxHP also keeps its value
    // until setMaxHP runs again.
    buffBaseHPPercent = 0;
    buffBaseATKPercent = 0;
    buffBaseRECPercent = 0;
}

void Player::addPokerHandBuffATKPercent(const int values[PokerHand_Count])
{
    // Adds to what is already there, index by index, so the caller's array must hold
    // PokerHand_Count entries in PokerHand order.
    for (int hand = 0; hand < PokerHand_Count; ++hand) pokerHandBuffATKPercent[hand] += values[hand];
}

void Player::addPokerHandBuffATKPercentForPokerHand(PokerHand hand, int value)
{
    if (hand < 0 || hand >= PokerHand_Count) {
        engine::log("Player: no poker hand %d", static_cast<int>(hand));
        return;
    }
    pokerHandBuffATKPercent[hand] += value;
}

int Player::getBaseATK()
{
    // Buff and nerf percentages are summed before scaling, not multiplied. With 200 attack, a 50
    // percent buff and a nerf of 30, the factor is 120 percent and the result 240. Nerfs beyond
    // the total stop at 0, so attack can't turn negative through them.
    float percent = static_cast<float>(buffBaseATKPercent + 100);
    for (engine::Ref* object : *debuffArray) {
        Debuff* debuff = asDebuff(object);
        if (debuff->debuffType == DebuffType_NerfATK && debuff->turns > 0) percent -= static_cast<float>(debuff->value);
    }
    if (percent <= 0) percent = 0;
    return static_cast<int>(std::round(static_cast<float>(baseATK + buffBaseATK) * percent / 100.0f));
}

int Player::getPlayerPokerHandATKPercent(PokerHand hand)
{
    if (hand < 0 || hand >= PokerHand_Count) {
        engine::log("Player: no poker hand %d", static_cast<int>(hand));
        return 0;
    }
    // The fixed percentage of the hand comes first, and the battle's buffs are added as percentage
    // points.
    return PokerHandPercents[hand] + pokerHandBuffATKPercent[hand];
}

// ---- recovery and defence

int Player::getREC() const
{
    // Only baseREC is scaled; the flat buff is added after rounding. 80 with 25 percent and a flat
    // 10 gives 110.
    const float factor = static_cast<float>(buffBaseRECPercent + 100.0);
    const float r = std::round(static_cast<float>(baseREC) * factor / 100.0f);
    return static_cast<int>(r + static_cast<float>(buffBaseREC));
}

int Player::getDEF() const
{
    // The flat buff is included before the nerf, which cuts by a share and drops the fraction: 25
    // defence under a nerf of 50 gives 12.
    int d = baseDEF + buffBaseDEF;
    for (engine::Ref* object : *debuffArray) {
        Debuff* debuff = asDebuff(object);
        if (debuff->debuffType == DebuffType_NerfDEF && debuff->turns > 0)
            d = static_cast<int>(d * ((100.0 - debuff->value) / 100.0));
    }
    return d < 0 ? 0 : d;
}

// ---- element

AttributeType Player::getAttributeTypeFromSuit(CardSuit suit)
{
    return GameManager::getAttributeTypeFromCardSuit(suit);
}

float Player::getAntiAttributeType(AttributeType attacker, AttributeType defender)
{
    // Each element beats the next on the wheel Thunder > Water > Fire > Wood > Thunder.
    auto beats = [](AttributeType a, AttributeType d) {
        return (a == AttributeType_Thunder && d == AttributeType_Water) ||
               (a == AttributeType_Water && d == AttributeType_Fire) ||
               (a == AttributeType_Fire && d == AttributeType_Wood) ||
               (a == AttributeType_Wood && d == AttributeType_Thunder);
    };
    // The second test swaps the roles, so an attacker facing the element that beats it deals half.
    // Equal elements, pairs that don't beat each other and AttributeType_None give 1.
    if (beats(attacker, defender)) return 2.0f;
    if (beats(defender, attacker)) return 0.5f;
    return 1.0f;
}

// ---- debuffs

bool Player::addDebuff(DebuffType type, int turns, int value)
{
    Debuff* existing = getDebuffByType(type);
    // A type already in the list is refused, except poison, which stacks: 5 and then 3 make 8,
    // while the turns of the first stay.
    if (type != DebuffType_Poison && existing) return false;
    if (type == DebuffType_Poison && existing) {
        existing->value += value;
        return true;
    }
    Debuff* debuff = DebuffManager::getDebuffWithType(type);
    if (!debuff) return false;
    debuff->turns = turns;
    debuff->value = value;
    debuffArray->addObject(debuff);
    return true;
}

void Player::updateDebuff()
{
    for (engine::Ref* object : *debuffArray) {
        Debuff* debuff = asDebuff(object);
        // Turns of 999 or more never count down, so such a debuff lasts until it is removed. An
        // expired entry stops at -1 and stays in the array, which is why the stat getters test for
        // turns above 0.
        if (debuff->turns >= 0 && debuff->turns <= 998) debuff->turns -= 1;
    }
}

// Matches on type alone, whatever the turns left; isDebuffExist is the test for a debuff still in
// force.
Debuff* Player::getDebuffByType(DebuffType type) const
{
    for (engine::Ref* object : *debuffArray) {
        Debuff* debuff = asDebuff(object);
        if (debuff->debuffType == type) return debuff;
    }
    return nullptr;
}

bool Player::isDebuffExist(DebuffType type) const
{
    for (engine::Ref* object : *debuffArray) {
        Debuff* debuff = asDebuff(object);
        if (debuff->debuffType == type && debuff->turns > 0) return true;
    }
    return false;
}

// ---- other

const char* Player::getAttackAnimName(int, int) { return nullptr; }

int Player::getAttackAnimFrame(const char*, int) { return 0; }

void Player::printDmgValue() const
{
    engine::log("printDmgValue");
    engine::log("baseATK: %d", baseATK);
    engine::log("----");
    // The lines carry no hand name; their order is that of PokerHand.
    for (int percent : pokerHandBuffATKPercent) engine::log("pokerHandBuffATKPercent[]: %d", percent);
    engine::log("----");
    engine::log("suitBuffATKPercent: %d", suitBuffATKPercent);
    engine::log("----");
    engine::log("comboCntBuffATKPercent: %d", comboCntBuffATKPercent);
}
