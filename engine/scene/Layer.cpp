/*
 * Connects a node to the touch and keypad dispatchers for as long as it is on stage. The setters
 * record what is wanted and touch a dispatcher only while the layer runs; onEnter() and onExit()
 * apply the recorded flags at the two ends of that time. A layer can therefore be set up before it
 * enters the stage.
 */
#include "scene/Layer.h"

#include "input/KeypadDispatcher.h"
#include "input/TouchDispatcher.h"
#include "scene/Director.h"

namespace engine {

Layer* Layer::create()
{
    return createAutoreleased<Layer>();
}

bool Layer::init()
{
    if (!Node::init()) return false;
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getWinSize());
    // Set directly, not through the setters, so init() makes no dispatcher calls.
    _touchEnabled = false;
    _keypadEnabled = false;
    return true;
}

void Layer::registerWithTouchDispatcher()
{
    TouchDispatcher* dispatcher = TouchDispatcher::getInstance();
    if (_touchMode == TouchMode::OneByOne) {
        // Priority applies to both kinds of delegate, but swallowing is passed on only for
        // one-by-one touches.
        dispatcher->addTargetedDelegate(this, _touchPriority, _swallowsTouches);
    } else {
        dispatcher->addStandardDelegate(this, _touchPriority);
    }
}

void Layer::unregisterWithTouchDispatcher()
{
    TouchDispatcher::getInstance()->removeDelegate(this);
}

void Layer::reregister()
{
    if (!_touchEnabled || !isRunning()) return;
    // Mode and swallowing are handed over at registration, so a change needs a removal followed by
    // a fresh add. Both calls are virtual, so a subclass's own registration is used.
    unregisterWithTouchDispatcher();
    registerWithTouchDispatcher();
}

void Layer::setTouchEnabled(bool enabled)
{
    if (_touchEnabled == enabled) return;
    _touchEnabled = enabled;
    if (!isRunning()) return;
    if (enabled) registerWithTouchDispatcher();
    else unregisterWithTouchDispatcher();
}

void Layer::setTouchMode(TouchMode mode)
{
    if (_touchMode == mode) return;
    _touchMode = mode;
    reregister();
}

void Layer::setTouchPriority(int priority)
{
    if (_touchPriority == priority) return;
    _touchPriority = priority;
    // The dispatcher can change a priority in place, so no new registration is needed.
    if (_touchEnabled && isRunning()) TouchDispatcher::getInstance()->setPriority(priority, this);
}

void Layer::setSwallowsTouches(bool swallows)
{
    if (_swallowsTouches == swallows) return;
    _swallowsTouches = swallows;
    reregister();
}

void Layer::setKeypadEnabled(bool enabled)
{
    if (_keypadEnabled == enabled) return;
    _keypadEnabled = enabled;
    if (!isRunning()) return;
    if (enabled) KeypadDispatcher::getInstance()->addDelegate(this);
    else KeypadDispatcher::getInstance()->removeDelegate(this);
}

void Layer::onEnter()
{
    // Registered before the children enter, so handlers follow child order.
    if (_touchEnabled) registerWithTouchDispatcher();
    if (_keypadEnabled) KeypadDispatcher::getInstance()->addDelegate(this);
    Node::onEnter();
}

void Layer::onExit()
{
    // Runs before Node::onExit(), so this layer's handlers are gone before its children exit.
    if (_touchEnabled) unregisterWithTouchDispatcher();
    if (_keypadEnabled) KeypadDispatcher::getInstance()->removeDelegate(this);
    Node::onExit();
}

std::string Layer::description() const
{
    return "<Layer | Tag = " + std::to_string(_tag) + ">";
}

}  // namespace engine
