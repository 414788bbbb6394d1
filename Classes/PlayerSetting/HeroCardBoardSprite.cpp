/*
 * Builds a hero's board from a scene file and lets callers change its stars, lock mark and icon.
 * The reader offers each named node to the member table, which fills the fields; the setters work
 * on those fields, so they have a visible effect only after loading.
 */
#include "PlayerSetting/HeroCardBoardSprite.h"

#include "Core/GameAssert.h"
#include "Core/GameLayerFlowController.h"
#include "Core/HeroCardBoardSpriteLoader.h"
#include "Core/Utilities.h"
#include "UIBase/SceneMember.h"
#include "base/Log.h"
#include "labels/LabelTTF.h"
#include "sprites/Sprite.h"

using namespace engine;

namespace {
constexpr const char* kSource = "Classes/PlayerSetting/HeroCardBoardSprite";
constexpr int kStarsPerRow = 4;

#define BOARD_MEMBER(field) SCENE_MEMBER(HeroCardBoardSprite, field)
const SceneMemberBinding<HeroCardBoardSprite> kMembers[] = {
    BOARD_MEMBER(heroCardName),       BOARD_MEMBER(heroCardLock),        BOARD_MEMBER(heroIconSpriteNew),
    BOARD_MEMBER(heroCardHPBuffNode), BOARD_MEMBER(heroCardATKBuffNode), BOARD_MEMBER(heroCardRECBuffNode),
};
#undef BOARD_MEMBER
}  // namespace

HeroCardBoardSprite* HeroCardBoardSprite::heroCardBoardSprite(SceneReader* reader)
{
    return createWithReader<HeroCardBoardSprite>(reader);
}

HeroCardBoardSprite* HeroCardBoardSprite::heroCardBoardSprite(const char* file)
{
    // The cast turns a loaded root of another type into null, so callers have one failure to
    // check.
    return dynamic_cast<HeroCardBoardSprite*>(GameLayerFlowController::loadCCBISpriteWithDefaultLoader(
        file, "HeroCardBoardSprite", HeroCardBoardSpriteLoader::loader()));
}

HeroCardBoardSprite::HeroCardBoardSprite()
{
    // The sheets are requested at construction, before setLockedHero looks up an icon frame by
    // name.
    preloadSpriteSheet("playersetting.plist");
    preloadSpriteSheet("hero.plist");
}

HeroCardBoardSprite::~HeroCardBoardSprite()
{
    heroCardName = nullptr;
    heroCardLock = nullptr;
    heroIconSpriteNew = nullptr;
    heroCardHPBuffNode = nullptr;
    heroCardATKBuffNode = nullptr;
    heroCardRECBuffNode = nullptr;
}

bool HeroCardBoardSprite::init() { return AnimSprite::initWithReader(nullptr); }

bool HeroCardBoardSprite::onAssignCCBMemberVariable(Ref*, const char* memberName, Node* node)
{
    const SceneMemberLookup lookup = bindNamedSceneMember(kMembers, this, memberName, node);
    // A refused binding trips the assertion, while an unknown name only returns false to the
    // reader.
    GAME_ASSERT(lookup != SceneMemberLookup::Refused, kSource);
    return lookup != SceneMemberLookup::Unknown;
}

void HeroCardBoardSprite::setBuffIcon(Node* node, int count)
{
    if (!node) return;
    // A count of 2 shows tags 0 and 1 and hides 2 and 3; zero or less hides all four, and more
    // than 4 shows no extra star. Missing tags are skipped.
    for (int tag = 0; tag < kStarsPerRow; ++tag)
        if (Node* star = node->getChildByTag(tag)) star->setVisible(tag < count);
}

void HeroCardBoardSprite::setHPBuffIcon(int count) { setBuffIcon(heroCardHPBuffNode.get(), count); }
void HeroCardBoardSprite::setATKBuffIcon(int count) { setBuffIcon(heroCardATKBuffNode.get(), count); }
void HeroCardBoardSprite::setRECBuffIcon(int count) { setBuffIcon(heroCardRECBuffNode.get(), count); }

void HeroCardBoardSprite::setLockedHero(bool locked, int heroType)
{
    if (heroCardLock) heroCardLock->setVisible(locked);
    // Type 3 gives "hero_player_setting_hero_icon_03dark.png" when locked and
    // "hero_player_setting_hero_icon_03.png" when not.
    const std::string frame = formatString(locked ? "hero_player_setting_hero_icon_%02ddark.png"
                                                  : "hero_player_setting_hero_icon_%02d.png",
                                           heroType);
    if (!setSpriteFrameIfPresent(heroIconSpriteNew.get(), frame)) log("HeroCardBoardSprite: no frame %s", frame.c_str());
}
