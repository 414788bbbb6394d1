#pragma once
#include "actions/ActionEase.h"

namespace engine {

// Bounces at both ends.
class EaseBounceInOut : public ActionEase {
public:
    // Null (and a log line) when the action is null.
    static EaseBounceInOut* create(ActionInterval* action);
    bool init(ActionInterval* action);

    EaseBounceInOut* clone() const override;
    // Null when the inner action has no reverse.
    ActionEase* reverse() const override;

protected:
    float easedTime(float t) const override;
};

}  // namespace engine
