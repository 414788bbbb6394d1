/*
 * Gives screens their common tools: named timelines, a record of loaded sprite sheets, changes
 * applied to whole node trees and fading dark overlays. An undelayed runAnimations() makes the
 * layer the animation manager's completion listener, and completedAnimationSequenceNamed() ends
 * that again. The tree helpers share visitSubtree(), and the two dark overlays share their fade
 * code but have separate slots. teardownAnimLayer() lets go of all this in a fixed order.
 */
#include "UIBase/AnimLayer.h"

#include "actions/CallFunc.h"
#include "actions/CallFuncO.h"
#include "actions/DelayTime.h"
#include "actions/FadeTo.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "base/Dictionary.h"
#include "base/Log.h"
#include "base/String.h"
#include "Core/GameConstants.h"
#include "Core/GameManager.h"
#include "Core/HeroCard.h"
#include "InGame/PlayerAvatarSprite.h"
#include "input/TouchDispatcher.h"
#include "menus/Menu.h"
#include "menus/MenuItemImage.h"
#include "menus/MenuItemSprite.h"
#include "scene/LayerColor.h"
#include "scenefile/NodeLoaderLibrary.h"
#include "scenefile/SceneReader.h"
#include "sprites/Sprite.h"
#include "UIBase/AnimLayerLoader.h"
#include "UIBase/SpriteSheetRecord.h"

using namespace engine;

AnimLayer* AnimLayer::animLayer(SceneReader* reader)
{
    auto* layer = new AnimLayer();
    if (!layer->initWithReader(reader)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool AnimLayer::initWithReader(SceneReader* reader)
{
    // A null reader is allowed: the layer then has no animation manager, which the timeline
    // methods check for.
    if (reader) setAnimationManager(reader->getAnimationManager());
    return Layer::init();
}

Node* AnimLayer::animLayer(const char* file)
{
    NodeLoaderLibrary* library = NodeLoaderLibrary::createDefault();
    // Has to be registered before the file is read, as the reader looks up the loader by the class
    // name it meets there.
    library->registerNodeLoader("AnimLayer", AnimLayerLoader::loader());
    SceneReader* reader = SceneReader::create(library);
    return reader ? reader->readNodeGraphFromFile(file ? file : "") : nullptr;
}

AnimLayer::~AnimLayer()
{
    teardownAnimLayer();
}

void AnimLayer::teardownAnimLayer()
{
    // A subclass destructor may already have done the work before ~AnimLayer() calls this again.
    if (_tornDown) return;
    _tornDown = true;
    // The manager may outlive the layer and would be left with a dangling pointer. A listener that
    // is not this layer is left alone.
    if (_animationManager && _animationManager->getCompletionListener() == this)
        _animationManager->setCompletionListener(nullptr);
    _animationManager = nullptr;
    // The children go before the sheets are unloaded, since their sprites may still use frames
    // from them.
    removeAllChildrenWithCleanup(true);
    _darkLayer = nullptr;
    _extraDarkLayer = nullptr;
    SpriteSheetRecord::unloadAll(_spriteSheetDict.get());
    _spriteSheetDict = nullptr;
}

void AnimLayer::gameLoop(float) {}

void AnimLayer::runAnimations(const char* name, float delay)
{
    if (!name) return;
    // Zero and negative delays play at once. A positive delay goes through the Ref overload, which
    // also makes the layer visible but does not register it as listener.
    if (delay <= 0) {
        if (!_animationManager) return;
        _animationManager->runTimeline(name);
        _animationManager->setCompletionListener(this);
        return;
    }
    // CallFuncO hands over a Ref, so the name travels as a String object; the inner cast picks the
    // overload that takes it.
    runAction(Sequence::create(DelayTime::create(delay),
                               CallFuncO::create(this, static_cast<SEL_CallFuncO>(static_cast<void (AnimLayer::*)(Ref*)>(&AnimLayer::runAnimations)),
                                                 String::create(name))));
}

void AnimLayer::runAnimations(Ref* name)
{
    auto* text = dynamic_cast<String*>(name);
    if (!text) return;
    setVisible(true);
    if (_animationManager) _animationManager->runTimeline(text->getString());
}

void AnimLayer::completedAnimationSequenceNamed(const char* name)
{
    log("completedAnimationSequenceNamed  %s", name ? name : "");
    // Listening lasts for one completion; the next undelayed runAnimations() registers the layer
    // again.
    if (_animationManager) _animationManager->setCompletionListener(nullptr);
}

const char* AnimLayer::getAnimationName() const
{
    return _animationManager ? _animationManager->getRunningTimelineName() : nullptr;
}

void AnimLayer::setSpriteSheetDict(Dictionary* dict)
{
    // Swaps the reference alone; sheets recorded in the old dictionary are not unloaded here.
    if (dict == _spriteSheetDict.get()) return;
    _spriteSheetDict = dict;
}

void AnimLayer::trackSpriteSheet(const std::string& name) { SpriteSheetRecord::track(_spriteSheetDict, name); }
void AnimLayer::preloadSpriteSheet(const std::string& name) { SpriteSheetRecord::preload(_spriteSheetDict, name); }
void AnimLayer::unloadSpriteSheet(const std::string& name) { SpriteSheetRecord::unload(_spriteSheetDict.get(), name); }

namespace {
// Visits the node, then each child's subtree in child order. The child list
// is copied so a visit may change it.
template <typename Visit>
void visitSubtree(Node* node, Visit visit)
{
    if (!node) return;
    visit(node);
    const std::vector<Node*> children = node->getChildren();
    for (Node* child : children) visitSubtree(child, visit);
}
}  // namespace

void AnimLayer::runActionForAllChild(Node* node, Action* action)
{
    if (!action) return;
    // An action is bound to a single target while it runs, so each node gets its own clone and the
    // one passed in is never run.
    visitSubtree(node, [action](Node* n) { n->runAction(action->clone()); });
}

void AnimLayer::stopAllActionForAllChild(Node* node)
{
    visitSubtree(node, [](Node* n) { n->stopAllActions(); });
}

void AnimLayer::setOpacityForAllMenuImage(Node* node, int opacity)
{
    visitSubtree(node, [opacity](Node* n) {
        // Only the low eight bits count: 256 becomes 0 and -1 becomes 255, so callers should stay
        // within 0 to 255.
        if (dynamic_cast<MenuItemImage*>(n)) n->setOpacity(static_cast<uint8_t>(opacity & 0xff));
    });
}

void AnimLayer::stopAllActionForAllMenuImage(Node* node)
{
    visitSubtree(node, [](Node* n) {
        if (dynamic_cast<MenuItemImage*>(n)) n->stopAllActions();
    });
}

// Earlier states are not remembered: enabling also switches on items that were disabled for
// another reason.
void AnimLayer::setTouchEnableForAllMenuSprite(Node* node, bool enabled)
{
    visitSubtree(node, [enabled](Node* n) {
        if (auto* item = dynamic_cast<MenuItemSprite*>(n)) item->setEnabled(enabled);
    });
}

void AnimLayer::setTouchPriorityForAllMenu(Node* node, int priority)
{
    visitSubtree(node, [priority](Node* n) {
        if (auto* menu = dynamic_cast<Menu*>(n)) menu->setTouchPriority(priority);
    });
}

void AnimLayer::setOpacityForAllChild(Node* node, int opacity, bool includeRoot)
{
    visitSubtree(node, [node, opacity, includeRoot](Node* n) {
        // Leaves the root's opacity alone; its children are still visited, because this return
        // ends just the one visit.
        if (n == node && !includeRoot) return;
        if (dynamic_cast<Sprite*>(n)) n->setOpacity(static_cast<uint8_t>(opacity & 0xff));
    });
}

void AnimLayer::setVisibleForAllChild(Node* node, bool visible)
{
    // Sets the flag on each node, so showing a tree also reveals descendants that had been hidden
    // one by one.
    visitSubtree(node, [visible](Node* n) { n->setVisible(visible); });
}

void AnimLayer::setScaleForAllChild(Node* node, float scale)
{
    // Scales multiply down the tree: with 0.5 a child of the root is drawn at 0.25 and its own
    // child at 0.125.
    visitSubtree(node, [scale](Node* n) { n->setScale(scale); });
}

void AnimLayer::setDefaultTouchAnim(Node* node)
{
    if (!node) return;
    // The last step goes to 1.0 and not to the node's earlier scale, so this suits nodes that rest
    // at 1.
    node->runAction(Sequence::create(ScaleTo::create(0.1f, 1.2f), ScaleTo::create(0.1f, 1.0f)));
}

LayerColor* AnimLayer::addFadingDarkLayer(const Vec2& position, const Size& size, int z, Node* parent)
{
    LayerColor* overlay = LayerColor::create(Color4B(0, 0, 0, 0), size.width, size.height);
    if (!overlay) return nullptr;
    // The overlay starts fully transparent and darkens to 125 of 255, about 49 percent, within 0.2
    // seconds.
    overlay->runAction(FadeTo::create(0.2f, 125));
    overlay->setPosition(position);
    (parent ? parent : this)->addChild(overlay, z);
    return overlay;
}

void AnimLayer::addDarkLayerEffect(const Vec2& position, const Size& size, int z, Node* parent)
{
    // While an overlay is present a further call is ignored, even with another place, size or
    // parent.
    if (_darkLayer) return;
    _darkLayer = addFadingDarkLayer(position, size, z, parent);
}

void AnimLayer::addExtraDarkLayerEffect(const Vec2& position, const Size& size, int z, Node* parent)
{
    if (_extraDarkLayer) return;
    _extraDarkLayer = addFadingDarkLayer(position, size, z, parent);
}

void AnimLayer::fadeOutAndRemove(LayerColor* overlay, void (AnimLayer::*remove)())
{
    if (!overlay) return;
    // Ends a fade-in that is still running, and on a repeated call also the earlier fade-out with
    // its pending removal. The overlay keeps its slot until the callback runs, so a new one cannot
    // be added during those 0.2 seconds.
    overlay->stopAllActions();
    overlay->runAction(Sequence::create(FadeTo::create(0.2f, 0), CallFunc::create(this, static_cast<SEL_CallFunc>(remove))));
}

void AnimLayer::removeDarkLayerWithAnim() { fadeOutAndRemove(_darkLayer, &AnimLayer::removeDarkLayer); }
void AnimLayer::removeExtraDarkLayerWithAnim() { fadeOutAndRemove(_extraDarkLayer, &AnimLayer::removeExtraDarkLayer); }

void AnimLayer::removeDarkLayer()
{
    if (!_darkLayer) return;
    LayerColor* overlay = _darkLayer;
    // The slot is emptied before the overlay leaves the tree, so code that runs during the removal
    // no longer finds it.
    _darkLayer = nullptr;
    overlay->removeFromParentAndCleanup(true);
}

void AnimLayer::removeExtraDarkLayer()
{
    if (!_extraDarkLayer) return;
    LayerColor* overlay = _extraDarkLayer;
    _extraDarkLayer = nullptr;
    overlay->removeFromParentAndCleanup(true);
}

Node* AnimLayer::getPlayerAvatarSprite(int heroCardType)
{
    const char* typeName = HeroCardTypeNames.at(heroCardType);
    // The type's name becomes part of the file name: a name "X" gives "HeroAvatarX.ccbi", and a
    // null name gives "HeroAvatar.ccbi".
    String* file = String::createWithFormat("HeroAvatar%s.ccbi", typeName ? typeName : "");
    PlayerAvatarSprite* avatar = PlayerAvatarSprite::playerAvatarSprite(file->getCString());
    if (avatar) avatar->setAntiAliasTexParameters();
    return avatar;
}

Node* AnimLayer::getPlayerAvatarSpriteWithPlayerHeroCard()
{
    return getPlayerAvatarSprite(GameManager::sharedManager()->getSelectedHeroType());
}

void AnimLayer::refreshPlayerAvatarWithHeroCard(PlayerAvatarSprite* avatar, int heroCardType)
{
    // The RefPtr holds the card until the refresh has returned.
    RefPtr<HeroCard> hero = GameManager::sharedManager()->getNormalHeroCardByType(heroCardType);
    refreshPlayerAvatar(avatar, hero.get());
}

void AnimLayer::refreshPlayerAvatarWithPlayerHeroCard(PlayerAvatarSprite* avatar)
{
    refreshPlayerAvatar(avatar, GameManager::sharedManager()->getPlayerSelectedHeroCard());
}

// Both refresh methods end here after looking up their card, and this implementation leaves the
// avatar as it is.
void AnimLayer::refreshPlayerAvatar(PlayerAvatarSprite*, HeroCard*) {}

void AnimLayer::destroyObject(Ref*) { log("destroy object"); }

void AnimLayer::destroyLayer(Node*, void* data)
{
    // The pointer must have been an AnimLayer* when it was turned into void*, because this cast
    // cannot adjust the address of another base type.
    auto* layer = static_cast<AnimLayer*>(data);
    if (!layer) return;
    layer->setAnimationManager(nullptr);
    layer->removeFromParentAndCleanup(true);
    // Drops a reference beyond the parent's, so whoever passes the layer must hold one to give up.
    // It comes last because the layer may be gone afterwards.
    layer->release();
}

void AnimLayer::destroyMe(Node*, void* data)
{
    // Unlike destroyLayer() this releases nothing extra, so it suits nodes owned by their parent
    // alone.
    if (auto* node = static_cast<Node*>(data)) node->removeFromParentAndCleanup(true);
}
