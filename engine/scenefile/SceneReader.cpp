/*
 * Turns a JSON scene file into a tree of nodes, ties it to game objects and fills an animation
 * manager with its timelines. The text is parsed and checked first, then nodes are built depth
 * first, and timelines come last because their tracks look nodes up by id. An embedded file gets a
 * nested reader with its own root, ids and timelines, while owner, open files, depth and budget
 * carry over. Bad elements, properties and keyframes are logged with their path and skipped; a bad
 * root, format, nesting depth or budget refuses the file.
 */
#include "scenefile/SceneReader.h"

#include <algorithm>
#include <limits>
#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "base/JsonText.h"
#include "base/Log.h"
#include "platform/FileUtils.h"
#include "scene/Node.h"
#include "scenefile/MemberAssigner.h"
#include "scenefile/NodeLoadedListener.h"
#include "scenefile/NodeLoader.h"
#include "scenefile/SceneValue.h"
#include "scenefile/SelectorResolver.h"

namespace engine {

namespace {
constexpr const char* FORMAT_NAME = "gildmarch-scene";
constexpr int FORMAT_VERSION = 1;
// readElement sends this class to readEmbedded before it asks the library, so a loader registered
// under this name is not used.
constexpr const char* EMBEDDED_CLASS = "SceneFile";

// The keys each kind of object may have; warnUnknownKeys logs the others. A key the reader learns
// to read must be added here too, or it is logged as ignored while it is in use.
const std::vector<const char*> DOCUMENT_KEYS = {"format", "version", "root", "timelines"};
const std::vector<const char*> NODE_KEYS = {"class", "id", "member", "properties", "customProperties", "children"};
const std::vector<const char*> EMBEDDED_KEYS = {"class", "id", "member", "properties", "file"};
const std::vector<const char*> MEMBER_KEYS = {"name", "target"};
const std::vector<const char*> CALLBACK_KEYS = {"selector", "target", "events"};
const std::vector<const char*> TIMELINE_KEYS = {"name", "duration", "autoPlay", "next", "tracks", "callbacks", "sounds"};
const std::vector<const char*> TRACK_KEYS = {"node", "property", "keyframes"};
const std::vector<const char*> KEYFRAME_KEYS = {"time", "value", "easing", "rate", "period"};
const std::vector<const char*> CALLBACK_KEYFRAME_KEYS = {"time", "selector", "target"};
const std::vector<const char*> SOUND_KEYFRAME_KEYS = {"time", "file", "volume"};

// child("root", "children", 2) gives "root/children[2]", the form of path used in log messages.
std::string child(const std::string& path, const char* key, size_t index)
{
    return path + "/" + key + "[" + std::to_string(index) + "]";
}

int lineOf(const std::string& text, size_t offset)
{
    offset = std::min(offset, text.size());
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(offset), '\n'));
}

// The result of toString is dropped, so callers judge the text itself: an empty one is treated
// like a missing key.
std::string text(const SceneValue& value)
{
    std::string out;
    value.toString(out);
    return out;
}

// The optional time of a keyframe, checked against the timeline's span.
bool keyframeTime(const SceneValue& value, float duration, float& time)
{
    // The small allowance accepts a time that rounding has pushed just past the end: with a
    // duration of 2, 2.00005 passes and 2.001 does not.
    return value.member("time").toFloat(time) && time >= 0 && time <= duration + 1e-4f;
}
}  // namespace

SceneReader* SceneReader::create(NodeLoaderLibrary* library, MemberAssigner* assigner, SelectorResolver* resolver,
                                 NodeLoadedListener* listener)
{
    return createAutoreleased<SceneReader>(library, assigner, resolver, listener);
}

// Only the library is required. The assigner, resolver and listener may be null, and each is
// tested where it is used.
bool SceneReader::init(NodeLoaderLibrary* library, MemberAssigner* assigner, SelectorResolver* resolver,
                       NodeLoadedListener* listener)
{
    if (!library) {
        log("SceneReader: no node loader library");
        return false;
    }
    _library = library;
    _assigner = assigner;
    _resolver = resolver;
    _listener = listener;
    return true;
}

void SceneReader::report(const std::string& path, const std::string& message) const
{
    // Gives "SceneReader: menu.json: root/children[2]: message"; for an empty path the second
    // separator is left out as well.
    log("SceneReader: %s: %s%s%s", _fileName.c_str(), path.c_str(), path.empty() ? "" : ": ", message.c_str());
}

// Holds the element's properties only while its loader's createNode runs. At other times it
// answers a shared null value, so the reference can be used without a test.
const SceneValue& SceneReader::getCurrentProperties() const
{
    static const SceneValue none(nullptr);
    return _currentProperties ? *_currentProperties : none;
}

// Refuses a leading slash, backslashes, colons, NUL bytes and ".." as a whole path segment. Two
// dots inside a longer name are accepted: "a..b/c" passes.
bool SceneReader::isSafeResourceName(const std::string& name)
{
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos ||
        name.find('\0') != std::string::npos || name.find(':') != std::string::npos) {
        return false;
    }
    size_t start = 0;
    // For "ui/../x" the segments are "ui" and then "..", which refuses the name. The loop also
    // runs with start equal to the size, as after a trailing slash, where compare sees an empty
    // segment; one step further compare would throw.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

// Loaders call this from createNode and onHandleProperty, when _path names the element being
// built.
void SceneReader::reportProblem(const std::string& message) const { report(_path, message); }

// --- documents ------------------------------------------------------------------------------

Node* SceneReader::readNodeGraphFromFile(const std::string& fileName, Ref* owner)
{
    // Set before the file is looked for, so that the "file not found" message names this file and
    // not the one read before.
    _fileName = fileName;
    FileUtils* files = FileUtils::getInstance();
    if (fileName.empty() || !files->isFileExist(fileName)) {
        report("", "file not found");
        return nullptr;
    }
    return readNodeGraphFromText(files->getStringFromFile(fileName), fileName, owner);
}

// Resets all state of an earlier read first, so one reader can read several files in turn. Null
// means that the file was refused; the reason has then been logged here or, for a spent budget, by
// the outermost reader.
Node* SceneReader::readNodeGraphFromText(const std::string& source, const std::string& fileName, Ref* owner)
{
    _fileName = fileName;
    _owner = owner;
    _root = nullptr;
    _nodesById.clear();
    _animationManager = AnimationManager::create();
    // The list holds the files that embed this one, outermost first, and then this file.
    // readEmbedded searches it for cycles and measures its length.
    _openFiles = _embeddingFiles;
    _openFiles.push_back(fileName);
    // A nested reader points at the budget of the outermost one and must not reset it, or each
    // embedded file would start counting from zero.
    if (_budget == &_ownBudget) _ownBudget = Budget();
    if (!spendText(source.size())) return refusedOverBudget();

    // Parsed in place in a copy: strings then point into the buffer instead of being copied one by one.
    // The parse never recurses, and the reader walks nodes with its own depth
    // limit and never recurses over values, so JSON of any depth is read.
    std::string buffer = source;
    // Declared after the buffer and so destroyed before it; the parsed strings point into that
    // buffer.
    rapidjson::Document document;
    if (!JsonText::parseInPlace(document, buffer, std::numeric_limits<int>::max())) {
        // parseInPlace can also fail without a parse error in the document, and then there is no
        // offset to turn into a line. The line is counted in `source`, because parsing in place
        // changes the buffer.
        if (document.HasParseError()) {
            report("", std::string("malformed JSON at line ") +
                           std::to_string(lineOf(source, document.GetErrorOffset())) + ": " +
                           rapidjson::GetParseError_En(document.GetParseError()));
        } else {
            report("", "not JSON text (a NUL byte or a broken byte-order mark)");
        }
        return nullptr;
    }
    Node* root = readDocument(SceneValue(&document));
    // The budget has the last word: once it is spent, no root is handed out.
    return _budget->spent ? refusedOverBudget() : root;
}

// Only the outermost reader tells; the nodes built so far are released with the pool.
Node* SceneReader::refusedOverBudget() const
{
    if (_budget == &_ownBudget) {
        // Shifting by 20 bits divides by 1048576 and turns the byte limit into MiB.
        report("", "more than " + std::to_string(MAX_NODES) + " nodes or " + std::to_string(MAX_TEXT_BYTES >> 20) +
                       " MiB of scene text with the files it embeds; the file is refused");
    }
    return nullptr;
}

bool SceneReader::spendText(size_t bytes)
{
    // Text adds up over the file and everything it embeds, and a file embedded twice counts twice.
    // Reaching the limit exactly is still accepted.
    _budget->textBytes += bytes;
    _budget->spent = _budget->spent || _budget->textBytes > MAX_TEXT_BYTES;
    return !_budget->spent;
}

bool SceneReader::spendNode()
{
    // Once the budget is spent the count stands still and every later call answers false. An
    // element counts even if it is skipped afterwards, and an embedding element counts in addition
    // to the root of its file.
    _budget->spent = _budget->spent || ++_budget->nodes > MAX_NODES;
    return !_budget->spent;
}

// Checks everything that can refuse the file before the first node is built: format, version,
// presence of a root and nesting depth.
Node* SceneReader::readDocument(const SceneValue& document)
{
    int version = 0;
    if (!document.isObject() || text(document.member("format")) != FORMAT_NAME) {
        report("", std::string("not a scene file (\"format\" is not \"") + FORMAT_NAME + "\")");
        return nullptr;
    }
    if (!document.member("version").toInt(version) || version != FORMAT_VERSION) {
        report("", "unsupported \"version\" (this reader reads version 1)");
        return nullptr;
    }
    warnUnknownKeys(document, DOCUMENT_KEYS, "");
    SceneValue root = document.member("root");
    if (root.isNull()) {
        report("", "no \"root\" node");
        return nullptr;
    }
    // Must come before readElement, which recurses once per level of children and relies on this
    // limit for its stack use.
    if (nestsTooDeep(root)) {
        report("", "nodes nested deeper than " + std::to_string(MAX_NODE_DEPTH) + "; the file is refused");
        return nullptr;
    }
    _path = "root";
    // An embedded root starts at the depth of the element that embeds it, so the depth limit
    // covers the combined tree and not each file by itself.
    _depth = _embeddingDepth;
    Node* node = readElement(root, nullptr);
    // Tested before the missing root, because the outermost reader logs a spent budget once for
    // all files.
    if (_budget->spent) return nullptr;
    if (!node) {
        report("root", "the root node could not be built; nothing was read");
        return nullptr;
    }
    // Needs the finished tree: tracks find their nodes in _nodesById, and callback keyframes may
    // aim at the root.
    readTimelines(document.member("timelines"));
    // Played only after all timelines have been added, whatever their order in the array.
    const std::string& autoPlay = _animationManager->getAutoPlayTimelineName();
    if (!autoPlay.empty()) _animationManager->runTimeline(autoPlay);
    return node;
}

// --- nodes --------------------------------------------------------------------------------------

// Walks the "children" arrays with a list of its own instead of the stack, before anything is built.
bool SceneReader::nestsTooDeep(const SceneValue& root) const
{
    std::vector<std::pair<SceneValue, size_t>> pending{{root, _embeddingDepth}};
    while (!pending.empty()) {
        // The entry is copied out before the pop, since the children pushed below may move the
        // vector's storage.
        auto [element, depth] = pending.back();
        pending.pop_back();
        if (depth >= MAX_NODE_DEPTH) return true;
        SceneValue children = element.member("children");
        for (size_t i = 0; i < children.size(); ++i) pending.emplace_back(children.at(i), depth + 1);
    }
    return false;
}

// Builds one element with everything below it, or returns null to have it skipped. The fixed order
// is node, properties, id, children, member, custom properties, listeners, so a listener finds the
// node complete and hears of children before their parent.
Node* SceneReader::readElement(const SceneValue& element, Node* parent)
{
    // Once the read is refused nothing more is built or logged.
    if (!spendNode()) return nullptr;
    // A reference to the shared path, not a copy. readChildren changes that path and restores it,
    // so the steps after the children log under this element's path again.
    const std::string& path = _path;
    if (!element.isObject()) {
        report(path, "a node must be an object, not " + element.describe() + "; skipped");
        return nullptr;
    }
    std::string className;
    if (!element.member("class").toString(className) || className.empty()) {
        report(path, "node without \"class\"; skipped");
        return nullptr;
    }
    if (className == EMBEDDED_CLASS) return readEmbedded(element);
    NodeLoader* loader = _library->getNodeLoader(className);
    if (!loader) {
        report(path, "unknown class '" + className + "'; skipped");
        return nullptr;
    }
    // Keeps the loader alive should its own createNode or a callback replace or remove it in the
    // library.
    RefPtr<NodeLoader> keepLoader(loader);
    SceneValue properties = element.member("properties");
    // Points at a local value and is cleared right after createNode, so no later call can reach it
    // once this function has returned.
    _currentProperties = &properties;
    Node* node = loader->createNode(parent, this);
    _currentProperties = nullptr;
    if (!node) {
        report(path, "the loader of '" + className + "' made no node; skipped");
        return nullptr;
    }
    // The first node built is the root. It is set before its own properties are applied, because a
    // callback among them may already have "root" as its target.
    if (!_root) {
        _root = node;
        _animationManager->setRootNode(node);
    }
    warnUnknownKeys(element, NODE_KEYS, path);
    applyProperties(loader, node, properties, path);
    rememberId(node, element.member("id"), path);
    readChildren(loader, element.member("children"), node);
    assignMember(node, element.member("member"), path);
    assignCustomProperties(node, element.member("customProperties"), path);
    notifyLoaded(node, loader);
    return node;
}

// Builds the children in file order and passes each one to the parent's loader, which decides
// where it is added.
void SceneReader::readChildren(NodeLoader* loader, const SceneValue& children, Node* node)
{
    if (children.isNull()) return;
    if (!children.isArray()) {
        report(_path, "\"children\" must be an array; ignored");
        return;
    }
    // One string serves the whole walk: each turn cuts it back to the parent's part and appends
    // the index, and the last resize restores it for the caller.
    const size_t parentPathLength = _path.size();
    ++_depth;
    size_t added = 0;
    for (size_t i = 0; i < children.size(); ++i) {
        _path.resize(parentPathLength);
        _path.append("/children[").append(std::to_string(i)).append("]");
        // The index counts only children that were built. If children[0] is skipped, children[1]
        // is added as number 0.
        if (Node* childNode = readElement(children.at(i), node)) loader->addChildNode(node, childNode, added++);
    }
    --_depth;
    _path.resize(parentPathLength);
}

// Puts the root of another scene file in the place of this element. Only general node properties,
// the id and the member are applied here; the nested reader has already handled the embedded
// node's children, custom properties and listeners.
Node* SceneReader::readEmbedded(const SceneValue& element)
{
    const std::string& path = _path;
    warnUnknownKeys(element, EMBEDDED_KEYS, path);
    std::string file = text(element.member("file"));
    if (file.empty()) {
        report(path, "\"SceneFile\" without \"file\"; skipped");
        return nullptr;
    }
    if (!isSafeResourceName(file)) {
        report(path, "embedded file name '" + file + "' leaves the search paths; skipped");
        return nullptr;
    }
    // Catches longer circles too: if a embeds b and b embeds a, the list is a, b when the second a
    // is met. Names are compared as written.
    if (std::find(_openFiles.begin(), _openFiles.end(), file) != _openFiles.end()) {
        report(path, "'" + file + "' embeds itself; skipped");
        return nullptr;
    }
    if (_openFiles.size() >= MAX_EMBEDDING_DEPTH) {
        report(path, "scene files nested deeper than 16; '" + file + "' skipped");
        return nullptr;
    }
    // A separate reader keeps ids and "root" targets within each file, so two files may use the
    // same id without a clash.
    SceneReader* nested = SceneReader::create(_library, _assigner, _resolver, _listener);
    nested->_embeddingFiles = _openFiles;
    nested->_embeddingDepth = _depth;
    nested->_budget = _budget;
    Node* node = nested->readNodeGraphFromFile(file, _owner);
    // No message here: the outermost reader reports a spent budget, and each level only passes the
    // null up.
    if (_budget->spent) return nullptr;
    if (!node) {
        report(path, "embedded file '" + file + "' could not be read; skipped");
        return nullptr;
    }
    // Happens when the root element of this file is itself an embedding element.
    if (!_root) {
        _root = node;
        _animationManager->setRootNode(node);
    }
    // The embedding element places the embedded root like any node.
    RefPtr<NodeLoader> plain(NodeLoader::loader());
    // The base loader knows only the properties common to all nodes, so a sprite's "spriteFrame"
    // placed on the embedding element is logged as unknown.
    applyProperties(plain, node, element.member("properties"), path);
    rememberId(node, element.member("id"), path);
    assignMember(node, element.member("member"), path);
    return node;
}

void SceneReader::rememberId(Node* node, const SceneValue& id, const std::string& path)
{
    if (id.isNull()) return;
    std::string name;
    if (!id.toString(name) || name.empty()) {
        report(path, "\"id\" must be a non-empty text; ignored");
        return;
    }
    // emplace leaves an existing entry alone, which is what lets the first node keep the id;
    // tracks then animate that one.
    if (!_nodesById.emplace(name, node).second) report(path, "duplicate id '" + name + "'; the first node keeps it");
}

void SceneReader::applyProperties(NodeLoader* loader, Node* node, const SceneValue& properties,
                                  const std::string& path)
{
    if (properties.isNull()) return;
    if (!properties.isObject()) {
        report(path, "\"properties\" must be an object; ignored");
        return;
    }
    properties.forEachMember([&](const std::string& name, const SceneValue& value) {
        // Callbacks are handled here because they need a target and a resolver. The loader only
        // receives the resolved handler.
        if (name == "callback" || name == "controlCallback") {
            bindCallback(loader, node, name, value, path);
            return;
        }
        // Each property stands alone: one that fails is logged and the rest are still applied.
        // Reported stays silent, as the loader has logged its own reason.
        switch (loader->onHandleProperty(node, name, value, this)) {
        case NodeLoader::PropertyResult::Taken:
        case NodeLoader::PropertyResult::Reported: break;
        case NodeLoader::PropertyResult::Unknown: report(path, "unknown property '" + name + "'; ignored"); break;
        case NodeLoader::PropertyResult::BadValue:
            report(path, "property '" + name + "' cannot be " + value.describe() + "; ignored");
            break;
        }
    });
}

// --- bindings -----------------------------------------------------------------------------------

Ref* SceneReader::resolveTarget(const SceneValue& target, const std::string& path)
{
    // Without a "target" the root is meant. In an embedded file that is the root of the embedded
    // file, while the owner is the same object throughout.
    std::string name = target.isNull() ? "root" : text(target);
    if (name == "root") return _root;
    if (name == "owner") {
        if (!_owner) report(path, "target \"owner\" but the file was read without an owner");
        return _owner;
    }
    report(path, "target must be \"owner\" or \"root\", not '" + name + "'");
    return nullptr;
}

// Turns a selector name into a handler and gives it to the loader. The target is asked first if it
// is a SelectorResolver, then the reader's extra resolver; if neither knows the name, the node is
// left without a callback.
void SceneReader::bindCallback(NodeLoader* loader, Node* node, const std::string& name, const SceneValue& value,
                               const std::string& path)
{
    std::string selector = text(value.member("selector"));
    if (!value.isObject() || selector.empty()) {
        report(path, "'" + name + "' needs an object with a \"selector\"; ignored");
        return;
    }
    warnUnknownKeys(value, CALLBACK_KEYS, path);
    Ref* target = resolveTarget(value.member("target"), path);
    if (!target) return;
    auto* targetResolver = dynamic_cast<SelectorResolver*>(target);
    bool bound = false;
    if (name == "callback") {
        SEL_MenuHandler handler = targetResolver ? targetResolver->onResolveMenuItemSelector(target, selector.c_str())
                                                 : nullptr;
        if (!handler && _resolver) handler = _resolver->onResolveMenuItemSelector(target, selector.c_str());
        if (!handler) {
            report(path, "no one resolves menu callback '" + selector + "'; the node keeps none");
            return;
        }
        bound = loader->onBindMenuCallback(node, target, handler);
    } else {
        int events = 0;
        value.member("events").toInt(events);
        SEL_ControlHandler handler = targetResolver ? targetResolver->onResolveControlSelector(target, selector.c_str())
                                                    : nullptr;
        if (!handler && _resolver) handler = _resolver->onResolveControlSelector(target, selector.c_str());
        if (!handler) {
            report(path, "no one resolves control callback '" + selector + "'; the node keeps none");
            return;
        }
        bound = loader->onBindControlCallback(node, target, handler, static_cast<unsigned int>(events));
    }
    // Reached with false when a handler was found but the loader has no use for it, as with a
    // "callback" on a plain node.
    if (!bound) report(path, "this kind of node fires no '" + name + "'; '" + selector + "' ignored");
}

// Offers the node to its target under the given name. It runs after the node's children were read,
// so the receiver gets the subtree already built.
void SceneReader::assignMember(Node* node, const SceneValue& member, const std::string& path)
{
    if (member.isNull()) return;
    std::string name = text(member.member("name"));
    if (!member.isObject() || name.empty()) {
        report(path, "\"member\" needs a \"name\"; ignored");
        return;
    }
    warnUnknownKeys(member, MEMBER_KEYS, path);
    Ref* target = resolveTarget(member.member("target"), path);
    bool taken = false;
    if (target) {
        if (auto* assigner = dynamic_cast<MemberAssigner*>(target)) {
            taken = assigner->onAssignCCBMemberVariable(target, name.c_str(), node);
        }
        // The extra assigner also gets its turn when the target is no MemberAssigner or declined
        // the name.
        if (!taken && _assigner) taken = _assigner->onAssignCCBMemberVariable(target, name.c_str(), node);
    }
    if (!taken) report(path, "member '" + name + "' was not taken by its target");
}

void SceneReader::assignCustomProperties(Node* node, const SceneValue& properties, const std::string& path)
{
    if (properties.isNull()) return;
    if (!properties.isObject()) {
        report(path, "\"customProperties\" must be an object; ignored");
        return;
    }
    // Here the node itself is asked first, not the owner or the root; null means that its class
    // takes no custom properties.
    auto* own = dynamic_cast<MemberAssigner*>(node);
    properties.forEachMember([&](const std::string& name, const SceneValue& value) {
        Ref* object = value.toObject();
        if (!object) {
            report(path, "custom property '" + name + "' must be a number, boolean or text; ignored");
            return;
        }
        bool taken = own && own->onAssignCustomProperty(node, name.c_str(), object);
        if (!taken && _assigner) taken = _assigner->onAssignCustomProperty(node, name.c_str(), object);
        if (!taken) report(path, "custom property '" + name + "' was not taken");
    });
}

void SceneReader::notifyLoaded(Node* node, NodeLoader* loader)
{
    // The node hears of itself before the extra listener does, so that listener sees whatever the
    // node set up in its own onNodeLoaded.
    if (auto* own = dynamic_cast<NodeLoadedListener*>(node)) own->onNodeLoaded(node, loader);
    if (_listener) _listener->onNodeLoaded(node, loader);
}

// Only logs. The object is still read, so a misspelt key shows up in the log without costing the
// node or timeline.
void SceneReader::warnUnknownKeys(const SceneValue& object, const std::vector<const char*>& known,
                                  const std::string& path)
{
    object.forEachMember([&](const std::string& name, const SceneValue&) {
        bool isKnown = std::any_of(known.begin(), known.end(), [&](const char* key) { return name == key; });
        if (!isKnown) report(path, "unknown key '" + name + "'; ignored");
    });
}

// --- timelines ---------------------------------------------------------------------------------

void SceneReader::readTimelines(const SceneValue& timelines)
{
    if (timelines.isNull()) return;
    if (!timelines.isArray()) {
        report("timelines", "must be an array; no timelines read");
        return;
    }
    for (size_t i = 0; i < timelines.size(); ++i) {
        // child puts a slash after its empty path, giving "/timelines[0]"; substr(1) drops it.
        std::string path = child("", "timelines", i).substr(1);
        Timeline timeline;
        if (!readTimeline(timelines.at(i), path, timeline)) continue;
        // The first timeline of a name stays, as with duplicate ids.
        if (_animationManager->hasTimeline(timeline.name)) {
            report(path, "duplicate timeline '" + timeline.name + "'; skipped");
            continue;
        }
        if (timeline.autoPlay && !_animationManager->getAutoPlayTimelineName().empty()) {
            report(path, "a second auto-play timeline; '" + timeline.name + "' will not play by itself");
            // Only the flag is cleared. The timeline is still added and can be run by name.
            timeline.autoPlay = false;
        }
        // The move empties the timeline, so this has to stay the last use of it in the loop.
        _animationManager->addTimeline(std::move(timeline));
    }
}

// Answers false only for a bad name or duration. Faulty tracks, callbacks and sounds are dropped
// one by one and leave the timeline usable.
bool SceneReader::readTimeline(const SceneValue& value, const std::string& path, Timeline& timeline)
{
    if (!value.isObject() || !value.member("name").toString(timeline.name) || timeline.name.empty()) {
        report(path, "a timeline needs a \"name\"; skipped");
        return false;
    }
    // Read before tracks and events, since their times are checked against it. A duration of 0
    // leaves room only for keyframes at time 0, apart from the rounding allowance.
    if (!value.member("duration").toFloat(timeline.duration) || timeline.duration < 0) {
        report(path, "timeline '" + timeline.name + "' needs a \"duration\" of 0 or more seconds; skipped");
        return false;
    }
    warnUnknownKeys(value, TIMELINE_KEYS, path);
    value.member("autoPlay").toBool(timeline.autoPlay);
    value.member("next").toString(timeline.next);
    SceneValue tracks = value.member("tracks");
    for (size_t i = 0; i < tracks.size(); ++i) readTrack(tracks.at(i), child(path, "tracks", i), timeline);
    SceneValue callbacks = value.member("callbacks");
    for (size_t i = 0; i < callbacks.size(); ++i) {
        readCallbackKeyframe(callbacks.at(i), child(path, "callbacks", i), timeline);
    }
    SceneValue sounds = value.member("sounds");
    for (size_t i = 0; i < sounds.size(); ++i) readSoundKeyframe(sounds.at(i), child(path, "sounds", i), timeline);
    // Stable, so events at the same time keep the order in which they were added: callbacks before
    // sounds, each in file order. A callback at 1 with sounds at 0.5 and 1 becomes sound,
    // callback, sound.
    std::stable_sort(timeline.events.begin(), timeline.events.end(),
                     [](const Timeline::Event& a, const Timeline::Event& b) { return a.time < b.time; });
    return true;
}

// Adds the track only at the very end, so an unknown node, a property that cannot be animated or a
// lack of usable keyframes leaves the timeline untouched.
void SceneReader::readTrack(const SceneValue& value, const std::string& path, Timeline& timeline)
{
    warnUnknownKeys(value, TRACK_KEYS, path);
    std::string nodeId = text(value.member("node"));
    // Finds ids of this file only. A missing "node" gives an empty id, which rememberId does not
    // store, so it ends in the same message.
    auto node = _nodesById.find(nodeId);
    if (node == _nodesById.end()) {
        report(path, "no node with id '" + nodeId + "'; track skipped");
        return;
    }
    TimelineTrack::Property property;
    std::string propertyName = text(value.member("property"));
    if (!TimelineTrack::propertyFromName(propertyName, property)) {
        report(path, "property '" + propertyName + "' cannot be animated; track skipped");
        return;
    }
    TimelineTrack track(node->second, property);
    SceneValue keyframes = value.member("keyframes");
    for (size_t i = 0; i < keyframes.size(); ++i) {
        std::string keyPath = child(path, "keyframes", i);
        TimelineTrack::Keyframe keyframe;
        if (!readKeyframe(keyframes.at(i), property, keyPath, keyframe)) continue;
        if (!keyframeTime(keyframes.at(i), timeline.duration, keyframe.time)) {
            report(keyPath, "\"time\" must lie within the timeline's 0.." + std::to_string(timeline.duration) +
                                " seconds; keyframe skipped");
            continue;
        }
        // Compared with the last keyframe kept, not the last one read: of the times 0, 2, 1, 1.5,
        // 3 both 1 and 1.5 are skipped. Equal times are allowed, which permits a jump from one
        // value to another.
        if (!track.keyframes().empty() && keyframe.time < track.keyframes().back().time) {
            report(keyPath, "keyframes must be in time order; keyframe skipped");
            continue;
        }
        track.addKeyframe(keyframe);
    }
    if (track.keyframes().empty()) {
        report(path, "track without usable keyframes; skipped");
        return;
    }
    timeline.tracks.push_back(std::move(track));
}

// Checks the value against the kind of property and packs it into the shared Value. The time is
// left to readTrack, which knows the timeline's duration.
bool SceneReader::readKeyframe(const SceneValue& value, TimelineTrack::Property property, const std::string& path,
                               TimelineTrack::Keyframe& keyframe)
{
    warnUnknownKeys(value, KEYFRAME_KEYS, path);
    SceneValue raw = value.member("value");
    TimelineTrack::Value& out = keyframe.value;
    bool ok = false;
    using P = TimelineTrack::Property;
    // Numeric kinds use the floats from x on: a position fills x and y, a colour fills x, y and z
    // with red, green and blue, and a visible flag becomes 1 or 0 in x. A sprite frame is stored
    // by name instead.
    switch (property) {
    case P::Position: {
        Vec2 position;
        ok = raw.toVec2(position);
        out.x = position.x;
        out.y = position.y;
        break;
    }
    case P::Scale: ok = raw.toScale(out.x, out.y); break;
    case P::Rotation: ok = raw.toFloat(out.x); break;
    case P::Opacity: {
        uint8_t opacity = 0;
        ok = raw.toOpacity(opacity);
        out.x = opacity;
        break;
    }
    case P::Color: {
        Color3B color;
        ok = raw.toColor(color);
        out.x = color.r;
        out.y = color.g;
        out.z = color.b;
        break;
    }
    case P::Visible: {
        bool visible = false;
        ok = raw.toBool(visible);
        out.x = visible ? 1 : 0;
        break;
    }
    case P::SpriteFrame: ok = raw.toString(out.frame) && !out.frame.empty(); break;
    }
    if (!ok) {
        report(path, std::string("a '") + TimelineTrack::propertyName(property) + "' keyframe cannot have the value " +
                         raw.describe() + "; keyframe skipped");
        return false;
    }
    std::string easing = "linear";
    value.member("easing").toString(easing);
    float parameter = NAN;
    // "period" is read only if "rate" gives no number, so a keyframe with both uses its rate.
    if (!value.member("rate").toFloat(parameter)) value.member("period").toFloat(parameter);
    // A wrong easing costs only the easing. The keyframe keeps its value and moves linearly.
    if (!TimelineEasing::fromName(easing, parameter, keyframe.easing)) {
        report(path, "unknown easing '" + easing + "'; linear used");
        keyframe.easing = TimelineEasing();
    }
    return true;
}

// Resolves the handler while the file is read, so a selector that nobody knows is logged at load
// time and does not wait for playback. The order is the same as for node callbacks: the target
// first, then the extra resolver.
void SceneReader::readCallbackKeyframe(const SceneValue& value, const std::string& path, Timeline& timeline)
{
    warnUnknownKeys(value, CALLBACK_KEYFRAME_KEYS, path);
    Timeline::Event event;
    std::string selector = text(value.member("selector"));
    if (selector.empty() || !keyframeTime(value, timeline.duration, event.time)) {
        report(path, "a callback keyframe needs a \"selector\" and a \"time\" within the timeline; skipped");
        return;
    }
    Ref* target = resolveTarget(value.member("target"), path);
    // resolveTarget has already logged why there is no target.
    if (!target) return;
    auto* targetResolver = dynamic_cast<SelectorResolver*>(target);
    SEL_CallFuncN handler = targetResolver ? targetResolver->onResolveTimelineCallback(target, selector.c_str()) : nullptr;
    if (!handler && _resolver) handler = _resolver->onResolveTimelineCallback(target, selector.c_str());
    if (!handler) {
        report(path, "no one resolves timeline callback '" + selector + "'; skipped");
        return;
    }
    event.kind = Timeline::Event::Kind::Callback;
    event.target = target;
    event.selector = handler;
    timeline.events.push_back(event);
}

void SceneReader::readSoundKeyframe(const SceneValue& value, const std::string& path, Timeline& timeline)
{
    warnUnknownKeys(value, SOUND_KEYFRAME_KEYS, path);
    Timeline::Event event;
    event.kind = Timeline::Event::Kind::Sound;
    SceneValue volume = value.member("volume");
    // A missing volume keeps the event's default. One that is present but not a number from 0 to 1
    // rejects the whole keyframe instead of being clamped.
    bool volumeOk = volume.isNull() || (volume.toFloat(event.volume) && event.volume >= 0 && event.volume <= 1);
    if (!value.member("file").toString(event.file) || event.file.empty() || !volumeOk ||
        !keyframeTime(value, timeline.duration, event.time)) {
        report(path, "a sound keyframe needs a \"file\", a \"time\" within the timeline and a volume of 0..1; skipped");
        return;
    }
    // Sound names follow the same rule as embedded scene files and are checked before the event is
    // stored.
    if (!isSafeResourceName(event.file)) {
        report(path, "sound file name '" + event.file + "' leaves the search paths; skipped");
        return;
    }
    timeline.events.push_back(event);
}

}  // namespace engine
