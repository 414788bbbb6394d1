#pragma once
#include "base/RefPtr.h"
#include "scene/Layer.h"
#include "widgets/ScrollViewDelegate.h"

namespace engine {

// A window of viewSize onto a larger container node that the finger drags.
// The content offset is the container's position: 0 at most, and at least
// viewSize − content size (× zoom) on each axis. A released drag keeps moving
// by its last step, multiplied by the deceleration rate each frame, until a
// step is under the stop distance or the content reaches an edge; then the
// content is brought back inside the bounds and, with paging on, onto the
// nearest page. Touches: one-by-one at the layer's priority, not swallowing.
class ScrollView : public Layer {
public:
    enum class Direction { Horizontal, Vertical, Both };
    // A drag starts once the finger has moved this far from where it went down (points).
    static constexpr float DRAG_START_DISTANCE = 7.0f;
    // Seconds a relocation (or an animated offset) takes.
    static constexpr float RELOCATE_DURATION = 0.15f;

    // A 200 × 200 view (scene files size it afterwards).
    static ScrollView* create();
    // A null container gets an empty node.
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    bool init() override;
    bool initWithViewSize(const Size& viewSize, Node* container);

    void setContainer(Node* container);
    Node* getContainer() const { return _container.get(); }
    void setViewSize(const Size& size);
    const Size& getViewSize() const { return _viewSize; }
    // The scrolled content's size (the container's).
    void setContentSize(const Size& size) override;
    const Size& getContentSize() const;
    void setDirection(Direction direction) { _direction = direction; }
    Direction getDirection() const { return _direction; }
    void setBounceable(bool bounceable) { _bounceable = bounceable; }
    bool isBounceable() const { return _bounceable; }
    void setClippingToBounds(bool clipping) { _clippingToBounds = clipping; }
    bool isClippingToBounds() const { return _clippingToBounds; }
    void setDecelerationRate(float rate) { _decelerationRate = rate; }
    float getDecelerationRate() const { return _decelerationRate; }
    void setDecelerationStopDistance(float distance) { _stopDistance = distance; }
    float getDecelerationStopDistance() const { return _stopDistance; }
    void setPagingEnabled(bool paging) { _pagingEnabled = paging; }
    bool isPagingEnabled() const { return _pagingEnabled; }
    // Page steps per axis; a zero side is not paged.
    void setPageSize(const Size& size) { _pageSize = size; }
    const Size& getPageSize() const { return _pageSize; }
    // Not owned: the delegate must outlive the view or clear itself.
    void setDelegate(ScrollViewDelegate* delegate) { _delegate = delegate; }
    ScrollViewDelegate* getDelegate() const { return _delegate; }

    // Without bounce the offset is kept inside the bounds. Animated: over RELOCATE_DURATION.
    void setContentOffset(const Vec2& offset, bool animated = false);
    void setContentOffsetInDuration(const Vec2& offset, float seconds);
    Vec2 getContentOffset() const;
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;
    void setZoomScale(float scale);
    float getZoomScale() const;

    bool isDragging() const { return _dragging; }
    bool isTouchMoved() const { return _touchMoved; }
    bool isDecelerating() const { return _decelerating; }
    // Is any part of the node (a child of the container) inside the view?
    bool isNodeVisible(Node* node) const;
    // The view's rectangle in world space.
    Rect viewRectInWorld() const;

    void registerWithTouchDispatcher() override;
    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;
    void onExit() override;

protected:
    // Brings the content back inside the bounds (and onto a page).
    void relocateContainer(bool animated);
    Vec2 clampedOffset(const Vec2& offset) const;
    Vec2 pagedOffset(const Vec2& offset) const;
    void deceleratingStep(float dt);
    void animationStep(float dt);
    void stopAnimations();
    void didScroll();

    RefPtr<Node> _container;
    Size _viewSize;
    Direction _direction = Direction::Both;
    bool _bounceable = true;
    bool _clippingToBounds = true;
    float _decelerationRate = 0.95f;
    float _stopDistance = 1.0f;
    bool _pagingEnabled = false;
    Size _pageSize;
    ScrollViewDelegate* _delegate = nullptr;  // not owned

    Touch* _touch = nullptr;  // the tracked touch; the dispatcher holds it while claimed
    Vec2 _touchStart;
    Vec2 _lastTouchPoint;
    Vec2 _scrollDistance;
    bool _dragging = false;
    bool _touchMoved = false;
    bool _decelerating = false;

    bool _animating = false;
    bool _animationEndsFling = false;
    Vec2 _animationFrom, _animationTo;
    float _animationElapsed = 0, _animationDuration = 0;
};

}  // namespace engine
