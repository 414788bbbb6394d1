#pragma once
#include "widgets/ScrollView.h"

namespace engine {
class Sprite;
}

// A scroll view that tells whether the running (or last) touch has become a
// drag, so the owner of a button inside the content can ignore a tap that
// ends a drag. Touches at priority −128, not swallowed.
class CCExtScrollView : public engine::ScrollView {
public:
    // How far (points) the finger must be from where it went down to count as a drag.
    static constexpr float kDragDistance = 10.0f;

    static CCExtScrollView* create();
    static CCExtScrollView* create(const engine::Size& viewSize, engine::Node* container);
    bool init() override;

    bool getIsScrollViewMoved() const { return _isScrollViewMoved; }
    // Switching touch off also forgets the drag flag.
    void setTouchEnabled(bool enabled) override;
    // A thin bar picture at the view's right edge; nothing moves it afterwards.
    void initScrollBar();
    engine::Sprite* getScrollBar() const { return _scrollBar; }

    void registerWithTouchDispatcher() override;
    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;

private:
    engine::Vec2 _touchStartPos;
    bool _isScrollViewMoved = false;
    engine::Sprite* _scrollBar = nullptr;  // a child of the view; the child list holds it
};
