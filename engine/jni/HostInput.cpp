/*
 * Passes host input on to InputEntry, choosing its touch function by phase. It keeps no state and
 * checks no arguments; HostRenderer has already filtered out empty or incomplete touch events on
 * the usual path.
 */
#include "jni/HostInput.h"

#include "base/Log.h"
#include "input/InputEntry.h"

namespace engine {

void deliverTouches(TouchPhase phase, int count, const int* ids, const float* xs, const float* ys)
{
    switch (phase) {
    case TouchPhase::Began: InputEntry::touchesBegin(count, ids, xs, ys); break;
    case TouchPhase::Moved: InputEntry::touchesMove(count, ids, xs, ys); break;
    case TouchPhase::Ended: InputEntry::touchesEnd(count, ids, xs, ys); break;
    case TouchPhase::Cancelled: InputEntry::touchesCancel(count, ids, xs, ys); break;
    }
}

void deliverKeyBack()
{
    // An unhandled back key leaves only this log line, and the caller is not told.
    if (!InputEntry::keyBack()) {
        log("HostRenderer: the back key reached no handler");
    }
}

void deliverText(const std::string& text)
{
    InputEntry::insertText(text);
}

void deliverDeleteBackward()
{
    InputEntry::deleteBackward();
}

}  // namespace engine
