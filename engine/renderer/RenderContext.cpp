/*
 * Opens one process-wide EGL context without a window and leaves it current for GL calls. shared()
 * opens it on demand and stores it once open() has succeeded; a failure is remembered, so later
 * calls return null at once. open() goes from display to configuration, context and surface,
 * keeping each handle in its member as it is made, so the destructor can clean up after a failure
 * halfway. shutdown() clears both the context and the remembered failure.
 */
#include "renderer/RenderContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/Log.h"

namespace engine {

namespace {
// Never destroyed at exit (see Renderer): shutdown() drops it on purpose.
std::unique_ptr<RenderContext>& instance()
{
    static auto* context = new std::unique_ptr<RenderContext>();
    return *context;
}

// Set once a failure was logged, so a machine without drawing says it once.
bool& failedBefore()
{
    static bool failed = false;
    return failed;
}

std::string eglError(const char* step)
{
    // eglGetError() reports on the latest EGL call and resets the error, so this must run before
    // another EGL call is made.
    char text[96];
    std::snprintf(text, sizeof text, "%s failed (EGL error 0x%04X)", step, unsigned(eglGetError()));
    return text;
}

bool hasClientExtension(const char* name)
{
    // Querying without a display lists the client extensions; an EGL that lacks such a list
    // answers null, which counts as "no".
    const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    return extensions && std::strstr(extensions, name);
}

EGLDisplay openDisplay()
{
    if (hasClientExtension("EGL_MESA_platform_surfaceless")) {
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay) {
            EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
            EGLint major = 0, minor = 0;
            // A surfaceless display that does not initialise is no failure yet: control falls
            // through to the default display.
            if (display != EGL_NO_DISPLAY && eglInitialize(display, &major, &minor)) return display;
        }
    }
    EGLDisplay display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    EGLint major = 0, minor = 0;
    if (display != EGL_NO_DISPLAY && eglInitialize(display, &major, &minor)) return display;
    return EGL_NO_DISPLAY;
}
}  // namespace

RenderContext* RenderContext::shared()
{
    auto& context = instance();
    if (context) return context.get();
    // After a failure the environment is not read again until shutdown() clears the flag.
    if (failedBefore()) return nullptr;
    const char* setting = std::getenv("GILDMARCH_RENDERER");
    if (setting && std::strcmp(setting, "off") == 0) {
        log("Renderer: drawing is switched off (GILDMARCH_RENDERER=off); running without drawing");
        failedBefore() = true;
        return nullptr;
    }
    std::unique_ptr<RenderContext> made(new RenderContext());
    std::string failure;
    if (!made->open(failure)) {
        log("Renderer: %s; running without drawing", failure.c_str());
        failedBefore() = true;
        return nullptr;
    }
    context = std::move(made);
    return context.get();
}

RenderContext* RenderContext::existing()
{
    return instance().get();
}

void RenderContext::shutdown()
{
    // GL objects must be dropped before this to free their names; a FrameBuffer destroyed later
    // finds existing() null and makes no GL calls.
    instance().reset();
    failedBefore() = false;
}

bool RenderContext::open(std::string& failure)
{
    EGLDisplay display = openDisplay();
    if (display == EGL_NO_DISPLAY) {
        failure = "no EGL display on this machine";
        return false;
    }
    // Stored before the next step because the destructor does nothing without a display, and
    // eglTerminate() must follow a later failure.
    _display = display;
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        failure = eglError("eglBindAPI");
        return false;
    }
    // No depth or stencil is asked for, as FrameBuffer brings its own stencil.
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                                       EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    // eglChooseConfig() can succeed with no match, so the count is tested too.
    if (!eglChooseConfig(display, configAttributes, &config, 1, &configs) || configs < 1) {
        failure = "no EGL configuration for OpenGL ES 2";
        return false;
    }
    // Without this attribute EGL would make an ES 1 context.
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        failure = "no OpenGL ES 2 context: " + eglError("eglCreateContext");
        return false;
    }
    _context = context;
    // Pictures go to our own frame buffers; the pbuffer only makes the context current.
    const EGLint surfaceAttributes[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
    EGLSurface surface = eglCreatePbufferSurface(display, config, surfaceAttributes);
    _surface = surface;
    // A pbuffer that could not be made does not end the opening by itself; what counts is whether
    // the context becomes current.
    if (!eglMakeCurrent(display, surface, surface, context)) {
        failure = eglError("eglMakeCurrent");
        return false;
    }
    GLint maxSize = 0;
    // GL queries need a current context, so they come after eglMakeCurrent().
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    _maxTextureSize = maxSize;
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    _description = std::string(renderer ? renderer : "?") + " / " + (version ? version : "?");
    return true;
}

RenderContext::~RenderContext()
{
    if (!_display) return;
    // The context is released first, since EGL puts off destroying a surface or context that is
    // still current.
    eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (_surface) eglDestroySurface(_display, _surface);
    if (_context) eglDestroyContext(_display, _context);
    eglTerminate(_display);
}

}  // namespace engine
