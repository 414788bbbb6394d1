/*
 * Turns a skill type and id into a ready skill object. Attack and talent skills take the same
 * path: the id finds a dictionary in the general data, its "skillGroup" text becomes a group
 * number, and that number picks the subclass, which loads itself from the dictionary. Hero active
 * skills skip the data lookup and map the id straight to a class.
 */
#include "Battle/SkillManager.h"

#include <cstring>

#include "Battle/SkillActiveBuff.h"
#include "Battle/SkillAttackBlock.h"
#include "Battle/SkillAttackBuff.h"
#include "Battle/SkillBingo.h"
#include "Battle/SkillHolyLight.h"
#include "Battle/SkillNukeAttack.h"
#include "Battle/SkillSuitTransformation.h"
#include "Battle/SkillCardTransform.h"
#include "Battle/SkillHealing.h"
#include "Battle/SkillImprovedAttack.h"
#include "Battle/SkillNuke.h"
#include "Battle/SkillDefenceBuff.h"
#include "Battle/SkillSpecialBuff.h"
#include "Battle/SkillStatBuff.h"
#include "Core/GameManager.h"
#include "base/Log.h"

namespace {

// A name's position is its group number, and the switch in attackSkill and the number each
// subclass passes to its constructor depend on it. Reordering the names would build the wrong
// classes.
const char* const kAttackGroupNames[] = {"None", "Improved Attack", "Nuke", "Healing", "Active Buff",
                                         "Card Transform"};
const char* const kTalentGroupNames[] = {"None", "Attack Buff", "Defence Buff", "Stat Buff", "Special Buff"};

int indexIn(const char* const* names, int count, const char* text)
{
    // A null text ends the loop at once and gives 0, the same index as "None".
    for (int i = 0; text && i < count; ++i)
        if (std::strcmp(names[i], text) == 0) return i;
    return 0;
}

const char* groupText(engine::Dictionary* dict)
{
    const engine::String* group = dict->valueForKey("skillGroup");
    // An entry without a group yields null, which ends up as group 0 and so as no skill.
    return group ? group->getCString() : nullptr;
}

Skill* attackSkill(int id)
{
    engine::Dictionary* dict = GameManager::sharedManager()->getDevilCardAttackSkillDataDict(id);
    if (!dict) {
        engine::log("SkillManager: no attack skill %d in the general data", id);
        return nullptr;
    }
    switch (SkillManager::getSkillGroupFromStr(SkillType_DevilCardAttackSkill, groupText(dict))) {
    case 1: return SkillImprovedAttack::skill(dict);
    case 2: return SkillNuke::skill(dict);
    case 3: return SkillHealing::skill(dict);
    case 4: return SkillActiveBuff::skill(dict);
    case 5: return SkillCardTransform::skill(dict);
    default: return nullptr;
    }
}

Skill* talentSkill(int id)
{
    engine::Dictionary* dict = GameManager::sharedManager()->getDevilCardTalentSkillDataDict(id);
    if (!dict) {
        engine::log("SkillManager: no talent skill %d in the general data", id);
        return nullptr;
    }
    switch (SkillManager::getSkillGroupFromStr(SkillType_DevilCardTalentSkill, groupText(dict))) {
    case 1: return SkillAttackBuff::skill(dict);
    case 2: return SkillDefenceBuff::skill(dict);
    case 3: return SkillStatBuff::skill(dict);
    case 4: return SkillSpecialBuff::skill(dict);
    default: return nullptr;
    }
}

Skill* heroActiveSkill(int id)
{
    switch (id) {
    case 1: return SkillHolyLight::skill(id);
    case 2: return SkillBingo::skill(id);
    case 3: return SkillSuitTransformation::skill(id);
    // Several ids share a class, so the factory stores the id it is given to tell them apart; the
    // classes for ids 1 and 2 set their own.
    case 4: case 6: case 8: case 10: return SkillNukeAttack::skill(id);
    case 5: case 7: case 9: case 11: return SkillAttackBlock::skill(id);
    default: return nullptr;
    }
}

}  // namespace

int SkillManager::getSkillGroupFromStr(SkillType type, const char* text)
{
    // The counts 6 and 5 are the table lengths and must grow with them, or a new name is never
    // found.
    if (type == SkillType_DevilCardAttackSkill) return indexIn(kAttackGroupNames, 6, text);
    if (type == SkillType_DevilCardTalentSkill) return indexIn(kTalentGroupNames, 5, text);
    return 0;
}

Skill* SkillManager::getSkill(SkillType type, int id)
{
    if (id <= 0) return nullptr;
    switch (type) {
    case SkillType_DevilCardAttackSkill: return attackSkill(id);
    case SkillType_DevilCardTalentSkill: return talentSkill(id);
    case SkillType_HeroCardActiveSkill: return heroActiveSkill(id);
    default: return nullptr;
    }
}
