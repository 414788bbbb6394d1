/*
 * Runs the engine at a 320 by 568 design resolution and 30 frames a second, with one scene that
 * holds the touch layer. The view has to exist before launching, because the design size is set on
 * it; without one the launch logs a line, returns false and starts no scene. Pausing and resuming
 * go straight to the director.
 */
#include "EmptyApplication.h"

#include "EmptyTouchLayer.h"

#include "base/Log.h"
#include "jni/HostEntries.h"
#include "scene/Director.h"
#include "scene/GLView.h"
#include "scene/Scene.h"

namespace {
constexpr float kDesignWidth = 320;
constexpr float kDesignHeight = 568;
}  // namespace

bool EmptyApplication::applicationDidFinishLaunching()
{
    engine::Director* director = engine::Director::getInstance();
    engine::GLView* view = director->getOpenGLView();
    if (!view) {
        engine::log("EmptyApplication: no view to run on");
        return false;
    }
    view->setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::SHOW_ALL);
    const engine::Size& frame = view->getFrameSize();
    const engine::Size& design = view->getDesignResolutionSize();
    engine::log("EmptyApplication: frame size %.0fx%.0f, design resolution %.0fx%.0f", frame.width, frame.height,
                design.width, design.height);
    // Seconds per frame, about 0.033. The 1.0 keeps the division in floating point, as 1 / 30 in
    // integers would be 0.
    director->setAnimationInterval(1.0 / 30);
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(EmptyTouchLayer::create());
    director->runWithScene(scene);
    return true;
}

void EmptyApplication::applicationDidEnterBackground()
{
    engine::log("EmptyApplication: entered the background");
    engine::Director::getInstance()->pause();
}

void EmptyApplication::applicationWillEnterForeground()
{
    engine::log("EmptyApplication: back in the foreground");
    engine::Director::getInstance()->resume();
}

engine::Application* gildmarchCreateApplication()
{
    return new EmptyApplication();
}
