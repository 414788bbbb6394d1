#pragma once
#include "actions/ActionEase.h"

namespace engine {

// Falls onto the end and bounces on it, like a dropped ball.
class EaseBounceOut : public ActionEase {
public:
    // Null (and a log line) when the action is null.
    static EaseBounceOut* create(ActionInterval* action);
    bool init(ActionInterval* action);

    EaseBounceOut* clone() const override;
    // Null when the inner action has no reverse.
    ActionEase* reverse() const override;

protected:
    float easedTime(float t) const override;
};

}  // namespace engine
