#pragma once
#include "actions/ActionEase.h"

namespace engine {

// Overshoots the end, then settles back on it (the pop animation).
class EaseBackOut : public ActionEase {
public:
    // Null (and a log line) when the action is null.
    static EaseBackOut* create(ActionInterval* action);
    bool init(ActionInterval* action);

    EaseBackOut* clone() const override;
    // Null when the inner action has no reverse.
    ActionEase* reverse() const override;

protected:
    float easedTime(float t) const override;
};

}  // namespace engine
