#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "base/Geometry.h"
#include "base/Ref.h"
#include "base/RefPtr.h"

namespace engine {

class ActionManager;
class GLView;
class Scene;
class Scheduler;

// Runs the scenes and the frame. One mainLoop(dt) is one frame:
//   1. a scene replaced, pushed or popped since the last frame is swapped in
//      (a replaced or popped scene exits and is cleaned up; a pushed-over one
//      only exits), and the new one enters;
//   2. the scheduler: actions, per-node updates, timed selectors, then the
//      functions posted from other threads (all skipped while paused);
//   3. with drawing on (the host's window), the running scene is drawn;
//   4. the auto-release pool drains.
class Director {
public:
    static Director* getInstance();
    // The engine's name and version, for the launch log ("Gildmarch engine 0.1.0").
    static const char* getEngineVersion();

    Scheduler* getScheduler() const { return _scheduler.get(); }
    ActionManager* getActionManager() const { return _actionManager.get(); }

    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return _view.get(); }
    // The design size (what game code lays out against); the frame size
    // without a design resolution; zero without a view.
    Size getWinSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    // 1 for SD assets, 2 for HD ones. Values that are not positive numbers are logged and ignored.
    void setContentScaleFactor(float factor);
    float getContentScaleFactor() const { return _contentScaleFactor; }
    // Seconds per frame the host aims at. Values that are not positive numbers are logged and ignored.
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return _animationInterval; }

    // --- scenes ---------------------------------------------------------------------
    // The first scene; it enters at the start of the next frame. With a scene
    // already running this is a replaceScene (logged).
    void runWithScene(Scene* scene);
    // The running scene is swapped for this one at the start of the next frame.
    void replaceScene(Scene* scene);
    // Like replaceScene, but the running scene stays below (it exits without cleanup).
    void pushScene(Scene* scene);
    // Back to the scene below at the start of the next frame; popping the
    // last scene ends the director.
    void popScene();
    // The scene that entered last (a replacement asked for this frame is not yet running).
    Scene* getRunningScene() const { return _runningScene.get(); }
    // The scene the next frame runs: a replacement asked for this frame, else the running one.
    Scene* getSceneToRun() const { return _nextScene ? _nextScene.get() : _runningScene.get(); }
    unsigned int getSceneCount() const { return static_cast<unsigned int>(_sceneStack.size()); }

    // While paused, frames swap scenes and drain the pool but run no
    // scheduler: no actions, updates, timed selectors or posted functions.
    void pause();
    void resume();
    bool isPaused() const { return _paused; }

    // Ending is only recorded: the host decides what it means.
    void end() { _ended = true; }
    bool isEnded() const { return _ended; }

    // --- drawing --------------------------------------------------------------------
    // Whether every frame ends by drawing the running scene (a window shows
    // each one). Off by default: headless runs draw only when a picture is asked for.
    void setDrawsEveryFrame(bool draws) { _drawsEveryFrame = draws; }
    bool drawsEveryFrame() const { return _drawsEveryFrame; }
    // Draws the running scene into the frame now, the design mapped onto the
    // view's viewport (letterboxed in black). False without a view or a renderer.
    bool drawFrame();
    // Writes the last frame as PNG, drawing it first unless this frame was
    // already drawn. The path follows FileUtils::outputPathFor (writable folder
    // or a path the host was given) and is written atomically. False, with a
    // log line, when nothing can be drawn or written.
    bool saveScreenshot(const std::string& path);
    // Draw calls of the last frame drawn.
    unsigned int getLastFrameDrawCalls() const;

    unsigned int getTotalFrames() const { return _totalFrames; }
    // The time the last frame was given.
    float getDeltaTime() const { return _deltaTime; }
    // One frame; a negative or NaN dt is logged and taken as 0.
    void mainLoop(float dt);

    // For tests: drops every scene, schedule, action and posted function,
    // the view and the settings, and drains the auto-release pool.
    void reset();
    // For tests and benchmarks: reset(), then a window of that frame size
    // showing the design size whole (show-all) and a new empty scene, which is
    // returned; it is on stage from the next frame, like any runWithScene.
    Scene* resetToStage(const Size& frame, const Size& design);
    Scene* resetToStage(const Size& size) { return resetToStage(size, size); }

private:
    Director();
    void swapScene();
    void cleanupDropped(Scene* keep);

    RefPtr<Scheduler> _scheduler;
    RefPtr<ActionManager> _actionManager;
    RefPtr<GLView> _view;
    RefPtr<Scene> _runningScene;
    RefPtr<Scene> _nextScene;
    std::vector<RefPtr<Scene>> _sceneStack;
    // Scenes taken off the stack since the last swap; cleaned up at the swap
    // unless they came back, so a scene buried by a push never keeps its
    // actions (and the nodes they hold) forever.
    std::vector<RefPtr<Scene>> _dropped;
    float _contentScaleFactor = 1;
    double _animationInterval = 1.0 / 60;
    bool _paused = false;
    bool _ended = false;
    bool _drawsEveryFrame = false;
    // The frame count when the frame was last drawn (0: never).
    unsigned int _drawnFrame = 0;
    unsigned int _totalFrames = 0;
    float _deltaTime = 0;
};

}  // namespace engine
