/*
 * Turns general-data dictionaries into skill objects and picks the skill for a turn. A type name
 * becomes a number through the name table, and the number selects the factory. The choice walks
 * the list in order and stops at the first skill that qualifies, so list order is priority.
 * Choosing may clear first-strike flags but spends no cast; runDevilSkill does that.
 */
#include "Battle/DevilSkillManager.h"

#include "Battle/DevilSkill.h"
#include "Core/GameConstants.h"
#include "base/Log.h"

DevilSkill* DevilSkillManager::getDevilSkill(engine::Dictionary* dict)
{
    if (!dict) return nullptr;
    auto* name = dynamic_cast<engine::String*>(dict->objectForKey("devilSkillType"));
    if (!name) {
        engine::log("DevilSkillManager: devil skill without \"devilSkillType\"");
        return nullptr;
    }
    switch (getDevilSkillTypeFromStr(name->getCString())) {
    case DevilSkillType_Attack: return DevilSkillAttack::devilSkill(dict);
    case DevilSkillType_Healing: return DevilSkillHealing::devilSkill(dict);
    case DevilSkillType_SlotLock: return DevilSkillSlotLock::devilSkill(dict);
    case DevilSkillType_Escape: return DevilSkillEscape::devilSkill(dict);
    case DevilSkillType_SpecialCard: return DevilSkillSpecialCard::devilSkill(dict);
    case DevilSkillType_Imprison: return DevilSkillImprison::devilSkill(dict);
    case DevilSkillType_Rage: return DevilSkillRage::devilSkill(dict);
    // A name that maps to no class ends here without a log line, unlike a missing key.
    default: return nullptr;
    }
}

int DevilSkillManager::getDevilSkillTypeFromStr(const char* text)
{
    return text ? DevilSkillTypeNames.indexOf(text, DevilSkillType_None) : DevilSkillType_None;
}

DevilSkill* DevilSkillManager::getDevilSkillAtIndex(engine::Array* skills, int index)
{
    int count = skills ? static_cast<int>(skills->count()) : 0;
    if (index < 0 || index >= count) {
        engine::log("DevilSkillManager: devil skill index %d outside the devil's %d skills", index, count);
        return nullptr;
    }
    // An element of another class also gives null, without a log line.
    return dynamic_cast<DevilSkill*>(skills->objectAtIndex(static_cast<unsigned int>(index)));
}

DevilSkill* DevilSkillManager::chooseDevilSkillForCasting(engine::Array* skills, bool& devilStrikesFirst,
                                                          float hpPercent, int round, DevilSkill* rageSkill,
                                                          bool rageRound)
{
    // Tested before the list, so a devil without skills can still rage.
    if (rageRound && rageSkill) return rageSkill;
    int count = skills ? static_cast<int>(skills->count()) : 0;
    if (count == 0) {
        engine::log("DevilSkillManager: the devil has no skills to cast");
        return nullptr;
    }
    for (int i = 0; i < count; ++i) {
        auto* skill = dynamic_cast<DevilSkill*>(skills->objectAtIndex(static_cast<unsigned int>(i)));
        if (!skill) continue;
        // Must come before canBeChosen, which refuses a skill loaded with no casts. HP, round and
        // chance play no part, and clearing both flags keeps the rule from firing again next turn.
        if (devilStrikesFirst && skill->isFirstStrike) {
            devilStrikesFirst = false;
            skill->isFirstStrike = false;
            return skill;
        }
        if (skill->getDevilSkillType() == DevilSkillType_Escape) return skill;
        // Each candidate makes its own roll, so a later skill is reached only after the earlier
        // ones fail.
        if (skill->canBeChosen(hpPercent, round)) return skill;
    }
    return nullptr;
}
