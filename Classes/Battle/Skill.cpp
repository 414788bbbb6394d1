/*
 * Gives skills their shared base: parameters read from the data dictionary, a cooldown, the
 * conditions talents check, and the hero, devil and card figures that casts use. Until
 * loadDataFromGeneralDict has supplied a list, each parameter reads as "0" and the conditions hold
 * for anything. The default hooks answer zero, false, null or a new bag, so PlayerMain can put any
 * question to any talent and take the answer as no effect. The exception is
 * getAttackSkillBuffPercent, which rolls the critical chance of the team's talents.
 */
#include "Battle/Skill.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "Battle/Item.h"
#include "Battle/PlayerDevil.h"
#include "Battle/PlayerMain.h"
#include "Core/GameManager.h"
#include "Core/ParamObject.h"
#include "Deck/CardObject.h"
#include "base/Log.h"
#include "base/Random.h"

namespace {

// The position in this table is stored as skillKindIndex, so the order is fixed, and the loader's
// loop bound of 4 has to match its length.
const char* const kSkillKindNames[] = {"None", "Attack", "Healing", "Magic"};

engine::String* textForKey(engine::Dictionary* dict, const char* key)
{
    return dynamic_cast<engine::String*>(dict->objectForKey(key));
}

// The critical chance and factor of one talent, when it is a special buff.
int criticalBonusOf(Skill* talent, int bonus)
{
    if (!talent || talent->getSkillGroup() != kTalentGroupSpecialBuff) return bonus;
    ParamObject* buff = talent->getSkillSpecialBuff(SpecialBuffType_Critical);
    float roll = static_cast<float>(engine::arc4random() % 100);
    // roll is 0 to 99, so a chance of 30 passes for 0 to 29; 0 never passes and 100 always does.
    if (roll < buff->_values[1]) {
        // The factor is a fraction turned into a percent. Rounding to four decimals first removes
        // single-precision noise: 0.29 arrives as about 28.999999, which the cast would cut to 28
        // instead of 29.
        double factor = std::round(static_cast<double>(buff->_values[2]) * 100.0 * 1e4) / 1e4;
        bonus = static_cast<int>(bonus + factor);
    }
    return bonus;
}

}  // namespace

Skill* Skill::skill(int type, int id)
{
    Skill* made = new Skill(type, 0);
    made->skillID = id;
    made->autorelease();
    return made;
}

Skill::~Skill() = default;

void Skill::loadDataFromGeneralDict(engine::Dictionary* dict)
{
    if (!dict) return;
    if (const engine::String* kind = dict->valueForKey("skillType")) {
        for (int i = 0; i < 4; ++i) {
            if (std::strcmp(kind->getCString(), kSkillKindNames[i]) == 0) {
                skillKindIndex = i;
                break;
            }
        }
    }
    displayName = textForKey(dict, "skillDisplayName");
    displayDes = textForKey(dict, "skillDisplayDes");
    displayShortDes = textForKey(dict, "skillDisplayShortDes");
    paramList = dynamic_cast<engine::Array*>(dict->objectForKey("skillParamValueArry"));
    if (skillType == SkillType_HeroCardActiveSkill) {
        const engine::String* cd = dict->valueForKey("skillCD");
        setSkillMaxCD(cd ? cd->intValue() : 0);
    }
}

void Skill::setSkillMaxCD(int n)
{
    // The cooldown starts full; skillActive keeps its value.
    skillMaxCD = n;
    skillCD = n;
}

void Skill::decreSkillCD(int n)
{
    skillCD -= n;
    if (skillCD < 1) {
        skillCD = 0;
        skillActive = true;
    }
}

void Skill::resetSkillCD()
{
    skillCD = skillMaxCD;
    skillActive = false;
}

const char* Skill::getStrValueFromParamArry(int index) const
{
    // The text "0" instead of null lets the number readers below parse the result unchecked.
    if (!paramList || index < 0 || index >= static_cast<int>(paramList->count())) return "0";
    auto* text = dynamic_cast<engine::String*>(paramList->objectAtIndex(static_cast<unsigned int>(index)));
    return text ? text->getCString() : "0";
}

float Skill::getFloatValueFromParamArry(int index) const
{
    return static_cast<float>(std::strtod(getStrValueFromParamArry(index), nullptr));
}

int Skill::getIntValueFromParamArry(int index) const
{
    return std::atoi(getStrValueFromParamArry(index));
}

float Skill::paramPercent(int p) const
{
    // Parsed in double here, because a detour through getFloatValueFromParamArry would bring in
    // single-precision error before the rounding.
    double percent = std::strtod(getStrValueFromParamArry(p), nullptr) * 100.0;
    return static_cast<float>(std::round(percent * 1e6) / 1e6);
}

unsigned Skill::getParamUnsigned(int index) const
{
    float value = getFloatValueFromParamArry(index);
    // Converting a negative float to unsigned is undefined in C++ once its whole part is below
    // zero, so the sign is tested first.
    return value > 0.0f ? static_cast<unsigned>(value) : 0u;
}

int Skill::getCriticalBonusPercent()
{
    PlayerMain* hero = GameManager::sharedManager()->getPlayer();
    if (!hero) return 0;
    // The first result is passed in as the start of the second: 50 and 30 add up to 80 when both
    // rolls succeed.
    int bonus = criticalBonusOf(hero->getPlayerTalentSkill(), 0);
    return criticalBonusOf(hero->getPartnerTalentSkill(), bonus);
}

// ---- casting numbers ----

Item* Skill::castingItem(CardObject* card)
{
    // A null card or one that is not a devil card leaves silently; only a team lookup that finds
    // nothing is logged.
    if (!card || !card->isDevilCard()) return nullptr;
    PlayerMain* hero = GameManager::sharedManager()->getPlayer();
    Item* item = hero ? hero->getItem(card->selectedPos) : nullptr;
    if (!item) engine::log("Skill: no team card in slot %d for the cast; reading 0", card->selectedPos);
    return item;
}

float Skill::castingCardATK(CardObject* card)
{
    Item* item = castingItem(card);
    return item ? static_cast<float>(GameManager::sharedManager()->getDevilCardATK(item)) : 0.0f;
}

float Skill::castingCardREC(CardObject* card)
{
    Item* item = castingItem(card);
    return item ? static_cast<float>(GameManager::sharedManager()->getDevilCardREC(item)) : 0.0f;
}

float Skill::heroMaxHP()
{
    PlayerMain* hero = GameManager::sharedManager()->getPlayer();
    return hero ? static_cast<float>(hero->getMaxHP()) : 0.0f;
}

float Skill::heroTotREC()
{
    PlayerMain* hero = GameManager::sharedManager()->getPlayer();
    return hero ? static_cast<float>(hero->getPlayerTotREC()) : 0.0f;
}

float Skill::devilCurHP()
{
    PlayerDevil* devil = GameManager::sharedManager()->getDevil();
    return devil ? static_cast<float>(devil->getCurHP()) : 0.0f;
}

bool Skill::runSkill() { return false; }
void Skill::setSkillBuff(Player*) {}
int Skill::getAttackSkillBuffPercent(engine::Array*, CardObject*, int) { return getCriticalBonusPercent(); }
ParamObject* Skill::getSpecialAttackParamObject(ParamObject*) { return ParamObject::create(); }
ParamObject* Skill::getAttackSkillCastValueToPlayer(engine::Array*, CardObject*, int) { return ParamObject::create(); }
ParamObject* Skill::getAttackSkillCastValueToDevil(engine::Array*, CardObject*, int) { return ParamObject::create(); }
bool Skill::isSkillCastingToCard() { return false; }
engine::Array* Skill::getCardTransformArry(CardObject*) { return nullptr; }
ParamObject* Skill::getAttackSkillCastValueToCard() { return ParamObject::create(); }
void Skill::runAttackSkill() {}
void Skill::runSkillForCheckingPokerHand() {}
float Skill::getSkillAttackBuffToPlayer(ParamObject*) { return 0.0f; }
float Skill::getSkillAttackBuffToDevilCard(ParamObject*) { return 0.0f; }
float Skill::getSkillAttackBuffWithPokerHand(ParamObject*) { return 0.0f; }
ParamObject* Skill::getSkillDefenceBuff(int) { return ParamObject::create(); }
ParamObject* Skill::getSkillStatBuffToPlayer(int) { return ParamObject::create(); }
ParamObject* Skill::getSkillStatBuffToDevilCard(int, int, int) { return ParamObject::create(); }
ParamObject* Skill::getSkillSpecialBuff(int) { return ParamObject::create(); }

namespace {
unsigned unsignedPart(float value) { return value > 0.0f ? static_cast<unsigned>(value) : 0u; }
}  // namespace

bool Skill::matchParam(int p, const ParamObject* context, int valueIndex) const
{
    // Both sides are cut to whole numbers, so a parameter of 2.9 matches a value of 2. A context
    // value of -1 counts as 0 and matches only a parameter that is itself 0.
    unsigned wanted = getParamUnsigned(p);
    return wanted == 0 || wanted == unsignedPart(context->_values[valueIndex]);
}

bool Skill::linesHold(int p, const ParamObject* context) const
{
    int n = static_cast<int>(getParamFloat(p));
    int count = static_cast<int>(context->_values[4]);
    if (n > 0) return count >= n;
    if (n < 0) return count <= -n;
    return true;
}

bool Skill::hpHolds(int p, float h) const
{
    float t = getParamFloat(p);
    if (t > 0.0f) return h >= t;
    // Only the upper limit loses its fraction: -50.5 holds up to 50, while 50.5 requires the full
    // 50.5.
    if (t < 0.0f) return h <= static_cast<float>(std::abs(static_cast<int>(t)));
    return true;
}
