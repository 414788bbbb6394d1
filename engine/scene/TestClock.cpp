#include "scene/TestClock.h"

#include <cmath>

#include "base/Log.h"
#include "scene/Director.h"

namespace engine {

TestClock::TestClock(Director* director) : _director(director ? director : Director::getInstance()) {}

unsigned int TestClock::framesFor(float seconds)
{
    if (std::isnan(seconds) || seconds < 0) {
        log("TestClock::advance: invalid time %f; no frame runs", static_cast<double>(seconds));
        return 0;
    }
    // A small margin so that whole frames are not rounded up to one more.
    return static_cast<unsigned int>(std::ceil(static_cast<double>(seconds) * 30.0 - 1e-4));
}

void TestClock::advance(float seconds)
{
    advanceFrames(framesFor(seconds));
}

void TestClock::advanceFrames(unsigned int frames)
{
    for (unsigned int i = 0; i < frames; ++i) {
        _director->mainLoop(FRAME_SECONDS);
        ++_frames;
    }
}

}  // namespace engine
