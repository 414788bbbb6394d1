/*
 * Sets up a stage, a test clock, a loader library and recording classes, so that tests can read
 * scene files and then see what the reader did. The reader makes nodes through the loaders;
 * ButtonLoader stores callbacks for press() and slide() to fire, while BoardLayer and Owner take
 * members by name and resolve selectors. Both note the calls they get in plain fields that tests
 * compare. SetUp changes state shared by the whole process (Director, FileUtils, the sound player)
 * and TearDown puts it back, so a derived fixture that overrides either must call the base
 * version.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Log.h"
#include "platform/FileUtils.h"
#include "scene/Director.h"
#include "scene/GLView.h"
#include "scene/Layer.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "scene/TestClock.h"
#include "scenefile/AnimationManager.h"
#include "scenefile/LayerLoader.h"
#include "scenefile/MemberAssigner.h"
#include "scenefile/NodeLoadedListener.h"
#include "scenefile/NodeLoader.h"
#include "scenefile/NodeLoaderLibrary.h"
#include "scenefile/SceneReader.h"
#include "scenefile/SelectorResolver.h"
#include "scenefile/TimelineListener.h"

namespace scenefiletest {

using namespace engine;

// A node that fires a menu callback, standing in for a menu item.
class ButtonNode : public Node {
public:
    static ButtonNode* create() { return createAutoreleased<ButtonNode>(); }
    // Calls the stored method on the stored target with this button as the sender. A button that
    // was given no callback ignores the press, so a test sees an unchanged counter instead of a
    // crash.
    void press() { if (target && selector) (target->*selector)(this); }
    // Passes on the event bits stored at binding, which lets a test check that they came through
    // from the scene file unchanged.
    void slide() { if (controlTarget && controlSelector) (controlTarget->*controlSelector)(this, controlEvents); }
    Ref* target = nullptr;  // not owned
    SEL_MenuHandler selector = nullptr;
    Ref* controlTarget = nullptr;  // not owned
    SEL_ControlHandler controlSelector = nullptr;
    unsigned int controlEvents = 0;
};

class ButtonLoader : public NodeLoader {
public:
    static ButtonLoader* loader() { return createAutoreleased<ButtonLoader>(); }
    Node* createNode(Node*, SceneReader*) override { return ButtonNode::create(); }
    // The cast relies on createNode above making a ButtonNode; a derived loader that makes another
    // kind of node must override the bind methods too. Returning true tells the reader that this
    // kind of node accepts the callback.
    bool onBindMenuCallback(Node* node, Ref* target, SEL_MenuHandler selector) override
    {
        auto* button = static_cast<ButtonNode*>(node);
        button->target = target;
        button->selector = selector;
        return true;
    }
    bool onBindControlCallback(Node* node, Ref* target, SEL_ControlHandler selector, unsigned int events) override
    {
        auto* button = static_cast<ButtonNode*>(node);
        button->controlTarget = target;
        button->controlSelector = selector;
        button->controlEvents = events;
        return true;
    }
};

// A game-style root layer: takes its own members, custom properties and
// callbacks, holds the reader's animation manager and hears when it is loaded.
class BoardLayer : public Layer, public MemberAssigner, public SelectorResolver, public NodeLoadedListener {
public:
    // Runs while the reader is still making the root, so the reader must already have its
    // animation manager by then. The layer keeps a counted reference and can use the manager after
    // the reader is gone.
    static BoardLayer* create(SceneReader* reader)
    {
        BoardLayer* layer = createAutoreleased<BoardLayer>();
        if (layer) layer->animationManager = reader->getAnimationManager();
        return layer;
    }
    bool onAssignCCBMemberVariable(Ref* target, const char* name, Node* node) override
    {
        // False means "not mine" and leaves the member to whoever the reader asks next. Without
        // the target check the layer would also take members meant for the owner.
        if (target != this) return false;
        if (std::string(name) == "scoreNode") {
            scoreNode = node;
            return true;
        }
        return false;
    }
    bool onAssignCustomProperty(Ref* target, const char* name, Ref* value) override
    {
        if (target != this) return false;
        // Name and value are pushed together, so customValues[i] belongs to customProperties[i].
        customProperties.push_back(name);
        customValues.push_back(value);
        return true;
    }
    SEL_MenuHandler onResolveMenuItemSelector(Ref*, const char* name) override
    {
        // Null means the name is unknown here. The returned method is called on the target the
        // reader binds, so it has to fit that object's class.
        return std::string(name) == "onBoardTapped" ? sel_menu(BoardLayer::onBoardTapped) : nullptr;
    }
    SEL_ControlHandler onResolveControlSelector(Ref*, const char*) override { return nullptr; }
    void onNodeLoaded(Node* node, NodeLoader*) override
    {
        // Taken at the moment of the call: if the reader announced the layer before reading its
        // children, this count would come out too low.
        loadedChildCount = node->getChildrenCount();
        ++loadedCount;
    }
    void onBoardTapped(Ref*) { ++taps; }

    RefPtr<AnimationManager> animationManager;
    RefPtr<Node> scoreNode;
    std::vector<std::string> customProperties;
    std::vector<RefPtr<Ref>> customValues;
    int loadedCount = 0;
    unsigned int loadedChildCount = 0;
    int taps = 0;
};

// Overrides node creation alone, so the handling of properties stays that of LayerLoader.
class BoardLayerLoader : public LayerLoader {
public:
    static BoardLayerLoader* loader() { return createAutoreleased<BoardLayerLoader>(); }
    Node* createNode(Node*, SceneReader* reader) override { return BoardLayer::create(reader); }
};

// The object a screen is read for: keeps members, answers callbacks and
// hears timeline ends.
class Owner : public Ref, public MemberAssigner, public SelectorResolver, public TimelineListener {
public:
    static Owner* create() { return createAutoreleased<Owner>(); }
    bool init() { return true; }

    bool onAssignCCBMemberVariable(Ref* target, const char* name, Node* node) override
    {
        if (target != this) return false;
        std::string member = name;
        if (member == "titleLayer" || member == "playButton" || member == "badge") {
            // Both lists grow together, so members[i] names nodes[i], and their order is the order
            // in which the reader handed the members over.
            members.push_back(member);
            nodes.push_back(node);
            return true;
        }
        return false;
    }
    SEL_MenuHandler onResolveMenuItemSelector(Ref*, const char* name) override
    {
        return std::string(name) == "onPlay" ? sel_menu(Owner::onPlay) : nullptr;
    }
    SEL_ControlHandler onResolveControlSelector(Ref*, const char* name) override
    {
        // A name other than "onSlide" gives null, which the reader logs as an unresolved control
        // callback.
        return std::string(name) == "onSlide" ? static_cast<SEL_ControlHandler>(&Owner::onSlide) : nullptr;
    }
    SEL_CallFuncN onResolveTimelineCallback(Ref*, const char* name) override
    {
        if (std::string(name) == "onCleanUp") return sel_callfuncN(Owner::onCleanUp);
        return std::string(name) == "onHalfway" ? sel_callfuncN(Owner::onHalfway) : nullptr;
    }
    void completedAnimationSequenceNamed(const char* name) override
    {
        // The name and frame are stored before onEnded runs, so a hook that looks at ended or
        // endFrames already finds this entry. The hook is optional, and calling an empty
        // std::function would throw.
        ended.emplace_back(name);
        endFrames.push_back(Director::getInstance()->getTotalFrames());
        if (onEnded) onEnded(name);
    }
    void onPlay(Ref*) { ++plays; }
    void onSlide(Ref*, unsigned int events) { slideEvents.push_back(events); }
    void onHalfway(Node*) { halfwayFrames.push_back(Director::getInstance()->getTotalFrames()); }
    // What a screen does when its timeline says it is done: it leaves the stage.
    void onCleanUp(Node* root) { root->removeFromParentAndCleanup(true); }

    // Finds the first node taken under this name, or null if there is none. After two reads for
    // the same owner it still gives the node of the first read.
    Node* member(const std::string& name) const
    {
        for (size_t i = 0; i < members.size(); ++i) {
            if (members[i] == name) return nodes[i];
        }
        return nullptr;
    }

    std::vector<std::string> members;
    // Counted references, so a member stays valid for a test after its tree has left the stage.
    std::vector<RefPtr<Node>> nodes;
    int plays = 0;
    std::vector<unsigned int> slideEvents;
    std::vector<unsigned int> halfwayFrames;
    std::vector<std::string> ended;
    std::vector<unsigned int> endFrames;
    std::function<void(const std::string&)> onEnded;
};

// A running 320 x 568 scene, a test clock, the test data folder as the only
// search path and a loader library with the test classes.
class SceneFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Comes first, because the clock steps the director and scene receives the roots that
        // tests put on stage.
        scene = Director::getInstance()->resetToStage({320, 568});
        clock.advanceFrames(1);
        // Replaces the search paths instead of adding to them, so a file of the same name
        // elsewhere cannot be picked up.
        FileUtils::getInstance()->setSearchPaths({SCENEFILE_TEST_DATA});
        library = NodeLoaderLibrary::createDefault();
        // Registered on this fixture's own library, so the scene files can use "Button" and
        // "BoardLayer" as class names.
        library->registerNodeLoader("Button", ButtonLoader::loader());
        library->registerNodeLoader("BoardLayer", BoardLayerLoader::loader());
        owner = Owner::create();
        // The frame is noted together with the file and volume, so a test can check when a sound
        // started. The function captures this fixture by address.
        AnimationManager::setSoundPlayer([this](const std::string& file, float volume) {
            sounds.push_back({file, volume, Director::getInstance()->getTotalFrames()});
        });
    }
    void TearDown() override
    {
        // The player is static and outlives the fixture; left in place, it would write into a
        // destroyed sounds list.
        AnimationManager::setSoundPlayer(nullptr);
        FileUtils::getInstance()->restoreDefaults();
        Director::getInstance()->reset();
    }

    // Reads a file for the owner and puts its root on stage.
    Node* readOnStage(const std::string& file)
    {
        // Makes a new reader for each call, so reader and its animation manager belong to the
        // latest file read. The earlier reader is released here.
        reader = SceneReader::create(library);
        Node* root = reader->readNodeGraphFromFile(file, owner);
        // A refused file gives null, which must not be added to the scene; it is returned so that
        // the test can assert on it.
        if (root) scene->addChild(root);
        return root;
    }
    // The same counter that Owner and the sound player record, so a test can compare it with their
    // frames directly.
    static unsigned int frame() { return Director::getInstance()->getTotalFrames(); }

    struct Sound {
        std::string file;
        float volume;
        unsigned int frame;
    };

    TestClock clock;
    Scene* scene = nullptr;  // not owned: the director runs it
    RefPtr<NodeLoaderLibrary> library;
    RefPtr<Owner> owner;
    RefPtr<SceneReader> reader;
    std::vector<Sound> sounds;
};

}  // namespace scenefiletest
