#pragma once
#include "base/Assert.h"

// The game's internal check: on a false condition it shows the house
// "Assert error" box naming the given source ("Classes/InGame/InGameLayer"),
// the function and the line, and carries on.
#define GAME_ASSERT(condition, source)                                          \
    do {                                                                        \
        if (!(condition)) engine::assertFailed((source), __func__, __LINE__);   \
    } while (0)
