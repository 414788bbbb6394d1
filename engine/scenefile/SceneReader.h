#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "base/Ref.h"
#include "base/RefPtr.h"
#include "scenefile/AnimationManager.h"
#include "scenefile/NodeLoaderLibrary.h"
#include "scenefile/Timeline.h"

namespace engine {

class MemberAssigner;
class Node;
class NodeLoadedListener;
class NodeLoader;
class SceneValue;
class SelectorResolver;

// Reads a scene file (docs/scene-format.md) into a node tree. Members go to
// their target ("owner" or the file's "root"), then to the extra assigner;
// callbacks are resolved the same way. Each read makes a new animation
// manager holding the file's timelines, with the root as its root node, and
// starts the file's auto-play timeline.
class SceneReader : public Ref {
public:
    // The extra assigner, resolver and listener are optional and not owned.
    static SceneReader* create(NodeLoaderLibrary* library, MemberAssigner* assigner = nullptr,
                               SelectorResolver* resolver = nullptr, NodeLoadedListener* listener = nullptr);
    bool init(NodeLoaderLibrary* library, MemberAssigner* assigner, SelectorResolver* resolver,
              NodeLoadedListener* listener);

    // Reads the file found through the search paths. `owner` (not owned)
    // receives the "owner" bindings. Answers the root, auto-released, or null
    // with a log line naming the file when it cannot be read, is not a scene
    // file or its root cannot be built.
    Node* readNodeGraphFromFile(const std::string& fileName, Ref* owner = nullptr);
    // The same for text already in memory; `fileName` names it in log lines.
    Node* readNodeGraphFromText(const std::string& text, const std::string& fileName, Ref* owner = nullptr);

    // The manager of the last file read (made before its first node, so
    // loaders can give it to the nodes they create).
    AnimationManager* getAnimationManager() const { return _animationManager.get(); }
    NodeLoaderLibrary* getNodeLoaderLibrary() const { return _library.get(); }
    Ref* getOwner() const { return _owner; }
    const std::string& getFileName() const { return _fileName; }

    // For loaders: the properties of the element being built (a null view
    // outside a read), so kinds that need a file to exist at all (bitmap-font
    // labels, nine-slice pictures) can read it in createNode.
    const SceneValue& getCurrentProperties() const;
    // For loaders: whether a file name a scene file gives may be looked up:
    // relative, without ".." parts or backslashes. Scene files can arrive as
    // downloaded patches, so their names must not reach outside the search paths.
    static bool isSafeResourceName(const std::string& name);
    // For loaders: logs a problem with the element being built, naming the file and the element.
    void reportProblem(const std::string& message) const;

    // Nodes nested in one tree, embedded files counted in: far beyond any
    // real scene, and shallow enough for the reader's recursion.
    static constexpr size_t MAX_NODE_DEPTH = 200;
    // What one read may build and read in all, every embedded file counted
    // each time it is embedded: files that embed a few others several times
    // each multiply (seven small files made a million nodes). The largest
    // scene has about 120 nodes in 30 KB. A read past either is refused.
    static constexpr size_t MAX_NODES = 10000;
    static constexpr size_t MAX_TEXT_BYTES = 4 * 1024 * 1024;

private:
    static constexpr size_t MAX_EMBEDDING_DEPTH = 16;

    // Shared by the outermost reader with the readers of its embedded files.
    struct Budget {
        size_t nodes = 0;
        size_t textBytes = 0;
        bool spent = false;
    };

    bool spendText(size_t bytes);
    bool spendNode();
    Node* refusedOverBudget() const;

    Node* readDocument(const SceneValue& document);
    bool nestsTooDeep(const SceneValue& root) const;
    // Both read the element at _path.
    Node* readElement(const SceneValue& element, Node* parent);
    Node* readEmbedded(const SceneValue& element);
    void readChildren(NodeLoader* loader, const SceneValue& children, Node* node);
    void applyProperties(NodeLoader* loader, Node* node, const SceneValue& properties, const std::string& path);
    void bindCallback(NodeLoader* loader, Node* node, const std::string& name, const SceneValue& value,
                      const std::string& path);
    void assignMember(Node* node, const SceneValue& member, const std::string& path);
    void assignCustomProperties(Node* node, const SceneValue& properties, const std::string& path);
    void notifyLoaded(Node* node, NodeLoader* loader);
    void rememberId(Node* node, const SceneValue& id, const std::string& path);

    void readTimelines(const SceneValue& timelines);
    bool readTimeline(const SceneValue& value, const std::string& path, Timeline& timeline);
    void readTrack(const SceneValue& value, const std::string& path, Timeline& timeline);
    bool readKeyframe(const SceneValue& value, TimelineTrack::Property property, const std::string& path,
                      TimelineTrack::Keyframe& keyframe);
    void readCallbackKeyframe(const SceneValue& value, const std::string& path, Timeline& timeline);
    void readSoundKeyframe(const SceneValue& value, const std::string& path, Timeline& timeline);

    // "owner" or "root"; null (logged) for anything else or a missing owner.
    Ref* resolveTarget(const SceneValue& target, const std::string& path);
    void warnUnknownKeys(const SceneValue& object, const std::vector<const char*>& known, const std::string& path);
    void report(const std::string& path, const std::string& message) const;

    RefPtr<NodeLoaderLibrary> _library;
    MemberAssigner* _assigner = nullptr;  // not owned
    SelectorResolver* _resolver = nullptr;  // not owned
    NodeLoadedListener* _listener = nullptr;  // not owned
    Ref* _owner = nullptr;  // not owned
    Node* _root = nullptr;  // not owned: handed to the caller
    RefPtr<AnimationManager> _animationManager;
    std::string _fileName;
    std::unordered_map<std::string, Node*> _nodesById;  // not owned: nodes of the tree being read
    std::vector<std::string> _embeddingFiles;  // the files this reader's file is embedded in
    std::vector<std::string> _openFiles;  // those and the file being read
    const SceneValue* _currentProperties = nullptr;  // not owned: valid while an element is built
    // The path of the element being read, grown and cut as the reader goes
    // down and up the tree, so no level keeps a copy of it.
    std::string _path;
    size_t _depth = 0;  // of the element being read, counted from the outermost file's root
    size_t _embeddingDepth = 0;  // depth of the element that embeds this reader's file
    Budget _ownBudget;
    Budget* _budget = &_ownBudget;  // not owned: the outermost reader's
};

}  // namespace engine
