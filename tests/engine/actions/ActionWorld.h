#pragma once
#include <gtest/gtest.h>

#include "actions/Action.h"
#include "actions/ActionManager.h"
#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "base/RefPtr.h"
#include "scene/Director.h"
#include "scene/Node.h"
#include "scene/Scene.h"

// A running scene with one node on it; frame(dt) runs one director frame
// (actions step, then the auto-release pool drains), so game-like code sees
// the same frame contract as in the app.
class ActionWorld : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 30;

    void SetUp() override
    {
        director()->reset();
        scene = engine::Scene::create();
        director()->runWithScene(scene);
        frame();  // the scene enters
        node = addNode();
        node->setPosition(10, 20);
        node->setRotation(30);
        node->setColor(engine::Color3B(200, 100, 50));
    }
    void TearDown() override { director()->reset(); }

    static engine::Director* director() { return engine::Director::getInstance(); }
    engine::Node* addNode(engine::Node* parent = nullptr)
    {
        engine::Node* child = engine::Node::create();
        (parent ? parent : scene)->addChild(child);
        return child;
    }
    engine::Action* run(engine::Action* action) { return node->runAction(action); }
    void frame(float dt = FRAME) { director()->mainLoop(dt); }
    void frames(int count, float dt = FRAME)
    {
        for (int i = 0; i < count; ++i) frame(dt);
    }
    // For an action just started: its first frame sees elapsed 0, each later
    // frame adds dt, until `seconds` of its time have passed.
    void runFor(float seconds, float dt)
    {
        frame(dt);
        for (float elapsed = 0; elapsed + dt / 2 < seconds; elapsed += dt) frame(dt);
    }

    engine::Scene* scene = nullptr;  // not owned: the director runs it
    engine::RefPtr<engine::Node> node;
};
