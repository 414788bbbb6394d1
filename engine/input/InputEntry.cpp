/*
 * Turns raw touches, keys and text into calls on the dispatchers and the focused edit box. Host
 * touches pass through fromFrame and frameToView, test touches through fromWindow, and both meet
 * in deliver in view coordinates. There the map of fingers down, shared by both sides, ties an id
 * to one Touch from begin to end or cancel, so delegates see the same object throughout. A gesture
 * must start with a begin, since the other phases are dropped for an unknown id.
 */
#include "input/InputEntry.h"

#include <cmath>
#include <map>
#include <vector>

#include "base/Log.h"
#include "base/RefPtr.h"
#include "input/KeypadDispatcher.h"
#include "input/TouchDispatcher.h"
#include "scene/Director.h"
#include "scene/GLView.h"
#include "widgets/EditBox.h"

namespace engine {

namespace {
using Phase = TouchDispatcher::Phase;

// Holds the strong references that keep a Touch alive between events; built on first use.
std::map<int, RefPtr<Touch>>& fingersDown()
{
    static std::map<int, RefPtr<Touch>> touches;
    return touches;
}

float windowHeight()
{
    return Director::getInstance()->getWinSize().height;
}

// Updates the fingers named and hands them to the dispatcher in one batch.
void deliver(Phase phase, int count, const int* ids, const Vec2* viewPoints)
{
    auto& fingers = fingersDown();
    std::vector<Touch*> batch;
    std::vector<RefPtr<Touch>> held;  // fingers lifted in this batch stay alive through the dispatch
    for (int i = 0; i < count; ++i) {
        const Vec2 p = viewPoints[i];
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            log("InputEntry: touch %d at a non-finite point dropped", ids[i]);
            continue;
        }
        auto found = fingers.find(ids[i]);
        if (phase == Phase::Began) {
            // The limit counts fingers still down from earlier events, so an eleventh is refused
            // even in a batch of its own.
            if (found != fingers.end() || fingers.size() >= size_t(InputEntry::MAX_TOUCHES)) {
                log("InputEntry: touch %d already down or too many touches; dropped", ids[i]);
                continue;
            }
            Touch* touch = Touch::create(ids[i]);
            // Must come before the dispatch: the first call also fixes the start location.
            touch->setTouchInfo(p, windowHeight());
            fingers[ids[i]] = touch;
            batch.push_back(touch);
            continue;
        }
        if (found == fingers.end()) {
            log("InputEntry: touch %d was never down; dropped", ids[i]);
            continue;
        }
        Touch* touch = found->second.get();
        touch->setTouchInfo(p, windowHeight());
        batch.push_back(touch);
        if (phase == Phase::Ended || phase == Phase::Cancelled) {
            // Taken before the erase, since the map may hold the last reference and batch has bare
            // pointers.
            held.push_back(found->second);
            // Gone before the dispatch, so a callback asking activeTouchCount no longer counts
            // this finger.
            fingers.erase(found);
        }
    }
    if (!batch.empty()) TouchDispatcher::getInstance()->touches(batch, phase);
}

void fromFrame(Phase phase, int count, const int* ids, const float* xs, const float* ys)
{
    if (count <= 0 || !ids || !xs || !ys) {
        if (count != 0) log("InputEntry: malformed touch event (count %d) dropped", count);
        return;
    }
    if (count > InputEntry::MAX_TOUCHES) count = InputEntry::MAX_TOUCHES;
    std::vector<Vec2> points;
    for (int i = 0; i < count; ++i) points.push_back(InputEntry::frameToView(xs[i], ys[i]));
    deliver(phase, count, ids, points.data());
}

void fromWindow(Phase phase, const Vec2& point, int id)
{
    // Undoes in advance the flip that setTouchInfo makes: at window height 320, y 100 becomes 220
    // here and 100 again in the Touch.
    const Vec2 view(point.x, windowHeight() - point.y);
    deliver(phase, 1, &id, &view);
}
}  // namespace

Vec2 InputEntry::frameToView(float x, float y)
{
    GLView* view = Director::getInstance()->getOpenGLView();
    if (!view || view->getScaleX() == 0 || view->getScaleY() == 0) return Vec2(x, y);
    const Rect port = view->getViewPortRect();
    // With the viewport starting at x 40 and a scale of 2, frame x 240 becomes view x 100.
    return Vec2((x - port.origin.x) / view->getScaleX(), (y - port.origin.y) / view->getScaleY());
}

void InputEntry::touchesBegin(int count, const int* ids, const float* xs, const float* ys)
{
    fromFrame(Phase::Began, count, ids, xs, ys);
}

void InputEntry::touchesMove(int count, const int* ids, const float* xs, const float* ys)
{
    fromFrame(Phase::Moved, count, ids, xs, ys);
}

void InputEntry::touchesEnd(int count, const int* ids, const float* xs, const float* ys)
{
    fromFrame(Phase::Ended, count, ids, xs, ys);
}

void InputEntry::touchesCancel(int count, const int* ids, const float* xs, const float* ys)
{
    fromFrame(Phase::Cancelled, count, ids, xs, ys);
}

bool InputEntry::keyBack()
{
    return KeypadDispatcher::getInstance()->dispatch(KeypadDispatcher::Key::Back);
}

void InputEntry::insertText(const std::string& utf8)
{
    if (EditBox* box = EditBox::focused()) box->insertText(utf8);
}

void InputEntry::deleteBackward()
{
    if (EditBox* box = EditBox::focused()) box->deleteBackward();
}

void InputEntry::testTouchDown(const Vec2& point, int id) { fromWindow(Phase::Began, point, id); }
void InputEntry::testTouchMove(const Vec2& point, int id) { fromWindow(Phase::Moved, point, id); }
void InputEntry::testTouchUp(const Vec2& point, int id) { fromWindow(Phase::Ended, point, id); }
void InputEntry::testTouchCancel(const Vec2& point, int id) { fromWindow(Phase::Cancelled, point, id); }

void InputEntry::testTap(const Vec2& point, int id)
{
    // Two separate dispatches, so delegate changes queued during the down are applied before the
    // up.
    testTouchDown(point, id);
    testTouchUp(point, id);
}

bool InputEntry::testTypeText(const std::string& utf8)
{
    EditBox* box = EditBox::focused();
    if (!box) return false;
    box->insertText(utf8);
    return true;
}

// Sends no cancel: delegates hear nothing, and later moves or ends for these ids are dropped.
void InputEntry::reset() { fingersDown().clear(); }
int InputEntry::activeTouchCount() { return int(fingersDown().size()); }

}  // namespace engine
