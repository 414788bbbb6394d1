#pragma once
#include "base/Ref.h"

namespace engine {

class ActionManager;
class Node;

// Base of every action. An action runs on one target node; the action manager
// calls startWithTarget, then step(dt) once a frame until isDone, then stop.
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;
    ~Action() override;

    // A new auto-released action with the same settings, not started.
    virtual Action* clone() const = 0;
    // The reverse action where it exists (null where it does not).
    virtual Action* reverse() const { return nullptr; }

    virtual bool isDone() const { return true; }
    // True for an action that never ends by itself (RepeatForever).
    virtual bool runsForever() const { return false; }
    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual void step(float dt) { (void)dt; }
    // t runs from 0 to 1 over the action's duration.
    virtual void update(float t) { (void)t; }

    Node* getTarget() const { return _target; }
    void setTarget(Node* target) { _target = target; }
    Node* getOriginalTarget() const { return _originalTarget; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

protected:
    Action() = default;
    Node* _target = nullptr;          // not owned: the action manager keeps it alive
    Node* _originalTarget = nullptr;  // not owned
    int _tag = INVALID_TAG;

private:
    friend class ActionManager;
    const ActionManager* _runningIn = nullptr;  // not owned: the manager running this action, if any
};

// An action with a duration in seconds.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return _duration; }
    void setDuration(float duration) { _duration = duration; }
    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override { return nullptr; }

protected:
    float _duration = 0;
};

// Runs over its duration: elapsed time starts at 0 on the first step and then
// grows by each frame's time; update(t) gets elapsed / duration clamped to 0..1.
// A duration of 0 finishes on its first step with update(1).
class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float duration);
    float getElapsed() const { return _elapsed; }
    bool isDone() const override;
    void step(float dt) override;
    void startWithTarget(Node* target) override;
    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override { return nullptr; }

protected:
    float _elapsed = 0;
    bool _firstTick = true;
};

// Finishes in its first step.
class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return true; }
    void step(float dt) override;
    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override { return nullptr; }
};

}  // namespace engine
