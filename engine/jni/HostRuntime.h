#pragma once
#include <cstdint>
#include <string>
#include <vector>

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

    // Drawing, for the host's window and screenshots; a runtime that draws
    // nothing keeps these defaults.
    virtual void setDrawsEveryFrame(bool draws) { (void)draws; }
    // The last frame as 0xAARRGGBB values, rows from the top; false when there is none.
    virtual bool readFrame(std::vector<uint32_t>& argb, int& width, int& height)
    {
        (void)argb;
        (void)width;
        (void)height;
        return false;
    }
    virtual bool saveScreenshot(const std::string& path)
    {
        (void)path;
        return false;
    }
    // Seconds per frame the game asks for.
    virtual double animationInterval() const { return 1.0 / 30; }
};

}  // namespace engine
