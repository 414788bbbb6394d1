/*
 * Builds the enemy devil from the game data and decides what it does each turn. setDevilParam
 * loads identity, level, texts and element; setDevilHP, setDevilATK and setDevilDEF then look up
 * their curves by that element and level, so they must come later. Skills follow through
 * addDevilSkill, which may also change the cooldown and the rage rounds. In battle,
 * getDevilSkillForCasting picks a skill by round and HP, or null for a normal attack, whose damage
 * getDevilDmg works out. The round is read from GameManager, not counted here.
 */
#include "Battle/PlayerDevil.h"

#include <cmath>

#include "Battle/DevilSkill.h"
#include "Battle/DevilSkillManager.h"
#include "Battle/PlayerMain.h"
#include "Battle/Skill.h"
#include "Core/GameManager.h"
#include "Core/ParamObject.h"
#include "base/Dictionary.h"
#include "base/Log.h"
#include "base/Random.h"

namespace {
// The index of a text in a name table, or the current value when the text is missing or unknown.
int indexFromText(const NameTable& table, const engine::String* text, int current)
{
    if (!text) return current;
    return table.indexOf(text->getCString(), current);
}

// Keeps both rage rounds above zero, so that isRage gets a usable divisor.
int positiveOr10(int rounds) { return rounds > 0 ? rounds : 10; }
}  // namespace

PlayerDevil* PlayerDevil::create()
{
    PlayerDevil* devil = new PlayerDevil();
    // The devil is handed out autoreleased, so a caller that keeps it must hold a reference of its
    // own.
    devil->autorelease();
    return devil;
}

PlayerDevil::PlayerDevil()
{
    playerType = 1;
}

void PlayerDevil::resetPlayer()
{
    // Call this before adding skills: run afterwards, it would put the rounds set by a rage skill
    // back to 10. The skill list and the attack cooldown aren't touched.
    Player::resetPlayer();
    escape = false;
    rage = false;
    setRageRound();
}

// ---- loading

void PlayerDevil::setDevilParam(int devilId, int newLevel)
{
    // These four are set before the album lookup, so they change even for an unknown id, while the
    // texts, cooldown and element then stay as they were.
    setDevilID(devilId);
    setLevel(newLevel);
    setEscape(false);
    setRage(false);
    GameManager* game = GameManager::sharedManager();
    engine::Dictionary* d = game->getDevilAlbumBasicDataDict(devilId);
    if (!d) {
        engine::log("PlayerDevil: devil%04d is not in the devil album", devilId);
        return;
    }
    // Like the other album texts, a missing name keeps the previous devil's.
    if (auto* name = dynamic_cast<engine::String*>(d->objectForKey("devilDisplayName"))) setDeviDisplayName(name);
    setDevilEnemyType(d->valueForKey("devilEnemyType"));
    setDevilGroup(d->valueForKey("devilGroup"));
    setDevilSize(d->valueForKey("devilSize"));
    setDevilMoveAnimType(d->valueForKey("devilMoveAnimType"));
    setDevilAttackAnimType(d->valueForKey("devilAttackAnimType"));
    const engine::String* cd = d->valueForKey("devilAttackCD");
    // A missing cooldown becomes 0, which setAttackCD ignores, so the earlier cooldown stays in
    // force.
    setAttackCD(cd ? cd->intValue() : 0);
    setAttributeType(game->getAttributeTypeFromDevilID(devilId));
    setAttributeType(game->getDevilCardSuit(devilId));
}

void PlayerDevil::setDevilEnemyType(const engine::String* text)
{
    devilEnemyType = indexFromText(DevilEnemyTypeNames, text, devilEnemyType);
}

void PlayerDevil::setDevilGroup(const engine::String* text) { devilGroup = indexFromText(DevilGroupNames, text, devilGroup); }

void PlayerDevil::setDevilSize(const engine::String* text) { devilSize = indexFromText(DevilSizeNames, text, devilSize); }

void PlayerDevil::setDevilMoveAnimType(const engine::String* text)
{
    devilMoveAnimType = indexFromText(DevilMoveAnimTypeNames, text, devilMoveAnimType);
}

void PlayerDevil::setDevilAttackAnimType(const engine::String* text)
{
    devilAttackAnimType = indexFromText(DevilAttackAnimTypeNames, text, devilAttackAnimType);
}

// The bonus percentage belongs to the number of the devil's card. It raises HP and attack, but not
// defence.
int PlayerDevil::devilCardBuffPercent() const
{
    GameManager* game = GameManager::sharedManager();
    return GameManager::getCardBuffNum(game->getDevilCardNum(devilID));
}

void PlayerDevil::setDevilHP(float adjust)
{
    // The two percentages multiply: base 1000 with a card bonus of 10 and an adjustment of 20
    // gives 1320. An adjustment of 0 changes nothing. setMaxHP then applies the HP buffs on top.
    const int base = GameManager::sharedManager()->getDevilHP(attributeType, level);
    const float p = static_cast<float>((devilCardBuffPercent() + 100.0) / 100.0);
    const float q = static_cast<float>((adjust + 100.0) / 100.0);
    setMaxHP(static_cast<int>(std::round(static_cast<float>(base) * p * q)));
    // setMaxHP has already filled the current HP; this call is what brings the bar up to date.
    restoreFullHP();
}

void PlayerDevil::setDevilATK(float adjust)
{
    const int base = GameManager::sharedManager()->getDevilBaseATK(attributeType, level);
    // The same two factors as for HP, but rounded into the base value, so buffs and nerfs still
    // apply later in getBaseATK.
    const double scaled = base * (devilCardBuffPercent() + 100.0) / 100.0 * (adjust + 100.0) / 100.0;
    setBaseATK(static_cast<int>(std::round(static_cast<float>(scaled))));
}

void PlayerDevil::setDevilDEF(float value)
{
    // The level data's value replaces the curve.
    if (value > 0) {
        // The fraction is cut off, so 12.9 becomes 12.
        setBaseDEF(static_cast<int>(value));
        return;
    }
    setBaseDEF(GameManager::sharedManager()->getDevilBaseDEF(attributeType, level));
}

// ---- attack cooldown

int PlayerDevil::setAttackCD(int n)
{
    // Zero or a negative number leaves both the running cooldown and its maximum alone, and the
    // call then just returns the maximum.
    if (n > 0) attackCD = maxAttackCD = n;
    return maxAttackCD;
}

int PlayerDevil::decreAttackCD(int n)
{
    // Stops at 0: a cooldown of 3 lowered by 5 gives 0, not -2.
    attackCD -= n;
    if (attackCD < 1) attackCD = 0;
    return attackCD;
}

// ---- skills

void PlayerDevil::addDevilSkill(DevilSkill* skill)
{
    if (!skill) {
        engine::log("PlayerDevil: no skill to add");
        return;
    }
    // The list is created with the first skill, so it may be null before that and the other
    // methods check for it.
    if (!devilSkillArry) devilSkillArry = engine::Array::create();
    devilSkillArry->addObject(skill);
    // The cooldown is cleared so that the devil can act at once. Load the devil first, since a
    // later setDevilParam with a positive cooldown would overwrite the 0.
    if (skill->isFirstStrike) {
        devilStrike = true;
        attackCD = 0;
    }
    if (auto* rageSkill = dynamic_cast<DevilSkillRage*>(skill))
        setRageRound(rageSkill->getRageStartRound(), rageSkill->getRageLoopRound());
}

void PlayerDevil::setRageRound(int rageStart, int rageLoop)
{
    rageStartRound = positiveOr10(rageStart);
    rageLoopRound = positiveOr10(rageLoop);
}

void PlayerDevil::cleanDevilSkillArry()
{
    // Empties the list but keeps the array object. Rage rounds and the first-strike flag set by
    // the removed skills remain.
    if (devilSkillArry) devilSkillArry->removeAllObjects();
}

DevilSkill* PlayerDevil::getDevilSkill(int index) const
{
    return DevilSkillManager::getDevilSkillAtIndex(devilSkillArry, index);
}

DevilSkill* PlayerDevil::getRageSkill() const
{
    if (devilSkillArry) {
        for (engine::Ref* object : *devilSkillArry)
            if (auto* skill = dynamic_cast<DevilSkillRage*>(object)) return skill;
    }
    return nullptr;
}

DevilSkill* PlayerDevil::getDevilSkillForCasting()
{
    // Rage comes before the choice rules, so HP and first strike play no part in a rage round.
    // Asking again in the same round still finds a rage round, because the start round also fits
    // the loop.
    if (isRage()) {
        // The first rage cast switches rage on; from then on it comes every loop round.
        setRage(true);
        if (DevilSkill* own = getRageSkill()) return own;
        // A devil without a rage skill of its own gets a fresh built-in one each
        // time, kept only until the next so the battle screen can finish with it.
        builtInRageSkill = DevilSkillRage::devilSkill();
        builtInRageSkill->setDisplayName(engine::String::create("狂暴之力"));
        return builtInRageSkill.get();
    }
    // The choice rules take HP on a scale of 0 to 100, while getCurHPPercent returns a fraction.
    const float hpPercent = getCurHPPercent() * 100.0f;
    return DevilSkillManager::chooseDevilSkillForCasting(devilSkillArry, devilStrike, hpPercent, currentRound(),
                                                         nullptr, false);
}

void PlayerDevil::resetDevilDisable(int type)
{
    if (!devilSkillArry) return;
    for (engine::Ref* object : *devilSkillArry) {
        auto* skill = dynamic_cast<DevilSkill*>(object);
        // Skills of other types keep their flag, so only the named kind becomes available again.
        if (skill && skill->getDevilSkillType() == type) skill->isDisabled = false;
    }
}

// ---- states

int PlayerDevil::currentRound() { return GameManager::sharedManager()->getCurrentRound(); }

// Until rage is on, only the start round counts; getDevilSkillForCasting switches it on there.
// With start 10 and loop 3, rage rounds are 10, 13, 16 and so on.
bool PlayerDevil::isRage(int round) const
{
    if (!rage) return round == rageStartRound;
    if (rageLoopRound <= 0) return false;
    return (round - rageStartRound) % rageLoopRound == 0;
}

// ---- damage

int PlayerDevil::getDevilDmg(PlayerMain* hero)
{
    // Attack buffs and nerfs are already in this number. The hero's defence isn't subtracted here.
    const int attack = getBaseATK();
    float kept = 100.0f;
    if (!hero) {
        engine::log("PlayerDevil: no hero side; the devil's damage counts no talents");
    } else {
        for (Skill* talent : {hero->getPlayerTalentSkill(), hero->getPartnerTalentSkill()}) {
            if (!talent) continue;
            ParamObject* bag = talent->getSkillDefenceBuff(attributeType);
            // Each talent's third value is a percentage cut taken from what the previous one left.
            // Two cuts of 50 keep 25 percent, so an attack of 300 deals 75; the final fraction is
            // dropped. A talent without a bag or with a value of 0 or less changes nothing.
            if (bag && bag->_values[2] > 0) kept = static_cast<float>(kept * (100.0 - bag->_values[2]) / 100.0);
        }
    }
    return static_cast<int>(attack * (kept / 100.0));
}

std::string PlayerDevil::getDevilAnimName(DevilAnimType anim) const
{
    // Size and movement type begin each name. The attack type is added only for the attack
    // animation; the others end in their own table name.
    std::string name = std::string(DevilSizeNames.at(devilSize)) + DevilMoveAnimTypeNames.at(devilMoveAnimType) + "Devil";
    if (anim == DevilAnimType_Attack) return name + DevilAttackAnimTypeNames.at(devilAttackAnimType) + "Attack";
    return name + DevilAnimTypeNames.at(anim);
}

void PlayerDevil::printDevil() const
{
    engine::log("devilID: %d", devilID);
    // A devil whose name was never loaded has a null pointer here, so an empty text is logged
    // instead.
    engine::log("devilDisplayName: %s", devilDisplayName ? devilDisplayName->getCString() : "");
    engine::log("devilGroup: %d", devilGroup);
}
