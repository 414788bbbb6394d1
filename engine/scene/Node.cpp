/*
 * Implements the tree that scenes are built from: child ownership and order, transforms, drawing,
 * inherited colour and opacity, and the enter and exit callbacks. A parent holds one reference to
 * each child and keeps the list sorted lazily, settling it when an ordered view is needed. Drawing
 * passes transforms down from parent to child, while coordinate conversion walks up the parent
 * links. The _running flag decides whether adding or removing a child triggers callbacks, and
 * _paused is handed to the scheduler and action manager with each new entry.
 */
#include "scene/Node.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "actions/Action.h"
#include "actions/ActionManager.h"
#include "base/Log.h"
#include "renderer/Renderer.h"
#include "scene/Director.h"
#include "scene/Scheduler.h"

namespace engine {

namespace {
// Shared by all nodes and raised at each insertion, so among siblings of equal z-order the larger
// number is the later one.
unsigned long nextOrderOfArrival = 0;

ActionManager* actionManager()
{
    return Director::getInstance()->getActionManager();
}

Scheduler* scheduler()
{
    return Director::getInstance()->getScheduler();
}

bool finite(float value)
{
    return std::isfinite(value);
}

// Walks the parent links up from node, so the cost is the depth of the tree. addChild() uses it to
// refuse a child that would close a loop.
bool isAncestorOrSelf(const Node* candidate, const Node* node)
{
    for (const Node* at = node; at; at = at->getParent()) {
        if (at == candidate) return true;
    }
    return false;
}
}  // namespace

Node* Node::create()
{
    return createAutoreleased<Node>();
}

Node::Node() = default;

Node::~Node()
{
    // Children may outlive this node (an action can keep one alive): they must not
    // point at a parent that is gone.
    for (Node* child : children()) {
        child->_parent = nullptr;
        child->release();
    }
    _children.clear();
    // The scheduler does not own its targets; the action manager owns its targets,
    // so no action can still run on a node being destroyed.
    scheduler()->unscheduleAllForTarget(this);
}

bool Node::init()
{
    return true;
}

// --- tree ----------------------------------------------------------------------------

void Node::addChild(Node* child)
{
    // A null child is passed on with a placeholder value, so that the last overload is the one
    // place that logs it.
    addChild(child, child ? child->_zOrder : 0);
}

void Node::addChild(Node* child, int zOrder)
{
    addChild(child, zOrder, child ? child->_tag : -1);
}

// All the checks come before the first change, so a refused child keeps its tag, z-order and
// reference count.
void Node::addChild(Node* child, int zOrder, int tag)
{
    if (!child) {
        log("Node::addChild: no child");
        return;
    }
    if (child->_parent) {
        log("Node::addChild: %s already has a parent", child->description().c_str());
        return;
    }
    if (isAncestorOrSelf(child, this)) {
        log("Node::addChild: %s cannot be its own descendant", child->description().c_str());
        return;
    }
    // This is the parent's reference; detachChild(), removeAllChildrenWithCleanup() or the
    // destructor gives it back.
    child->retain();
    child->setTag(tag);
    insertChild(child, zOrder);
    child->setParent(this);
    // Inherited values are set before onEnter(), so the callback already sees the colour and
    // opacity the child will be drawn with. 255 and white are the neutral values when this node
    // does not cascade.
    child->updateDisplayedOpacity(_cascadeOpacity ? _displayedOpacity : 255);
    child->updateDisplayedColor(_cascadeColor ? _displayedColor : Color3B::WHITE);
    // A child added to a running parent has no later moment to enter, so both callbacks are made
    // at once. Under a parent that is not running they wait for its onEnter().
    if (_running && !child->_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

// Keeps the rule that the first _settledCount children are in draw order. With z-orders 0, 0, 5
// all settled, adding another 0 leaves the count at 3 of 4, and the next settleChildOrder() moves
// it ahead of the 5.
void Node::insertChild(Node* child, int zOrder)
{
    child->_zOrder = zOrder;
    child->_orderOfArrival = ++nextOrderOfArrival;
    // The newest arrival belongs after every child of the same or a lower
    // z-order: appended, the order holds unless a higher layer is last.
    const bool inOrder =
        _settledCount == _children.size() && (_children.empty() || _children.back()->_zOrder <= zOrder);
    _children.push_back(child);
    if (inOrder) _settledCount = _children.size();
}

Node* Node::getChildByTag(int tag) const
{
    // Searches in draw order, so when several children share a tag the one drawn first is
    // returned.
    for (Node* child : children()) {
        if (child->_tag == tag) return child;
    }
    return nullptr;
}

void Node::removeFromParent()
{
    removeFromParentAndCleanup(true);
}

void Node::removeFromParentAndCleanup(bool cleanup)
{
    // The parent may release the last reference to this node: nothing follows the call.
    if (_parent) _parent->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup)
{
    // A null pointer or another node's child is ignored without a log.
    if (!child || child->_parent != this) return;
    detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    Node* child = getChildByTag(tag);
    if (!child) {
        log("Node::removeChildByTag: no child with tag %d", tag);
        return;
    }
    removeChild(child, cleanup);
}

// The exit and cleanup callbacks run while the child is still linked to its parent, so they can
// still reach the rest of the tree. Only then are the list entry, the parent link and the
// reference dropped.
void Node::detachChild(Node* child, bool cleanup)
{
    if (_running && child->_running) child->onExit();
    if (cleanup) child->cleanup();
    // The callbacks above may already have detached it.
    if (!takeOutChild(child)) return;
    child->setParent(nullptr);
    // Without this a detached child would keep the dimming or tint it inherited here.
    child->resetDisplayedValues();
    // May destroy the child, so it comes last.
    child->release();
}

void Node::removeAllChildren()
{
    removeAllChildrenWithCleanup(true);
}

void Node::removeAllChildrenWithCleanup(bool cleanup)
{
    std::vector<Node*> snapshot = children();
    // The extra references keep the snapshot's pointers valid even if a callback removes a
    // sibling.
    for (Node* child : snapshot) child->retain();
    for (Node* child : snapshot) {
        // An earlier callback may have detached this child or moved it to another parent.
        if (child->_parent != this) continue;
        if (_running && child->_running) child->onExit();
        if (cleanup) child->cleanup();
    }
    std::vector<Node*> detached;
    settleChildOrder();
    // The member list is emptied before any child is released, so code run by a release finds no
    // half-removed children here. The count is reset with it to keep the two in step.
    detached.swap(_children);
    _settledCount = 0;
    for (Node* child : detached) {
        child->setParent(nullptr);
        child->resetDisplayedValues();
        child->release();
    }
    for (Node* child : snapshot) child->release();
}

// The child is inserted again as the newest arrival, so even an unchanged z-order moves it behind
// its equals in the list: A, B, C all at 0 become B, C, A after reordering A to 0.
void Node::reorderChild(Node* child, int zOrder)
{
    if (!child || child->_parent != this) {
        log("Node::reorderChild: not a child of %s", description().c_str());
        return;
    }
    takeOutChild(child);
    insertChild(child, zOrder);
}

bool Node::takeOutChild(Node* child)
{
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it == _children.end()) return false;
    // Only a child from the settled front part shortens it. With 3 of 5 settled, removing index 1
    // leaves 2 of 4, while removing index 4 leaves 3 of 4.
    if (static_cast<size_t>(it - _children.begin()) < _settledCount) --_settledCount;
    _children.erase(it);
    return true;
}

void Node::sortAllChildren()
{
    settleChildOrder();
}

// Returns the live list, not a copy: adding or removing a child during iteration can invalidate
// it. Loops that run callbacks take a snapshot instead.
const std::vector<Node*>& Node::children() const
{
    settleChildOrder();
    return _children;
}

void Node::settleChildOrder() const
{
    if (_settledCount == _children.size()) return;
    // The children after the settled ones came later, in order of arrival:
    // grouped by z-order they are in order, and one merge puts them among
    // the settled ones. Linear but for the few distinct z-orders.
    const auto late = _children.begin() + static_cast<std::ptrdiff_t>(_settledCount);
    // The groups hold copies of the pointers, so the same range can be overwritten safely, and the
    // map yields its z-orders in ascending order. For settled 0, 5 and late 1, 0 the late part
    // becomes 0, 1 and the merge gives 0, 0, 1, 5.
    std::map<int, std::vector<Node*>> layers;
    for (auto it = late; it != _children.end(); ++it) layers[(*it)->_zOrder].push_back(*it);
    auto out = late;
    for (const auto& layer : layers) out = std::copy(layer.second.begin(), layer.second.end(), out);
    std::inplace_merge(_children.begin(), late, _children.end(), [](const Node* a, const Node* b) {
        return a->_zOrder < b->_zOrder || (a->_zOrder == b->_zOrder && a->_orderOfArrival < b->_orderOfArrival);
    });
    _settledCount = _children.size();
}

void Node::setZOrder(int zOrder)
{
    // With a parent the change must go through its list, or the settled part would no longer be
    // sorted. Without one the value is just kept, and addChild(child) uses it later.
    if (_parent) {
        _parent->reorderChild(this, zOrder);
    } else {
        _zOrder = zOrder;
    }
}

// --- geometry ---------------------------------------------------------------------------

void Node::setPosition(const Vec2& position)
{
    // The old position stays if either coordinate is NaN or infinite; such a value would spread
    // through the matrix products to this node's descendants.
    if (!finite(position.x) || !finite(position.y)) {
        log("Node::setPosition: invalid position (%f, %f) ignored", static_cast<double>(position.x),
            static_cast<double>(position.y));
        return;
    }
    _position = position;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor)
{
    if (!finite(anchor.x) || !finite(anchor.y)) {
        log("Node::setAnchorPoint: invalid anchor (%f, %f) ignored", static_cast<double>(anchor.x),
            static_cast<double>(anchor.y));
        return;
    }
    _anchorPoint = anchor;
    markTransformDirty();
}

Vec2 Node::getAnchorPointInPoints() const
{
    // An anchor of (0.5, 0.5) on a 200x100 node is (100, 50). It follows the content size, so
    // resizing a node also shifts its transform.
    return Vec2(_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height);
}

void Node::ignoreAnchorPointForPosition(bool ignore)
{
    _ignoreAnchorPointForPosition = ignore;
    markTransformDirty();
}

void Node::setContentSize(const Size& size)
{
    if (!finite(size.width) || !finite(size.height) || size.width < 0 || size.height < 0) {
        log("Node::setContentSize: invalid size (%f, %f) ignored", static_cast<double>(size.width),
            static_cast<double>(size.height));
        return;
    }
    _contentSize = size;
    markTransformDirty();
}

// Negative scales are valid (they mirror); only values that are not numbers are refused.
void Node::setScale(float scale)
{
    // Checked here as well as in the two axis setters, so that a bad value is logged once and not
    // twice.
    if (!finite(scale)) {
        log("Node::setScale: invalid scale %f ignored", static_cast<double>(scale));
        return;
    }
    setScaleX(scale);
    setScaleY(scale);
}

void Node::setScaleX(float scaleX)
{
    if (!finite(scaleX)) {
        log("Node::setScaleX: invalid scale %f ignored", static_cast<double>(scaleX));
        return;
    }
    _scaleX = scaleX;
    markTransformDirty();
}

void Node::setScaleY(float scaleY)
{
    if (!finite(scaleY)) {
        log("Node::setScaleY: invalid scale %f ignored", static_cast<double>(scaleY));
        return;
    }
    _scaleY = scaleY;
    markTransformDirty();
}

void Node::setRotation(float degrees)
{
    if (!finite(degrees)) {
        log("Node::setRotation: invalid rotation %f ignored", static_cast<double>(degrees));
        return;
    }
    _rotation = degrees;
    markTransformDirty();
}

void Node::setSkewX(float degrees)
{
    if (!finite(degrees)) {
        log("Node::setSkewX: invalid skew %f ignored", static_cast<double>(degrees));
        return;
    }
    _skewX = degrees;
    markTransformDirty();
}

void Node::setSkewY(float degrees)
{
    if (!finite(degrees)) {
        log("Node::setSkewY: invalid skew %f ignored", static_cast<double>(degrees));
        return;
    }
    _skewY = degrees;
    markTransformDirty();
}

// The result is in the parent's space and covers only this node's own content, not its children.
Rect Node::boundingBox() const
{
    return nodeToParentTransform().applyToRect(Rect(0, 0, _contentSize.width, _contentSize.height));
}

AffineTransform Node::nodeToParentTransform() const
{
    // parent point = position + R * S * (node point - anchor); with the anchor ignored
    // for positioning, the node's origin (not its anchor) sits at the position.
    Vec2 anchor = getAnchorPointInPoints();
    Vec2 at = _position;
    if (_ignoreAnchorPointForPosition) at += anchor;
    // At 90 degrees the cosine is 0 and the sine 1, so with unit scale the x axis (1, 0) maps to
    // (a, b) = (0, -1), which points down.
    double radians = static_cast<double>(_rotation) * M_PI / 180.0;
    float cosine = static_cast<float>(std::cos(radians));
    float sine = static_cast<float>(std::sin(radians));
    AffineTransform t;
    // Clockwise rotation in a y-up space.
    t.a = cosine * _scaleX;
    t.b = -sine * _scaleX;
    t.c = sine * _scaleY;
    t.d = cosine * _scaleY;
    if (_skewX != 0 || _skewY != 0) {
        // The shear acts on the node's own axes, before scale and rotation.
        AffineTransform skew;
        // The tangent gives the shift per unit of length: a skewY of 45 degrees sends (1, 0) to
        // (1, 1). It grows without bound as the angle nears 90.
        skew.b = static_cast<float>(std::tan(static_cast<double>(_skewY) * M_PI / 180.0));
        skew.c = static_cast<float>(std::tan(static_cast<double>(_skewX) * M_PI / 180.0));
        t = t.concat(skew);
    }
    // Computed after the skew, so the anchor stays fixed under every part of the matrix. With
    // position (100, 50), anchor (20, 10) in points and scale 2, the translation is (60, 30), and
    // the anchor lands back on (100, 50).
    t.tx = at.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = at.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

// Adds the turn about the vertical axis as a horizontal squeeze. Only visit() uses it, so
// boundingBox() and the coordinate conversions do not include the turn.
AffineTransform Node::drawingTransform() const
{
    AffineTransform t = nodeToParentTransform();
    if (_rotationY == 0) return t;
    const float cosine = static_cast<float>(std::cos(static_cast<double>(_rotationY) * M_PI / 180.0));
    AffineTransform turn;
    turn.a = cosine;
    // Holds the anchor's x in place: at 60 degrees with the anchor at 100, the cosine is 0.5 and
    // tx is 50, so 100 stays at 100 while 0 moves to 50 and 200 to 150.
    turn.tx = getAnchorPointInPoints().x * (1 - cosine);
    return t.concat(turn);
}

AffineTransform Node::parentToNodeTransform() const
{
    return nodeToParentTransform().invert();
}

AffineTransform Node::nodeToWorldTransform() const
{
    AffineTransform t = nodeToParentTransform();
    // Each ancestor goes on the left, so a point passes through this node's transform first and
    // the topmost ancestor's last. Swapping the operands would apply them in the wrong order.
    for (const Node* p = _parent; p; p = p->_parent) t = p->nodeToParentTransform().concat(t);
    return t;
}

AffineTransform Node::worldToNodeTransform() const
{
    return nodeToWorldTransform().invert();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const
{
    return worldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const
{
    return nodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const
{
    // The plain conversion measures from the node's origin; the AR variants measure from its
    // anchor, hence the subtraction here and the addition in convertToWorldSpaceAR().
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const
{
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

// --- drawing -----------------------------------------------------------------------------------

void Node::visit(Renderer* renderer, const AffineTransform& parentToWorld)
{
    // An invisible node hides its whole subtree, since its children are reached only through
    // visitChildren().
    if (!_visible || !renderer) return;
    visitChildren(renderer, parentToWorld.concat(drawingTransform()));
}

void Node::visit()
{
    // Starts from the identity, so this node is drawn as a root and the transforms of any
    // ancestors are left out.
    visit(Renderer::getInstance(), AffineTransform::identity());
}

void Node::visitChildren(Renderer* renderer, const AffineTransform& nodeToWorld)
{
    const std::vector<Node*>& children = getChildren();
    size_t i = 0;
    // Depends on the list being sorted by z-order: for children at -2, -1, 0 and 3 the first two
    // are drawn behind this node's own content and the rest over it.
    for (; i < children.size() && children[i]->_zOrder < 0; ++i) children[i]->visit(renderer, nodeToWorld);
    draw(renderer, nodeToWorld);
    for (; i < children.size(); ++i) children[i]->visit(renderer, nodeToWorld);
}

void Node::draw(Renderer* renderer, const AffineTransform& nodeToWorld)
{
    (void)renderer;
    (void)nodeToWorld;
}

// --- colour and opacity ----------------------------------------------------------------------

void Node::setOpacity(uint8_t opacity)
{
    _opacity = opacity;
    bool inherit = _parent && _parent->_cascadeOpacity;
    updateDisplayedOpacity(inherit ? _parent->_displayedOpacity : 255);
}

// Multiplies the two as fractions of 255: 128 under a parent at 128 gives 64, and a parent value
// of 255 changes nothing. The result goes further down only while this node cascades.
void Node::updateDisplayedOpacity(uint8_t parentOpacity)
{
    _displayedOpacity = static_cast<uint8_t>(_opacity * parentOpacity / 255);
    if (!_cascadeOpacity) return;
    for (Node* child : children()) child->updateDisplayedOpacity(_displayedOpacity);
}

void Node::setCascadeOpacityEnabled(bool enabled)
{
    if (_cascadeOpacity == enabled) return;
    _cascadeOpacity = enabled;
    // When cascading is switched off the children are recomputed against 255, so they lose this
    // node's fade at once.
    for (Node* child : children()) child->updateDisplayedOpacity(enabled ? _displayedOpacity : 255);
}

void Node::setColor(const Color3B& color)
{
    _color = color;
    bool inherit = _parent && _parent->_cascadeColor;
    updateDisplayedColor(inherit ? _parent->_displayedColor : Color3B::WHITE);
}

// Works like the opacity, channel by channel, with white as the neutral parent colour.
void Node::updateDisplayedColor(const Color3B& parentColor)
{
    _displayedColor = Color3B(static_cast<uint8_t>(_color.r * parentColor.r / 255),
                              static_cast<uint8_t>(_color.g * parentColor.g / 255),
                              static_cast<uint8_t>(_color.b * parentColor.b / 255));
    if (!_cascadeColor) return;
    for (Node* child : children()) child->updateDisplayedColor(_displayedColor);
}

void Node::setCascadeColorEnabled(bool enabled)
{
    if (_cascadeColor == enabled) return;
    _cascadeColor = enabled;
    for (Node* child : children()) child->updateDisplayedColor(enabled ? _displayedColor : Color3B::WHITE);
}

void Node::resetDisplayedValues()
{
    updateDisplayedOpacity(255);
    updateDisplayedColor(Color3B::WHITE);
}

// --- life cycle -------------------------------------------------------------------------------

// Callbacks may add or remove children while the tree is walked: visit the
// children present at the start that are still children when their turn comes.
void Node::forEachChildSnapshot(void (*visit)(Node* child))
{
    if (_children.empty()) return;
    std::vector<Node*> snapshot = children();
    for (Node* child : snapshot) child->retain();
    for (Node* child : snapshot) {
        // The snapshot's reference keeps the child alive, but it may have left this parent since,
        // and then it is skipped.
        if (child->_parent == this) visit(child);
    }
    for (Node* child : snapshot) child->release();
}

void Node::onEnter()
{
    // Set before the children enter, so a child added during their callbacks is entered by
    // addChild() itself. The _running test below then avoids entering a child twice.
    _running = true;
    resumeSchedulerAndActions();
    forEachChildSnapshot([](Node* child) {
        if (!child->_running) child->onEnter();
    });
}

void Node::onEnterTransitionDidFinish()
{
    forEachChildSnapshot([](Node* child) { child->onEnterTransitionDidFinish(); });
}

// The reverse of onEnter(): children exit first and _running is cleared last. While it is still
// set, a child removed by one of these callbacks still gets its onExit() from detachChild().
void Node::onExit()
{
    forEachChildSnapshot([](Node* child) {
        if (child->_running) child->onExit();
    });
    pauseSchedulerAndActions();
    _running = false;
}

// Drops the actions and scheduled callbacks of the whole subtree. Unlike onExit(), which only
// pauses them, this cannot be undone by entering again.
void Node::cleanup()
{
    stopAllActions();
    unscheduleAllSelectors();
    forEachChildSnapshot([](Node* child) { child->cleanup(); });
}

// --- actions --------------------------------------------------------------------------------------

Action* Node::runAction(Action* action)
{
    if (!action) {
        log("Node::runAction: no action");
        return nullptr;
    }
    // While the node is paused the action is added paused too, and waits for
    // resumeSchedulerAndActions().
    actionManager()->addAction(action, this, _paused);
    return action;
}

void Node::stopAllActions()
{
    actionManager()->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action)
{
    actionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag)
{
    actionManager()->removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const
{
    // The lookup takes a non-const target; the cast lets this method stay const.
    return actionManager()->getActionByTag(tag, const_cast<Node*>(this));
}

unsigned int Node::getNumberOfRunningActions() const
{
    return actionManager()->numberOfRunningActionsInTarget(this);
}

// --- scheduling ---------------------------------------------------------------------------------------

void Node::scheduleUpdate()
{
    scheduleUpdateWithPriority(0);
}

void Node::scheduleUpdateWithPriority(int priority)
{
    scheduler()->scheduleUpdate(this, priority, _paused);
}

void Node::unscheduleUpdate()
{
    scheduler()->unscheduleUpdate(this);
}

void Node::update(float dt)
{
    (void)dt;
}

void Node::schedule(SEL_SCHEDULE selector)
{
    schedule(selector, 0, REPEAT_FOREVER, 0);
}

void Node::schedule(SEL_SCHEDULE selector, float interval)
{
    schedule(selector, interval, REPEAT_FOREVER, 0);
}

void Node::schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay)
{
    // The member-function overloads end here, where the current pause state is passed along so
    // that a paused node's timers start out paused.
    scheduler()->schedule(selector, this, interval, repeat, delay, _paused);
}

void Node::scheduleOnce(SEL_SCHEDULE selector, float delay)
{
    // A repeat count of 0 means no runs after the first.
    schedule(selector, 0, 0, delay);
}

void Node::unschedule(SEL_SCHEDULE selector)
{
    scheduler()->unschedule(selector, this);
}

void Node::schedule(const std::function<void(float)>& callback, const std::string& key, float interval,
                    unsigned int repeat, float delay)
{
    // The key names the callback for this node, and the same key is needed to query or unschedule
    // it, since std::function objects cannot be compared with each other.
    scheduler()->schedule(callback, this, key, interval, repeat, delay, _paused);
}

void Node::scheduleOnce(const std::function<void(float)>& callback, const std::string& key, float delay)
{
    schedule(callback, key, 0, 0, delay);
}

void Node::unschedule(const std::string& key)
{
    scheduler()->unschedule(key, this);
}

bool Node::isScheduled(SEL_SCHEDULE selector) const
{
    return scheduler()->isScheduled(selector, this);
}

bool Node::isScheduled(const std::string& key) const
{
    return scheduler()->isScheduled(key, this);
}

void Node::unscheduleAllSelectors()
{
    scheduler()->unscheduleAllForTarget(this);
}

void Node::pauseSchedulerAndActions()
{
    // The flag is kept as well as forwarded, because the two managers are told only about entries
    // added so far; later ones read it when they are added.
    _paused = true;
    scheduler()->pauseTarget(this);
    actionManager()->pauseTarget(this);
}

void Node::resumeSchedulerAndActions()
{
    _paused = false;
    scheduler()->resumeTarget(this);
    actionManager()->resumeTarget(this);
}

std::string Node::description() const
{
    return "<Node | Tag = " + std::to_string(_tag) + ">";
}

}  // namespace engine
