/*
 * Turns text parameters of the general data into actions of the running battle. The factories go
 * through build, which loads the dictionary and, for some kinds, a start round; canBeChosen later
 * gates the normal choice. runDevilSkill then finds the battle layer, computes its amounts and
 * hands them over, and every override except the Escape one also spends a cast through the base
 * method. Parameters are parsed again at each use, so a change to paramList shows at the next
 * cast.
 */
#include "Battle/DevilSkill.h"

#include <cstdlib>
#include <sstream>
#include <string>

#include "Battle/PlayerDevil.h"
#include "Battle/PlayerMain.h"
#include "Core/GameLayerFlowController.h"
#include "Core/GameManager.h"
#include "Battle/Effect.h"
#include "InGame/InGameLayer.h"
#include "actions/CallFunc.h"
#include "actions/DelayTime.h"
#include "actions/Sequence.h"
#include "Core/ParamObject.h"
#include "base/Log.h"
#include "base/Random.h"

namespace {

constexpr float kEscapeDelaySeconds = 3.2f;
constexpr int kRageBaseATKPercent = 80;

// A missing key or a value that is not a String reads 0. atoi takes the leading digits, so "12abc"
// gives 12.
int intForKey(engine::Dictionary* dict, const char* key)
{
    auto* text = dynamic_cast<engine::String*>(dict->objectForKey(key));
    return text ? std::atoi(text->getCString()) : 0;
}

// One Special Card entry: three integers separated by ";".
bool parseSpecialCardEntry(const std::string& entry, int out[3])
{
    std::stringstream in(entry);
    std::string field;
    int n = 0;
    while (std::getline(in, field, ';')) {
        // Tested before the write below, because out has room for three numbers only. "1;2;3;4"
        // and "1;;3" fail here, while "1;2;3;" passes, since getline yields no field after a final
        // separator.
        if (n == 3 || field.empty()) return false;
        char* end = nullptr;
        long value = std::strtol(field.c_str(), &end, 10);
        // The whole field must be a number: "12x" stops strtol early and is refused, though
        // leading blanks are accepted.
        if (end == field.c_str() || *end != '\0') return false;
        out[n++] = static_cast<int>(value);
    }
    return n == 3;
}

}  // namespace

DevilSkill::~DevilSkill() = default;  // the RefPtr members release name and parameters

void DevilSkill::loadDataFromGeneralDict(engine::Dictionary* dict)
{
    // Made before the null check, so a skill without data, or without a parameter array, still has
    // a list to read from.
    paramList = engine::Array::create();
    if (!dict) return;
    if (auto* name = dynamic_cast<engine::String*>(dict->objectForKey("devilSkillDisplayName"))) displayName = name;
    castFrequency = intForKey(dict, "castFrequency");
    castChancePercent = intForKey(dict, "castChancePercent");
    castConstraintMinHPPercent = intForKey(dict, "castConstraintMinHPPercent");
    castConstraintMaxHPPercent = intForKey(dict, "castConstraintMaxHPPercent");
    if (auto* list = dynamic_cast<engine::Array*>(dict->objectForKey("devilSkillParamValueArry"))) paramList = list;
    // The loaded count decides the mode: 0 or less marks a first strike, 1 to 98 is a real number
    // of casts, and from 99 on the count is never spent. A null dictionary has returned already,
    // with neither flag set.
    if (castFrequency <= 0) {
        isFirstStrike = true;
    } else if (castFrequency > 98) {
        isUnlimited = true;
    }
}

bool DevilSkill::runDevilSkill()
{
    // A count of 2 reaches 0 after two casts, and canBeChosen then refuses the skill.
    if (!isUnlimited) --castFrequency;
    return false;
}

const char* DevilSkill::getStrValueFromParamArry(int index) const
{
    if (!paramList || index < 0 || index >= static_cast<int>(paramList->count())) return "0";
    auto* text = dynamic_cast<engine::String*>(paramList->objectAtIndex(static_cast<unsigned int>(index)));
    return text ? text->getCString() : "0";
}

// Text such as "12.7" gives 12, a minus sign is kept, and text without leading digits gives 0.
int DevilSkill::getFloatValueFromParamArry(int index) const { return std::atoi(getStrValueFromParamArry(index)); }

bool DevilSkill::canBeChosen(float hpPercent, int round) const
{
    // Rage is refused here because the chooser receives the rage skill as a separate argument.
    if (isDisabled || castFrequency <= 0 || skillType == DevilSkillType_Rage) return false;
    // The lower bound is exclusive and the upper inclusive, so windows of 20 to 50 and 50 to 80
    // share no value: 50 belongs to the first. As negated comparisons, both tests also refuse a
    // NaN percent.
    if (!(hpPercent > static_cast<float>(castConstraintMinHPPercent))) return false;
    if (!(hpPercent <= static_cast<float>(castConstraintMaxHPPercent))) return false;
    if (round < startRound) return false;
    return static_cast<int>(engine::arc4random() % 100u) <= castChancePercent;
}

// Overrides call this before they spend a cast, so an attempt outside a battle returns false and
// leaves the count alone.
InGameLayer* DevilSkill::battleOrLog(const char* who)
{
    InGameLayer* battle = GameLayerFlowController::sharedManager()->_inGameLayer;
    if (!battle) engine::log("%s: no battle is running", who);
    return battle;
}

int DevilSkill::rolledAmount() const
{
    int lo = getFloatValueFromParamArry(1);
    int hi = getFloatValueFromParamArry(2);
    if (hi <= lo) return lo;
    // Widened before the subtraction, because hi - lo can overflow an int when the signs differ.
    // With 10 and 20 the span is 10 and the result lies in 10 to 19; the early return above keeps
    // the span from being 0.
    auto span = static_cast<uint32_t>(static_cast<int64_t>(hi) - lo);
    return lo + static_cast<int>(engine::arc4random() % span);
}

bool DevilSkill::attackDamageOfKind(int kind, int& damage) const
{
    GameManager* game = GameManager::sharedManager();
    PlayerDevil* devil = game->getDevil();
    switch (kind) {
    case 0:
        damage = rolledAmount();
        return true;
    case 1:
        // The roll is a bonus on top of the base attack: 200 with a roll of 50 gives 200 * 150 /
        // 100 = 300. Double precision keeps the product from overflowing an int; the cast drops
        // the fraction.
        damage = static_cast<int>(static_cast<double>(devil->getBaseATK()) * (100.0 + rolledAmount()) / 100.0);
        return true;
    case 2:
        // Here the roll is a share of the hero's maximum HP: 10 percent of 1500 is 150 damage.
        damage = static_cast<int>(static_cast<double>(game->getPlayer()->getMaxHP()) * rolledAmount() / 100.0);
        return true;
    case 3:
        // This kind also changes the devil: the percent goes into its attack buff first, and the
        // attack is read only afterwards. Calling this just to preview the damage would therefore
        // add a buff.
        devil->addBuffBaseATKPercent(rolledAmount());
        damage = devil->getBaseATK();
        return true;
    default:
        // Leaves damage untouched, so a caller must test the result before using it.
        return false;
    }
}

// ---- Attack ----

DevilSkillAttack* DevilSkillAttack::devilSkill(engine::Dictionary* dict) { return build<DevilSkillAttack>(dict, 3); }

bool DevilSkillAttack::runDevilSkill()
{
    InGameLayer* battle = battleOrLog("DevilSkillAttack");
    if (!battle) return false;
    DevilSkill::runDevilSkill();
    int damage = 0;
    // An unknown kind hands nothing to the battle, yet the cast stays spent and the method returns
    // true.
    if (attackDamageOfKind(getFloatValueFromParamArry(0), damage)) battle->setDevilSkillAttack(damage);
    return true;
}

// ---- Healing ----

DevilSkillHealing* DevilSkillHealing::devilSkill(engine::Dictionary* dict) { return build<DevilSkillHealing>(dict, 3); }

bool DevilSkillHealing::runDevilSkill()
{
    InGameLayer* battle = battleOrLog("DevilSkillHealing");
    if (!battle) return false;
    DevilSkill::runDevilSkill();
    switch (getFloatValueFromParamArry(0)) {
    case 0:
        // The flat heal takes parameter 1 as it is; parameter 2 matters only for the percent heal,
        // which rolls. There, 4000 maximum HP and a roll of 25 heal 1000.
        battle->setDevilSkillHealing(getFloatValueFromParamArry(1));
        break;
    case 1:
        // In double precision: an integer division would make every heal under 100 percent 0.
        battle->setDevilSkillHealing(static_cast<int>(
            static_cast<double>(GameManager::sharedManager()->getDevil()->getMaxHP()) * (rolledAmount() / 100.0)));
        break;
    default:
        break;
    }
    return true;
}

// ---- Slot Lock ----

DevilSkillSlotLock* DevilSkillSlotLock::devilSkill(engine::Dictionary* dict)
{
    // Parameters 0 to 3 fill the bag for the battle, so the start round sits at 4.
    return build<DevilSkillSlotLock>(dict, 4);
}

bool DevilSkillSlotLock::runDevilSkill()
{
    InGameLayer* battle = battleOrLog("DevilSkillSlotLock");
    if (!battle) return false;
    DevilSkill::runDevilSkill();
    // While this is set canBeChosen refuses the skill, however many casts remain.
    isDisabled = true;
    engine::RefPtr<ParamObject> bag = ParamObject::create();
    for (int i = 0; i < 4; ++i) bag->_values[i] = static_cast<float>(getFloatValueFromParamArry(i));
    // Folds all negative values into one, so -5 arrives as -1.
    if (bag->_values[2] < 0) bag->_values[2] = -1;
    battle->setDevilSkillSlotLock(*bag);
    return true;
}

// ---- Escape ----

DevilSkillEscape* DevilSkillEscape::devilSkill(engine::Dictionary* dict) { return build<DevilSkillEscape>(dict, -1); }

// Does not call the base method, so castFrequency stays as it was. The message effect goes at
// once, and the escape is marked 3.2 seconds later.
bool DevilSkillEscape::runDevilSkill()
{
    engine::log("DevilSkillEscape");
    InGameLayer* battle = battleOrLog("DevilSkillEscape");
    if (!battle) return false;
    battle->removeEffect(EffectType_DevilMessage);
    // The action goes with the layer: a battle that ends first marks nothing.
    battle->runAction(engine::Sequence::create(engine::DelayTime::create(kEscapeDelaySeconds),
                                               engine::CallFunc::create([battle] { battle->setDevilSkillEscape(); })));
    // True means that the escape is scheduled, not that it has happened.
    return true;
}

// ---- Special Card ----

DevilSkillSpecialCard* DevilSkillSpecialCard::devilSkill(engine::Dictionary* dict)
{
    // Parameters 0 to 3 are card entries and 4 goes to the battle beside them, which puts the
    // start round at 5.
    return build<DevilSkillSpecialCard>(dict, 5);
}

engine::Array* DevilSkillSpecialCard::getSpecialCardBags() const
{
    engine::Array* bags = engine::Array::create();
    // A list shorter than four entries ends where it ends, like an empty entry.
    int listed = paramList ? static_cast<int>(paramList->count()) : 0;
    for (int i = 0; i < 4 && i < listed; ++i) {
        std::string entry = getStrValueFromParamArry(i);
        // An empty entry ends the list, while a malformed one is only passed over: "1;2;3", "x",
        // "4;5;6", "" gives two bags. An item that is not a String reads "0", a single field, and
        // so counts as malformed.
        if (entry.empty()) break;
        int fields[3] = {};
        if (!parseSpecialCardEntry(entry, fields)) {
            engine::log("DevilSkillSpecialCard: entry %d \"%s\" is not three numbers separated by \";\"", i,
                        entry.c_str());
            continue;
        }
        ParamObject* bag = ParamObject::create();
        for (int k = 0; k < 3; ++k) bag->_values[k] = static_cast<float>(fields[k]);
        bags->addObject(bag);
    }
    return bags;
}

bool DevilSkillSpecialCard::runDevilSkill()
{
    InGameLayer* battle = battleOrLog("DevilSkillSpecialCard");
    if (!battle) return false;
    DevilSkill::runDevilSkill();
    battle->setDevilSkillSpecialCard(getSpecialCardBags(), getFloatValueFromParamArry(4));
    return true;
}

// ---- Imprison ----

DevilSkillImprison* DevilSkillImprison::devilSkill(engine::Dictionary* dict)
{
    // With -1 no start round is read; startRound stays 0 and holds back no round from 0 up.
    return build<DevilSkillImprison>(dict, -1);
}

bool DevilSkillImprison::runDevilSkill()
{
    InGameLayer* battle = battleOrLog("DevilSkillImprison");
    if (!battle) return false;
    DevilSkill::runDevilSkill();
    engine::RefPtr<ParamObject> bag = ParamObject::create();
    for (int i = 0; i < 3; ++i) bag->_values[i] = static_cast<float>(getFloatValueFromParamArry(i));
    battle->setDevilSkillImprison(*bag);
    return true;
}

// ---- Rage ----

DevilSkillRage* DevilSkillRage::devilSkill(engine::Dictionary* dict)
{
    // The start round is not stored in startRound; getRageStartRound reads it from the parameters
    // on request.
    DevilSkillRage* skill = build<DevilSkillRage>(dict, -1);
    // Without a dictionary the default kind must survive, since the empty list would read as kind
    // 0.
    if (dict) skill->rageAttackKind = skill->getFloatValueFromParamArry(0);
    return skill;
}

bool DevilSkillRage::runDevilSkill()
{
    InGameLayer* battle = battleOrLog("DevilSkillRage");
    if (!battle) return false;
    DevilSkill::runDevilSkill();
    int value = 0;
    bool known = true;
    // The default kind, 4, is handled here because attackDamageOfKind knows only 0 to 3. It needs
    // no parameters: a fixed 80 percent buff is added, then the attack is read.
    if (rageAttackKind == kDefaultRageAttackKind) {
        PlayerDevil* devil = GameManager::sharedManager()->getDevil();
        devil->addBuffBaseATKPercent(kRageBaseATKPercent);
        value = devil->getBaseATK();
    } else {
        known = attackDamageOfKind(rageAttackKind, value);
    }
    if (known) battle->setDevilSkillRage(value);
    return true;
}

// A missing, zero, negative or non-numeric parameter gives 10, so the built-in rage, with its
// empty list, starts at round 10.
int DevilSkillRage::getRageStartRound() const
{
    int round = getFloatValueFromParamArry(3);
    return round > 0 ? round : 10;
}

// Falls back in the same way, so the result is at least 1 and can serve as a divisor.
int DevilSkillRage::getRageLoopRound() const
{
    int round = getFloatValueFromParamArry(4);
    return round > 0 ? round : 10;
}
