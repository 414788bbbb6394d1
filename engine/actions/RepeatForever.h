#pragma once
#include "actions/Action.h"
#include "base/RefPtr.h"

namespace engine {

// Runs an interval action again and again until stopped; it is never done.
// Time left over when a run ends carries into the next run, so the loop keeps
// its rhythm whatever the frame times are. An inner action of duration 0 runs
// once a frame. It runs on its own (or under Speed), not inside a sequence,
// spawn or repeat, which need an end.
class RepeatForever : public ActionInterval {
public:
    // Null (and a log line) when the action is null.
    static RepeatForever* create(ActionInterval* action);
    bool init(ActionInterval* action);

    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    RepeatForever* clone() const override { return create(_inner->clone()); }
    RepeatForever* reverse() const override;

    ActionInterval* getInnerAction() const { return _inner.get(); }

private:
    // Stops a finished run and starts the next with the left-over time;
    // false when a callback stopped this action.
    bool startNextRun(float leftOver);

    RefPtr<ActionInterval> _inner;
    bool _running = false;
};

}  // namespace engine
