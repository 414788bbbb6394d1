// WorldMapLayer: the avatar's and the towers' animations. S is the selected
// level's tower, N the progress level's, A the avatar.
#include <cstdint>

#include "Core/GameConstants.h"
#include "Core/GameManager.h"
#include "Core/SoundManager.h"
#include "Core/Utilities.h"
#include "GameMenu/TowerSprite.h"
#include "GameMenu/WorldMapLayer.h"
#include "GameMenu/WorldMapScrollLayer.h"
#include "UIElement/CCExtScrollView.h"
#include "actions/CallFunc.h"
#include "actions/CallFuncND.h"
#include "actions/DelayTime.h"
#include "actions/FadeIn.h"
#include "actions/FadeOut.h"
#include "actions/JumpTo.h"
#include "actions/MoveTo.h"
#include "actions/Place.h"
#include "actions/RepeatForever.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "actions/TintTo.h"
#include "effects/ParticleSystem.h"
#include "labels/LabelBMFont.h"
#include "menus/Menu.h"
#include "menus/MenuItemSprite.h"
#include "sprites/Sprite.h"

using namespace engine;

namespace {
GameManager* game() { return GameManager::sharedManager(); }

// Height above the tower, by type, where the avatar stands.
float standHeight(int type)
{
    switch (type) {
    case TowerType_Boss: return 18;
    case TowerType_BigBoss: return 28;
    default: return 8;
    }
}

// The squash a tower plays when the avatar goes in or comes out.
FiniteTimeAction* squash()
{
    // Taller, wider, then back to normal, 0.2 s each: any sequence holding it grows by 0.6 s. A
    // new action is built per call, since one action serves one target at a time.
    return Sequence::create(ScaleTo::create(0.2f, 1, 1.1f), ScaleTo::create(0.2f, 1.1f, 1), ScaleTo::create(0.2f, 1, 1));
}

FiniteTimeAction* playEffect(SFX effect)
{
    // The effect's number travels in the data pointer itself, widened to pointer size; it points
    // at nothing and must be read back as a number.
    return CallFuncND::create(SoundManager::sharedManager(), sel_callfuncND(SoundManager::playsfxInteger),
                              reinterpret_cast<void*>(static_cast<intptr_t>(effect)));
}
}  // namespace

// The result is in the coordinates of the tower's parent: 2 left of the tower, and up by the
// avatar's height plus the stand height. A normal tower at (100, 500) and an avatar 60 high give
// (98, 568). Without a tower or an avatar it is the origin.
Vec2 WorldMapLayer::getPlayerAvatarPosAtLevelNode(TowerSprite* tower) const
{
    if (!tower) tower = getTowerSpriteByTag(game()->_curLevel);
    Sprite* a = avatar();
    if (!tower || !a) return Vec2();
    const Vec2& at = tower->getPosition();
    return Vec2(at.x - 2, at.y + a->getContentSize().height + standHeight(tower->getTowerType()));
}

void WorldMapLayer::setPlayerAvatarPos()
{
    if (Sprite* a = avatar()) a->setPosition(getPlayerAvatarPosAtLevelNode(nullptr));
}

// Unless direct, tower and avatar play side by side. The tower's sequence starts the battle after
// 0.5 + 0.6 + 0.5 = 1.6 s; the avatar's is over by 0.7 s and has no callback, so retiming it
// doesn't move the start of the battle.
void WorldMapLayer::setPlayerAvatarEnterTowerAnim(bool direct)
{
    if (direct) {
        loadInGameLayer();
        return;
    }
    // Held by the callback, so the layer outlives the wait before loadInGameLayer.
    RefPtr<WorldMapLayer> self(this);
    if (TowerSprite* tower = getTowerSpriteByTag(game()->_curLevel)) {
        tower->stopAllActions();
        tower->runAction(Sequence::create(DelayTime::create(0.5f), playEffect(SE_EnterLevel), squash(),
                                          DelayTime::create(0.5f), CallFunc::create([self] { self->loadInGameLayer(); })));
    }
    Sprite* a = avatar();
    if (!a) return;
    const Vec2 at = a->getPosition();
    a->stopAllActions();
    // Scale and position run as two parallel actions: up 20 while swelling, then down to 30 below
    // the start, a fall of 50, while shrinking to nothing.
    a->runAction(Sequence::create(DelayTime::create(0.3f), ScaleTo::create(0.1f, 1.1f), ScaleTo::create(0.3f, 0)));
    a->runAction(Sequence::create(DelayTime::create(0.3f), MoveTo::create(0.1f, at + Vec2(0, 20)),
                                  MoveTo::create(0.2f, at + Vec2(0, -30))));
}

// Everything is queued at once and kept in step by delays alone. After 1 s the avatar grows out of
// the selected level's tower; at 1.6 s that tower's squash ends and setTowerPopUpAnimFinished
// runs. On a first clear the lock on the progress level's tower fades from 1 s to 1.5 s and
// bursts, and the walk starts at 3 s; otherwise the idle pulse starts at 2 s. A change to one
// delay means checking the others.
void WorldMapLayer::setPlayerAvatarLeaveTowerAnim()
{
    GameManager* manager = game();
    TowerSprite* cleared = getTowerSpriteByTag(manager->_curLevel);
    TowerSprite* opened = getTowerSpriteByTag(manager->_progressLevel);
    RefPtr<WorldMapLayer> self(this);
    const bool firstClear = manager->_isFirstClear;
    if (firstClear && opened && opened->getTowerIconSprite()) {
        // A lock icon laid over the tower's own icon keeps it looking closed until the fade.
        Sprite* cover = Sprite::createWithSpriteFrameName(opened->getTowerIconSpriteName(TowerSpriteStatus_Lock));
        if (cover) {
            cover->setAnchorPoint(Vec2(0.5f, 0));
            cover->setPosition(opened->getTowerIconSprite()->getPosition());
            opened->addChild(cover, 1);
            // Same z as the cover but placed there after it, so the level label is drawn in front.
            if (opened->getLevelLabel()) opened->reorderChild(opened->getLevelLabel(), 1);
            RefPtr<TowerSprite> burst(opened);
            cover->runAction(Sequence::create(DelayTime::create(1), FadeOut::create(0.5f),
                                              CallFunc::create([self, burst] { self->addExplodeEffect(burst.get()); })));
        }
    }
    if (Node* picture = cleared ? cleared->getChildByTag(0) : nullptr) {
        picture->runAction(Sequence::create(DelayTime::create(1), squash(),
                                            CallFunc::create(this, sel_callfunc(WorldMapLayer::setTowerPopUpAnimFinished))));
    }
    Sprite* a = avatar();
    if (a) {
        a->setScale(0);
        a->runAction(Sequence::create(DelayTime::create(1), ScaleTo::create(0.3f, 1, 1)));
    }
    if (firstClear) {
        manager->_isFirstClear = false;
        // Set for the whole 3 s wait, not just the jump; setPlayerAvatarIdleAnim clears it when
        // the walk ends.
        _isAvatarWalking = true;
        if (a) a->runAction(Sequence::create(DelayTime::create(3), CallFunc::create(this, sel_callfunc(WorldMapLayer::setPlayerAvatarWalkAnim))));
    } else if (a) {
        a->runAction(Sequence::create(DelayTime::create(2), CallFunc::create(this, sel_callfunc(WorldMapLayer::setPlayerAvatarIdleAnim))));
    }
}

void WorldMapLayer::setPlayerAvatarWalkAnim()
{
    TowerSprite* from = getTowerSpriteByTag(game()->_curLevel);
    TowerSprite* to = getTowerSpriteByTag(game()->_progressLevel);
    Sprite* a = avatar();
    if (!a || !to) return;
    const Vec2 target = getPlayerAvatarPosAtLevelNode(to);
    const float rise = from ? to->getPositionY() - from->getPositionY() : 0;
    // The arc is as high as the climb, but at least 30: towers at heights 400 and 520 give 120,
    // while a target level with the start or below it gives 30.
    const float height = rise > 30 ? rise : 30;
    RefPtr<WorldMapLayer> self(this);
    RefPtr<Sprite> walker(a);
    a->stopAllActions();
    a->runAction(Sequence::create(DelayTime::create(0.1f), JumpTo::create(1, target, height, 1),
                                  CallFunc::create([self, walker] { self->reorderScrollViewNode(walker.get(), 0); }),
                                  DelayTime::create(0.2f),
                                  CallFunc::create(this, sel_callfunc(WorldMapLayer::setPlayerAvatarIdleAnim))));
    // Runs beside the jump: flattened to 0.8 in the 0.1 s before take-off, held for 0.1 s, then
    // restored at once by the zero-length step.
    a->runAction(Sequence::create(ScaleTo::create(0.1f, 1, 0.8f), DelayTime::create(0.1f), ScaleTo::create(0, 1),
                                  DelayTime::create(1), ScaleTo::create(0.1f, 1, 0.8f), DelayTime::create(0.1f),
                                  ScaleTo::create(0.2f, 1)));
    if (from) {
        RefPtr<TowerSprite> start(from);
        from->runAction(Sequence::create(DelayTime::create(0.1f),
                                         CallFunc::create([self, start] { self->reorderScrollViewNode(start.get(), 0); })));
    }
}

void WorldMapLayer::setPlayerAvatarIdleAnim()
{
    _isAvatarWalking = false;
    Sprite* a = avatar();
    if (!a) return;
    // Ends what still runs, so repeated calls don't stack pulses. The scale is then reset because
    // a stopped action leaves it wherever it was.
    a->stopAllActions();
    a->setScale(1);
    a->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(1, 1.1f), ScaleTo::create(1, 1))));
}

void WorldMapLayer::addExplodeEffect(TowerSprite* tower)
{
    if (!tower) return;
    if (tower->getTowerType() == TowerType_Normal) SoundManager::sharedManager()->playsfx(SE_UnlockLevel);
    Node* content = _mapScrollView ? _mapScrollView->getContainer() : nullptr;
    ParticleSystem* burst = ParticleSystem::create("nextLevelStar.plist");
    if (!burst || !content) return;
    burst->setScale(0.5f);
    burst->setAutoRemoveOnFinish(true);
    // The towers' layer lies at the content's origin, so a tower's position can be used in the
    // content as it is.
    burst->setPosition(tower->getPosition() + Vec2(0, tower->getContentSize().height / 2));
    content->addChild(burst, 5);
}

void WorldMapLayer::setLevelIconFlashAnim()
{
    setMenuItemEnable(game()->_progressLevel, true);
    RefPtr<Action> pulse = RepeatForever::create(
        Sequence::create(TintTo::create(0.5f, 100, 100, 100), TintTo::create(0.5f, 255, 255, 255)));
    runActionForAllChild(getTowerSpriteByTag(game()->_progressLevel), pulse.get());
}

void WorldMapLayer::setLevelIconStopFlash()
{
    TowerSprite* tower = getTowerSpriteByTag(game()->_progressLevel);
    // Stopping a tint leaves the colour where it was, say 150, so full brightness has to be set
    // afterwards. The tap enabled by setLevelIconFlashAnim stays enabled.
    stopAllActionForAllChild(tower);
    setColorForAllChild(tower, 255);
}

void WorldMapLayer::reorderScrollViewNode(Node* node, int z)
{
    if (node && node->getParent()) node->getParent()->reorderChild(node, z);
}

void WorldMapLayer::setPlayerAvatarFadeInAnim()
{
    Sprite* a = avatar();
    if (!a) return;
    a->setOpacity(0);
    a->runAction(Sequence::create(DelayTime::create(0.5f), FadeIn::create(0.5f),
                                  CallFunc::create(this, sel_callfunc(WorldMapLayer::setPlayerAvatarIdleAnim)),
                                  CallFunc::create(this, sel_callfunc(WorldMapLayer::setTowerPopUpAnimFinished))));
}

void WorldMapLayer::setPlayerAvatarEndAnim()
{
    TowerSprite* tower = getTowerSpriteByTag(game()->_curLevel);
    if (Node* picture = tower ? tower->getChildByTag(0) : nullptr) picture->runAction(squash());
    Sprite* a = avatar();
    if (!a || !tower) return;
    a->stopAllActions();
    // The avatar shrinks away in 0.4 s, is moved while its scale is 0 so that the jump can't be
    // seen, then pops up 60 above the tower's position. The pulse takes over after 1.8 s.
    a->runAction(Sequence::create(ScaleTo::create(0.1f, 0.6f), ScaleTo::create(0.3f, 0), DelayTime::create(0.5f),
                                  Place::create(tower->getPosition() + Vec2(0, 60)), ScaleTo::create(0.3f, 1, 1.1f),
                                  ScaleTo::create(0.1f, 1, 1), DelayTime::create(0.5f),
                                  CallFunc::create(this, sel_callfunc(WorldMapLayer::setPlayerAvatarIdleAnim))));
}

void WorldMapLayer::setTowerCapturedAnim()
{
    const int level = game()->_curLevel;
    TowerSprite* tower = getTowerSpriteByTag(level - 1);
    Node* content = _mapScrollView ? _mapScrollView->getContainer() : nullptr;
    if (!tower || !content) return;
    tower->setTowerIconSprite(TowerSpriteStatus_Current);
    Sprite* normal = Sprite::createWithSpriteFrameName("worldmap_normal_current.png");
    Sprite* selected = Sprite::createWithSpriteFrameName("worldmap_normal_current.png");
    MenuItemSprite* item = MenuItemSprite::create(normal, selected, this, sel_menu(WorldMapLayer::loadLevelDetailLayer));
    // Cascading hands the zero opacity on to both pictures, so the item draws nothing over the
    // tower's icon.
    item->setCascadeOpacityEnabled(true);
    item->setOpacity(0);
    item->setTag(level);
    Menu* menu = Menu::createWithItems({item});
    menu->setAnchorPoint(Vec2(0.5f, 0));
    menu->setPosition(tower->getPosition());
    content->addChild(menu, 1, level);
}
