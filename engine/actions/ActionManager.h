#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "base/Ref.h"

namespace engine {

class Action;
class Node;

// Steps every running action once per frame. The director updates it first in
// each frame. Actions of a paused target (one off stage) keep their state and
// do not step. A target is retained while any of its actions runs, and during
// each step, so an action's callback may remove or release its own node.
class ActionManager : public Ref {
public:
    static ActionManager* create();
    ~ActionManager() override;

    // The action starts on the target at once and takes its first step in
    // the next frame with elapsed time 0. An action already running is
    // refused with a log line. Every removal below stops the action (stop()
    // runs once; for the action whose step is running, right after that step).
    void addAction(Action* action, Node* target, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, Node* target) const;
    unsigned int numberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;
    // True while an action's step runs after that action was removed during
    // it (a callback stopped its node): composite actions then run no further
    // inner action in that step.
    bool isCurrentActionRemoved() const { return _currentAction && _currentRemoved; }

    // Marks the start of a frame: actions added from now on take their first
    // step in the next frame. The scheduler calls it; update() alone also
    // starts a frame when nobody called this.
    void beginFrame();
    void update(float dt);

private:
    struct Element;
    friend class Director;  // owns the frame's instances without the pool
    ActionManager() = default;
    Element* find(const Node* target) const;
    void stepElement(Element* element, float dt);
    void finishAction(Element* element, std::size_t index);
    void stopDetached(Action* action);
    void forgetIfEmpty(Element* element);
    void sweep();

    std::vector<Element*> _targets;  // owned; in order of each target's first action
    std::unordered_map<const Node*, Element*> _byTarget;
    Element* _current = nullptr;
    Action* _currentAction = nullptr;  // not owned: retained by the step that runs it
    bool _currentRemoved = false;
    bool _updating = false;
    bool _needsSweep = false;
    bool _frameBegun = false;
    std::uint64_t _frame = 0;
};

}  // namespace engine
