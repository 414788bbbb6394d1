#pragma once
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

    // The action takes its first step in the next frame with elapsed time 0.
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

    void update(float dt);

private:
    struct Element;
    ActionManager() = default;
    Element* find(const Node* target) const;
    std::vector<Element*> _targets;
    Element* _current = nullptr;
    bool _currentRemoved = false;
};

}  // namespace engine
