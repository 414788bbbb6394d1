#pragma once
#include <string>
#include <unordered_map>

#include "base/Ref.h"
#include "base/RefPtr.h"

namespace engine {

class NodeLoader;

// The loaders a reader builds nodes with, by class name.
class NodeLoaderLibrary : public Ref {
public:
    // An empty library.
    static NodeLoaderLibrary* create();
    // A new library with the standard loaders of every engine node kind.
    static NodeLoaderLibrary* createDefault();
    bool init() { return true; }

    void registerDefaultNodeLoaders();
    // Registers (or replaces) the loader of a class name; the library keeps it.
    void registerNodeLoader(const std::string& className, NodeLoader* loader);
    void unregisterNodeLoader(const std::string& className);
    // The loader of a class name, or null.
    NodeLoader* getNodeLoader(const std::string& className) const;

private:
    std::unordered_map<std::string, RefPtr<NodeLoader>> _loaders;
};

}  // namespace engine
