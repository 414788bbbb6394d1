/*
 * Plays one named timeline at a time on the tree under the root node. runTimeline stops whatever
 * runs, starts one action per track whose node is still in the tree, then puts a clock action on
 * the root. The clock reports its end to onTimelineClockFinished, which tells the listener and
 * starts the follow-up timeline. _liveActions and _clock must match what still runs, so actions
 * that stop report back through onTimelineActionStopped.
 */
#include "scenefile/AnimationManager.h"

#include <algorithm>
#include <unordered_set>

#include "base/Log.h"
#include "audio/AudioEngine.h"
#include "base/RefPtr.h"
#include "platform/FileUtils.h"
#include "scene/Node.h"
#include "scenefile/TimelineClockAction.h"
#include "scenefile/TimelineListener.h"
#include "scenefile/TimelineTrackAction.h"

namespace engine {

namespace {
// Kept as a function-local static, so it is built on first use and every manager sees the same
// player.
AnimationManager::SoundPlayer& soundPlayer()
{
    static AnimationManager::SoundPlayer player;
    return player;
}

void collectSubtree(Node* node, std::unordered_set<const Node*>& nodes)
{
    nodes.insert(node);
    for (Node* child : node->getChildren()) collectSubtree(child, nodes);
}
}  // namespace

AnimationManager* AnimationManager::create() { return createAutoreleased<AnimationManager>(); }

// Live actions hold a reference to their manager, so none is left here.
AnimationManager::~AnimationManager() = default;

void AnimationManager::setSoundPlayer(SoundPlayer player) { soundPlayer() = std::move(player); }

void AnimationManager::addTimeline(Timeline timeline)
{
    // The first timeline marked autoPlay wins; later ones don't replace the name. It is copied
    // here because the timeline is moved from below.
    if (timeline.autoPlay && _autoPlay.empty()) _autoPlay = timeline.name;
    for (Timeline& existing : _timelines) {
        if (existing.name == timeline.name) {
            existing = std::move(timeline);
            return;
        }
    }
    _timelines.push_back(std::move(timeline));
}

// The result points into _timelines, so adding a timeline can invalidate it.
const Timeline* AnimationManager::find(const std::string& name) const
{
    for (const Timeline& timeline : _timelines) {
        if (timeline.name == name) return &timeline;
    }
    return nullptr;
}

std::vector<std::string> AnimationManager::getTimelineNames() const
{
    std::vector<std::string> names;
    for (const Timeline& timeline : _timelines) names.push_back(timeline.name);
    return names;
}

float AnimationManager::getTimelineDuration(const std::string& name) const
{
    const Timeline* timeline = find(name);
    return timeline ? timeline->duration : -1;
}

const char* AnimationManager::getRunningTimelineName() const { return _hasRunning ? _running.c_str() : nullptr; }

unsigned int AnimationManager::getTimelineActionCount(const Node* node) const
{
    // The clock counts for the root: a root with two tracks of its own gives 3.
    return static_cast<unsigned int>(std::count_if(_liveActions.begin(), _liveActions.end(),
                                                   [node](Action* action) { return action->getOriginalTarget() == node; }));
}

bool AnimationManager::runTimeline(const std::string& name, float tweenDuration)
{
    const Timeline* timeline = find(name);
    if (!timeline) {
        log("AnimationManager: no timeline named '%s'", name.c_str());
        return false;
    }
    if (!_root) {
        log("AnimationManager: timeline '%s' has no root node to play on", name.c_str());
        return false;
    }
    // Live actions hold references to this manager, so stopping them could release the last one in
    // the middle of this call.
    RefPtr<AnimationManager> keepAlive(this);
    stopRunningActions();
    // Lets onTimelineClockFinished notice that its listener started another timeline.
    ++_runSerial;
    _running = timeline->name;
    _runningNext = timeline->next;
    _hasRunning = true;
    startTracks(*timeline, tweenDuration);
    TimelineClockAction* clock = TimelineClockAction::create(this, *timeline, tweenDuration);
    _clock = clock;
    _liveActions.push_back(clock);
    _root->runAction(clock);
    return true;
}

void AnimationManager::startTracks(const Timeline& timeline, float tween)
{
    // A node the game removed from the tree may be gone: only nodes still
    // under the root are animated.
    std::unordered_set<const Node*> tree;
    collectSubtree(_root, tree);
    for (const TimelineTrack& track : timeline.tracks) {
        // The track's pointer is only compared until it is found in the tree, since it may point
        // to a destroyed node. With three tracks and one node removed, two track actions start.
        if (!tree.count(track.node())) continue;
        TimelineTrackAction* action = TimelineTrackAction::create(this, track, tween);
        _liveActions.push_back(action);
        track.node()->runAction(action);
    }
}

void AnimationManager::stopTimeline()
{
    RefPtr<AnimationManager> keepAlive(this);
    stopRunningActions();
}

void AnimationManager::stopRunningActions()
{
    if (_clock) _clock->abandon();
    // Cleared before the actions stop, so a report from the old clock no longer matches in
    // onTimelineActionStopped.
    _clock = nullptr;
    _hasRunning = false;
    _running.clear();
    std::vector<Action*> actions;
    // Stopping an action can erase it from _liveActions; looping over a swapped-out list keeps the
    // iteration valid.
    actions.swap(_liveActions);
    for (Action* action : actions) {
        // Live actions are still in the action manager, which keeps their targets.
        if (Node* target = action->getOriginalTarget()) target->stopAction(action);
    }
}

void AnimationManager::onTimelineActionStopped(Action* action)
{
    auto it = std::find(_liveActions.begin(), _liveActions.end(), action);
    // Finds nothing when stopRunningActions has already emptied the list.
    if (it != _liveActions.end()) _liveActions.erase(it);
    if (action == _clock) {
        // The root's actions were stopped: the timeline ends without an end report.
        _clock = nullptr;
        _hasRunning = false;
        _running.clear();
    }
}

void AnimationManager::onTimelineEvent(const Timeline::Event& event)
{
    if (event.kind == Timeline::Event::Kind::Sound) {
        if (soundPlayer()) {
            soundPlayer()(event.file, event.volume);
        } else {
            // The engine's effects have one shared volume; the keyframe's own
            // volume reaches only an installed player.
            AudioEngine::getInstance()->playEffect(FileUtils::getInstance()->fullPathForFilename(event.file));
        }
        return;
    }
    if (event.target && event.selector) (event.target->*event.selector)(_root);
}

void AnimationManager::onTimelineClockFinished(TimelineClockAction* clock)
{
    // A clock that has been replaced or stopped must not end the current timeline.
    if (clock != _clock) return;
    RefPtr<AnimationManager> keepAlive(this);
    // Copied because the listener may start a timeline, which overwrites both members.
    std::string ended = _running;
    std::string next = _runningNext;
    _clock = nullptr;
    _hasRunning = false;
    _running.clear();
    // If this is 4 and the listener runs a timeline, _runSerial becomes 5 and the follow-up is
    // skipped. A timeline that names itself as next repeats.
    unsigned int serial = _runSerial;
    if (_listener) _listener->completedAnimationSequenceNamed(ended.c_str());
    // The listener may have started a timeline of its own; that one wins.
    if (serial == _runSerial && !next.empty()) runTimeline(next);
}

}  // namespace engine
