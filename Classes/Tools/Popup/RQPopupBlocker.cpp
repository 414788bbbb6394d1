/*
 * An undrawn layer that swallows touches while enabled, keeping them from handlers asked after it.
 * It counts the touches it has claimed, and the count outlasts a switch to disabled.
 */
#include "Tools/Popup/RQPopupBlocker.h"

#include "base/Log.h"
#include "input/TouchDispatcher.h"

RQPopupBlocker* RQPopupBlocker::create(const char* name) { return create(name, -128); }

RQPopupBlocker* RQPopupBlocker::create(const char* name, int priority)
{
    auto* blocker = new RQPopupBlocker();
    if (!blocker->init(name, priority)) {
        delete blocker;
        return nullptr;
    }
    blocker->autorelease();
    return blocker;
}

bool RQPopupBlocker::init(const char* name, int priority)
{
    if (!Layer::init()) return false;
    _name = engine::String::create(name ? name : "");
    setIsEnable(false);
    setTouchMode(TouchMode::OneByOne);
    setTouchEnabled(true);
    setTouchPriority(priority);
    return true;
}

void RQPopupBlocker::registerWithTouchDispatcher()
{
    // The last argument makes a claimed touch swallowed.
    engine::TouchDispatcher::getInstance()->addTargetedDelegate(this, getTouchPriority(), true);
}

bool RQPopupBlocker::touchBegan(engine::Touch*)
{
    // Disabled with one claimed finger still down, it claims a second finger too and the count
    // goes to 2; touches pass again once both have ended or been cancelled.
    if (!_isEnable && _claimedTouches < 1) return false;
    engine::log("Touches blocked by %s", _name ? _name->getCString() : "");
    ++_claimedTouches;
    return true;
}

void RQPopupBlocker::touchMoved(engine::Touch*) {}

void RQPopupBlocker::touchEnded(engine::Touch*)
{
    if (_claimedTouches > 0) --_claimedTouches;
}

void RQPopupBlocker::touchCancelled(engine::Touch*)
{
    if (_claimedTouches > 0) --_claimedTouches;
}
