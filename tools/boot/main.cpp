// Boots the engine headless with an empty scene, runs frames of 1/30 s as fast
// as it can for a number of seconds of game time, and prints frame statistics.
//   gildmarch-boot [--seconds N]     (default 3)
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "scene/Director.h"
#include "scene/GLView.h"
#include "scene/Scene.h"
#include "scene/TestClock.h"

namespace {

constexpr double DEFAULT_SECONDS = 3;
// Bounds the run: 86400 s × 30 frames is 2,592,000 frames, well within an unsigned int.
constexpr double MAX_SECONDS = 86400;

// Answers false (with a message) when the arguments are not understood.
bool parseSeconds(int argc, char** argv, double* seconds)
{
    *seconds = DEFAULT_SECONDS;
    for (int i = 1; i < argc; ++i) {
        // A trailing --seconds without a value fails the second condition and ends in the usage
        // message. When the option is repeated, the last value wins.
        if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
            char* end = nullptr;
            double value = std::strtod(argv[++i], &end);
            // strtod leaves end at the start for text without a number and at the first leftover
            // character for input such as "3x". It also accepts "nan" and "inf", hence the
            // isfinite test.
            if (end == argv[i] || *end != '\0' || !std::isfinite(value) || value < 0 || value > MAX_SECONDS) {
                std::fprintf(stderr, "gildmarch-boot: --seconds wants a number from 0 to %.0f\n", MAX_SECONDS);
                return false;
            }
            *seconds = value;
        } else {
            std::fprintf(stderr, "usage: gildmarch-boot [--seconds N]\n");
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    double seconds = 0;
    if (!parseSeconds(argc, argv, &seconds)) return 2;

    using namespace engine;
    Director* director = Director::getInstance();
    GLView* view = GLView::create();
    view->setFrameSize(320, 568);
    view->setDesignResolutionSize(320, 568, ResolutionPolicy::SHOW_ALL);
    director->setOpenGLView(view);
    director->setAnimationInterval(1.0 / 30);
    director->runWithScene(Scene::create());

    unsigned int frames = TestClock::framesFor(static_cast<float>(seconds));
    double total = 0;
    double longest = 0;
    // Each frame advances by the fixed step, not by measured time, and nothing waits between
    // frames, so the game time covered doesn't depend on the machine's speed.
    for (unsigned int i = 0; i < frames; ++i) {
        // The steady clock can't jump when the system time is adjusted.
        auto start = std::chrono::steady_clock::now();
        director->mainLoop(TestClock::FRAME_SECONDS);
        double took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        total += took;
        if (took > longest) longest = took;
    }
    // A run without frames reports a mean of 0 instead of dividing by zero.
    double mean = frames ? total / frames : 0;
    std::printf("engine booted headless: %u frames (%.2f s of game time at 30 fps)\n", frames,
                frames * static_cast<double>(TestClock::FRAME_SECONDS));
    std::printf("mean frame time: %.4f ms, max frame time: %.4f ms\n", mean, longest);
    director->reset();
    return 0;
}
