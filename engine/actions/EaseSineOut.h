#pragma once
#include "actions/ActionEase.h"

namespace engine {

// Quarter sine wave ending slowly.
class EaseSineOut : public ActionEase {
public:
    // Null (and a log line) when the action is null.
    static EaseSineOut* create(ActionInterval* action);
    bool init(ActionInterval* action);

    EaseSineOut* clone() const override;
    // Null when the inner action has no reverse.
    ActionEase* reverse() const override;

protected:
    float easedTime(float t) const override;
};

}  // namespace engine
