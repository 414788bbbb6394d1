#pragma once
#include <string>

#include "base/Ref.h"
#include "scenefile/SceneValue.h"
#include "scenefile/SelectorResolver.h"

namespace engine {

class Node;
class SceneReader;

// Builds the nodes of one class of a scene file. The library keeps one loader
// per class name; a game class derives from the loader of its engine kind and
// overrides createNode. Loaders of other kinds add their own properties in
// onHandleProperty and hand every other name to their base.
class NodeLoader : public Ref {
public:
    static NodeLoader* loader();
    virtual bool init() { return true; }

    // The new node of an element (auto-released), or null, which skips the
    // element. `parent` is null for a file's root. The reader's animation
    // manager is already there for nodes that keep it.
    virtual Node* createNode(Node* parent, SceneReader* reader);

    // Reported: the loader could not use the value and has said why (SceneReader::reportProblem).
    enum class PropertyResult { Taken, Unknown, BadValue, Reported };
    // Sets one property of the node from the file.
    virtual PropertyResult onHandleProperty(Node* node, const std::string& name, const SceneValue& value,
                                            SceneReader* reader);

    // Adds the element's child number `index` to the node (by default at the
    // child's z-order); kinds with an inner parent (a scroll view's container) override it.
    virtual void addChildNode(Node* node, Node* child, size_t index);

    // Gives the node its resolved callback; false when nodes of this kind fire none.
    virtual bool onBindMenuCallback(Node* node, Ref* target, SEL_MenuHandler selector);
    virtual bool onBindControlCallback(Node* node, Ref* target, SEL_ControlHandler selector, unsigned int events);
};

}  // namespace engine
