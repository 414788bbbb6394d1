#pragma once

// Hears the tag of a menu item that was held long enough (or the single-click tag).
class CustomTouchMenuDelegate {
public:
    virtual ~CustomTouchMenuDelegate() = default;
    // The default reports a programming error: owners override it.
    virtual void enable(int tag);
};
