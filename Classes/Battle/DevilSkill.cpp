#include "Battle/DevilSkill.h"

#include <cstdlib>
#include <sstream>
#include <string>

#include "Battle/DevilSkillStage.h"
#include "Core/ParamObject.h"
#include "base/Log.h"
#include "base/Random.h"

namespace {

// The banner or chat bubble over the devil.
constexpr int kDevilBannerEffectType = 35;
constexpr float kEscapeDelaySeconds = 3.2f;
constexpr int kRageBaseATKPercent = 80;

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
        if (n == 3 || field.empty()) return false;
        char* end = nullptr;
        long value = std::strtol(field.c_str(), &end, 10);
        if (end == field.c_str() || *end != '\0') return false;
        out[n++] = static_cast<int>(value);
    }
    return n == 3;
}

}  // namespace

DevilSkill::~DevilSkill() = default;  // the RefPtr members release name and parameters

void DevilSkill::loadDataFromGeneralDict(engine::Dictionary* dict)
{
    paramList = engine::Array::create();
    if (!dict) return;
    if (auto* name = dynamic_cast<engine::String*>(dict->objectForKey("devilSkillDisplayName"))) displayName = name;
    castFrequency = intForKey(dict, "castFrequency");
    castChancePercent = intForKey(dict, "castChancePercent");
    castConstraintMinHPPercent = intForKey(dict, "castConstraintMinHPPercent");
    castConstraintMaxHPPercent = intForKey(dict, "castConstraintMaxHPPercent");
    if (auto* list = dynamic_cast<engine::Array*>(dict->objectForKey("devilSkillParamValueArry"))) paramList = list;
    if (castFrequency <= 0) {
        isFirstStrike = true;
    } else if (castFrequency > 98) {
        isUnlimited = true;
    }
}

bool DevilSkill::runDevilSkill()
{
    if (!isUnlimited) --castFrequency;
    return false;
}

const char* DevilSkill::getStrValueFromParamArry(int index) const
{
    if (!paramList || index < 0 || index >= static_cast<int>(paramList->count())) return "0";
    auto* text = dynamic_cast<engine::String*>(paramList->objectAtIndex(static_cast<unsigned int>(index)));
    return text ? text->getCString() : "0";
}

int DevilSkill::getFloatValueFromParamArry(int index) const { return std::atoi(getStrValueFromParamArry(index)); }

bool DevilSkill::canBeChosen(float hpPercent, int round) const
{
    if (isDisabled || castFrequency <= 0 || skillType == DevilSkillType_Rage) return false;
    if (!(hpPercent > static_cast<float>(castConstraintMinHPPercent))) return false;
    if (!(hpPercent <= static_cast<float>(castConstraintMaxHPPercent))) return false;
    if (round < startRound) return false;
    return static_cast<int>(engine::arc4random() % 100u) <= castChancePercent;
}

DevilSkillStage* DevilSkill::stageOrLog(const char* who) const
{
    DevilSkillStage* stage = DevilSkillStage::current();
    if (!stage) engine::log("%s: no battle is running", who);
    return stage;
}

int DevilSkill::rolledAmount() const
{
    int lo = getFloatValueFromParamArry(1);
    int hi = getFloatValueFromParamArry(2);
    if (hi <= lo) return lo;
    auto span = static_cast<uint32_t>(static_cast<int64_t>(hi) - lo);
    return lo + static_cast<int>(engine::arc4random() % span);
}

bool DevilSkill::attackDamageOfKind(DevilSkillStage* stage, int kind, int& damage) const
{
    switch (kind) {
    case 0:
        damage = rolledAmount();
        return true;
    case 1:
        damage = static_cast<int>(static_cast<double>(stage->getDevilBaseATK()) * (100.0 + rolledAmount()) / 100.0);
        return true;
    case 2:
        damage = static_cast<int>(static_cast<double>(stage->getHeroMaxHP()) * rolledAmount() / 100.0);
        return true;
    case 3:
        stage->addDevilBuffBaseATKPercent(rolledAmount());
        damage = stage->getDevilBaseATK();
        return true;
    default:
        return false;
    }
}

// ---- Attack ----

DevilSkillAttack* DevilSkillAttack::devilSkill(engine::Dictionary* dict) { return build<DevilSkillAttack>(dict, 3); }

bool DevilSkillAttack::runDevilSkill()
{
    DevilSkillStage* stage = stageOrLog("DevilSkillAttack");
    if (!stage) return false;
    DevilSkill::runDevilSkill();
    int damage = 0;
    if (attackDamageOfKind(stage, getFloatValueFromParamArry(0), damage)) stage->setDevilSkillAttack(damage);
    return true;
}

// ---- Healing ----

DevilSkillHealing* DevilSkillHealing::devilSkill(engine::Dictionary* dict) { return build<DevilSkillHealing>(dict, 3); }

bool DevilSkillHealing::runDevilSkill()
{
    DevilSkillStage* stage = stageOrLog("DevilSkillHealing");
    if (!stage) return false;
    DevilSkill::runDevilSkill();
    switch (getFloatValueFromParamArry(0)) {
    case 0:
        stage->setDevilSkillHealing(getFloatValueFromParamArry(1));
        break;
    case 1:
        // In double precision: an integer division would make every heal under 100 percent 0.
        stage->setDevilSkillHealing(
            static_cast<int>(static_cast<double>(stage->getDevilMaxHP()) * (rolledAmount() / 100.0)));
        break;
    default:
        break;
    }
    return true;
}

// ---- Slot Lock ----

DevilSkillSlotLock* DevilSkillSlotLock::devilSkill(engine::Dictionary* dict)
{
    return build<DevilSkillSlotLock>(dict, 4);
}

bool DevilSkillSlotLock::runDevilSkill()
{
    DevilSkillStage* stage = stageOrLog("DevilSkillSlotLock");
    if (!stage) return false;
    DevilSkill::runDevilSkill();
    isDisabled = true;
    engine::RefPtr<ParamObject> bag = ParamObject::create();
    for (int i = 0; i < 4; ++i) bag->_values[i] = static_cast<float>(getFloatValueFromParamArry(i));
    if (bag->_values[2] < 0) bag->_values[2] = -1;
    stage->setDevilSkillSlotLock(bag.get());
    return true;
}

// ---- Escape ----

DevilSkillEscape* DevilSkillEscape::devilSkill(engine::Dictionary* dict) { return build<DevilSkillEscape>(dict, -1); }

bool DevilSkillEscape::runDevilSkill()
{
    engine::log("DevilSkillEscape");
    DevilSkillStage* stage = stageOrLog("DevilSkillEscape");
    if (!stage) return false;
    stage->removeEffect(kDevilBannerEffectType);
    stage->setDevilSkillEscape(kEscapeDelaySeconds);
    return true;
}

// ---- Special Card ----

DevilSkillSpecialCard* DevilSkillSpecialCard::devilSkill(engine::Dictionary* dict)
{
    return build<DevilSkillSpecialCard>(dict, 5);
}

engine::Array* DevilSkillSpecialCard::getSpecialCardBags() const
{
    engine::Array* bags = engine::Array::create();
    // A list shorter than four entries ends where it ends, like an empty entry.
    int listed = paramList ? static_cast<int>(paramList->count()) : 0;
    for (int i = 0; i < 4 && i < listed; ++i) {
        std::string entry = getStrValueFromParamArry(i);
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
    DevilSkillStage* stage = stageOrLog("DevilSkillSpecialCard");
    if (!stage) return false;
    DevilSkill::runDevilSkill();
    stage->setDevilSkillSpecialCard(getSpecialCardBags(), getFloatValueFromParamArry(4));
    return true;
}

// ---- Imprison ----

DevilSkillImprison* DevilSkillImprison::devilSkill(engine::Dictionary* dict)
{
    return build<DevilSkillImprison>(dict, -1);
}

bool DevilSkillImprison::runDevilSkill()
{
    DevilSkillStage* stage = stageOrLog("DevilSkillImprison");
    if (!stage) return false;
    DevilSkill::runDevilSkill();
    engine::RefPtr<ParamObject> bag = ParamObject::create();
    for (int i = 0; i < 3; ++i) bag->_values[i] = static_cast<float>(getFloatValueFromParamArry(i));
    stage->setDevilSkillImprison(bag.get());
    return true;
}

// ---- Rage ----

DevilSkillRage* DevilSkillRage::devilSkill(engine::Dictionary* dict)
{
    DevilSkillRage* skill = build<DevilSkillRage>(dict, -1);
    if (dict) skill->rageAttackKind = skill->getFloatValueFromParamArry(0);
    return skill;
}

bool DevilSkillRage::runDevilSkill()
{
    DevilSkillStage* stage = stageOrLog("DevilSkillRage");
    if (!stage) return false;
    DevilSkill::runDevilSkill();
    int value = 0;
    bool known = true;
    if (rageAttackKind == kDefaultRageAttackKind) {
        stage->addDevilBuffBaseATKPercent(kRageBaseATKPercent);
        value = stage->getDevilBaseATK();
    } else {
        known = attackDamageOfKind(stage, rageAttackKind, value);
    }
    if (known) stage->setDevilSkillRage(value);
    return true;
}

int DevilSkillRage::getRageStartRound() const
{
    int round = getFloatValueFromParamArry(3);
    return round > 0 ? round : 10;
}

int DevilSkillRage::getRageLoopRound() const
{
    int round = getFloatValueFromParamArry(4);
    return round > 0 ? round : 10;
}
