/*
 * Builds a map tower from a scene file and picks its icon by type and status. The reader hands
 * over the child nodes through onAssignCCBMemberVariable(), and setTowerIconSprite() then works on
 * them. The type has to be set before that call, because it selects both the picture and the
 * label's height.
 */
#include "GameMenu/TowerSprite.h"

#include <cstring>

#include "UIBase/SceneMember.h"
#include "labels/LabelBMFont.h"
#include "scenefile/SceneReader.h"
#include "sprites/Sprite.h"
#include "sprites/SpriteFrameCache.h"

using namespace engine;

namespace {
const char* const kSource = "Classes/GameMenu/TowerSprite";

// Rows follow TowerType and columns follow TowerSpriteStatus, so reordering either enum would show
// wrong pictures.
const char* const kIconNames[3][3] = {
    {"worldmap_normal_current.png", "worldmap_normal_lock.png", "worldmap_normal_unlock.png"},
    {"worldmap_boss_current.png", "worldmap_boss_lock.png", "worldmap_boss_unlock.png"},
    {"worldmap_bigboss_current.png", "worldmap_bigboss_lock.png", "worldmap_bigboss_unlock.png"},
};

// The level label sits higher on the taller boss towers.
const Vec2 kLevelLabelPosition(28, 30);
// Indexed by tower type: the label ends up at y 30, 37 or 42.
const float kLevelLabelRaise[3] = {0, 7, 12};

}  // namespace

TowerSprite* TowerSprite::towerSprite(SceneReader* reader)
{
    auto* tower = new TowerSprite();
    if (!tower->initWithReader(reader)) {
        delete tower;
        return nullptr;
    }
    tower->autorelease();
    return tower;
}

TowerSprite::TowerSprite() { preloadSpriteSheet("worldmap.plist"); }

TowerSprite::~TowerSprite()
{
    _towerIconSprite = nullptr;
    _friendIconBgSprite = nullptr;
    _levelLabel = nullptr;
    _friendIconNode1 = nullptr;
    _friendIconNode2 = nullptr;
}

bool TowerSprite::init() { return Sprite::init(); }

const char* TowerSprite::getTowerIconSpriteName(int status) const
{
    // Both range checks protect the table lookup below, since type and status arrive as plain
    // ints.
    if (_towerType < TowerType_Normal || _towerType > TowerType_BigBoss) return nullptr;
    if (status < TowerSpriteStatus_Current || status > TowerSpriteStatus_Unlock) return nullptr;
    return kIconNames[_towerType][status];
}

void TowerSprite::setTowerIconSprite(int status)
{
    const char* name = getTowerIconSpriteName(status);
    SpriteFrame* frame = name ? SpriteFrameCache::getInstance()->spriteFrameByName(name) : nullptr;
    // With an unknown status or a missing frame the icon keeps its previous picture, while the
    // label is still placed.
    if (_towerIconSprite && frame) _towerIconSprite->setDisplayFrame(frame);
    if (!_levelLabel) return;
    const bool known = _towerType >= TowerType_Normal && _towerType <= TowerType_BigBoss;
    _levelLabel->setPosition(kLevelLabelPosition + Vec2(0, known ? kLevelLabelRaise[_towerType] : 0));
}

SEL_MenuHandler TowerSprite::onResolveMenuItemSelector(Ref*, const char*) { return nullptr; }

SEL_ControlHandler TowerSprite::onResolveControlSelector(Ref*, const char*) { return nullptr; }

bool TowerSprite::onAssignCCBMemberVariable(Ref* target, const char* name, Node* node)
{
    // False tells the reader that the member was not taken here; the names must match those in the
    // scene file.
    if (target != this || !name) return false;
    if (std::strcmp(name, "towerIconSprite") == 0) assignSceneMember(_towerIconSprite, node, kSource, __LINE__);
    else if (std::strcmp(name, "friendIconBgSprite") == 0) assignSceneMember(_friendIconBgSprite, node, kSource, __LINE__);
    else if (std::strcmp(name, "levelLabel") == 0) assignSceneMember(_levelLabel, node, kSource, __LINE__);
    else if (std::strcmp(name, "friendIconNode1") == 0) assignSceneMember(_friendIconNode1, node, kSource, __LINE__);
    else if (std::strcmp(name, "friendIconNode2") == 0) assignSceneMember(_friendIconNode2, node, kSource, __LINE__);
    else return false;
    return true;
}
