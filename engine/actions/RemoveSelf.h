#pragma once
#include "actions/Action.h"

namespace engine {

// Takes the node off its parent at once; with cleanup its actions and
// schedules stop too (this action included).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    bool init(bool cleanup);

    bool isCleanup() const { return _cleanup; }
    void update(float t) override;
    RemoveSelf* clone() const override { return create(_cleanup); }

private:
    bool _cleanup = true;
};

}  // namespace engine
