/*
 * Fills a small panel with the name, icon, values and skill of an Item or a HeroCard. The scene
 * reader first hands over its nodes by name, and the load methods then write to the members that
 * were bound, skipping absent ones. Item loads are layered: the equip variants call
 * loadItemValues, which calls loadItemIconDes. Both hero loads end in loadHeroCardIconDes, which
 * looks up the active skill in the album. One panel can serve both kinds, so the skill background
 * is switched on or off by the loads that care about it.
 */
#include "PlayerSetting/ItemShortDesSprite.h"

#include "Battle/Item.h"
#include "Battle/Skill.h"
#include "Battle/SkillManager.h"
#include "Core/GameAssert.h"
#include "Core/GameManager.h"
#include "Core/HeroCard.h"
#include "Core/Utilities.h"
#include "UIBase/SceneMember.h"
#include "base/Dictionary.h"
#include "base/Log.h"
#include "labels/LabelBMFont.h"
#include "sprites/Sprite.h"

using namespace engine;

namespace {
constexpr const char* kSource = "Classes/PlayerSetting/ItemShortDesSprite";

#define SHORT_DES_MEMBER(field) SCENE_MEMBER(ItemShortDesSprite, field)
// onAssignCCBMemberVariable searches this table, so a new member that the scene file should fill
// has to be listed here.
const SceneMemberBinding<ItemShortDesSprite> kMembers[] = {
    SHORT_DES_MEMBER(itemShortDesItemName), SHORT_DES_MEMBER(itemShortDesIconSprite), SHORT_DES_MEMBER(itemHPLabel),
    SHORT_DES_MEMBER(itemATKLabel),         SHORT_DES_MEMBER(itemRECLabel),           SHORT_DES_MEMBER(itemSkillLabel),
    SHORT_DES_MEMBER(itemCardCDLabel),      SHORT_DES_MEMBER(itemShortDesSkillBgSprite),
    SHORT_DES_MEMBER(itemHeroSkillNameLabel), SHORT_DES_MEMBER(itemHeroSkillDesLabel),
};
#undef SHORT_DES_MEMBER

void setText(LabelBMFont* label, const std::string& text)
{
    if (label) label->setString(text);
}

// A missing text becomes an empty one, so the label does not keep the previous card's text.
const char* textOf(const String* text) { return text ? text->getCString() : ""; }

// The hero's active skill from its album entry; null when the album names none.
Skill* heroActiveSkill(const HeroCard* hero)
{
    Dictionary* album = GameManager::sharedManager()->getPlayerHeroCardAlbumDataDict(static_cast<HeroCardType>(hero->heroCardType));
    auto* id = album ? dynamic_cast<String*>(album->objectForKey("heroCardActiveSkill")) : nullptr;
    return id ? SkillManager::getSkill(SkillType_HeroCardActiveSkill, id->intValue()) : nullptr;
}
}  // namespace

ItemShortDesSprite* ItemShortDesSprite::itemShortDesSprite(SceneReader* reader)
{
    return createWithReader<ItemShortDesSprite>(reader);
}

// The destructor body runs before the members release their references, so the icon still exists
// when its animation manager is detached.
ItemShortDesSprite::~ItemShortDesSprite()
{
    if (itemShortDesIconSprite) itemShortDesIconSprite->setAnimationManager(nullptr);
}

bool ItemShortDesSprite::onAssignCCBMemberVariable(Ref*, const char* memberName, Node* node)
{
    const SceneMemberLookup lookup = bindNamedSceneMember(kMembers, this, memberName, node);
    GAME_ASSERT(lookup != SceneMemberLookup::Refused, kSource);
    // Only an unknown name is reported as not handled. A refused one trips the assertion above and
    // still counts as handled.
    return lookup != SceneMemberLookup::Unknown;
}

void ItemShortDesSprite::loadItemIconDes(Item* item)
{
    if (!item) return;
    setText(itemShortDesItemName.get(), textOf(item->itemDisplayName.get()));
    if (!itemShortDesIconSprite) return;
    // The level reads the shown devil's maximum, so the face goes first.
    itemShortDesIconSprite->setItemDevilCardSprite(item->itemID);
    itemShortDesIconSprite->setItemSpriteLevel(item->itemCurLevel);
}

// Reads item directly, so callers must test it for null first. The three values come from
// GameManager's calculations for the item.
void ItemShortDesSprite::loadItemValues(Item* item)
{
    GameManager* game = GameManager::sharedManager();
    loadItemIconDes(item);
    setText(itemHPLabel.get(), formatString("%d", game->getDevilCardHP(item)));
    setText(itemATKLabel.get(), formatString("%d", game->getDevilCardATK(item)));
    setText(itemRECLabel.get(), formatString("%d", game->getDevilCardREC(item)));
    setText(itemSkillLabel.get(), item->attackSkill ? item->attackSkill->getSkillDisplayName() : "");
}

void ItemShortDesSprite::loadItemEquipDes(Item* item)
{
    if (!item) return;
    loadItemValues(item);
    // The %2d pads a single digit with a space, so 5 and 12 take the same number of characters.
    setText(itemCardCDLabel.get(), formatString("技能冷卻 : %2d", item->getItemDevilCardCurCD()));
    if (itemShortDesSkillBgSprite) itemShortDesSkillBgSprite->setVisible(false);
}

// The int is never read and serves only to select this overload. The cooldown label keeps its
// earlier text.
void ItemShortDesSprite::loadItemEquipDes(Item* item, int)
{
    if (item) loadItemValues(item);
}

void ItemShortDesSprite::loadHeroCardEquipDes(HeroCard* hero) { loadHeroCardIconDes(hero); }

void ItemShortDesSprite::loadHeroCardIconDes(HeroCard* hero)
{
    if (!hero) return;
    setText(itemShortDesItemName.get(), textOf(hero->heroCardDisplayName.get()));
    // The type is padded to four digits: type 7 gives heroCard0007.png.
    if (itemShortDesIconSprite)
        itemShortDesIconSprite->setItemCardSpriteWithFrameName(String::create(formatString("heroCard%04d.png", hero->heroCardType)));
    // An earlier loadItemEquipDes may have hidden the background. It is shown even when the hero
    // has no active skill; the skill texts are then empty.
    if (itemShortDesSkillBgSprite) itemShortDesSkillBgSprite->setVisible(true);
    Skill* skill = heroActiveSkill(hero);
    setText(itemHeroSkillNameLabel.get(), skill ? skill->getSkillDisplayName() : "");
    if (!itemHeroSkillDesLabel) return;
    // Fitted to the label's size from before the change.
    const Size box = itemHeroSkillDesLabel->getContentSize();
    itemHeroSkillDesLabel->setString(skill ? skill->getSkillDisplayShortDes() : "");
    adjustLabelLengthForEnglish(itemHeroSkillDesLabel.get(), box);
}
