#pragma once
#include <vector>

#include "base/RefPtr.h"
#include "input/Touch.h"
#include "input/TouchDelegate.h"

namespace engine {

// Hands touches to delegates. Targeted handlers come first, lower priority
// first and, among equal priorities, the one registered last first; then the
// standard handlers, in the same order, with the touches nobody swallowed.
// Registering, removing and re-prioritising during a dispatch take effect
// when it ends. A delegate that is a Ref is retained while registered.
class TouchDispatcher {
public:
    static TouchDispatcher* getInstance();

    void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches);
    void addStandardDelegate(TouchDelegate* delegate, int priority);
    // Removes the delegate's handler (targeted or standard); its claimed touches are forgotten.
    void removeDelegate(TouchDelegate* delegate);
    void removeAllDelegates();
    void setPriority(int priority, TouchDelegate* delegate);
    // -1 is never a valid answer for a registered handler; answers 0 when not found.
    int getPriority(TouchDelegate* delegate) const;
    bool isRegistered(TouchDelegate* delegate) const;

    // Off: touches are dropped (claims already made are kept for later phases).
    void setDispatchEvents(bool dispatch) { _dispatchEvents = dispatch; }
    bool isDispatchEvents() const { return _dispatchEvents; }

    enum class Phase { Began, Moved, Ended, Cancelled };
    void touches(const std::vector<Touch*>& touches, Phase phase);
    void touchesBegan(const std::vector<Touch*>& t) { touches(t, Phase::Began); }
    void touchesMoved(const std::vector<Touch*>& t) { touches(t, Phase::Moved); }
    void touchesEnded(const std::vector<Touch*>& t) { touches(t, Phase::Ended); }
    void touchesCancelled(const std::vector<Touch*>& t) { touches(t, Phase::Cancelled); }

    size_t targetedCount() const { return _targeted.size(); }
    size_t standardCount() const { return _standard.size(); }

private:
    struct Handler {
        TouchDelegate* delegate = nullptr;  // not owned; its Ref (if any) is held in keepAlive
        RefPtr<Ref> keepAlive;
        int priority = 0;
        bool swallows = false;
        unsigned long sequence = 0;
        std::vector<RefPtr<Touch>> claimed;

        bool hasClaimed(Touch* touch) const;
        void forget(Touch* touch);
    };
    struct Pending {
        enum class Kind { AddTargeted, AddStandard, Remove, RemoveAll, SetPriority } kind;
        TouchDelegate* delegate;
        int priority;
        bool swallows;
    };

    void apply(const Pending& change);
    void applyPending();
    void insert(std::vector<Handler>& list, Handler handler);
    static void sortHandlers(std::vector<Handler>& list);
    void dispatchTargeted(std::vector<Touch*>& remaining, Phase phase);
    bool deliverTargeted(Handler& handler, Touch* touch, Phase phase);
    void dispatchStandard(const std::vector<Touch*>& remaining, Phase phase);
    Handler* find(TouchDelegate* delegate);
    const Handler* find(TouchDelegate* delegate) const;

    std::vector<Handler> _targeted;
    std::vector<Handler> _standard;
    std::vector<Pending> _pending;
    bool _locked = false;
    bool _dispatchEvents = true;
    unsigned long _nextSequence = 0;
};

}  // namespace engine
