/*
 * Defines the interface's virtual destructor out of line, in one place.
 */
#include "actions/ProgressTarget.h"

namespace engine {

ProgressTarget::~ProgressTarget() = default;

}  // namespace engine
