/*
 * Adapts the host-facing HostRuntime interface to the engine's singletons. A successful start puts
 * a sized view on the director and runs the application; after that each frame drives the
 * director's main loop. Input goes on to the deliver functions of HostInput, and background
 * changes go to the current Application. The object owns the application made at start, so
 * destroying the runtime destroys the game with it.
 */
#include "jni/HostRenderer.h"

#include <memory>

#include "base/Log.h"
#include "jni/HostEntries.h"
#include "jni/HostInput.h"
#include "platform/FileUtils.h"
#include "renderer/Renderer.h"
#include "textures/Image.h"
#include "scene/Application.h"
#include "scene/Director.h"
#include "scene/GLView.h"

namespace engine {
namespace {

// The engine's own runtime: the platform view with the host's frame size is
// on the director before the application launches, so the launch finds it.
class EngineHostRuntime : public HostRuntime {
public:
    bool start(int width, int height) override
    {
        GLView* view = GLView::create();
        view->setFrameSize(static_cast<float>(width), static_cast<float>(height));
        Director::getInstance()->setOpenGLView(view);
        _application.reset(gildmarchCreateApplication());
        if (!_application) {
            log("HostRenderer: the library made no application");
            return false;
        }
        // A non-zero result from run counts as a failed start, so HostRenderer stays unstarted and
        // sends no frames or input here.
        return _application->run() == 0;
    }

    void frame(float seconds) override { Director::getInstance()->mainLoop(seconds); }

    void touches(TouchPhase phase, int count, const int* ids, const float* xs, const float* ys) override
    {
        deliverTouches(phase, count, ids, xs, ys);
    }

    void keyBack() override { deliverKeyBack(); }
    void insertText(const std::string& text) override { deliverText(text); }
    void deleteBackward() override { deliverDeleteBackward(); }

    void enterBackground() override
    {
        // With no current application the change of state is dropped silently.
        if (Application* application = Application::getInstance()) {
            application->applicationDidEnterBackground();
        }
    }

    void enterForeground() override
    {
        if (Application* application = Application::getInstance()) {
            application->applicationWillEnterForeground();
        }
    }

    void setDrawsEveryFrame(bool draws) override { Director::getInstance()->setDrawsEveryFrame(draws); }

    bool readFrame(std::vector<uint32_t>& argb, int& width, int& height) override
    {
        Renderer* renderer = Renderer::getInstance();
        Image* frame = renderer ? renderer->readFrame() : nullptr;
        // No renderer and no frame read back end the same way: false, with width, height and argb
        // left as the caller passed them.
        if (!frame) return false;
        width = frame->getWidth();
        height = frame->getHeight();
        const std::vector<uint8_t>& rgba = frame->getData();
        argb.resize(size_t(width) * size_t(height));
        for (size_t i = 0; i < argb.size(); ++i) {
            // Reorders four RGBA bytes into one 0xAARRGGBB number: bytes 11 22 33 FF (hex) become
            // 0xFF112233. Pixel i starts at byte i * 4, so a 2x2 frame reads bytes 0 to 15.
            argb[i] = uint32_t(rgba[i * 4 + 3]) << 24 | uint32_t(rgba[i * 4]) << 16 | uint32_t(rgba[i * 4 + 1]) << 8 |
                      uint32_t(rgba[i * 4 + 2]);
        }
        return true;
    }

    // The host names the file on its command line: that path may be written.
    bool saveScreenshot(const std::string& path) override
    {
        FileUtils::getInstance()->allowOutputPath(path);
        return Director::getInstance()->saveScreenshot(path);
    }

    double animationInterval() const override { return Director::getInstance()->getAnimationInterval(); }

private:
    std::unique_ptr<Application> _application;
};

}  // namespace

std::unique_ptr<HostRuntime> createEngineHostRuntime()
{
    return std::make_unique<EngineHostRuntime>();
}

}  // namespace engine
