#pragma once
#include <vector>

#include "actions/Action.h"
#include "base/RefPtr.h"

namespace engine {

// Runs actions together, all started at once; its duration is the longest
// one's. A shorter action runs at its own pace, gets update(1) exactly once
// when its time is up and is stopped there, while the longer ones go on.
class Spawn : public ActionInterval {
public:
    // Null entries are skipped (a trailing null is taken as a list end);
    // null (and a log line) when no action is left.
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... More>
    static Spawn* create(FiniteTimeAction* first, More... more)
    {
        return create(std::vector<FiniteTimeAction*>{first, static_cast<FiniteTimeAction*>(more)...});
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Spawn* clone() const override;
    // Every action reversed, a shorter one delayed so it ends with the spawn;
    // null when one has no reverse.
    Spawn* reverse() const override;

    size_t getActionCount() const { return _actions.size(); }
    // Null past the end.
    FiniteTimeAction* getAction(size_t index) const
    {
        return index < _actions.size() ? _actions[index].action.get() : nullptr;
    }

private:
    struct Member {
        RefPtr<FiniteTimeAction> action;
        bool running = false;
    };
    // update(1) and stop; false when that stopped this spawn.
    bool finish(Member& member);
    // False once stopped, or removed by a callback during this frame's step.
    bool stillRunning() const;

    std::vector<Member> _actions;
    bool _running = false;
};

}  // namespace engine
