#pragma once
#include <memory>
#include <string>

namespace engine {

// The OpenGL ES 2.0 context the renderer draws with, reached through EGL
// without any window: Mesa's surfaceless platform first (a GPU or the
// software rasteriser, no display server needed), else the default display
// with a small pbuffer. Every picture is drawn into frame buffers of our own,
// so nothing depends on a window surface.
//
// On a machine without EGL, or with no usable ES 2 context, the context is
// not available: one log line says so and the engine runs without drawing.
// GILDMARCH_RENDERER=off in the environment switches drawing off the same way.
class RenderContext {
public:
    // The shared context, made current on first use; null when unavailable.
    static RenderContext* shared();
    // The context if one is open; never tries to make one.
    static RenderContext* existing();
    // Drops the context (process end, tests of the fallback); the next
    // shared() tries again.
    static void shutdown();
    ~RenderContext();

    int maxTextureSize() const { return _maxTextureSize; }
    const std::string& description() const { return _description; }

private:
    RenderContext() = default;
    bool open(std::string& failure);

    void* _display = nullptr;
    void* _context = nullptr;
    void* _surface = nullptr;
    int _maxTextureSize = 0;
    std::string _description;
};

}  // namespace engine
