#pragma once
#include "actions/Action.h"
#include "base/RefPtr.h"

namespace engine {

// Runs an interval action again and again until stopped; it is never done.
// Time left over when a run ends carries into the next run, so the loop keeps
// its rhythm whatever the frame times are. An inner action of duration 0 runs
// once a frame. It runs on its own (or under Speed): inside a sequence, spawn
// or repeat, which need an end, it is logged and runs its inner action once.
class RepeatForever : public ActionInterval {
public:
    // Null (and a log line) when the action is null.
    static RepeatForever* create(ActionInterval* action);
    bool init(ActionInterval* action);

    bool isDone() const override { return false; }
    bool runsForever() const override { return true; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    // Driven by a container instead of stepped, it runs the inner action once.
    void update(float t) override;
    RepeatForever* clone() const override { return create(_inner->clone()); }
    RepeatForever* reverse() const override;

    ActionInterval* getInnerAction() const { return _inner.get(); }
    // For containers: logs "<container>: a RepeatForever inside it never
    // ends; it runs once" and answers true when the action is one.
    static bool logIfInside(const FiniteTimeAction* action, const char* container);

private:
    // Stops a finished run and starts the next with the left-over time;
    // false when a callback stopped this action.
    bool startNextRun(float leftOver);
    // False once stopped, or removed by a callback during this frame's step.
    bool stillRunning() const;

    RefPtr<ActionInterval> _inner;
    bool _running = false;
};

}  // namespace engine
