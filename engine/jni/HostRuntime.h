#pragma once
#include <string>

namespace engine {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// What the host's renderer entries drive: the engine's application, director
// and input. The engine installs its own at start-up; tests may install a
// recording one. All calls arrive on the engine's main thread.
class HostRuntime {
public:
    virtual ~HostRuntime() = default;

    // Sets the frame size, creates the application and runs its launch.
    // Answers false when no application could be made.
    virtual bool start(int width, int height) = 0;
    virtual void frame(float seconds) = 0;
    // Positions are frame pixels, y downwards.
    virtual void touches(TouchPhase phase, int count, const int* ids, const float* xs, const float* ys) = 0;
    virtual void keyBack() = 0;
    virtual void insertText(const std::string& text) = 0;
    virtual void deleteBackward() = 0;
    virtual void enterBackground() = 0;
    virtual void enterForeground() = 0;
};

}  // namespace engine
