#include "jni/HostRenderer.h"

#include <memory>

#include "base/Log.h"
#include "jni/HostEntries.h"
#include "jni/HostInput.h"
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

private:
    std::unique_ptr<Application> _application;
};

}  // namespace

std::unique_ptr<HostRuntime> createEngineHostRuntime()
{
    return std::make_unique<EngineHostRuntime>();
}

}  // namespace engine
