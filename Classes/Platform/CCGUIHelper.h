#pragma once
#include "base/Ref.h"

// The host app's screen helper: keeps the screen on while a patch downloads.
class CCGUIHelper : public engine::Ref {
public:
    static CCGUIHelper* sharedHelper();

    // Each does nothing when the host lacks the method.
    void enableAlwaysScreenOn();
    void disableAlwaysScreenOn();
    // Asks the host to pause for the seconds given.
    void sleepForTime(float seconds);

private:
    CCGUIHelper() = default;
};
