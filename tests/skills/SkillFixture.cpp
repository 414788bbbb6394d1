/*
 * Supplies the shared groundwork for the skill tests: dictionaries shaped like skill data,
 * parameter bags for talents, and control over the player's talents, devil cards and random rolls.
 * Talents and devil cards are stored on the player held by the shared GameManager, so they are
 * reset both before and after a test.
 */
#include "SkillFixture.h"

#include "Battle/Item.h"
#include "Battle/PlayerMain.h"
#include "Core/GameManager.h"
#include "base/Array.h"
#include "base/AutoreleasePool.h"
#include "base/Random.h"
#include "base/String.h"

// Parameters are stored as strings in their given order, because skills read them by position. An
// empty cd leaves the "skillCD" key out altogether instead of storing an empty value.
engine::Dictionary* skillDict(const std::string& group, const std::vector<std::string>& params,
                              const std::string& kind, const std::string& cd)
{
    engine::Dictionary* dict = engine::Dictionary::create();
    dict->setObject(engine::String::create(group), "skillGroup");
    dict->setObject(engine::String::create(kind), "skillType");
    dict->setObject(engine::String::create("name " + group), "skillDisplayName");
    dict->setObject(engine::String::create("des"), "skillDisplayDes");
    dict->setObject(engine::String::create("short"), "skillDisplayShortDes");
    if (!cd.empty()) dict->setObject(engine::String::create(cd), "skillCD");
    engine::Array* list = engine::Array::create();
    for (const std::string& p : params) list->addObject(engine::String::create(p));
    dict->setObject(list, "skillParamValueArry");
    return dict;
}

ParamObject* TalentContext::bag() const
{
    ParamObject* bag = ParamObject::create();
    // The order here fixes which index a talent reads: heroType is value 0 and devilID is value 6.
    // Adding a field also means raising the loop's limit of 7.
    const float values[] = {heroType, attribute, devilGroup, hand, lines, hpFraction, devilID};
    for (int i = 0; i < 7; ++i) bag->_values[i] = values[i];
    return bag;
}

namespace {

// A null talent gives a null card, which is how setTalents empties a slot.
Item* cardWithTalent(Skill* talent)
{
    if (!talent) return nullptr;
    Item* item = Item::create();
    item->talentSkill = talent;
    return item;
}

}  // namespace

void SkillFixture::SetUp()
{
    BattleLayerWorld::SetUp();
    setTalents(nullptr, nullptr);
    equipDevils({});
}

// The player is cleaned up before the battle world is taken down, in the reverse order of SetUp.
void SkillFixture::TearDown()
{
    setTalents(nullptr, nullptr);
    equipDevils({});
    BattleLayerWorld::TearDown();
}

void SkillFixture::setTalents(Skill* leader, Skill* partner)
{
    PlayerMain* hero = GameManager::sharedManager()->getPlayer();
    hero->playerTalentCard = cardWithTalent(leader);
    hero->partnerTalentCard = cardWithTalent(partner);
}

// Replaces the whole list, so an empty id list leaves an empty array on the player, not a null
// one.
void SkillFixture::equipDevils(const std::vector<int>& ids)
{
    engine::Array* cards = engine::Array::create();
    for (int id : ids) {
        Item* item = Item::create();
        item->itemID = id;
        item->itemType = 1;
        cards->addObject(item);
    }
    GameManager::sharedManager()->getPlayer()->itemDevilCardArry = cards;
}

void SkillFixture::scriptRandom(std::vector<uint32_t> values) { engine::Random::script(values); }
