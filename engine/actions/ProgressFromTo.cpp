/*
 * Blends between two percentages and hands the result to the target through its ProgressTarget
 * interface, which is looked up once per start and then used by each update.
 */
#include "actions/ProgressFromTo.h"

#include "actions/ActionMath.h"
#include "actions/ProgressTarget.h"
#include "base/Log.h"
#include "scene/Node.h"

namespace engine {

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage)
{
    return createAutoreleased<ProgressFromTo>(duration, fromPercentage, toPercentage);
}

bool ProgressFromTo::init(float duration, float fromPercentage, float toPercentage)
{
    _from = fromPercentage;
    _to = toPercentage;
    return initWithDuration(duration);
}

void ProgressFromTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Casts across from Node to a separate base class, which needs a run-time check. A null result
    // also replaces any pointer left from an earlier start.
    _progress = dynamic_cast<ProgressTarget*>(target);
    if (!_progress) log("Progress action: %s is not a progress timer", target->description().c_str());
}

void ProgressFromTo::update(float t)
{
    if (_progress) _progress->setPercentage(action_math::lerp(_from, _to, t));
}

}  // namespace engine
