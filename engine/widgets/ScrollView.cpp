/*
 * Scrolls by moving a container node, whose position is the content offset. A claimed touch shifts
 * that offset in touchMoved; release after a drag schedules deceleratingStep, which repeats the
 * last drag step, shrinking it, until it hands over to relocateContainer. That corrects the offset
 * at once or through animationStep, scheduled under its own key. A new touch, a new animated
 * offset and onExit all go through stopAnimations, so the two motions do not compete for the
 * position. The offset methods read the container unchecked, so initWithViewSize has to run before
 * them.
 */
#include "widgets/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "input/Touch.h"
#include "input/TouchDispatcher.h"

namespace engine {

namespace {
const char* const kDecelerateKey = "ScrollView.decelerate";
const char* const kAnimateKey = "ScrollView.animate";
}  // namespace

ScrollView* ScrollView::create()
{
    return createAutoreleased<ScrollView>();
}

ScrollView* ScrollView::create(const Size& viewSize, Node* container)
{
    auto* view = new ScrollView();
    if (view->initWithViewSize(viewSize, container)) return static_cast<ScrollView*>(view->autorelease());
    delete view;
    return nullptr;
}

bool ScrollView::init()
{
    return initWithViewSize(Size(200, 200), nullptr);
}

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container)
{
    if (!Layer::init()) return false;
    setContainer(container ? container : Node::create());
    setViewSize(viewSize);
    setTouchMode(TouchMode::OneByOne);
    setSwallowsTouches(false);
    setTouchEnabled(true);
    return true;
}

void ScrollView::setContainer(Node* container)
{
    if (!container || container == _container.get()) return;
    if (_container) removeChild(_container.get(), true);
    _container = container;
    container->ignoreAnchorPointForPosition(false);
    // With the anchor in the corner, the position is the content's lower-left corner and zoom
    // grows it from there, as minContainerOffset assumes.
    container->setAnchorPoint(Vec2(0, 0));
    addChild(container);
}

void ScrollView::setViewSize(const Size& size)
{
    _viewSize = size;
    // Calls the base version directly, since this class's setContentSize resizes the container
    // instead of the view.
    Node::setContentSize(size);
}

void ScrollView::setContentSize(const Size& size)
{
    if (_container) _container->setContentSize(size);
}

const Size& ScrollView::getContentSize() const
{
    return _container->getContentSize();
}

Vec2 ScrollView::minContainerOffset() const
{
    const Size content = _container->getContentSize();
    // The offset that brings the content's far edge to the view's: a view 200 high over content
    // 500 high gives -300, or -800 at zoom 2.
    return Vec2(_viewSize.width - content.width * _container->getScaleX(),
                _viewSize.height - content.height * _container->getScaleY());
}

Vec2 ScrollView::maxContainerOffset() const
{
    return Vec2(0, 0);
}

Vec2 ScrollView::clampedOffset(const Vec2& offset) const
{
    const Vec2 low = minContainerOffset(), high = maxContainerOffset();
    // Content smaller than the view sits at the low edge of the range (its top for a vertical list).
    return Vec2(std::max(std::min(low.x, high.x), std::min(high.x, offset.x)),
                std::max(std::min(low.y, high.y), std::min(high.y, offset.y)));
}

Vec2 ScrollView::pagedOffset(const Vec2& offset) const
{
    // Rounds to the nearest page and then clamps: with pages 200 wide and a lower bound of -300,
    // -290 goes to -200, while -310 goes to -400 and is held at -300.
    Vec2 paged = offset;
    if (_pageSize.width > 0) paged.x = std::round(offset.x / _pageSize.width) * _pageSize.width;
    if (_pageSize.height > 0) paged.y = std::round(offset.y / _pageSize.height) * _pageSize.height;
    return clampedOffset(paged);
}

void ScrollView::setContentOffset(const Vec2& offset, bool animated)
{
    if (animated) {
        setContentOffsetInDuration(offset, RELOCATE_DURATION);
        return;
    }
    // Leaves scheduled motion running, which deceleratingStep needs as it moves the content
    // through here. With bounce on, the offset may lie outside the bounds until relocateContainer
    // corrects it.
    _container->setPosition(_bounceable ? offset : clampedOffset(offset));
    didScroll();
}

void ScrollView::setContentOffsetInDuration(const Vec2& offset, float seconds)
{
    // This also clears the fling flags, so relocateContainer saves the fling state before calling
    // here and restores it afterwards.
    stopAnimations();
    _animationFrom = getContentOffset();
    _animationTo = _bounceable ? offset : clampedOffset(offset);
    _animationElapsed = 0;
    _animationDuration = std::max(0.0f, seconds);
    _animating = true;
    _animationEndsFling = false;
    schedule([this](float dt) { animationStep(dt); }, kAnimateKey);
}

Vec2 ScrollView::getContentOffset() const
{
    return _container->getPosition();
}

void ScrollView::setZoomScale(float scale)
{
    if (scale <= 0 || scale == _container->getScaleX()) return;
    _container->setScale(scale);
    if (_delegate) _delegate->scrollViewDidZoom(this);
    // The bounds depend on the zoom, so the same offset is applied again: it is clamped when
    // bounce is off, and the scroll notification lets a table refill its rows.
    setContentOffset(getContentOffset());
}

float ScrollView::getZoomScale() const
{
    return _container->getScaleX();
}

void ScrollView::didScroll()
{
    if (_delegate) _delegate->scrollViewDidScroll(this);
}

Rect ScrollView::viewRectInWorld() const
{
    const Vec2 origin = convertToWorldSpace(Vec2());
    const Vec2 corner = convertToWorldSpace(Vec2(_viewSize.width, _viewSize.height));
    return Rect(std::min(origin.x, corner.x), std::min(origin.y, corner.y), std::fabs(corner.x - origin.x),
                std::fabs(corner.y - origin.y));
}

bool ScrollView::isNodeVisible(Node* node) const
{
    if (!node) return false;
    const Rect box = node->boundingBox();
    const Vec2 a = _container->convertToWorldSpace(box.origin);
    const Vec2 b = _container->convertToWorldSpace(Vec2(box.getMaxX(), box.getMaxY()));
    const Rect world(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
    const Rect view = viewRectInWorld();
    // Touching edges do not count as visible.
    return world.getMaxX() > view.getMinX() && world.getMinX() < view.getMaxX() && world.getMaxY() > view.getMinY() &&
           world.getMinY() < view.getMaxY();
}

void ScrollView::registerWithTouchDispatcher()
{
    TouchDispatcher::getInstance()->addTargetedDelegate(this, getTouchPriority(), isSwallowsTouches());
}

bool ScrollView::touchBegan(Touch* touch)
{
    if (!isVisible() || _touch) return false;
    for (Node* ancestor = getParent(); ancestor; ancestor = ancestor->getParent()) {
        if (!ancestor->isVisible()) return false;
    }
    if (!viewRectInWorld().containsPoint(touch->getLocation())) return false;
    _touch = touch;
    // Measured in the view's own space, not the container's, so moving the content does not alter
    // the next step.
    _touchStart = _lastTouchPoint = convertToNodeSpace(touch->getLocation());
    _dragging = true;
    _touchMoved = false;
    _scrollDistance = Vec2();
    // A finger on the content stops any fling or relocation in progress.
    stopAnimations();
    return true;
}

void ScrollView::touchMoved(Touch* touch)
{
    if (touch != _touch || !_dragging) return;
    const Vec2 point = convertToNodeSpace(touch->getLocation());
    // Movement of 6 points is ignored; at 8 the drag begins with a zero step, and the threshold is
    // not tested again for this touch.
    if (!_touchMoved && point.distance(_touchStart) < DRAG_START_DISTANCE) return;
    if (!_touchMoved) _lastTouchPoint = point;  // the drag starts here, without a jump
    _touchMoved = true;
    Vec2 step = point - _lastTouchPoint;
    _lastTouchPoint = point;
    // The locked axis is zeroed before the step is saved, so the fling that reuses it stays on the
    // same axis.
    if (_direction == Direction::Vertical) step.x = 0;
    if (_direction == Direction::Horizontal) step.y = 0;
    _scrollDistance = step;
    setContentOffset(getContentOffset() + step);
}

void ScrollView::touchEnded(Touch* touch)
{
    if (touch != _touch) return;
    _touch = nullptr;
    _dragging = false;
    if (_touchMoved) {
        _decelerating = true;
        schedule([this](float dt) { deceleratingStep(dt); }, kDecelerateKey);
    }
}

void ScrollView::touchCancelled(Touch* touch)
{
    if (touch != _touch) return;
    _touch = nullptr;
    _dragging = false;
    // touchBegan has already cleared _decelerating, so this immediate correction reports no end of
    // a fling.
    relocateContainer(false);
}

void ScrollView::onExit()
{
    stopAnimations();
    _touch = nullptr;
    _dragging = false;
    Layer::onExit();
}

void ScrollView::deceleratingStep(float dt)
{
    (void)dt;  // per-frame steps, as the drag gave them
    if (_dragging) {
        unschedule(kDecelerateKey);
        _decelerating = false;
        return;
    }
    const Vec2 next = getContentOffset() + _scrollDistance;
    setContentOffset(next);
    // At rate 0.95 and stop distance 1, a last step of 10 runs for 45 frames and covers about 180
    // points, if no edge comes first.
    _scrollDistance = _scrollDistance * _decelerationRate;
    const Vec2 low = minContainerOffset(), high = maxContainerOffset();
    const Vec2 now = getContentOffset();
    const bool slow = std::fabs(_scrollDistance.x) <= _stopDistance && std::fabs(_scrollDistance.y) <= _stopDistance;
    // An axis counts when it has room to scroll and is still moving; a vertical fling is therefore
    // not ended by x resting at 0.
    const bool atEdge = (low.x < high.x && (now.x <= low.x || now.x >= high.x) && _scrollDistance.x != 0) ||
                        (low.y < high.y && (now.y <= low.y || now.y >= high.y) && _scrollDistance.y != 0);
    if (!slow && !atEdge) return;
    unschedule(kDecelerateKey);
    relocateContainer(true);
}

void ScrollView::relocateContainer(bool animated)
{
    const Vec2 target = _pagingEnabled ? pagedOffset(getContentOffset()) : clampedOffset(getContentOffset());
    if (animated && target != getContentOffset()) {
        // setContentOffsetInDuration resets both flags, so the fling state is carried across it.
        // isDecelerating stays true during the snap, and animationStep reports the end.
        const bool endsFling = _decelerating;
        setContentOffsetInDuration(target, RELOCATE_DURATION);
        _animationEndsFling = endsFling;
        _decelerating = endsFling;
        return;
    }
    if (target != getContentOffset()) setContentOffset(target);
    if (_decelerating) {
        _decelerating = false;
        if (_delegate) _delegate->scrollViewDidEndDecelerating(this);
    }
}

void ScrollView::animationStep(float dt)
{
    _animationElapsed += dt;
    // The cap at 1 stops a long frame from overshooting the target; a zero duration finishes on
    // the first step.
    const float t = _animationDuration <= 0 ? 1.0f : std::min(1.0f, _animationElapsed / _animationDuration);
    _container->setPosition(_animationFrom + (_animationTo - _animationFrom) * t);
    didScroll();
    if (t < 1.0f) return;
    unschedule(kAnimateKey);
    _animating = false;
    if (_animationEndsFling) {
        // Flags are cleared before the callback, so the delegate sees a view at rest and can start
        // a new animation.
        _animationEndsFling = false;
        _decelerating = false;
        if (_delegate) _delegate->scrollViewDidEndDecelerating(this);
    }
}

void ScrollView::stopAnimations()
{
    // An interrupted fling ends silently: scrollViewDidEndDecelerating is not called from here.
    if (isScheduled(kDecelerateKey)) unschedule(kDecelerateKey);
    if (isScheduled(kAnimateKey)) unschedule(kAnimateKey);
    _animating = false;
    _animationEndsFling = false;
    _decelerating = false;
}

}  // namespace engine
