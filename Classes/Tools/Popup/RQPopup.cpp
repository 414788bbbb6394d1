/*
 * Takes a modal window through building, showing and hiding. init stacks a touch blocker, an
 * optional background, the menu and a second blocker in front. show and hide both raise the front
 * blocker and tell the delegate, then leave the motion to the animation, which calls showFinished
 * or hideFinished when it ends; without an animation that call comes at once. The manager's stack
 * gains the popup in show and loses it in hideFinished.
 */
#include "Tools/Popup/RQPopup.h"

#include "base/Assert.h"
#include "base/Dictionary.h"
#include "base/String.h"
#include "menus/Menu.h"
#include "Tools/Popup/RQPopupAnimation.h"
#include "Tools/Popup/RQPopupBlocker.h"
#include "Tools/Popup/RQPopupManager.h"
#include "UIBase/SpriteSheetRecord.h"

using namespace engine;

bool RQPopup::init(int identity)
{
    Node::init();
    _identity = identity;
    beforeLoad();
    load();
    afterLoad();
    setIsEnabled(true);
    return true;
}

RQPopup::~RQPopup()
{
    _popupDelegate = nullptr;
    _manager = nullptr;
    _backgroundNode = nullptr;
    _menu = nullptr;
    _backgroundBlocker = nullptr;
    _frontgroundBlocker = nullptr;
    _animation = nullptr;
    removeAllChildrenWithCleanup(true);
    // The children are removed before this, so the popup's own sprites are gone when their sheets
    // are unloaded.
    SpriteSheetRecord::unloadAll(_spriteSheetDict.get());
    _spriteSheetDict = nullptr;
}

void RQPopup::beforeLoad()
{
    String* name = String::createWithFormat("Background Blocker [%d]", _identity);
    _backgroundBlocker = RQPopupBlocker::create(name->getCString(), -128);
    // Stays on from here, taking the touches that neither the front blocker nor the menu has
    // claimed.
    _backgroundBlocker->setIsEnable(true);
    addChild(_backgroundBlocker.get(), 0);
}

void RQPopup::load()
{
    _backgroundNode = initBackground();
    // The base has no background; the content size then stays as it was.
    if (_backgroundNode) {
        setContentSize(_backgroundNode->getContentSize());
        addChild(_backgroundNode.get(), -1);
    }
    _menu = Menu::create();
    _menu->setPosition(Vec2(0, 0));
}

void RQPopup::afterLoad()
{
    // The menu joins the tree only now, so an override of load must still leave _menu set.
    addChild(_menu.get(), 1);
    String* name = String::createWithFormat("Frontground Blocker [%d]", _identity);
    _frontgroundBlocker = RQPopupBlocker::create(name->getCString(), -128);
    // Handlers register in child order and the child list is kept sorted by
    // z-order, so the front blocker shares the menu's z-order to come after
    // it and be asked first. It draws nothing, so the z-order shows nowhere.
    addChild(_frontgroundBlocker.get(), 1);
}

Node* RQPopup::initBackground() { return nullptr; }

void RQPopup::setIsEnabled(bool enabled)
{
    _isEnabled = enabled;
    // The front blocker is the flag reversed: on while the popup is disabled, it takes touches
    // before the menu can. It is null until afterLoad, so init enables the popup last.
    if (_frontgroundBlocker) _frontgroundBlocker->setIsEnable(!enabled);
}

Dictionary* RQPopup::getSpriteSheetDict() const { return _spriteSheetDict.get(); }

void RQPopup::setSpriteSheetDict(Dictionary* dict)
{
    if (dict == _spriteSheetDict.get()) return;
    _spriteSheetDict = dict;
}

RQPopupAnimation* RQPopup::getAnimation() const { return _animation.get(); }

void RQPopup::setAnimation(RQPopupAnimation* animation)
{
    if (animation == _animation.get()) return;
    _animation = animation;
}

// The base knows no buttons, so only a null sender counts as handled.
bool RQPopup::buttonPressed(Ref* sender) { return sender == nullptr; }

void RQPopup::loadParameters(Dictionary*) {}

void RQPopup::show(RQPopupDelegate* delegate)
{
    _animationStatus = Showing;
    // Drops a show or hide still running together with its end callback, which would otherwise
    // finish this new showing early.
    stopAllActions();
    setVisible(true);
    setPopupDelegate(delegate);
    setIsEnabled(false);
    if (_manager) _manager->pushToStack(this);
    if (_popupDelegate) _popupDelegate->popupStartShow(this);
    if (_animation) _animation->animateShow(this);
    else showFinished();
}

void RQPopup::showFinished()
{
    setIsEnabled(true);
    if (_popupDelegate) _popupDelegate->popupFinishShow(this);
    // Set after the delegate has been told, so popupFinishShow still reads Showing.
    _animationStatus = Idle;
}

void RQPopup::triggerClose()
{
    // The delegate is only informed; it cannot hold the close back.
    if (_popupDelegate) _popupDelegate->popupTriggerClose(this);
    hide();
}

void RQPopup::hide()
{
    _animationStatus = Hiding;
    stopAllActions();
    setVisible(true);
    setIsEnabled(false);
    if (_popupDelegate) _popupDelegate->popupStartHide(this);
    if (_animation) _animation->animateHide(this);
    else hideFinished();
}

void RQPopup::hideFinished()
{
    // Held for the whole step: the stack, the delegate or the parent may
    // drop the last other reference on the way.
    RefPtr<RQPopup> self = this;
    setVisible(false);
    // Cleared before the call below, so a delegate set during popupFinishHide is not wiped
    // afterwards.
    RQPopupDelegate* delegate = _popupDelegate;
    _popupDelegate = nullptr;
    if (_manager) {
        if (_manager->topOfStack() != this) {
            engine::assertFailed("Classes/Tools/Popup/RQPopup", "hideFinished", __LINE__);
            // Take out this popup's own entry: popping the top would close
            // the bookkeeping of a popup that is still on screen.
            if (_manager->isInStack(this)) _manager->removeFromStack(this);
        } else {
            // Popped before the delegate hears of it, so a popup opened from popupFinishHide goes
            // on a stack that no longer holds this one.
            _manager->popFromStack();
        }
    }
    if (delegate) delegate->popupFinishHide(this);
    _animationStatus = Idle;
    // With auto-remove off, the popup stays in its parent, invisible, and can be shown again.
    if (_autoRemove) removeFromParentAndCleanup(true);
}

void RQPopup::trackSpriteSheet(const std::string& name) { SpriteSheetRecord::track(_spriteSheetDict, name); }
void RQPopup::preloadSpriteSheet(const std::string& name) { SpriteSheetRecord::preload(_spriteSheetDict, name); }
void RQPopup::unloadSpriteSheet(const std::string& name) { SpriteSheetRecord::unload(_spriteSheetDict.get(), name); }
