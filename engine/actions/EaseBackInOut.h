#pragma once
#include "actions/ActionEase.h"

namespace engine {

// Pulls back at the start and overshoots at the end.
class EaseBackInOut : public ActionEase {
public:
    // Null (and a log line) when the action is null.
    static EaseBackInOut* create(ActionInterval* action);
    bool init(ActionInterval* action);

    EaseBackInOut* clone() const override;
    // Null when the inner action has no reverse.
    ActionEase* reverse() const override;

protected:
    float easedTime(float t) const override;
};

}  // namespace engine
