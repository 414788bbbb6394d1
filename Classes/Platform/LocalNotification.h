#pragma once
#include <string>

// The host app's local notifications: the call-back reminder (id 1) and the
// full-stamina reminder (id 2). Nothing happens when the host lacks a method
// (the bridge logs it).
class LocalNotification {
public:
    // Schedules the text to show after the delay (seconds) under the id.
    static void show(const std::string& text, int delay, int id);
    static void cancel(int id);
    // Clears every notification of the app.
    static void clear();
};
