#pragma once

namespace engine {

class Node;
class NodeLoader;

// Told when a node and all its children have been read. Nodes that implement
// it are told about themselves; the reader's extra listener about every node.
class NodeLoadedListener {
public:
    virtual ~NodeLoadedListener() = default;
    virtual void onNodeLoaded(Node* node, NodeLoader* loader) = 0;
};

}  // namespace engine
