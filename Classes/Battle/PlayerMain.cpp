/*
 * Builds the hero's side of a battle from the game state and answers the damage, buff, cost and
 * animation numbers asked of it. Set-up fills the card array first, picks the talent cards of
 * slots 0 and 5 out of it, then folds those talents into the team's HP and REC. In battle the same
 * two talents are asked again, for attack buffs through a parameter bag describing the situation.
 * Stat and attack factors treat 100 as neutral and multiply, while poker-hand and element bonuses
 * are added. The hero card is optional and reads as type 0 and level 0 when absent.
 */
#include "Battle/PlayerMain.h"

#include <cmath>
#include <cstring>

#include "Battle/Item.h"
#include "Battle/PlayerDevil.h"
#include "Deck/CardObject.h"
#include "Battle/Skill.h"
#include "Battle/SpecialBuffType.h"
#include "Core/GameManager.h"
#include "Core/HeroCard.h"
#include "Core/ParamObject.h"
#include "base/Log.h"

namespace {
constexpr int SkillGroupSpecialBuff = 4;

// Multiplies a percent factor by another percent, in double and narrowed to single.
float scaleByPercent(float factor, float percent)
{
    return static_cast<float>(factor * (percent / 100.0));
}
}  // namespace

PlayerMain* PlayerMain::create()
{
    PlayerMain* player = new PlayerMain();
    player->autorelease();
    return player;
}

// The array has to exist from construction on, because the slot and cooldown methods walk it
// without a null check.
PlayerMain::PlayerMain() : itemDevilCardArry(engine::Array::create())
{
    playerType = 0;
}

// ---- set-up

void PlayerMain::setupAllPlayerData()
{
    // The order matters. The level comes before the next-level EXP, which is looked up from it,
    // and the hero card comes before the devil cards, HP, ATK and REC, which all pass its type on
    // to their lookups.
    resetPlayerData();
    setupPlayerLevel();
    setupPlayerCost();
    setupPlayerHeroCard();
    setupPlayerDevilCard();
    setupPlayerHP();
    setupPlayerATK();
    setupPlayerREC();
    setupPlayerNextLevelEXP();
}

void PlayerMain::setupPlayerLevel()
{
    PlayerData* profile = GameManager::sharedManager()->getPlayerData();
    if (!profile) {
        engine::log("PlayerMain: no profile, level stays %d", level);
        return;
    }
    level = profile->getPlayerLevel();
}

// This is a snapshot for getCost; isCostAllow asks the game again and does not read it.
void PlayerMain::setupPlayerCost() { cost = GameManager::sharedManager()->getPlayerCost(); }

void PlayerMain::setupPlayerHeroCard()
{
    heroCard = GameManager::sharedManager()->getPlayerSelectedHeroCard();
    if (!heroCard) engine::log("PlayerMain: no selected hero card; hero curves read type 0");
    loadHeroCardBuff();
}

void PlayerMain::setupPlayerDevilCard()
{
    setItemDevilCard(GameManager::sharedManager()->getPlayerSelectedItemArry());
    setTalentDevilCard();
    loadDevilCardStat();
}

int PlayerMain::getHeroType() const { return heroCard ? heroCard->heroCardType : 0; }

int PlayerMain::getHeroLevel() const { return heroCard ? heroCard->heroCardCurLevel : 0; }

void PlayerMain::setupPlayerHP() { setMaxHP(GameManager::sharedManager()->getPlayerHP(getHeroType(), getHeroLevel())); }

void PlayerMain::setupPlayerATK() { setBaseATK(getPlayerHeroATK()); }

int PlayerMain::getPlayerHeroATK() const
{
    return GameManager::sharedManager()->getPlayerBaseATK(getHeroType(), getHeroLevel());
}

void PlayerMain::setupPlayerREC()
{
    setBaseREC(GameManager::sharedManager()->getPlayerBaseREC(getHeroType(), getHeroLevel()));
}

void PlayerMain::setupPlayerNextLevelEXP() { nextLevelEXP = GameManager::getPlayerLevelUpEXP(level); }

void PlayerMain::setItemDevilCard(engine::Array* cards)
{
    // The array is emptied before cards is read, so cards must not be the array
    // getItemDevilCardArry returns. A null list leaves an empty team. The talent cards still point
    // at the old team until setTalentDevilCard runs.
    itemDevilCardArry->removeAllObjects();
    if (!cards) return;
    for (engine::Ref* object : *cards) {
        Item* item = dynamic_cast<Item*>(object);
        // Only Item objects get in, which is what makes the unchecked static_cast in the other
        // loops valid.
        if (!item) continue;
        itemDevilCardArry->addObject(item);
        item->resetItemDevilCard();
    }
}

void PlayerMain::setTalentDevilCard()
{
    // Old percents go first so that running this twice does not stack the talents.
    resetTalentDevilCard();
    float hp = 100.0f;
    float rec = 100.0f;
    auto applyStatBuff = [&](Skill* talent) {
        if (!talent) return;
        ParamObject* bag = talent->getSkillStatBuffToPlayer(getHeroType());
        if (!bag) return;
        // Index 1 carries the HP percent and index 3 the REC percent; 0 or less means the talent
        // leaves that stat alone.
        if (bag->_values[1] > 0) hp = scaleByPercent(hp, bag->_values[1]);
        if (bag->_values[3] > 0) rec = scaleByPercent(rec, bag->_values[3]);
    };
    playerTalentCard = getItem(0);
    applyStatBuff(getPlayerTalentSkill());
    partnerTalentCard = getItem(5);
    applyStatBuff(getPartnerTalentSkill());
    // Only the distance from 100 is added. Two talents of 115 give 132.25, so 32.25 is left and
    // the cast cuts it to 32.
    addBuffBaseHPPercent(static_cast<int>(hp - 100.0f));
    addBuffBaseRECPercent(static_cast<int>(rec - 100.0f));
}

void PlayerMain::loadDevilCardStat()
{
    GameManager* game = GameManager::sharedManager();
    float hpSum = 0;
    float recSum = 0;
    for (engine::Ref* object : *itemDevilCardArry) {
        Item* card = static_cast<Item*>(object);
        const float cardHP = static_cast<float>(game->getDevilCardHP(card));
        const float cardREC = static_cast<float>(game->getDevilCardREC(card));
        const int element = game->getAttributeTypeFromDevilID(card->itemID);
        const int group = game->getDevilGroupFromDevilID(card->itemID);
        float hpFactor = 100.0f;
        float recFactor = 100.0f;
        if (Skill* leader = getPlayerTalentSkill()) {
            if (ParamObject* bag = leader->getSkillStatBuffToDevilCard(getHeroType(), element, group)) {
                // The leader's value replaces the neutral 100, and the partner's scales the result
                // below: 150 and 110 give 165.
                if (bag->_values[1] > 0) hpFactor = bag->_values[1];
                if (bag->_values[3] > 0) recFactor = bag->_values[3];
            }
        }
        // The partner's talent is asked without the card's race.
        if (Skill* partner = getPartnerTalentSkill()) {
            if (ParamObject* bag = partner->getSkillStatBuffToDevilCard(getHeroType(), element, DevilGroup_None)) {
                if (bag->_values[1] > 0) hpFactor = scaleByPercent(hpFactor, bag->_values[1]);
                if (bag->_values[3] > 0) recFactor = scaleByPercent(recFactor, bag->_values[3]);
            }
        }
        // Each card is rounded before it joins the sum: 505 HP at 165 percent is 833.25 and counts
        // as 833.
        hpSum += std::round(cardHP * hpFactor / 100.0f);
        recSum += std::round(cardREC * recFactor / 100.0f);
        card->setItemDevilCardMaxCD(game->getDevilCardCD(card->itemID));
        // The owned card carries the jail of an earlier battle otherwise.
        card->itemImprisonedTurns = 0;
    }
    addBuffHP(static_cast<int>(hpSum));
    setBuffBaseREC(static_cast<int>(recSum));
}

void PlayerMain::resetTalentDevilCard()
{
    playerTalentCard = nullptr;
    partnerTalentCard = nullptr;
    resetAllBuffPercent();
}

// ---- slots and cards

Item* PlayerMain::getItem(int slot) const
{
    // The slot is the card's own itemSelectedPos, not its place in the array. If two cards claim
    // one slot, the first in the array wins.
    for (engine::Ref* object : *itemDevilCardArry) {
        Item* item = dynamic_cast<Item*>(object);
        if (item && item->itemSelectedPos == slot) return item;
    }
    return nullptr;
}

Item* PlayerMain::getItemFromPokerHand(int hand) const
{
    if (hand < 1) return nullptr;
    return getItem(hand - 1);
}

Skill* PlayerMain::getDevilCardAttackSkill(int slot) const
{
    Item* item = getItem(slot);
    return item ? item->attackSkill.get() : nullptr;
}

engine::Array* PlayerMain::getAttackSkillArry() const
{
    // An empty team gives null, but a team without attack skills gives an empty array, so callers
    // have to handle both.
    if (itemDevilCardArry->count() == 0) return nullptr;
    engine::Array* skills = engine::Array::create();
    for (int slot = 0; slot <= 5; ++slot)
        if (Skill* skill = getDevilCardAttackSkill(slot)) skills->addObject(skill);
    return skills;
}

int PlayerMain::getAttributeTypeFromItem(int hand) const
{
    Item* item = getItemFromPokerHand(hand);
    return item ? GameManager::sharedManager()->getAttributeTypeFromDevilID(item->itemID) : 0;
}

int PlayerMain::getItemNumWithSameAttribute(int hand) const
{
    // The hand itself is part of the count: if the hands hold elements 1, 1, 2, 1 and 3, asking
    // for the first gives 3.
    const int element = getAttributeTypeFromItem(hand);
    int same = 0;
    for (int other = PokerHand_HealingPair; other <= PokerHand_StraightFlush; ++other)
        if (getAttributeTypeFromItem(other) == element) ++same;
    return same;
}

void PlayerMain::decreAllDevilCardCD(int n)
{
    for (engine::Ref* object : *itemDevilCardArry) static_cast<Item*>(object)->decredItemDevilCardCD(n);
}

void PlayerMain::resetAllDevilCardCD()
{
    for (engine::Ref* object : *itemDevilCardArry) static_cast<Item*>(object)->resetItemDevilCard();
}

Skill* PlayerMain::getPlayerTalentSkill() const
{
    return playerTalentCard ? playerTalentCard->talentSkill.get() : nullptr;
}

Skill* PlayerMain::getPartnerTalentSkill() const
{
    return partnerTalentCard ? partnerTalentCard->talentSkill.get() : nullptr;
}

// ---- hero

Skill* PlayerMain::getHeroCardActiveSkill() const
{
    if (!heroActiveSkill) engine::log("PlayerMain: the hero card has no active skill");
    return heroActiveSkill.get();
}

void PlayerMain::resetActiveSkillCD()
{
    if (heroCard && heroActiveSkill) heroActiveSkill->resetSkillCD();
}

void PlayerMain::decredActiveSkillCD(int n)
{
    if (Skill* skill = getHeroCardActiveSkill()) skill->decreSkillCD(n);
}

void PlayerMain::setActiveSkillMaxCD(int n)
{
    if (Skill* skill = getHeroCardActiveSkill()) skill->setSkillMaxCD(n);
}

int PlayerMain::getActiveSkillCD() const
{
    Skill* skill = getHeroCardActiveSkill();
    // A result of 0 stands for both a finished cooldown and no skill at all.
    return skill ? skill->getSkillCD() : 0;
}

void PlayerMain::setLevelUp()
{
    // EXP beyond the old threshold is dropped, not carried over. The level must rise before the
    // lookup, or the old threshold would return.
    curEXP = 0;
    level += 1;
    nextLevelEXP = GameManager::getPlayerLevelUpEXP(level);
}

// ---- formulas

ParamObject* PlayerMain::talentContext(float element, float group, float hand, float devilId) const
{
    // The positions are a contract with the talents: Skill::linesHold, for one, takes the line
    // count from index 4. Callers pass 0 for an element, group or hand that does not apply and -1
    // for no devil.
    ParamObject* bag = ParamObject::create();
    bag->_values[0] = static_cast<float>(getHeroType());
    bag->_values[1] = element;
    bag->_values[2] = group;
    bag->_values[3] = hand;
    bag->_values[4] = static_cast<float>(GameManager::sharedManager()->_pokerHandCount);
    bag->_values[5] = getCurHPPercent();
    bag->_values[6] = devilId;
    return bag;
}

int PlayerMain::getPlayerPokerHandATKPercent(PokerHand hand)
{
    ParamObject* bag = talentContext(0, 0, static_cast<float>(hand), -1);
    int percent = Player::getPlayerPokerHandATKPercent(hand);
    for (Skill* talent : {getPlayerTalentSkill(), getPartnerTalentSkill()}) {
        if (!talent) continue;
        const float bonus = talent->getSkillAttackBuffWithPokerHand(bag);
        // Bonuses are added and cut to an integer one talent at a time: 150 with 20.5 and 10.5
        // goes to 170 and then 180, not 181.
        if (bonus > 0) percent = static_cast<int>(static_cast<float>(percent) + bonus);
    }
    return percent;
}

float PlayerMain::combineTalentFactor(float leader, float partner) const
{
    // 0 or less means no buff. Leader 150 with partner 120 gives 180, partner 120 alone gives 120,
    // and neither gives 100.
    float factor = leader > 0 ? leader : 100.0f;
    if (partner > 0) factor = factor * (partner / 100.0f);
    return factor;
}

float PlayerMain::getPlayerAttackBuffFromTalentSkill()
{
    ParamObject* bag = talentContext(0, 0, 0, -1);
    Skill* leader = getPlayerTalentSkill();
    Skill* partner = getPartnerTalentSkill();
    return combineTalentFactor(leader ? leader->getSkillAttackBuffToPlayer(bag) : 0,
                               partner ? partner->getSkillAttackBuffToPlayer(bag) : 0);
}

float PlayerMain::getDevilCardAttackBuffFromTalentSkill(AttributeType element, DevilGroup group, int devilId)
{
    ParamObject* bag = talentContext(static_cast<float>(element), static_cast<float>(group), 0,
                                     static_cast<float>(devilId));
    Skill* leader = getPlayerTalentSkill();
    Skill* partner = getPartnerTalentSkill();
    return combineTalentFactor(leader ? leader->getSkillAttackBuffToDevilCard(bag) : 0,
                               partner ? partner->getSkillAttackBuffToDevilCard(bag) : 0);
}

float PlayerMain::getAntiAttributeType(AttributeType attacker, AttributeType defender) const
{
    const float factor = Player::getAntiAttributeType(attacker, defender);
    if (!(factor > 1.0f)) return factor;
    float bonus = 0;
    for (Skill* talent : {getPlayerTalentSkill(), getPartnerTalentSkill()}) {
        if (!talent || talent->getSkillGroup() != SkillGroupSpecialBuff) continue;
        ParamObject* bag = talent->getSkillSpecialBuff(SpecialBuffType_AttributeBonus);
        // The bonus is added to the factor itself, so it is a fraction and not a percent: 1.5 with
        // bonuses of 0.25 and 0.5 becomes 2.25.
        if (bag && bag->_values[1] > 0) bonus += bag->_values[1];
    }
    return factor + bonus;
}

int PlayerMain::getPlayerDmg(int hit, AttributeType attacker, AttributeType defender, int def) const
{
    // These cases must leave early, or the floor of 1 below could turn no hit into damage.
    if (curHP <= 0 || hit <= 0) return 0;
    const float factor = getAntiAttributeType(attacker, defender);
    float kept = 100.0f;
    for (Skill* talent : {getPlayerTalentSkill(), getPartnerTalentSkill()}) {
        if (!talent) continue;
        ParamObject* bag = talent->getSkillDefenceBuff(defender);
        // Each talent removes a share of the defence still left. Shares of 30 and 50 keep 70 and
        // then 35 percent, so a def of 200 counts as 70, and a hit of 100 at factor 1.5 deals 80.
        if (bag && bag->_values[1] > 0) kept = static_cast<float>(kept * ((100.0 - bag->_values[1]) / 100.0));
    }
    const int defence = static_cast<int>(static_cast<double>(def) * kept / 100.0);
    float x = std::round(static_cast<float>(hit) * factor) - static_cast<float>(defence);
    // Only a negative result becomes 1; a result of exactly 0 stays 0.
    if (x < 0) x = 1;
    return static_cast<int>(x);
}

// ---- cost

int PlayerMain::getCostSum()
{
    GameManager* game = GameManager::sharedManager();
    int sum = 0;
    // Slot 5 is left out, so the partner card adds no cost. The cards come from the game's current
    // selection and not from a battle's array, which lets this stay static.
    for (int slot = 0; slot <= 4; ++slot)
        if (Item* card = game->getItemBySelectedPos(slot)) sum += game->getDevilCardCost(card);
    return sum;
}

bool PlayerMain::isCostAllow(int extra) const
{
    return getCostSum() + extra <= GameManager::sharedManager()->getPlayerCost();
}

// ---- animations

const char* PlayerMain::getAttackAnimName(int hits, int variant)
{
    if (variant != 0 && variant != 1) return nullptr;
    if (hits <= 2) return variant == 0 ? "HeroAttackCombo1A" : "HeroAttackCombo1B";
    if (hits <= 4) return variant == 0 ? "HeroAttackCombo2" : "HeroAttackCombo2B";
    if (hits <= 7) return variant == 0 ? "HeroAttackCombo3" : "HeroAttackCombo3B";
    return nullptr;
}

namespace {
// lastHit is the highest hit index a row accepts. For HeroAttackCombo3, hits 0 to 5 use indices 8
// to 13, and hits 6 and 7 stay on 13.
struct HitIndexRow {
    const char* name;
    int firstIndex;
    int lastHit;  // hits past the distinct ones land on the row's last index
    int distinctHits;
};

// The names must equal those getAttackAnimName returns. Together the rows cover indices 0 to 23
// once each, one per column of HitFrames.
const HitIndexRow HitIndexRows[] = {
    {"HeroAttackCombo1A", 0, 1, 2},  {"HeroAttackCombo1B", 2, 1, 2},  {"HeroAttackCombo2", 4, 4, 4},
    {"HeroAttackCombo3", 8, 7, 6},   {"HeroAttackCombo2B", 14, 4, 4}, {"HeroAttackCombo3B", 18, 7, 6},
};

const int HitFrames[4][24] = {
    {10, 10, 12, 12, 10, 10, 30, 30, 16, 16, 36, 36, 52, 52, 19, 19, 32, 32, 15, 15, 28, 28, 40, 40},
    {8, 8, 9, 9, 8, 8, 23, 24, 8, 9, 21, 22, 34, 35, 11, 12, 24, 25, 12, 15, 19, 22, 28, 32},
    {11, 11, 14, 14, 23, 23, 35, 37, 21, 39, 52, 54, 56, 58, 20, 22, 25, 28, 11, 13, 35, 37, 45, 47},
    {13, 14, 12, 13, 11, 13, 25, 27, 9, 11, 21, 21, 43, 44, 13, 27, 30, 34, 11, 26, 40, 41, 42, 43},
};
}  // namespace

int PlayerMain::getAttackAnimFrame(const char* name, int hit)
{
    if (!name) return 0;
    for (const HitIndexRow& row : HitIndexRows) {
        if (std::strcmp(row.name, name) != 0) continue;
        // Hits the row does not know land on the first index.
        if (hit < 0 || hit > row.lastHit) return getAttackAnimFrameWithHeroType(0);
        const int step = hit < row.distinctHits ? hit : row.distinctHits - 1;
        return getAttackAnimFrameWithHeroType(row.firstIndex + step);
    }
    return 0;
}

int PlayerMain::getAttackAnimFrameWithHeroType(int index) const
{
    const int type = getHeroType();
    // Type 0, the value without a hero card, ends here with -1, while an unknown name gives 0 in
    // getAttackAnimFrame.
    if (type < 1 || type > 4 || index < 0 || index >= 24) return -1;
    return HitFrames[type - 1][index];
}

PlayerMain::~PlayerMain() = default;

void PlayerMain::setHeroCardActiveSkill(Skill* skill) { heroActiveSkill = skill; }
