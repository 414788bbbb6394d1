/*
 * Reuses ProgressFromTo, with the starting percentage read from the target.
 */
#include "actions/ProgressTo.h"

#include "actions/ProgressTarget.h"

namespace engine {

ProgressTo* ProgressTo::create(float duration, float percentage)
{
    return createAutoreleased<ProgressTo>(duration, percentage);
}

// The 0 holds only until a start on a progress target replaces it.
bool ProgressTo::init(float duration, float percentage) { return ProgressFromTo::init(duration, 0, percentage); }

void ProgressTo::startWithTarget(Node* target)
{
    ProgressFromTo::startWithTarget(target);
    // The base call has to come first, since it sets _progress.
    if (_progress) _from = _progress->getPercentage();
}

}  // namespace engine
