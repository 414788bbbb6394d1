#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "actions/Action.h"
#include "actions/ActionManager.h"
#include "base/AutoreleasePool.h"
#include "scene/Director.h"
#include "scene/GLView.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "scene/Scheduler.h"
#include "scene/TestClock.h"

namespace scenetest {

using namespace engine;

// A world with a running 320 x 568 scene and a test clock; every test starts
// and ends with a clean director.
class SceneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scene = director()->resetToStage({320, 568});
        clock.advanceFrames(1);  // the scene enters
    }
    void TearDown() override { Director::getInstance()->reset(); }

    static Director* director() { return Director::getInstance(); }
    // The frame being run now or, between frames, the last one.
    static unsigned int frame() { return director()->getTotalFrames(); }
    // A node added to the running scene.
    Node* addNode(int tag = -1)
    {
        Node* node = Node::create();
        node->setTag(tag);
        scene->addChild(node);
        return node;
    }

    TestClock clock;
    Scene* scene = nullptr;  // not owned: the director runs it
};

// Calls a function when its time is up, like a delay followed by a call:
// with duration 0 it calls on its first step.
class CallAfter : public ActionInterval {
public:
    static CallAfter* create(float seconds, std::function<void(Node*)> call)
    {
        auto* action = new CallAfter();
        action->initWithDuration(seconds);
        action->_call = std::move(call);
        action->autorelease();
        return action;
    }
    CallAfter* clone() const override { return create(_duration, _call); }
    void update(float t) override
    {
        if (t >= 1 && !_called) {
            _called = true;
            _call(_target);
        }
    }

private:
    std::function<void(Node*)> _call;
    bool _called = false;
};

// Records every update(t) and stop, for step-by-step assertions.
class RecordingAction : public ActionInterval {
public:
    static RecordingAction* create(float seconds, std::vector<std::string>* record, std::string name)
    {
        auto* action = new RecordingAction();
        action->initWithDuration(seconds);
        action->_record = record;
        action->_name = std::move(name);
        action->autorelease();
        return action;
    }
    RecordingAction* clone() const override { return create(_duration, _record, _name); }
    void update(float t) override
    {
        updates.push_back(t);
        if (_record) _record->push_back(_name + " frame " + std::to_string(Director::getInstance()->getTotalFrames()));
    }
    void stop() override
    {
        ++stops;
        ActionInterval::stop();
    }

    std::vector<float> updates;
    int stops = 0;

private:
    std::vector<std::string>* _record = nullptr;  // not owned
    std::string _name;
};

}  // namespace scenetest
