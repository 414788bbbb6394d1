#pragma once
#include <string>

#include "base/Geometry.h"

namespace engine {

// Where input from outside enters the engine. The host calls the frame-side
// functions with touches in frame pixels (origin top-left, y down); they are
// converted through the director's view to design points and handed to the
// touch dispatcher. Tests use the design-window side (points, y up).
//
// Bad input (a negative count, null arrays, non-finite coordinates, a move or
// end for a finger that never went down) is dropped with a log line.
class InputEntry {
public:
    static constexpr int MAX_TOUCHES = 10;

    // --- host side: frame pixels, y down ---------------------------------------
    static void touchesBegin(int count, const int* ids, const float* xs, const float* ys);
    static void touchesMove(int count, const int* ids, const float* xs, const float* ys);
    static void touchesEnd(int count, const int* ids, const float* xs, const float* ys);
    static void touchesCancel(int count, const int* ids, const float* xs, const float* ys);
    // Answers whether a handler was told.
    static bool keyBack();
    // Text from the host's keyboard for the focused edit box (a line feed presses return).
    static void insertText(const std::string& utf8);
    static void deleteBackward();

    // --- test side: design-window points, y up -------------------------------
    static void testTouchDown(const Vec2& point, int id = 0);
    static void testTouchMove(const Vec2& point, int id = 0);
    static void testTouchUp(const Vec2& point, int id = 0);
    static void testTouchCancel(const Vec2& point, int id = 0);
    // Down then up at one point.
    static void testTap(const Vec2& point, int id = 0);
    static bool testBackKey() { return keyBack(); }
    // Typed into the focused edit box; false when no box is being edited.
    static bool testTypeText(const std::string& utf8);

    // Frame pixels to design points in view coordinates (y down).
    static Vec2 frameToView(float x, float y);
    // Forgets the fingers down (tests call it between cases).
    static void reset();
    static int activeTouchCount();
};

}  // namespace engine
