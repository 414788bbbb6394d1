// The battle layer itself: construction, the scene file's bindings, the
// properties and the popup callbacks. The battle's behaviour lives in the
// InGameLayer*.cpp files beside this one, one per step or concern.
#include "InGame/InGameLayer.h"

#include <functional>

#include "Battle/Effect.h"
#include "Core/GameAssert.h"
#include "Core/GameLayerFlowController.h"
#include "InGame/CardLockSprite.h"
#include "InGame/ComboResultBoardSprite.h"
#include "InGame/DevilAvatarSprite.h"
#include "InGame/DevilIconSprite.h"
#include "InGame/DevilShowLayer.h"
#include "InGame/GameEndLayer.h"
#include "InGame/PlayerAvatarSprite.h"
#include "InGame/UseSkillLayer.h"
#include "InGame/spriteRe.h"
#include "Tools/Popup/RQPopup.h"
#include "UIBase/SceneMember.h"
#include "Popup/PausePopup.h"
#include "actions/CallFunc.h"
#include "actions/DelayTime.h"
#include "actions/Sequence.h"
#include "base/Log.h"
#include "effects/ProgressTimer.h"
#include "input/Touch.h"
#include "labels/LabelBMFont.h"
#include "labels/LabelTTF.h"
#include "menus/MenuItem.h"
#include "scene/Layer.h"
#include "scene/LayerColor.h"
#include "sprites/Sprite.h"

using namespace engine;

namespace {
// Ties the battle layer to its scene file and takes the two apart again at the end. While the file
// is read, the reader asks this layer for each named node and menu handler, and both are looked up
// by name in the constant tables below. The setters replace the parts that can change during a
// battle. The destructor first has the flow controller forget the layer, then detaches the
// animation managers while the members still hold their nodes; only after that do the members
// release them.
constexpr const char* kSource = "Classes/InGame/InGameLayer";

// Fixes the class name so the table lists bare field names; it is undefined right after the table.
#define BATTLE_MEMBER(field) SCENE_MEMBER(InGameLayer, field)
// The fields the scene file may fill. Nodes that come from elsewhere, such as the coloured HP
// bars, rageEffectSprite and the overlay layers, are not listed and stay empty after loading. A
// new scene node needs both a field in the class and an entry here.
const SceneMemberBinding<InGameLayer> kMembers[] = {
    BATTLE_MEMBER(cardSlotSpriteLayer), BATTLE_MEMBER(topLayer), BATTLE_MEMBER(topMenuLayer),
    BATTLE_MEMBER(topBgLayer), BATTLE_MEMBER(topBg1), BATTLE_MEMBER(topBg2), BATTLE_MEMBER(topBg3),
    BATTLE_MEMBER(topRoadLayer), BATTLE_MEMBER(topFgLayer), BATTLE_MEMBER(botLayer),
    BATTLE_MEMBER(magicCircleContainer), BATTLE_MEMBER(alertShineEffectNode), BATTLE_MEMBER(tipsShineEffectNode),
    BATTLE_MEMBER(playerGoldLabel), BATTLE_MEMBER(playerRewardLabel), BATTLE_MEMBER(HPBarLayer),
    BATTLE_MEMBER(playerHandBoardLayer), BATTLE_MEMBER(playerTowerLayer), BATTLE_MEMBER(devilTowerLayer),
    BATTLE_MEMBER(middleBoardLayer), BATTLE_MEMBER(curComboLabel), BATTLE_MEMBER(VSBg), BATTLE_MEMBER(skillNameBg),
    BATTLE_MEMBER(devilSkillNameLabel), BATTLE_MEMBER(stateIconNode), BATTLE_MEMBER(devilCntLabel),
    BATTLE_MEMBER(cardLockLayer), BATTLE_MEMBER(playerHPBar), BATTLE_MEMBER(playerHPBarBg),
    BATTLE_MEMBER(devilHPBar), BATTLE_MEMBER(devilHPBarBg), BATTLE_MEMBER(devilTypeBar),
    BATTLE_MEMBER(playerAvatarSpriteNode), BATTLE_MEMBER(devilAvatarSpriteNode), BATTLE_MEMBER(playerDmgLabel),
    BATTLE_MEMBER(devilDmgLabel), BATTLE_MEMBER(magicCircleSprite1), BATTLE_MEMBER(magicCircleSprite2),
    BATTLE_MEMBER(playerHPLabel), BATTLE_MEMBER(devilHPLabel), BATTLE_MEMBER(heroCardSkillButton),
    BATTLE_MEMBER(comboResultBoardLayer), BATTLE_MEMBER(playerResultBoardLayer), BATTLE_MEMBER(devilBoardLayer),
    BATTLE_MEMBER(devilIconBoardLayer), BATTLE_MEMBER(autoSendCardButton), BATTLE_MEMBER(finalComboLabel),
    BATTLE_MEMBER(finalComboPercentLabel), BATTLE_MEMBER(finalComboSprite), BATTLE_MEMBER(playerStatButtonBack),
    BATTLE_MEMBER(playerAvatarSprite), BATTLE_MEMBER(devilAvatarSprite),
};
#undef BATTLE_MEMBER

// The texts are the names used in the scene file, so renaming a method here must leave its text as
// it is, or the button loses its handler.
const SceneSelectorBinding kSelectors[] = {
    {"loadPauseLayer", sel_menu(InGameLayer::loadPauseLayer)},
    {"runSkillAction", sel_menu(InGameLayer::runSkillAction)},
    {"removeUseSkillLayer", sel_menu(InGameLayer::removeUseSkillLayer)},
    {"loadUseHeroSkillLayer", sel_menu(InGameLayer::loadUseHeroSkillLayer)},
    {"autoSendCard", sel_menu(InGameLayer::autoSendCard)},
};

// Calls the loop for the direct children that are of type T and passes over the others;
// grandchildren are not visited. A missing parent means no calls, so the scene layers need no
// check before they are handed in.
template <class T, class Loop>
void forEachChildOf(Node* parent, Loop loop)
{
    if (!parent) return;
    for (Node* child : parent->getChildren())
        if (auto* typed = dynamic_cast<T*>(child)) loop(typed);
}
}  // namespace

// Being static, the value outlives a battle layer: neither the constructor nor the destructor
// resets it, so the next layer starts with whatever the last one left.
bool InGameLayer::isReviveChosen = false;

InGameLayer* InGameLayer::create() { return createAutoreleased<InGameLayer>(); }

InGameLayer::InGameLayer()
{
    // Made here rather than in init, so getEffectArry has a list to answer from construction on.
    effectArry = Array::create();
    // The scene file's pictures come from the battle's sheet.
    preloadSpriteSheet("battle.plist");
}

bool InGameLayer::init() { return AnimLayer::initWithReader(nullptr); }

InGameLayer::~InGameLayer()
{
    // Done first, so the controller no longer refers to the layer while the rest of it is taken
    // apart.
    GameLayerFlowController::forgetLayer(this);
    detachAnimationManagers();
    // Emptying the array lets go of the cards even if something else still holds the array itself.
    if (draggedCardArry) draggedCardArry->removeAllObjects();
}

// The HUD sprites and overlays keep their scene managers alive; they let go
// of them here, before the members are released.
void InGameLayer::detachAnimationManagers()
{
    forEachChildOf<AnimSprite>(cardSlotSpriteLayer.get(), [](AnimSprite* slot) { slot->setAnimationManager(nullptr); });
    forEachChildOf<CardLockSprite>(cardLockLayer.get(), [](CardLockSprite* lock) { lock->setAnimationManager(nullptr); });
    forEachChildOf<DevilIconSprite>(devilIconBoardLayer.get(), [](DevilIconSprite* icon) {
        log("devil retain count is %d", static_cast<int>(icon->retainCount()));
        icon->setAnimationManager(nullptr);
    });
    forEachChildOf<ComboResultBoardSprite>(comboResultBoardLayer.get(),
                                           [](ComboResultBoardSprite* board) { board->setAnimationManager(nullptr); });
    // The container stays in the tree until the members are released, so its running actions are
    // stopped by hand.
    if (magicCircleContainer) magicCircleContainer->stopAllActions();
    if (playerAvatarSprite) {
        // The listener is cleared before the manager is dropped, because a manager held elsewhere
        // would otherwise still report to it. The manager has to be fetched first: after
        // setAnimationManager(nullptr) the avatar no longer leads to it. The devil show layer
        // below is handled in the same order.
        if (AnimationManager* manager = playerAvatarSprite->getAnimationManager()) manager->setCompletionListener(nullptr);
        playerAvatarSprite->setAnimationManager(nullptr);
    }
    if (devilAvatarSprite) devilAvatarSprite->setAnimationManager(nullptr);
    if (devilShowLayer) {
        if (AnimationManager* manager = devilShowLayer->getAnimationManager()) manager->setCompletionListener(nullptr);
        devilShowLayer->setAnimationManager(nullptr);
    }
    if (useSkillLayer) useSkillLayer->setAnimationManager(nullptr);
    // An end layer already replaced through setGameEndLayer is not reached here; only the one held
    // at this moment is detached.
    if (gameEndLayer) gameEndLayer->setAnimationManager(nullptr);
}

void InGameLayer::runLater(float seconds, const std::function<void()>& call)
{
    // The wait is an action of the layer, so stopping all the layer's actions also cancels a call
    // that is still pending.
    runAction(Sequence::create(DelayTime::create(seconds), CallFunc::create(call)));
}

// ---- scene binding

SEL_MenuHandler InGameLayer::onResolveMenuItemSelector(Ref* target, const char* selectorName)
{
    // Only items whose target is this layer are looked up; for another target the answer is null.
    return target == this ? findSceneSelector(kSelectors, selectorName) : nullptr;
}

SEL_ControlHandler InGameLayer::onResolveControlSelector(Ref*, const char*) { return nullptr; }

bool InGameLayer::onAssignCCBMemberVariable(Ref* target, const char* memberName, Node* node)
{
    // Members meant for another object are left unbound but still answered as handled.
    if (target != this) return true;
    // The binding itself happens inside the condition, so it depends on GAME_ASSERT evaluating its
    // argument in every build. Only a Refused result fails the check; any other outcome passes
    // without a message.
    GAME_ASSERT(bindNamedSceneMember(kMembers, this, memberName, node) != SceneMemberLookup::Refused, kSource);
    return true;
}

// Acts only on the call made for the layer itself; calls for other nodes change nothing.
void InGameLayer::onNodeLoaded(Node* node, NodeLoader*)
{
    // The devil stays unseen until the first devil is loaded.
    if (node == this && devilAvatarSprite) devilAvatarSprite->setOpacity(0);
}

// ---- properties

void InGameLayer::setPlayerAvatarSprite(PlayerAvatarSprite* avatar)
{
    // The member is a counted reference: the new avatar is held and the old one let go. Null is
    // accepted and empties it.
    if (playerAvatarSprite.get() != avatar) playerAvatarSprite = avatar;
}

void InGameLayer::setDevilAvatarSprite(DevilAvatarSprite* avatar)
{
    // The opacity is left alone: onNodeLoaded hides only the avatar bound from the scene file, so
    // one set later appears with the opacity it brings.
    if (devilAvatarSprite.get() != avatar) devilAvatarSprite = avatar;
}

void InGameLayer::setUseSkillLayer(UseSkillLayer* layer)
{
    // Only the reference changes. The old overlay is not taken out of the scene and its animation
    // manager is not detached, so a caller replacing it has to see to both.
    if (useSkillLayer.get() != layer) useSkillLayer = layer;
}

void InGameLayer::setPauseLayer(PausePopup* popup)
{
    // The popup held here is not among the nodes whose managers the destructor detaches.
    if (pauseLayer.get() != popup) pauseLayer = popup;
}

void InGameLayer::setGameEndLayer(GameEndLayer* layer)
{
    if (gameEndLayer.get() != layer) gameEndLayer = layer;
}
