/*
 * Offers a batch of touches to targeted delegates first, one touch at a time, then gives standard
 * delegates whatever was not swallowed. A targeted handler that claims a touch when it begins
 * keeps it in claimed until the touch ends or is cancelled, and gets later phases for claimed
 * touches alone. Both lists are kept sorted by priority. Changes to them go through apply, which
 * queues them while touches is walking the lists; the queue is replayed, in order, afterwards.
 */
#include "input/TouchDispatcher.h"

#include <algorithm>

namespace engine {

TouchDispatcher* TouchDispatcher::getInstance()
{
    static TouchDispatcher instance;
    return &instance;
}

bool TouchDispatcher::Handler::hasClaimed(Touch* touch) const
{
    return std::any_of(claimed.begin(), claimed.end(), [touch](const RefPtr<Touch>& t) { return t.get() == touch; });
}

void TouchDispatcher::Handler::forget(Touch* touch)
{
    claimed.erase(std::remove_if(claimed.begin(), claimed.end(),
                                 [touch](const RefPtr<Touch>& t) { return t.get() == touch; }),
                  claimed.end());
}

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches)
{
    apply({Pending::Kind::AddTargeted, delegate, priority, swallowsTouches});
}

void TouchDispatcher::addStandardDelegate(TouchDelegate* delegate, int priority)
{
    apply({Pending::Kind::AddStandard, delegate, priority, false});
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate)
{
    apply({Pending::Kind::Remove, delegate, 0, false});
}

void TouchDispatcher::removeAllDelegates()
{
    apply({Pending::Kind::RemoveAll, nullptr, 0, false});
}

void TouchDispatcher::setPriority(int priority, TouchDelegate* delegate)
{
    apply({Pending::Kind::SetPriority, delegate, priority, false});
}

int TouchDispatcher::getPriority(TouchDelegate* delegate) const
{
    // An unregistered delegate also answers 0, the same as one registered at 0; isRegistered tells
    // them apart. A change still queued isn't seen.
    const Handler* handler = find(delegate);
    return handler ? handler->priority : 0;
}

bool TouchDispatcher::isRegistered(TouchDelegate* delegate) const
{
    return find(delegate) != nullptr;
}

TouchDispatcher::Handler* TouchDispatcher::find(TouchDelegate* delegate)
{
    for (auto* list : {&_targeted, &_standard}) {
        for (Handler& handler : *list) {
            if (handler.delegate == delegate) return &handler;
        }
    }
    return nullptr;
}

const TouchDispatcher::Handler* TouchDispatcher::find(TouchDelegate* delegate) const
{
    return const_cast<TouchDispatcher*>(this)->find(delegate);
}

void TouchDispatcher::apply(const Pending& change)
{
    if (_locked) {
        // Changing a list now would invalidate the iterators of the running dispatch. A delegate
        // removed here may still be called until that dispatch ends.
        _pending.push_back(change);
        return;
    }
    auto removeFrom = [&](std::vector<Handler>& list) {
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [&](const Handler& h) { return h.delegate == change.delegate; }),
                   list.end());
    };
    switch (change.kind) {
    case Pending::Kind::AddTargeted:
    case Pending::Kind::AddStandard: {
        if (!change.delegate || find(change.delegate)) return;  // one handler per delegate
        Handler handler;
        handler.delegate = change.delegate;
        // Null for a delegate that isn't a Ref, which must then be removed before it is destroyed.
        handler.keepAlive = dynamic_cast<Ref*>(change.delegate);
        handler.priority = change.priority;
        handler.swallows = change.swallows;
        handler.sequence = _nextSequence++;
        insert(change.kind == Pending::Kind::AddTargeted ? _targeted : _standard, std::move(handler));
        break;
    }
    case Pending::Kind::Remove:
        // The handler's claims go with it, so a delegate added again gets no further phases of
        // touches it had claimed.
        removeFrom(_targeted);
        removeFrom(_standard);
        break;
    case Pending::Kind::RemoveAll:
        _targeted.clear();
        _standard.clear();
        break;
    case Pending::Kind::SetPriority:
        if (Handler* handler = find(change.delegate)) {
            handler->priority = change.priority;
            // The handler pointer may refer to another entry once its list is sorted, so the
            // priority is written first.
            sortHandlers(_targeted);
            sortHandlers(_standard);
        }
        break;
    }
}

void TouchDispatcher::insert(std::vector<Handler>& list, Handler handler)
{
    list.push_back(std::move(handler));
    sortHandlers(list);
}

void TouchDispatcher::sortHandlers(std::vector<Handler>& list)
{
    std::stable_sort(list.begin(), list.end(), [](const Handler& a, const Handler& b) {
        // Lower numbers go first, and among equals the newest does. Adding A and B at 0, then C at
        // -1, gives C, B, A.
        if (a.priority != b.priority) return a.priority < b.priority;
        return a.sequence > b.sequence;
    });
}

void TouchDispatcher::applyPending()
{
    std::vector<Pending> changes;
    // Swapped out so that the loop walks a list apply cannot touch.
    changes.swap(_pending);
    for (const Pending& change : changes) apply(change);
}

void TouchDispatcher::touches(const std::vector<Touch*>& touches, Phase phase)
{
    // A dispatch started from inside a callback is dropped, because the lists are being walked.
    if (!_dispatchEvents || touches.empty() || _locked) return;
    // Keeps the touches alive even if every holder lets go during the dispatch.
    std::vector<RefPtr<Touch>> held(touches.begin(), touches.end());
    std::vector<Touch*> remaining = touches;
    _locked = true;
    dispatchTargeted(remaining, phase);
    dispatchStandard(remaining, phase);
    _locked = false;
    applyPending();
}

void TouchDispatcher::dispatchTargeted(std::vector<Touch*>& remaining, Phase phase)
{
    if (_targeted.empty()) return;
    // A copy to walk, since swallowed touches are erased from remaining.
    const std::vector<Touch*> all = remaining;
    for (Touch* touch : all) {
        for (Handler& handler : _targeted) {
            if (!deliverTargeted(handler, touch, phase)) continue;
            // Neither later targeted handlers nor standard ones see a swallowed touch: of touches
            // 1 and 2, with 1 swallowed, standard delegates receive just 2. Later phases behave
            // the same, as the claim answers for them.
            if (handler.swallows) {
                remaining.erase(std::remove(remaining.begin(), remaining.end(), touch), remaining.end());
                break;
            }
        }
    }
}

// Answers whether the handler took part in this touch's phase (claimed it or holds it).
bool TouchDispatcher::deliverTargeted(Handler& handler, Touch* touch, Phase phase)
{
    if (phase == Phase::Began) {
        if (!handler.delegate->touchBegan(touch)) return false;
        if (!handler.hasClaimed(touch)) handler.claimed.emplace_back(touch);
        return true;
    }
    if (!handler.hasClaimed(touch)) return false;
    switch (phase) {
    case Phase::Moved:
        handler.delegate->touchMoved(touch);
        break;
    case Phase::Ended:
        // Forgotten before the callback, so the claim is already gone when the delegate runs; held
        // in touches keeps the object alive.
        handler.forget(touch);
        handler.delegate->touchEnded(touch);
        break;
    case Phase::Cancelled:
        handler.forget(touch);
        handler.delegate->touchCancelled(touch);
        break;
    case Phase::Began:
        break;
    }
    return true;
}

void TouchDispatcher::dispatchStandard(const std::vector<Touch*>& remaining, Phase phase)
{
    // When the whole batch was swallowed, standard delegates aren't called with an empty list.
    if (remaining.empty()) return;
    for (Handler& handler : _standard) {
        switch (phase) {
        case Phase::Began: handler.delegate->touchesBegan(remaining); break;
        case Phase::Moved: handler.delegate->touchesMoved(remaining); break;
        case Phase::Ended: handler.delegate->touchesEnded(remaining); break;
        case Phase::Cancelled: handler.delegate->touchesCancelled(remaining); break;
        }
    }
}

}  // namespace engine
