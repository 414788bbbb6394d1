#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/Ref.h"
#include "base/RefPtr.h"

namespace engine {

class ActionManager;
class Node;

// Runs the timed work of every frame, in this order: the action manager, the
// per-node update(dt) callbacks (lower priority first, equal priorities in
// order of scheduling), the timed selectors (in order of scheduling), then the
// functions posted from other threads.
//
// Anything scheduled during a frame is first looked at in the next frame, and
// a timer's clock starts there at 0: so a timer with delay d fires in the
// first frame whose accumulated time reaches d, counted from the frame after
// the one that scheduled it. A callback may unschedule itself or anything
// else and may schedule new work; removals take effect at once, additions
// from the next frame on.
//
// A node target is not owned (it unschedules itself when it is destroyed);
// any other target is retained while it has something scheduled. Every
// target is retained while its own callback runs, so a callback may release
// or remove its own node.
class Scheduler : public Ref {
public:
    static constexpr unsigned int REPEAT_FOREVER = 0xfffffffe;

    static Scheduler* create();
    ~Scheduler() override;

    // The action manager stepped first in every frame (retained).
    void setActionManager(ActionManager* actionManager);
    ActionManager* getActionManager() const { return _actionManager.get(); }

    // --- per-node update ------------------------------------------------------
    // Calls target->update(dt) every frame. Scheduling again changes the priority.
    void scheduleUpdate(Node* target, int priority, bool paused);
    void unscheduleUpdate(Node* target);
    bool isUpdateScheduled(const Node* target) const;

    // --- timed selectors --------------------------------------------------------
    // interval 0 runs every frame; repeat counts extra runs after the first
    // (REPEAT_FOREVER for no end); delay postpones the first run. Scheduling
    // the same selector or key again replaces its settings and restarts it.
    // A negative or NaN interval or delay is logged and taken as 0.
    void schedule(SEL_SCHEDULE selector, Ref* target, float interval, unsigned int repeat, float delay,
                  bool paused);
    void schedule(const std::function<void(float)>& callback, Ref* target, const std::string& key,
                  float interval, unsigned int repeat, float delay, bool paused);
    void unschedule(SEL_SCHEDULE selector, Ref* target);
    void unschedule(const std::string& key, Ref* target);
    bool isScheduled(SEL_SCHEDULE selector, const Ref* target) const;
    bool isScheduled(const std::string& key, const Ref* target) const;
    // Timed selectors only; the per-node update stays.
    void unscheduleAllSelectorsForTarget(Ref* target);
    // Timed selectors and the per-node update of one target.
    void unscheduleAllForTarget(Ref* target);
    // Everything, the posted functions included.
    void unscheduleAll();

    // A paused target keeps its schedules and their elapsed time; nothing runs.
    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(const Ref* target) const;

    // --- work from other threads ---------------------------------------------------
    // Thread-safe: the function runs on the main thread in the next frame's
    // task step (a function posted by a task runs in the frame after).
    void performFunctionInMainThread(std::function<void()> function);
    std::size_t pendingFunctionCount() const;

    // Marks the start of a frame: work scheduled from now on waits for the
    // next frame. The director calls it before the scene swap; update() alone
    // also starts a frame when nobody called this.
    void beginFrame();
    void update(float dt);

private:
    struct Timer;
    struct UpdateEntry;
    struct Target;

    friend class Director;  // owns the frame's instances without the pool
    Scheduler();
    Target* findTarget(const Ref* target) const;
    Target* targetFor(Ref* target, bool paused);
    Timer* findTimer(const Target* record, SEL_SCHEDULE selector, const std::string& key) const;
    void addTimer(std::unique_ptr<Timer> timer, Ref* target, bool paused);
    void removeTimer(Target* record, Timer* timer);
    void dropTimer(Target* record, Timer* timer);
    void insertUpdateEntry(std::unique_ptr<UpdateEntry> entry);
    void removeUpdateEntry(Target* record);
    void forgetIfEmpty(Target* record);
    void runUpdates(float dt);
    void runTimers(float dt);
    void tickTimer(Target* record, Timer* timer, float dt);
    void runPostedFunctions();
    void sweep();

    RefPtr<ActionManager> _actionManager;
    std::vector<std::unique_ptr<Target>> _targets;  // in order of first scheduling
    std::unordered_map<const Ref*, Target*> _byTarget;
    std::vector<std::unique_ptr<UpdateEntry>> _updates;  // sorted by priority, then arrival
    std::vector<std::unique_ptr<UpdateEntry>> _pendingUpdates;  // added while updating
    std::uint64_t _frame = 0;
    std::uint64_t _arrival = 0;
    bool _frameBegun = false;
    bool _updating = false;
    bool _needsSweep = false;

    mutable std::mutex _functionsMutex;
    std::vector<std::function<void()>> _functions;
};

}  // namespace engine
