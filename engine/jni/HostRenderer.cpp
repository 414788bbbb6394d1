/*
 * Guards the runtime behind a small state machine: nothing runs until init succeeds, and pausing
 * stops frames but not input. The runtime is created on first need, and calls that need a running
 * game are dropped or answered with a default before that. Folder and log settings work at any
 * time. Captured log lines are appended to the chosen file after init, frames and screenshots.
 */
#include "jni/HostRenderer.h"

#include <cstdio>

#include "base/Log.h"
#include "platform/FileUtils.h"

namespace engine {

HostRenderer& HostRenderer::shared()
{
    // Never destroyed: the game must not be torn down by exit handlers after
    // the engine's own singletons are gone.
    static HostRenderer* renderer = new HostRenderer();
    return *renderer;
}

HostRenderer::HostRenderer() = default;

// To replace the engine's own runtime, call this before init: ensureRuntime makes one only when
// none is set.
void HostRenderer::setRuntime(std::unique_ptr<HostRuntime> runtime)
{
    _runtime = std::move(runtime);
}

HostRuntime* HostRenderer::ensureRuntime()
{
    if (!_runtime) {
        _runtime = createEngineHostRuntime();
    }
    return _runtime.get();
}

bool HostRenderer::init(int width, int height)
{
    if (_started) {
        return true;  // a recreated surface keeps the running game
    }
    if (width <= 0 || height <= 0) {
        log("HostRenderer: refusing frame size %dx%d", width, height);
        return false;
    }
    HostRuntime* runtime = ensureRuntime();
    // A failed start leaves the flag false, so init may be tried again with the same runtime.
    _started = runtime && runtime->start(width, height);
    if (!_started) {
        log("HostRenderer: the application did not start");
    }
    flushLog();
    return _started;
}

void HostRenderer::render(float seconds)
{
    if (_started && !_paused) {
        _runtime->frame(seconds);
        flushLog();
    }
}

void HostRenderer::touches(TouchPhase phase, int count, const int* ids, const float* xs, const float* ys)
{
    if (_started && count > 0 && ids && xs && ys) {
        _runtime->touches(phase, count, ids, xs, ys);
    }
}

void HostRenderer::keyBack()
{
    if (_started) {
        _runtime->keyBack();
    }
}

void HostRenderer::insertText(const std::string& text)
{
    if (_started) {
        _runtime->insertText(text);
    }
}

void HostRenderer::deleteBackward()
{
    if (_started) {
        _runtime->deleteBackward();
    }
}

void HostRenderer::pause()
{
    if (_started && !_paused) {
        // Set before the runtime is told, so a render call made from within that callback is
        // already ignored.
        _paused = true;
        _runtime->enterBackground();
    }
}

void HostRenderer::resume()
{
    if (_started && _paused) {
        _paused = false;
        _runtime->enterForeground();
    }
}

void HostRenderer::setDrawsEveryFrame(bool draws)
{
    if (_started) {
        _runtime->setDrawsEveryFrame(draws);
    }
}

bool HostRenderer::readFrame(std::vector<uint32_t>& argb, int& width, int& height)
{
    return _started && _runtime->readFrame(argb, width, height);
}

bool HostRenderer::saveScreenshot(const std::string& path)
{
    const bool saved = _started && _runtime->saveScreenshot(path);
    if (!saved) {
        log("HostRenderer: screenshot %s not written", path.c_str());
    }
    flushLog();
    return saved;
}

double HostRenderer::animationInterval() const
{
    return _started ? _runtime->animationInterval() : 1.0 / 30;
}

void HostRenderer::setWritablePath(const std::string& folder)
{
    // Callers can append a file name directly: "saves" becomes "saves/", while "saves/" and an
    // empty path stay as they are.
    _writablePath = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    FileUtils::getInstance()->setWritablePath(_writablePath);
}

void HostRenderer::setResourceRoot(const std::string& folder)
{
    FileUtils::getInstance()->setResourceRoot(folder);
}

void HostRenderer::setLogFile(const std::string& path)
{
    // Lines gathered so far belong to the old file, so they are written before the path changes.
    flushLog();
    _logFile = path;
    _logCopy = path.empty() ? nullptr : std::make_unique<LogCapture>(false);
}

void HostRenderer::flushLog()
{
    if (!_logCopy || _logCopy->lines().empty()) {
        return;
    }
    if (FILE* file = std::fopen(_logFile.c_str(), "a")) {
        for (const std::string& line : _logCopy->lines()) {
            std::fprintf(file, "%s\n", line.c_str());
        }
        std::fclose(file);
    }
    // Cleared even if the file could not be opened, so unwritten lines are dropped and do not pile
    // up.
    _logCopy->clear();
}

void HostRenderer::reset()
{
    // Comes first so that waiting lines reach their file; whatever the runtime logs while being
    // destroyed is no longer copied.
    setLogFile("");
    _runtime.reset();
    _started = false;
    _paused = false;
    _writablePath.clear();
}

}  // namespace engine
