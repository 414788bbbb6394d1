/*
 * Casts an attack skill in two halves: one bag of numbers for the hero and one for the devil. The
 * hero half carries parameter 7 as the heal; the devil half spreads parameters 1 to 6 over values
 * 0 to 5 when the kind is 0. The devil half also adds talent damage drawn from the hero's own and
 * partner talents.
 */
#include "Battle/SkillActiveBuff.h"

#include "Core/ParamObject.h"

SkillActiveBuff* SkillActiveBuff::skill(engine::Dictionary* dict)
{
    auto* made = new SkillActiveBuff();
    made->loadDataFromGeneralDict(dict);
    made->autorelease();
    return made;
}
#include "Battle/PlayerMain.h"
#include "Core/GameManager.h"
#include "Deck/CardObject.h"

namespace {

// Extra damage of an active-buff talent: a percent of the hero's max HP.
double talentExtraDamage(Skill* talent, float heroMaxHP)
{
    // The group test comes first, so only a special-buff talent is asked for its numbers.
    if (!talent || talent->getSkillGroup() != kTalentGroupSpecialBuff) return 0.0;
    ParamObject* buff = talent->getSkillSpecialBuff(SpecialBuffType_ActiveBuffHP);
    // With 2000 max HP and a value 1 of 5, the extra is 100.
    return static_cast<double>(heroMaxHP) * buff->_values[1] / 100.0;
}

}  // namespace

ParamObject* SkillActiveBuff::getAttackSkillCastValueToPlayer(engine::Array*, CardObject* card, int)
{
    ParamObject* bag = ParamObject::create();
    // The cast truncates, so a heal of 0.5 counts as none.
    if (!card || !card->isDevilCard() || static_cast<int>(getParamFloat(7)) <= 0) return bag;
    bag->_values[0] = getParamFloat(7);
    bag->_flags[0] = true;
    return bag;
}

ParamObject* SkillActiveBuff::getAttackSkillCastValueToDevil(engine::Array*, CardObject* card, int)
{
    ParamObject* bag = ParamObject::create();
    if (!card || !card->isDevilCard()) return bag;
    if (getParamUnsigned(0) == 0) {
        bag->_values[0] = getParamFloat(1);
        bag->_values[1] = paramPercent(2);
        bag->_values[2] = paramPercent(3);
        bag->_values[3] = getParamFloat(4);
        bag->_values[4] = getParamFloat(5);
        bag->_values[5] = getParamFloat(6);
        bag->_flags[0] = true;
    }
    PlayerMain* hero = GameManager::sharedManager()->getPlayer();
    if (hero) {
        double extra = bag->_values[5];
        extra += talentExtraDamage(hero->getPlayerTalentSkill(), heroMaxHP());
        extra += talentExtraDamage(hero->getPartnerTalentSkill(), heroMaxHP());
        bag->_values[5] = static_cast<float>(extra);
    }
    return bag;
}
