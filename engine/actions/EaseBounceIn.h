#pragma once
#include "actions/ActionEase.h"

namespace engine {

// Bounces off the start before leaving it.
class EaseBounceIn : public ActionEase {
public:
    // Null (and a log line) when the action is null.
    static EaseBounceIn* create(ActionInterval* action);
    bool init(ActionInterval* action);

    EaseBounceIn* clone() const override;
    // Null when the inner action has no reverse.
    ActionEase* reverse() const override;

protected:
    float easedTime(float t) const override;
};

}  // namespace engine
