#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Log.h"
#include "jni/HostRuntime.h"

namespace engine {

// The state behind the renderer's native entries: it starts the runtime once
// (a recreated surface keeps the running game), forwards frames and input
// only after a successful start, and keeps the host's writable folder.
class HostRenderer {
public:
    static HostRenderer& shared();

    // Replaces the runtime (the engine's by default); tests install their own.
    void setRuntime(std::unique_ptr<HostRuntime> runtime);
    HostRuntime* runtime() const { return _runtime.get(); }

    bool init(int width, int height);
    bool started() const { return _started; }
    void render(float seconds);
    void touches(TouchPhase phase, int count, const int* ids, const float* xs, const float* ys);
    void keyBack();
    void insertText(const std::string& text);
    void deleteBackward();
    void pause();
    void resume();

    // Drawing for the host's window and its --screenshot option (nothing
    // before a successful start).
    void setDrawsEveryFrame(bool draws);
    bool readFrame(std::vector<uint32_t>& argb, int& width, int& height);
    // Writes the last frame as PNG to a path the host was given; false and a log line when it cannot.
    bool saveScreenshot(const std::string& path);
    double animationInterval() const;

    // The host's writable folder, always ending with "/" ("" until told);
    // the file utilities write there from now on.
    void setWritablePath(const std::string& folder);
    const std::string& writablePath() const { return _writablePath; }
    // The assets folder that relative search paths stand on.
    void setResourceRoot(const std::string& folder);

    // Copies every engine log line to this file as well (appended after each
    // frame); "" stops copying.
    void setLogFile(const std::string& path);

    // Back to the state before the first init (tests only).
    void reset();

private:
    HostRenderer();
    HostRuntime* ensureRuntime();
    void flushLog();

    std::unique_ptr<HostRuntime> _runtime;
    bool _started = false;
    bool _paused = false;
    std::string _writablePath;
    std::string _logFile;
    std::unique_ptr<LogCapture> _logCopy;
};

// The engine's own runtime over Application and Director.
std::unique_ptr<HostRuntime> createEngineHostRuntime();

}  // namespace engine
