#pragma once
#include "actions/Action.h"
#include "base/RefPtr.h"

namespace engine {

// Runs an action a number of times in a row; its duration is the inner
// duration times the count. Each run starts the inner action afresh (a move
// by goes on from where the last run ended), ends with update(1) and a stop,
// and several runs may end within one frame: the count is always exact.
class Repeat : public ActionInterval {
public:
    // Null (and a log line) when the action is null. A count of 0 runs nothing.
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    bool init(FiniteTimeAction* action, unsigned int times);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Repeat* clone() const override;
    Repeat* reverse() const override;

    FiniteTimeAction* getInnerAction() const { return _inner.get(); }
    unsigned int getTimes() const { return _times; }
    // Runs finished since the start.
    unsigned int getCompletedRuns() const { return _completed; }

private:
    // update(1), stop and restart for the next run; false when that stopped this repeat.
    bool finishRun();
    // False once stopped, or removed by a callback during this frame's step.
    bool stillRunning() const;

    RefPtr<FiniteTimeAction> _inner;
    unsigned int _times = 1;
    unsigned int _completed = 0;
    bool _innerRunning = false;
    bool _running = false;
};

}  // namespace engine
