#pragma once
#include <vector>

#include "actions/Action.h"
#include "base/Ref.h"

// An interval action that records what it is told: starts, every update's t
// and stops. Composition tests read it to check exact boundaries.
class ProbeAction : public engine::ActionInterval {
public:
    static ProbeAction* create(float duration) { return engine::createAutoreleased<ProbeAction>(duration); }
    bool init(float duration) { return initWithDuration(duration); }

    void startWithTarget(engine::Node* target) override
    {
        ActionInterval::startWithTarget(target);
        ++starts;
    }
    void update(float t) override { updates.push_back(t); }
    void stop() override
    {
        ++stops;
        ActionInterval::stop();
    }
    ProbeAction* clone() const override { return create(_duration); }

    int finalUpdates() const
    {
        int n = 0;
        for (float t : updates) n += t == 1.0f;
        return n;
    }

    int starts = 0;
    int stops = 0;
    std::vector<float> updates;
};
