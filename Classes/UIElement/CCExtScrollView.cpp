/*
 * Adds drag detection to the engine's scroll view by comparing each touch position with the point
 * where the touch began. The begin handler clears the flag, the move handler recomputes it and the
 * end handler leaves it alone, so the result of a finished touch can still be read. Scrolling
 * itself stays with the base class, to which the touch handlers pass their touch.
 */
#include "UIElement/CCExtScrollView.h"

#include "input/Touch.h"
#include "input/TouchDispatcher.h"
#include "menus/Menu.h"
#include "sprites/Sprite.h"

CCExtScrollView* CCExtScrollView::create()
{
    auto* view = new CCExtScrollView();
    if (view->init()) {
        view->autorelease();
        return view;
    }
    delete view;
    return nullptr;
}

CCExtScrollView* CCExtScrollView::create(const engine::Size& viewSize, engine::Node* container)
{
    auto* view = new CCExtScrollView();
    if (view->initWithViewSize(viewSize, container)) {
        view->autorelease();
        return view;
    }
    delete view;
    return nullptr;
}

bool CCExtScrollView::init()
{
    return engine::ScrollView::init();
}

void CCExtScrollView::setTouchEnabled(bool enabled)
{
    engine::ScrollView::setTouchEnabled(enabled);
    if (!enabled) _isScrollViewMoved = false;
}

void CCExtScrollView::initScrollBar()
{
    _scrollBar = engine::Sprite::createWithSpriteFrameName("playerSettingItemTableButton.png");
    if (!_scrollBar) return;
    const engine::Rect box = boundingBox();
    // Anchored at its top middle, so the threefold vertical scale stretches the bar downward from
    // its position.
    _scrollBar->setAnchorPoint(engine::Vec2(0.5f, 1));
    _scrollBar->setPosition(engine::Vec2(box.size.width - 5, box.size.height - 50));
    _scrollBar->setScaleX(0.2f);
    _scrollBar->setScaleY(3);
    addChild(_scrollBar, 0, 0);
}

void CCExtScrollView::registerWithTouchDispatcher()
{
    engine::TouchDispatcher::getInstance()->addTargetedDelegate(this, engine::Menu::HANDLER_PRIORITY, false);
}

bool CCExtScrollView::touchBegan(engine::Touch* touch)
{
    _touchStartPos = touch->getLocationInView();
    _isScrollViewMoved = false;
    return engine::ScrollView::touchBegan(touch);
}

// The flag is updated before the base handler runs, so code reached from there sees the current
// value. From a start at (0, 0), a finger at (6, 8) is exactly 10 away and counts as a drag.
void CCExtScrollView::touchMoved(engine::Touch* touch)
{
    // Measured afresh at every move: a finger back near its start is a tap again.
    _isScrollViewMoved = touch->getLocationInView().distance(_touchStartPos) >= kDragDistance;
    engine::ScrollView::touchMoved(touch);
}

void CCExtScrollView::touchEnded(engine::Touch* touch)
{
    engine::ScrollView::touchEnded(touch);
}
