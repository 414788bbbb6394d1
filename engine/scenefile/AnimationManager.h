#pragma once
#include <functional>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "scenefile/Timeline.h"

namespace engine {

class Action;
class Node;
class TimelineClockAction;
class TimelineListener;

// The timelines of one scene file, played on the tree it built. The reader
// makes one per file read and attaches it to the file's root; whoever keeps
// the root's animations (a layer or sprite of the game) keeps a reference.
// Tracks run as actions on their nodes and the timeline's clock as an action
// on the root, so node action counts see them and stopping a node's actions
// stops its part.
class AnimationManager : public Ref {
public:
    static AnimationManager* create();
    bool init() { return true; }
    ~AnimationManager() override;

    // --- playing ----------------------------------------------------------------
    // Starts a timeline, stopping the running one (which reports no end).
    // With a tween, animated properties first blend to the timeline's start
    // over that many seconds. Answers false, with a log line, for an unknown
    // name or without a root; nothing changes then.
    bool runTimeline(const std::string& name, float tweenDuration = 0);
    // Stops the running timeline; no end is reported.
    void stopTimeline();
    // The running timeline's name, or null.
    const char* getRunningTimelineName() const;
    // How many of the running timeline's actions run on that node, so a caller
    // can tell them from actions of its own.
    unsigned int getTimelineActionCount(const Node* node) const;

    // Told the name of each timeline that reaches its end. Not owned: a
    // listener removes itself (null) before it goes away. It may be replaced
    // or removed from inside its own call.
    void setCompletionListener(TimelineListener* listener) { _listener = listener; }
    TimelineListener* getCompletionListener() const { return _listener; }

    // Sound keyframes go to this player (file, volume); it is shared by all
    // managers. Without one they play as effects of the audio engine.
    using SoundPlayer = std::function<void(const std::string& file, float volume)>;
    static void setSoundPlayer(SoundPlayer player);

    // --- contents ---------------------------------------------------------------
    // Not owned: the root owns the animated tree (and usually this manager).
    void setRootNode(Node* root) { _root = root; }
    Node* getRootNode() const { return _root; }
    // Adds a timeline, replacing one of the same name.
    void addTimeline(Timeline timeline);
    bool hasTimeline(const std::string& name) const { return find(name) != nullptr; }
    std::vector<std::string> getTimelineNames() const;
    // Duration in seconds, or -1 for an unknown name.
    float getTimelineDuration(const std::string& name) const;
    // The timeline that plays by itself on load, or "" for none.
    const std::string& getAutoPlayTimelineName() const { return _autoPlay; }

    // --- for the timeline actions -----------------------------------------------------
    void onTimelineEvent(const Timeline::Event& event);
    void onTimelineClockFinished(TimelineClockAction* clock);
    void onTimelineActionStopped(Action* action);

private:
    const Timeline* find(const std::string& name) const;
    void stopRunningActions();
    void startTracks(const Timeline& timeline, float tween);

    std::vector<Timeline> _timelines;
    std::string _autoPlay;
    Node* _root = nullptr;  // not owned, see setRootNode
    TimelineListener* _listener = nullptr;  // not owned
    std::string _running;
    bool _hasRunning = false;
    TimelineClockAction* _clock = nullptr;  // not owned: the action manager runs it
    std::string _runningNext;
    unsigned int _runSerial = 0;
    // The actions of the running timeline still in the action manager; each
    // takes itself out when it stops.
    std::vector<Action*> _liveActions;  // not owned
};

}  // namespace engine
