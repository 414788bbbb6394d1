#pragma once
#include <cstdint>

namespace engine {

class Director;

// Drives Director::mainLoop in fixed 1/30 s frames, so every delay,
// animation and timeline runs the same way in every test.
class TestClock {
public:
    static constexpr float FRAME_SECONDS = 1.0f / 30;

    // The director defaults to Director::getInstance(); not owned.
    explicit TestClock(Director* director = nullptr);

    // Runs frames until at least `seconds` of game time have passed
    // (0.01 s is one frame, 1 s is 30). Negative or NaN is logged; no frame runs.
    void advance(float seconds);
    void advanceFrames(unsigned int frames);

    // Frames run by this clock, and their game time.
    std::uint64_t frames() const { return _frames; }
    double seconds() const { return static_cast<double>(_frames) * FRAME_SECONDS; }
    static unsigned int framesFor(float seconds);

private:
    Director* _director;  // not owned
    std::uint64_t _frames = 0;
};

}  // namespace engine
