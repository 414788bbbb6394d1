/*
 * Passes the question to the shared director's action manager and keeps no state here.
 */
#include "actions/StepInterruption.h"

#include "actions/ActionManager.h"
#include "scene/Director.h"

namespace engine {

bool isStepInterrupted() { return Director::getInstance()->getActionManager()->isCurrentActionRemoved(); }

}  // namespace engine
