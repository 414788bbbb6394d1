/*
 * Broadcasts a key to the registered delegates over a list that must not change while it is
 * walked. The lock set by dispatch makes apply queue adds and removes, which dispatch replays once
 * the walk is over.
 */
#include "input/KeypadDispatcher.h"

#include <algorithm>

namespace engine {

KeypadDispatcher* KeypadDispatcher::getInstance()
{
    static KeypadDispatcher instance;
    return &instance;
}

void KeypadDispatcher::addDelegate(KeypadDelegate* delegate) { apply({true, delegate}); }
void KeypadDispatcher::removeDelegate(KeypadDelegate* delegate) { apply({false, delegate}); }

bool KeypadDispatcher::isRegistered(KeypadDelegate* delegate) const
{
    return std::any_of(_delegates.begin(), _delegates.end(), [&](const Entry& e) { return e.delegate == delegate; });
}

void KeypadDispatcher::apply(const Pending& change)
{
    if (_locked) {
        _pending.push_back(change);
        return;
    }
    if (change.add) {
        if (change.delegate && !isRegistered(change.delegate)) {
            // The cast gives null for a delegate that is no Ref; its owner must remove it before
            // destroying it.
            _delegates.push_back({change.delegate, dynamic_cast<Ref*>(change.delegate)});
        }
        return;
    }
    _delegates.erase(std::remove_if(_delegates.begin(), _delegates.end(),
                                    [&](const Entry& e) { return e.delegate == change.delegate; }),
                     _delegates.end());
}

bool KeypadDispatcher::dispatch(Key key)
{
    // A key raised from inside a callback is dropped, not queued.
    if (_locked || _delegates.empty()) return false;
    _locked = true;
    for (const Entry& entry : _delegates) {
        if (key == Key::Back) entry.delegate->keyBackClicked();
        else entry.delegate->keyMenuClicked();
    }
    _locked = false;
    // Unlocked first, or apply would queue these again instead of making them.
    std::vector<Pending> changes;
    changes.swap(_pending);
    for (const Pending& change : changes) apply(change);
    return true;
}

}  // namespace engine
