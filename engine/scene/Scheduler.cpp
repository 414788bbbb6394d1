/*
 * Runs per-node updates, timed callbacks and functions posted from other threads on a call to
 * update, in that order, after the action manager. A Target record, found by pointer through
 * _byTarget, ties a target's pause flag to its update entry and its timers. While _updating is
 * set, removals only mark entries and new updates wait in _pendingUpdates; sweep applies both
 * after the loops. Frame numbers keep work scheduled during a frame from running before the next
 * one. Only the posted functions are guarded by a mutex; the rest is unlocked and belongs to the
 * thread that calls update.
 */
#include "scene/Scheduler.h"

#include <algorithm>
#include <cmath>

#include "actions/ActionManager.h"
#include "base/Log.h"
#include "scene/Node.h"

namespace engine {

namespace {
// Frame times are sums of float steps; a due time within this margin counts as reached,
// so that 30 frames of 1/30 s make one second.
constexpr double TIME_EPSILON = 1e-5;

// NaN needs its own test because NaN < 0 is false. Let through, it would also make the due check
// in tickTimer false, and the timer would fire on every tick. Infinity passes unchanged and never
// comes due.
float sanitizedTime(float value, const char* what)
{
    if (std::isnan(value) || value < 0) {
        log("Scheduler: invalid %s %f taken as 0", what, static_cast<double>(value));
        return 0;
    }
    return value;
}
}  // namespace

struct Scheduler::Timer {
    SEL_SCHEDULE selector = nullptr;
    std::function<void(float)> callback;
    std::string key;
    float interval = 0;
    unsigned int repeat = REPEAT_FOREVER;
    float delay = 0;
    // Value of _frame when the timer was added; it is passed over until _frame is greater.
    std::uint64_t startFrame = 0;
    // Seconds since the first tick or the last run; a double, so many small steps add up with less
    // rounding.
    double elapsed = 0;
    // While this is zero, a positive delay is the due time instead of the interval.
    unsigned int runs = 0;
    bool started = false;
    bool removed = false;
};

struct Scheduler::UpdateEntry {
    Node* target = nullptr;  // not owned
    int priority = 0;
    // Breaks ties between equal priorities: the lower number was scheduled earlier and runs first.
    std::uint64_t arrival = 0;
    std::uint64_t startFrame = 0;
    bool removed = false;
};

struct Scheduler::Target {
    Ref* target = nullptr;  // not owned when a node (a node unschedules itself when destroyed)
    RefPtr<Ref> keptAlive;  // any other target is held while it has work here
    bool paused = false;
    // Set once the record has left _byTarget while the loops may still point at it; sweep then
    // destroys it.
    bool removed = false;
    UpdateEntry* update = nullptr;  // owned by _updates or _pendingUpdates
    std::vector<std::unique_ptr<Timer>> timers;
};

Scheduler* Scheduler::create()
{
    Scheduler* scheduler = new Scheduler();
    scheduler->autorelease();
    return scheduler;
}

Scheduler::Scheduler() = default;
// Defined here because the unique_ptr members need Timer, UpdateEntry and Target to be complete
// types when they delete them.
Scheduler::~Scheduler() = default;

void Scheduler::setActionManager(ActionManager* actionManager)
{
    _actionManager = actionManager;
}

// --- bookkeeping -----------------------------------------------------------------

Scheduler::Target* Scheduler::findTarget(const Ref* target) const
{
    auto it = _byTarget.find(target);
    return it == _byTarget.end() ? nullptr : it->second;
}

// Finds the target's record or makes one. `paused` counts only for a new record, so adding work to
// a known target leaves its current pause state alone.
Scheduler::Target* Scheduler::targetFor(Ref* target, bool paused)
{
    if (Target* record = findTarget(target)) return record;
    auto record = std::make_unique<Target>();
    record->target = target;
    if (!dynamic_cast<Node*>(target)) record->keptAlive = target;
    record->paused = paused;
    Target* raw = record.get();
    _targets.push_back(std::move(record));
    _byTarget[target] = raw;
    return raw;
}

// A non-null selector matches by selector alone; a null one matches by key among the function
// timers. Marked timers are skipped, so a replacement added during the loops is found instead of
// the one it replaced.
Scheduler::Timer* Scheduler::findTimer(const Target* record, SEL_SCHEDULE selector, const std::string& key) const
{
    if (!record) return nullptr;
    for (const auto& timer : record->timers) {
        if (timer->removed) continue;
        if (selector ? timer->selector == selector : (!timer->selector && timer->key == key)) return timer.get();
    }
    return nullptr;
}

// A record with nothing scheduled is dropped (its pause state goes with it:
// new work takes the paused flag its caller passes).
void Scheduler::forgetIfEmpty(Target* record)
{
    bool hasTimers = std::any_of(record->timers.begin(), record->timers.end(),
                                 [](const auto& timer) { return !timer->removed; });
    if (hasTimers || record->update) return;
    // The map entry goes at once, even during the loops. Work scheduled for the same target later
    // in the frame therefore gets a new record, while the old one stays in _targets until the
    // sweep.
    _byTarget.erase(record->target);
    record->removed = true;
    if (_updating) {
        _needsSweep = true;
        return;
    }
    auto it = std::find_if(_targets.begin(), _targets.end(), [record](const auto& owned) { return owned.get() == record; });
    std::unique_ptr<Target> gone = std::move(*it);
    _targets.erase(it);
    // Dropping a held target may destroy it, and its destructor may call back here.
    gone.reset();
}

// Called once _updating is false. Dead timers, records and update entries leave their lists first,
// then waiting updates are put in order, so the lists are settled before a released target can
// call back.
void Scheduler::sweep()
{
    for (auto& record : _targets) {
        auto& timers = record->timers;
        timers.erase(std::remove_if(timers.begin(), timers.end(), [](const auto& timer) { return timer->removed; }),
                     timers.end());
    }
    std::vector<std::unique_ptr<Target>> gone;
    for (auto& record : _targets) {
        if (record->removed) gone.push_back(std::move(record));
    }
    // Moving a record into `gone` left a null pointer behind, and those null slots are what this
    // removes.
    _targets.erase(std::remove(_targets.begin(), _targets.end(), nullptr), _targets.end());
    _updates.erase(std::remove_if(_updates.begin(), _updates.end(), [](const auto& entry) { return entry->removed; }),
                   _updates.end());
    for (auto& entry : _pendingUpdates) {
        if (!entry->removed) insertUpdateEntry(std::move(entry));
    }
    _pendingUpdates.clear();
    _needsSweep = false;
    gone.clear();  // last: releasing held targets may call back into the scheduler
}

// --- per-node update ---------------------------------------------------------------

void Scheduler::scheduleUpdate(Node* target, int priority, bool paused)
{
    if (!target) {
        log("Scheduler::scheduleUpdate: no target");
        return;
    }
    Target* record = targetFor(target, paused);
    if (record->update) {
        // Same priority: the entry keeps its arrival and start frame, so repeated calls neither
        // move it back in the order nor delay it.
        if (record->update->priority == priority) return;
        // The record is kept even if it is empty for a moment, so the target's pause flag survives
        // the change of priority. The new entry gets a newer arrival and goes behind others of its
        // new priority.
        removeUpdateEntry(record);
    }
    auto entry = std::make_unique<UpdateEntry>();
    entry->target = target;
    entry->priority = priority;
    entry->arrival = ++_arrival;
    entry->startFrame = _frame;
    record->update = entry.get();
    if (_updating) {
        _pendingUpdates.push_back(std::move(entry));
        _needsSweep = true;
    } else {
        insertUpdateEntry(std::move(entry));
    }
}

// Keeps _updates sorted by priority, then arrival. With priorities 0, 0, 5 in the list, a newly
// arrived 0 goes in at index 2, after its equals and before the 5.
void Scheduler::insertUpdateEntry(std::unique_ptr<UpdateEntry> entry)
{
    auto byOrder = [](const std::unique_ptr<UpdateEntry>& a, const std::unique_ptr<UpdateEntry>& b) {
        return a->priority < b->priority || (a->priority == b->priority && a->arrival < b->arrival);
    };
    auto at = std::upper_bound(_updates.begin(), _updates.end(), entry, byOrder);
    _updates.insert(at, std::move(entry));
}

// Clears the record's pointer in both cases, so the target can be given a new entry at once. The
// caller decides whether the record itself should go, through forgetIfEmpty.
void Scheduler::removeUpdateEntry(Target* record)
{
    UpdateEntry* entry = record->update;
    record->update = nullptr;
    if (_updating) {
        entry->removed = true;
        _needsSweep = true;
        return;
    }
    _updates.erase(std::find_if(_updates.begin(), _updates.end(),
                                [entry](const auto& owned) { return owned.get() == entry; }));
}

void Scheduler::unscheduleUpdate(Node* target)
{
    Target* record = findTarget(target);
    if (!record || !record->update) return;
    removeUpdateEntry(record);
    forgetIfEmpty(record);
}

bool Scheduler::isUpdateScheduled(const Node* target) const
{
    const Target* record = findTarget(target);
    return record && record->update;
}

// --- timed selectors -----------------------------------------------------------------

void Scheduler::addTimer(std::unique_ptr<Timer> timer, Ref* target, bool paused)
{
    timer->interval = sanitizedTime(timer->interval, "interval");
    timer->delay = sanitizedTime(timer->delay, "delay");
    timer->startFrame = _frame;
    Target* record = targetFor(target, paused);
    // Scheduling the same selector or key again replaces the old timer and restarts its timing and
    // run count. dropTimer is used rather than removeTimer because the latter could discard the
    // record about to receive the new timer.
    if (Timer* old = findTimer(record, timer->selector, timer->key)) dropTimer(record, old);
    record->timers.push_back(std::move(timer));
}

// While updating, timers are only marked (the loop indexes them) and swept afterwards.
void Scheduler::dropTimer(Target* record, Timer* timer)
{
    if (_updating) {
        timer->removed = true;
        _needsSweep = true;
        return;
    }
    auto& timers = record->timers;
    timers.erase(std::find_if(timers.begin(), timers.end(), [timer](const auto& owned) { return owned.get() == timer; }));
}

void Scheduler::schedule(SEL_SCHEDULE selector, Ref* target, float interval, unsigned int repeat, float delay,
                         bool paused)
{
    if (!selector || !target) {
        log("Scheduler::schedule: no selector or no target");
        return;
    }
    auto timer = std::make_unique<Timer>();
    timer->selector = selector;
    timer->interval = interval;
    timer->repeat = repeat;
    timer->delay = delay;
    addTimer(std::move(timer), target, paused);
}

void Scheduler::schedule(const std::function<void(float)>& callback, Ref* target, const std::string& key,
                         float interval, unsigned int repeat, float delay, bool paused)
{
    if (!callback || !target || key.empty()) {
        log("Scheduler::schedule: no callback, no target or an empty key");
        return;
    }
    auto timer = std::make_unique<Timer>();
    timer->callback = callback;
    timer->key = key;
    timer->interval = interval;
    timer->repeat = repeat;
    timer->delay = delay;
    addTimer(std::move(timer), target, paused);
}

void Scheduler::removeTimer(Target* record, Timer* timer)
{
    dropTimer(record, timer);
    forgetIfEmpty(record);
}

void Scheduler::unschedule(SEL_SCHEDULE selector, Ref* target)
{
    Target* record = findTarget(target);
    if (Timer* timer = findTimer(record, selector, std::string())) removeTimer(record, timer);
}

void Scheduler::unschedule(const std::string& key, Ref* target)
{
    Target* record = findTarget(target);
    if (Timer* timer = findTimer(record, nullptr, key)) removeTimer(record, timer);
}

bool Scheduler::isScheduled(SEL_SCHEDULE selector, const Ref* target) const
{
    return findTimer(findTarget(target), selector, std::string()) != nullptr;
}

bool Scheduler::isScheduled(const std::string& key, const Ref* target) const
{
    return findTimer(findTarget(target), nullptr, key) != nullptr;
}

void Scheduler::unscheduleAllSelectorsForTarget(Ref* target)
{
    Target* record = findTarget(target);
    if (!record) return;
    if (_updating) {
        for (auto& timer : record->timers) timer->removed = true;
        _needsSweep = true;
    } else {
        record->timers.clear();
    }
    // Keeps the record, and with it the pause flag, when the target still has an update entry.
    forgetIfEmpty(record);
}

void Scheduler::unscheduleAllForTarget(Ref* target)
{
    Target* record = findTarget(target);
    if (!record) return;
    if (record->update) removeUpdateEntry(record);
    unscheduleAllSelectorsForTarget(target);
}

void Scheduler::unscheduleAll()
{
    // Targets are copied first because unscheduling erases records from _targets. Each pointer is
    // then only looked up again, and one whose record has gone meanwhile is passed over.
    std::vector<Ref*> targets;
    for (const auto& record : _targets) {
        if (!record->removed) targets.push_back(record->target);
    }
    for (Ref* target : targets) unscheduleAllForTarget(target);
    std::lock_guard<std::mutex> lock(_functionsMutex);
    _functions.clear();
}

// --- pause -------------------------------------------------------------------------------

void Scheduler::pauseTarget(Ref* target)
{
    // Without a record nothing is remembered: a target paused before it has work here takes the
    // flag passed with its first schedule call.
    if (Target* record = findTarget(target)) record->paused = true;
}

void Scheduler::resumeTarget(Ref* target)
{
    if (Target* record = findTarget(target)) record->paused = false;
}

bool Scheduler::isTargetPaused(const Ref* target) const
{
    const Target* record = findTarget(target);
    return record && record->paused;
}

// --- other threads -------------------------------------------------------------------------

void Scheduler::performFunctionInMainThread(std::function<void()> function)
{
    // Calling an empty std::function would throw later, in the middle of a frame, so it is dropped
    // here.
    if (!function) return;
    std::lock_guard<std::mutex> lock(_functionsMutex);
    _functions.push_back(std::move(function));
}

std::size_t Scheduler::pendingFunctionCount() const
{
    std::lock_guard<std::mutex> lock(_functionsMutex);
    return _functions.size();
}

void Scheduler::runPostedFunctions()
{
    std::vector<std::function<void()>> functions;
    {
        std::lock_guard<std::mutex> lock(_functionsMutex);
        // The batch is taken under the lock but run outside it, so a function may post another
        // without deadlocking on the mutex. What it posts waits for the next update.
        functions.swap(_functions);
    }
    for (auto& function : functions) function();
}

// --- the frame -------------------------------------------------------------------------------

void Scheduler::beginFrame()
{
    // Opens the frame early, and update then does not count it again. Work added when _frame is 7
    // can run once it reaches 8; work added after this call has raised it to 8 waits for 9.
    ++_frame;
    _frameBegun = true;
    if (_actionManager) _actionManager->beginFrame();
}

void Scheduler::update(float dt)
{
    if (!_frameBegun) ++_frame;
    _frameBegun = false;
    // A callback may release the last outside reference to the scheduler, and the members are
    // still used after it returns.
    RefPtr<Scheduler> keepAlive(this);
    if (_actionManager) {
        RefPtr<ActionManager> actions = _actionManager;
        actions->update(dt);
    }
    // Set only after the actions have run, so schedule changes made by actions alter the lists
    // directly. Their new work still waits a frame, since its startFrame equals _frame.
    _updating = true;
    runUpdates(dt);
    runTimers(dt);
    _updating = false;
    if (_needsSweep) sweep();
    // Comes after the sweep with _updating false, so posted functions change the lists directly.
    runPostedFunctions();
}

void Scheduler::runUpdates(float dt)
{
    // Entries added during this loop wait in _pendingUpdates, so indexes stay valid.
    for (std::size_t i = 0; i < _updates.size(); ++i) {
        UpdateEntry* entry = _updates[i].get();
        if (entry->removed || entry->startFrame >= _frame) continue;
        Target* record = findTarget(entry->target);
        if (!record || record->paused) continue;
        // The node's update may drop the last reference to it, so it is held until the call
        // returns.
        RefPtr<Node> keepAlive(entry->target);
        entry->target->update(dt);
    }
}

void Scheduler::runTimers(float dt)
{
    // Records and timers added during this loop are appended and skipped this frame.
    for (std::size_t i = 0; i < _targets.size(); ++i) {
        Target* record = _targets[i].get();
        // The size is read again on each pass because a callback may append timers. `record` stays
        // valid if _targets grows, since the vector moves only the owning pointers.
        for (std::size_t j = 0; j < record->timers.size(); ++j) {
            // Checked before each timer, as the previous callback may have paused or unscheduled
            // its own target.
            if (record->removed || record->paused) break;
            Timer* timer = record->timers[j].get();
            if (timer->removed || timer->startFrame >= _frame) continue;
            tickTimer(record, timer, dt);
        }
    }
}

void Scheduler::tickTimer(Target* record, Timer* timer, float dt)
{
    // The first tick only starts the clock and ignores its dt. With interval 0 and no delay the
    // callback runs on this tick and receives 0; otherwise time counts from here.
    if (!timer->started) {
        timer->started = true;
        timer->elapsed = 0;
    } else {
        timer->elapsed += dt;
    }
    double due = timer->runs == 0 && timer->delay > 0 ? timer->delay : timer->interval;
    if (timer->elapsed + TIME_EPSILON < due) return;
    float elapsed = static_cast<float>(timer->elapsed);
    // Time beyond the due point is dropped, and a timer runs at most once per tick. With interval
    // 0.5 and steps of 0.2, the ticks read 0, 0.2, 0.4, 0.6: the callback gets 0.6 and counting
    // restarts from 0.
    timer->elapsed = 0;
    ++timer->runs;
    // repeat counts the runs after the first: with repeat 2 the third run is the last, as 3 > 2,
    // and with repeat 0 the first is.
    bool last = timer->repeat != REPEAT_FOREVER && timer->runs > timer->repeat;
    if (last) removeTimer(record, timer);  // before the call, so the callback may schedule it anew
    // A callback may release its own target. `record` and `timer` outlive even a last run, because
    // removal during the loops only marks them.
    RefPtr<Ref> keepAlive(record->target);
    if (timer->selector) {
        (record->target->*(timer->selector))(elapsed);
    } else {
        auto callback = timer->callback;  // the timer may be replaced while the callback runs
        callback(elapsed);
    }
}

}  // namespace engine
