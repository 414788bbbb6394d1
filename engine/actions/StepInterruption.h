#pragma once

namespace engine {

// True when the action whose step the director's action manager runs now was
// removed during that step. Composite actions check it after each inner
// action they run: a callback that stops its node's actions ends the
// composite there, before later inner actions (further calls) run.
bool isStepInterrupted();

}  // namespace engine
