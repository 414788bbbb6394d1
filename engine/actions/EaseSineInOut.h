#pragma once
#include "actions/ActionEase.h"

namespace engine {

// Half sine wave, slow at both ends.
class EaseSineInOut : public ActionEase {
public:
    // Null (and a log line) when the action is null.
    static EaseSineInOut* create(ActionInterval* action);
    bool init(ActionInterval* action);

    EaseSineInOut* clone() const override;
    // Null when the inner action has no reverse.
    ActionEase* reverse() const override;

protected:
    float easedTime(float t) const override;
};

}  // namespace engine
