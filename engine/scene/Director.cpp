/*
 * Drives the game frame by frame and decides which scene is on stage. Scene requests only change
 * the stack and note the next scene; the exit, cleanup and enter calls wait for the swap at the
 * start of the following frame, so a scene can ask for its own replacement while it is running.
 * Scenes taken off the stack wait in a list until that swap. Drawing is separate from updating: it
 * happens at the end of a frame when switched on, or on demand for a screenshot.
 */
#include "scene/Director.h"

#include <algorithm>
#include <cmath>

#include "actions/ActionManager.h"
#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "platform/FileUtils.h"
#include "renderer/Renderer.h"
#include "textures/Image.h"
#include "scene/GLView.h"
#include "scene/HostOverlay.h"
#include "scene/Scene.h"
#include "scene/Scheduler.h"

namespace engine {

Director* Director::getInstance()
{
    // Never destroyed: nodes released during process exit still find their scheduler.
    static Director* instance = new Director();
    return instance;
}

const char* Director::getEngineVersion()
{
    return "Gildmarch engine 0.1.0";
}

Director::Director()
{
    // Made without the pool, so creating the director never adds to a test's pool.
    Scheduler* scheduler = new Scheduler();
    _scheduler = scheduler;
    // Drops the reference that came with new, leaving the director's own pointer to keep the
    // scheduler alive.
    scheduler->release();
    ActionManager* actionManager = new ActionManager();
    _actionManager = actionManager;
    actionManager->release();
    _scheduler->setActionManager(actionManager);
}

// --- view and settings ----------------------------------------------------------

void Director::setOpenGLView(GLView* view)
{
    _view = view;
}

Size Director::getWinSize() const
{
    return _view ? _view->getDesignResolutionSize() : Size();
}

Size Director::getVisibleSize() const
{
    return _view ? _view->getVisibleSize() : Size();
}

Vec2 Director::getVisibleOrigin() const
{
    return _view ? _view->getVisibleOrigin() : Vec2();
}

void Director::setContentScaleFactor(float factor)
{
    if (!std::isfinite(factor) || factor <= 0) {
        log("Director::setContentScaleFactor: invalid factor %f ignored", static_cast<double>(factor));
        return;
    }
    _contentScaleFactor = factor;
}

void Director::setAnimationInterval(double seconds)
{
    if (!std::isfinite(seconds) || seconds <= 0) {
        log("Director::setAnimationInterval: invalid interval %f ignored", seconds);
        return;
    }
    _animationInterval = seconds;
}

// --- scenes ------------------------------------------------------------------------

void Director::runWithScene(Scene* scene)
{
    if (!scene) {
        log("Director::runWithScene: no scene");
        return;
    }
    // The stack is checked too because a scene given before the first frame is stacked but not yet
    // running.
    if (_runningScene || !_sceneStack.empty()) {
        log("Director::runWithScene: a scene already runs; replacing it");
        replaceScene(scene);
        return;
    }
    _sceneStack.emplace_back(scene);
    _nextScene = scene;
}

void Director::replaceScene(Scene* scene)
{
    if (!scene) {
        log("Director::replaceScene: no scene");
        return;
    }
    if (_sceneStack.empty()) {
        _sceneStack.emplace_back(scene);
    } else {
        // The old top may be the scene making this call, so it is only set aside here. Scenes
        // below it stay where they are.
        _dropped.push_back(_sceneStack.back());
        _sceneStack.back() = scene;
    }
    _nextScene = scene;
}

void Director::pushScene(Scene* scene)
{
    if (!scene) {
        log("Director::pushScene: no scene");
        return;
    }
    _sceneStack.emplace_back(scene);
    _nextScene = scene;
}

void Director::popScene()
{
    if (_sceneStack.empty()) {
        log("Director::popScene: no scene to pop");
        return;
    }
    _dropped.push_back(_sceneStack.back());
    _sceneStack.pop_back();
    if (_sceneStack.empty()) {
        // With no next scene swapScene() does nothing, so the popped scene stays the running one,
        // and waits among the dropped ones, until another scene is run or reset() is called.
        _nextScene = nullptr;
        end();
        return;
    }
    _nextScene = _sceneStack.back();
}

void Director::swapScene()
{
    if (!_nextScene) return;
    // Taken out of the member before any callback runs, so a scene change asked for in onExit or
    // onEnter is kept for the next frame. The local pointer keeps the scene alive meanwhile.
    RefPtr<Scene> next = std::move(_nextScene);
    _nextScene = nullptr;
    // Happens when a push and a pop fall in the same frame: the running scene neither exits nor
    // enters again, and the scene that never got on stage is just cleaned up.
    if (next == _runningScene) {
        cleanupDropped(next);
        return;
    }
    // The old scene exits before the cleanup and before the new one enters, so the two are not on
    // stage together.
    if (_runningScene) _runningScene->onExit();
    cleanupDropped(next);
    _runningScene = next;
    next->onEnter();
    next->onEnterTransitionDidFinish();
}

// The old running scene is among the dropped ones when it was replaced or popped;
// one still on the stack (pushed over) keeps its actions and schedules.
void Director::cleanupDropped(Scene* keep)
{
    std::vector<RefPtr<Scene>> dropped;
    // Works on a list of its own, so a scene dropped by one of the callbacks below cannot disturb
    // the loop and waits for the next cleanup.
    dropped.swap(_dropped);
    for (auto& scene : dropped) {
        // A scene can be dropped and put back before the swap, for example replaced and then
        // pushed again; cleaning it up would strip a scene still in use.
        bool stacked = std::find(_sceneStack.begin(), _sceneStack.end(), scene) != _sceneStack.end();
        if (stacked || scene == keep) continue;
        if (scene->isRunning()) scene->onExit();
        scene->cleanup();
    }
}

// --- frames ---------------------------------------------------------------------------

void Director::pause()
{
    _paused = true;
}

void Director::resume()
{
    _paused = false;
}

void Director::mainLoop(float dt)
{
    if (std::isnan(dt) || dt < 0) {
        log("Director::mainLoop: invalid frame time %f taken as 0", static_cast<double>(dt));
        dt = 0;
    }
    // Counted before anything else, so the first frame is number 1 and 0 stays free to mean never
    // drawn.
    ++_totalFrames;
    _deltaTime = dt;
    _scheduler->beginFrame();
    // Swapped before the update, so a new scene has entered by the time its first actions and
    // timers run.
    swapScene();
    if (!_paused) _scheduler->update(dt);
    if (_drawsEveryFrame) drawFrame();
    // Drained last, so auto-released objects made during the frame last through its drawing.
    AutoreleasePool::getInstance()->clear();
}

// --- drawing ---------------------------------------------------------------------------

bool Director::drawFrame()
{
    Renderer* renderer = _view ? Renderer::getInstance() : nullptr;
    if (!renderer) return false;
    const Size frame = _view->getFrameSize();
    const int width = int(std::lround(frame.width)), height = int(std::lround(frame.height));
    if (width <= 0 || height <= 0) return false;
    if (!renderer->beginFrame(width, height, _view->getViewPortRect(), _view->getDesignResolutionSize())) return false;
    // Without a running scene the frame is still begun and ended, and comes out black apart from
    // the host's views.
    if (_runningScene) _runningScene->visit(renderer, AffineTransform::identity());
    // The host's own views lie over the game.
    HostOverlay::shared().draw(*renderer, width, height);
    renderer->endFrame();
    _drawnFrame = _totalFrames;
    return true;
}

bool Director::saveScreenshot(const std::string& path)
{
    const std::string target = FileUtils::getInstance()->outputPathFor(path);
    if (target.empty()) return false;
    // Frame 5 drawn during frame 5 is reused, while in frame 6 it is drawn afresh. Before the
    // first mainLoop both counters are 0, which must not count as drawn.
    const bool drawnNow = _drawnFrame != 0 && _drawnFrame == _totalFrames;
    if (!drawnNow && !drawFrame()) {
        log("Director::saveScreenshot: nothing is drawn on this machine; %s not written", path.c_str());
        return false;
    }
    Image* frame = Renderer::getInstance()->readFrame();
    if (!frame || !frame->saveToPNG(target)) {
        log("Director::saveScreenshot: cannot write %s", target.c_str());
        return false;
    }
    // Written past FileUtils: its remembered look-ups must see the new file.
    FileUtils::getInstance()->purgeCachedEntries();
    return true;
}

unsigned int Director::getLastFrameDrawCalls() const
{
    Renderer* renderer = Renderer::getInstance();
    return renderer ? renderer->getLastFrameDrawCalls() : 0;
}

void Director::reset()
{
    _nextScene = nullptr;
    for (auto& scene : _sceneStack) {
        // The running scene is left out because it is shut down on its own below; passing it as
        // the one to keep also skips it if it was already dropped, so it is not cleaned up twice.
        if (scene != _runningScene) _dropped.push_back(scene);
    }
    _sceneStack.clear();
    cleanupDropped(_runningScene);
    RefPtr<Scene> running = std::move(_runningScene);
    // Cleared before the exit callbacks, which therefore see no running scene.
    _runningScene = nullptr;
    if (running) {
        running->onExit();
        running->cleanup();
    }
    running = nullptr;
    // Follows the scene teardown, so actions and timers started by an exit or cleanup callback are
    // removed as well.
    _actionManager->removeAllActions();
    _scheduler->unscheduleAll();
    _view = nullptr;
    _contentScaleFactor = 1;
    _animationInterval = 1.0 / 60;
    _paused = false;
    _ended = false;
    _drawsEveryFrame = false;
    HostOverlay::shared().hide();
    // Zeroed along with the frame count, so an old picture is not taken for the current one.
    _drawnFrame = 0;
    _totalFrames = 0;
    _deltaTime = 0;
    AutoreleasePool::getInstance()->clear();
}

Scene* Director::resetToStage(const Size& frame, const Size& design)
{
    // Has to come first, since it clears the view and the scene stack that the steps below fill.
    reset();
    GLView* view = GLView::create();
    view->setFrameSize(frame.width, frame.height);
    view->setDesignResolutionSize(design.width, design.height, ResolutionPolicy::SHOW_ALL);
    setOpenGLView(view);
    Scene* scene = Scene::create();
    runWithScene(scene);
    // The scene stack holds a reference, so the returned pointer stays valid while the scene is on
    // it.
    return scene;
}

}  // namespace engine
