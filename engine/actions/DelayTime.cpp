/*
 * Creates the pause action; clone and reverse also come through create.
 */
#include "actions/DelayTime.h"

namespace engine {

DelayTime* DelayTime::create(float duration) { return createAutoreleased<DelayTime>(duration); }

}  // namespace engine
