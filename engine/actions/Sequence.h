#pragma once
#include <vector>

#include "actions/Action.h"
#include "base/RefPtr.h"

namespace engine {

// Runs actions one after the other; its duration is the sum of theirs.
// Each inner action starts when the one before it has ended (so a move picks
// up the position the previous action left), gets update(1) exactly once and
// is stopped; several may end within one frame, in order, and instant actions
// fire exactly once however large the frame's time. An inner action that
// stops the sequence (a callback stopping its node's actions) ends the run at
// once: nothing after it runs.
class Sequence : public ActionInterval {
public:
    // Null entries are skipped (a trailing null is taken as a list end);
    // null (and a log line) when no action is left.
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... More>
    static Sequence* create(FiniteTimeAction* first, More... more)
    {
        return create(std::vector<FiniteTimeAction*>{first, static_cast<FiniteTimeAction*>(more)...});
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Sequence* clone() const override;
    // The reversed actions in reverse order; null when one has no reverse.
    Sequence* reverse() const override;

    size_t getActionCount() const { return _actions.size(); }
    // Null past the end.
    FiniteTimeAction* getAction(size_t index) const
    {
        return index < _actions.size() ? _actions[index].get() : nullptr;
    }

private:
    void startCurrent();
    // update(1) and stop on the current action; false when that stopped this sequence.
    bool finishCurrent();
    // False once stopped, or removed by a callback during this frame's step.
    bool stillRunning() const;

    std::vector<RefPtr<FiniteTimeAction>> _actions;
    std::vector<float> _ends;  // end time of each action from the sequence's start
    size_t _current = 0;
    bool _currentStarted = false;
    bool _running = false;
};

}  // namespace engine
