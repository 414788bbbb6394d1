#pragma once
#include <vector>

#include "base/Ref.h"
#include "base/RefPtr.h"
#include "input/KeypadDelegate.h"

namespace engine {

// Tells every registered delegate, in registration order, about a key. Adding
// and removing during a dispatch take effect after it; a Ref delegate is retained.
class KeypadDispatcher {
public:
    static KeypadDispatcher* getInstance();

    void addDelegate(KeypadDelegate* delegate);
    void removeDelegate(KeypadDelegate* delegate);
    bool isRegistered(KeypadDelegate* delegate) const;
    size_t count() const { return _delegates.size(); }

    enum class Key { Back, Menu };
    // Answers whether any delegate was told.
    bool dispatch(Key key);

private:
    struct Entry {
        KeypadDelegate* delegate;  // not owned; its Ref (if any) is held in keepAlive
        RefPtr<Ref> keepAlive;
    };
    struct Pending {
        bool add;
        KeypadDelegate* delegate;
    };
    void apply(const Pending& change);

    std::vector<Entry> _delegates;
    std::vector<Pending> _pending;
    bool _locked = false;
};

}  // namespace engine
