#pragma once
#include "actions/ActionEase.h"

namespace engine {

// Quarter sine wave starting slowly.
class EaseSineIn : public ActionEase {
public:
    // Null (and a log line) when the action is null.
    static EaseSineIn* create(ActionInterval* action);
    bool init(ActionInterval* action);

    EaseSineIn* clone() const override;
    // Null when the inner action has no reverse.
    ActionEase* reverse() const override;

protected:
    float easedTime(float t) const override;
};

}  // namespace engine
