/*
 * Reads scene files and texts through SceneReader and checks the resulting tree, the members and
 * callbacks bound to it, and the log lines for what was wrong. Faults fall into two groups: those
 * that refuse a whole file give null, and those in one element are logged while the rest is read.
 * Later tests generate deep, wide or long scenes to hold the reader to its limits on nesting,
 * nodes and text. LogCapture has to exist before the read whose lines it should catch, so it is
 * declared ahead of that call. Expected numbers for TitleScreen, Badge and Loops mirror the sample
 * files.
 */
#include "SceneFileTestSupport.h"

#include <filesystem>
#include <fstream>

#include "base/Number.h"
#include "base/String.h"
#include "scene/LayerColor.h"

using namespace scenefiletest;

namespace {

// The common base of the two table-driven fixtures below, which add their parameter type to it.
class SceneReaderTest : public SceneFileTest {};

// A one-node scene file around a root element.
std::string sceneWithRoot(const std::string& root)
{
    // Wraps any root text without checking it, so a row can pass "7" or an unfinished node and
    // still have a valid header in front.
    return R"({ "format": "gildmarch-scene", "version": 1, "root": )" + root + " }";
}

TEST_F(SceneReaderTest, BuildsTheTreeWithEveryNodeProperty)
{
    Node* root = readOnStage("TitleScreen.ccbi");
    ASSERT_NE(root, nullptr);
    // The root class must have gone through the loader registered in the fixture; a plain Layer
    // would fail this cast.
    ASSERT_NE(dynamic_cast<BoardLayer*>(root), nullptr);
    EXPECT_EQ(root->getContentSize(), Size(320, 568));
    ASSERT_EQ(root->getChildrenCount(), 4u);

    // Fetched through the owner, since the title's place among the children depends on its
    // z-order.
    auto* title = dynamic_cast<LayerColor*>(owner->member("titleLayer"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getPosition(), Vec2(160, 400));
    EXPECT_EQ(title->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(title->getContentSize(), Size(200, 80));
    EXPECT_FLOAT_EQ(title->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(title->getScaleY(), 0.5f);
    EXPECT_FLOAT_EQ(title->getRotation(), 30);
    EXPECT_EQ(title->getTag(), 7);
    EXPECT_EQ(title->getOpacity(), 128);
    EXPECT_EQ(title->getColor(), Color3B(10, 20, 30));
    EXPECT_FALSE(title->isVisible());
    EXPECT_EQ(title->getZOrder(), 2);
    // z-order 2 sorts the title after its z-0 siblings.
    EXPECT_EQ(root->getChildren().back(), title);
}

TEST_F(SceneReaderTest, AssignsOwnerAndRootMembersAndBindsCallbacksToTheirTargets)
{
    auto* board = dynamic_cast<BoardLayer*>(readOnStage("TitleScreen.ccbi"));
    ASSERT_NE(board, nullptr);
    // The names come in reading order, not drawing order: titleLayer is first here, although its
    // z-order puts it last among the root's children.
    EXPECT_EQ(owner->members, (std::vector<std::string>{"titleLayer", "playButton", "badge"}));
    ASSERT_NE(board->scoreNode, nullptr);
    // The tag shows that the board was given the intended node, not just some node.
    EXPECT_EQ(board->scoreNode->getTag(), 3);

    auto* play = dynamic_cast<ButtonNode*>(owner->member("playButton"));
    ASSERT_NE(play, nullptr);
    play->press();
    EXPECT_EQ(owner->plays, 1);
    // This button is of the same class as the play button but is bound to the board. Its press
    // must raise taps and leave plays at 1, which shows that "owner" and "root" targets are kept
    // apart.
    static_cast<ButtonNode*>(board->scoreNode.get())->press();
    EXPECT_EQ(board->taps, 1);
    EXPECT_EQ(owner->plays, 1);
}

TEST_F(SceneReaderTest, BindsControlCallbacksWithTheirEvents)
{
    reader = SceneReader::create(library);
    // The number 32 travels from the text through onBindControlCallback into the button, and
    // slide() hands it to Owner::onSlide, where it is recorded.
    Node* root = reader->readNodeGraphFromText(
        sceneWithRoot(R"({ "class": "Button",
            "properties": { "controlCallback": { "selector": "onSlide", "target": "owner", "events": 32 } } })"),
        "Slider.ccbi", owner);
    ASSERT_NE(root, nullptr);
    static_cast<ButtonNode*>(root)->slide();
    EXPECT_EQ(owner->slideEvents, (std::vector<unsigned int>{32}));
}

TEST_F(SceneReaderTest, HandsCustomPropertiesAsValueObjectsAndTellsTheRootWhenLoaded)
{
    auto* board = dynamic_cast<BoardLayer*>(readOnStage("TitleScreen.ccbi"));
    ASSERT_NE(board, nullptr);
    // The names arrive in the order in which the file lists them, and customValues uses the same
    // indexes.
    EXPECT_EQ(board->customProperties, (std::vector<std::string>{"speed", "lives", "hard", "theme"}));
    // Values arrive wrapped in the class for their kind: 2.5 as Float, 3 as Integer, true as Bool
    // and "night" as String. The casts check the kind, the getters the content.
    EXPECT_FLOAT_EQ(dynamic_cast<Float*>(board->customValues[0].get())->getValue(), 2.5f);
    EXPECT_EQ(dynamic_cast<Integer*>(board->customValues[1].get())->getValue(), 3);
    EXPECT_TRUE(dynamic_cast<Bool*>(board->customValues[2].get())->getValue());
    EXPECT_EQ(dynamic_cast<String*>(board->customValues[3].get())->getString(), "night");
    // Told once, after all its children were read.
    EXPECT_EQ(board->loadedCount, 1);
    EXPECT_EQ(board->loadedChildCount, 4u);
}

TEST_F(SceneReaderTest, GivesLoadersTheManagerBeforeTheRootExists)
{
    auto* board = dynamic_cast<BoardLayer*>(readOnStage("TitleScreen.ccbi"));
    ASSERT_NE(board, nullptr);
    // BoardLayer::create took this pointer from the reader before the root was finished. Equality
    // shows that the reader neither handed out null then nor swapped the manager later.
    EXPECT_EQ(board->animationManager.get(), reader->getAnimationManager());
    EXPECT_EQ(reader->getAnimationManager()->getRootNode(), board);
    EXPECT_EQ(reader->getAnimationManager()->getTimelineNames(), (std::vector<std::string>{"Intro", "Idle", "Spin"}));
}

TEST_F(SceneReaderTest, EmbedsAnotherFileWithItsOwnTimelinesPlacedByTheEmbeddingNode)
{
    Node* root = readOnStage("TitleScreen.ccbi");
    ASSERT_NE(root, nullptr);
    Node* badge = owner->member("badge");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->getParent(), root);
    // The embedding node's position and tag must end up on the root of the embedded file, which
    // stands directly in the tree without a wrapper in between.
    EXPECT_EQ(badge->getPosition(), Vec2(20, 30));
    EXPECT_EQ(badge->getTag(), 9);
    EXPECT_EQ(badge->getContentSize(), Size(40, 40));
    Node* star = badge->getChildByTag(0);
    ASSERT_NE(star, nullptr);
    // The embedded file plays its own auto-play timeline.
    EXPECT_EQ(star->getNumberOfRunningActions(), 1u);
    // Ten frames in all have to carry the star's action to its end, leaving it fully opaque with
    // no action running.
    clock.advanceFrames(1 + 9);
    EXPECT_EQ(star->getOpacity(), 255);
    EXPECT_EQ(star->getNumberOfRunningActions(), 0u);
}

TEST_F(SceneReaderTest, AFileEmbeddingItselfIsCutAtTheRepeatWithALogLine)
{
    LogCapture logs;
    Node* root = readOnStage("Loops.ccbi");
    ASSERT_NE(root, nullptr);
    // Loops.ccbi embeds LoopsBack.ccbi, which embeds Loops.ccbi again. The first step is kept as
    // the one child; the second is cut, so that child has no children. The log names
    // LoopsBack.ccbi because the repeating element stands in that file.
    ASSERT_EQ(root->getChildrenCount(), 1u);
    EXPECT_EQ(root->getChildren()[0]->getChildrenCount(), 0u);
    EXPECT_TRUE(logs.containsSubstring("LoopsBack.ccbi: root/children[0]: 'Loops.ccbi' embeds itself"));
}

TEST_F(SceneReaderTest, OneReaderReadsFileAfterFileWithoutMistakingThemForLoops)
{
    reader = SceneReader::create(library);
    // Badge.ccbi is read alone first and then again as a part of TitleScreen.ccbi. If the reader
    // kept the names of finished files, it would take the second Badge for a loop and leave it
    // out.
    ASSERT_NE(reader->readNodeGraphFromFile("Badge.ccbi"), nullptr);
    Node* title = reader->readNodeGraphFromFile("TitleScreen.ccbi", owner);
    ASSERT_NE(title, nullptr);
    ASSERT_NE(owner->member("badge"), nullptr);
    EXPECT_EQ(owner->member("badge")->getParent(), title);
    // After several reads, the manager the reader returns is the one for the latest root.
    EXPECT_EQ(reader->getAnimationManager()->getRootNode(), title);
}

TEST_F(SceneReaderTest, ReadsTheSameFileTwiceIntoTwoTreesWithTheirOwnManagers)
{
    Node* first = readOnStage("TitleScreen.ccbi");
    // A plain pointer is enough: the next call releases the first reader, but the first board is
    // still on stage and holds this manager. Its address therefore cannot be reused by the second
    // one, and the comparison below means something.
    AnimationManager* firstManager = reader->getAnimationManager();
    Node* second = readOnStage("TitleScreen.ccbi");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_NE(firstManager, reader->getAnimationManager());
    EXPECT_EQ(reader->getAnimationManager()->getRootNode(), second);
}

// Files the reader refuses as a whole: null and a log line naming the file.
struct RefusedFile {
    const char* name;
    std::string text;
    // Matched as a part of the log line straight after "SceneReader: Refused.ccbi: ", so a
    // beginning such as "malformed JSON" is enough.
    const char* logged;
};

// Uses WithParamInterface because SceneReaderTest already derives from ::testing::Test;
// TestWithParam would bring in a second Test base.
class SceneReaderRefuses : public SceneReaderTest, public ::testing::WithParamInterface<RefusedFile> {};

TEST_P(SceneReaderRefuses, WithNullAndALogLine)
{
    const RefusedFile& c = GetParam();
    LogCapture logs;
    reader = SceneReader::create(library);
    Node* root = reader->readNodeGraphFromText(c.text, "Refused.ccbi", owner);
    EXPECT_EQ(root, nullptr);
    // On failure the last captured line is printed. The check for an empty list is needed because
    // back() on an empty vector is undefined.
    EXPECT_TRUE(logs.containsSubstring(std::string("SceneReader: Refused.ccbi: ") + c.logged))
        << (logs.lines().empty() ? "no log" : logs.lines().back());
    EXPECT_TRUE(owner->members.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SceneReaderRefuses,
    ::testing::Values(
        RefusedFile{"TruncatedJson", R"({ "format": "gildmarch-scene", "version": 1, "root": {)", "malformed JSON at line 1"},
        RefusedFile{"TrailingComma", "{ \"format\": \"gildmarch-scene\",\n \"version\": 1,\n \"root\": {\"class\": \"Node\",}\n}",
                    "malformed JSON at line 3"},
        RefusedFile{"Empty", "", "malformed JSON"},
        RefusedFile{"NotAnObject", "[1, 2]", "not a scene file"},
        RefusedFile{"OtherFormat", R"({ "format": "other", "version": 1, "root": {"class": "Node"} })", "not a scene file"},
        RefusedFile{"FutureVersion", R"({ "format": "gildmarch-scene", "version": 2, "root": {"class": "Node"} })",
                    "unsupported \"version\""},
        RefusedFile{"NoRoot", R"({ "format": "gildmarch-scene", "version": 1 })", "no \"root\" node"},
        RefusedFile{"UnknownRootClass", sceneWithRoot(R"({ "class": "Spaceship" })"), "root: unknown class 'Spaceship'"},
        RefusedFile{"RootWithoutClass", sceneWithRoot(R"({ "properties": {} })"), "root: node without \"class\""},
        RefusedFile{"RootNotAnObject", sceneWithRoot("7"), "root: a node must be an object, not number"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneReaderTest, AMissingOrMalformedFileGivesNullAndNamesTheFile)
{
    LogCapture logs;
    reader = SceneReader::create(library);
    EXPECT_EQ(reader->readNodeGraphFromFile("NoSuchScreen.ccbi", owner), nullptr);
    EXPECT_TRUE(logs.containsSubstring("SceneReader: NoSuchScreen.ccbi: file not found"));
    // The same reader goes on after the missing file, so a failed read must not stop it from
    // handling the next one.
    EXPECT_EQ(reader->readNodeGraphFromFile("Broken.ccbi", owner), nullptr);
    EXPECT_TRUE(logs.containsSubstring("SceneReader: Broken.ccbi: malformed JSON at line 2"));
}

// Faults in one element: a log line naming the file and the element; the
// element (or property) is skipped and the rest of the file is read.
struct SkippedElement {
    const char* name;
    std::string child;
    const char* logged;
    // 1 if the faulty child is dropped and its sibling alone remains; 2 if just a property, key,
    // callback or member is ignored and the child itself stays.
    unsigned int childrenLeft;
};

class SceneReaderSkips : public SceneReaderTest, public ::testing::WithParamInterface<SkippedElement> {};

TEST_P(SceneReaderSkips, TheFaultyElementAndReadsTheRest)
{
    const SkippedElement& c = GetParam();
    LogCapture logs;
    reader = SceneReader::create(library);
    // The tested child comes second, after a healthy node with tag 1. That is why the log path in
    // this test is root/children[1].
    std::string root = R"({ "class": "Node", "children": [ { "class": "Node", "properties": { "tag": 1 } }, )" +
                       c.child + " ] }";
    Node* node = reader->readNodeGraphFromText(sceneWithRoot(root), "Screen.ccbi", owner);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getChildrenCount(), c.childrenLeft);
    // The healthy sibling must still be there, so the fault did not end the reading of the
    // children.
    EXPECT_NE(node->getChildByTag(1), nullptr);
    EXPECT_TRUE(logs.containsSubstring(std::string("SceneReader: Screen.ccbi: root/children[1]: ") + c.logged))
        << (logs.lines().empty() ? "no log" : logs.lines().back());
}

// A value of the right kind but out of range is worded like one of the wrong kind: an opacity of
// 300 gives "cannot be number". Rows for callbacks and members keep their node, which simply goes
// without the binding.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneReaderSkips,
    ::testing::Values(
        SkippedElement{"UnknownClass", R"({ "class": "Spaceship" })", "unknown class 'Spaceship'; skipped", 1},
        SkippedElement{"NotAnObject", R"("Node")", "a node must be an object, not text; skipped", 1},
        SkippedElement{"EmbeddedFileMissing", R"({ "class": "SceneFile", "file": "Nowhere.ccbi" })",
                       "embedded file 'Nowhere.ccbi' could not be read", 1},
        SkippedElement{"EmbeddedFileOutsideTheSearchPaths", R"({ "class": "SceneFile", "file": "../../secret.ccbi" })",
                       "embedded file name '../../secret.ccbi' leaves the search paths; skipped", 1},
        SkippedElement{"BadPropertyValue", R"({ "class": "Node", "properties": { "position": "left" } })",
                       "property 'position' cannot be text; ignored", 2},
        SkippedElement{"OpacityOutOfRange", R"({ "class": "Node", "properties": { "opacity": 300 } })",
                       "property 'opacity' cannot be number; ignored", 2},
        SkippedElement{"UnknownProperty", R"({ "class": "Node", "properties": { "wobble": 1 } })",
                       "unknown property 'wobble'; ignored", 2},
        SkippedElement{"UnknownKey", R"({ "class": "Node", "childs": [] })", "unknown key 'childs'; ignored", 2},
        SkippedElement{"UnresolvedCallback",
                       R"({ "class": "Button", "properties": { "callback": { "selector": "onNothing", "target": "owner" } } })",
                       "no one resolves menu callback 'onNothing'; the node keeps none", 2},
        SkippedElement{"UnresolvedControlCallback",
                       R"({ "class": "Button", "properties": { "controlCallback": { "selector": "onTwist", "target": "owner" } } })",
                       "no one resolves control callback 'onTwist'; the node keeps none", 2},
        SkippedElement{"CallbackOnAKindWithout",
                       R"({ "class": "Node", "properties": { "callback": { "selector": "onPlay", "target": "owner" } } })",
                       "this kind of node fires no 'callback'; 'onPlay' ignored", 2},
        SkippedElement{"BadTarget",
                       R"({ "class": "Button", "properties": { "callback": { "selector": "onPlay", "target": "parent" } } })",
                       "target must be \"owner\" or \"root\", not 'parent'", 2},
        SkippedElement{"MemberNotTaken", R"({ "class": "Node", "member": { "name": "mystery", "target": "owner" } })",
                       "member 'mystery' was not taken by its target", 2},
        SkippedElement{"CustomPropertyNotTaken", R"({ "class": "Node", "customProperties": { "speed": 1 } })",
                       "custom property 'speed' was not taken", 2}),
    [](const auto& info) { return std::string(info.param.name); });

struct ResourceName {
    const char* name;
    bool safe;
};

TEST(SceneReaderNames, OnlyRelativeNamesInsideTheSearchPathsAreLookedUp)
{
    // Two dots count when they are a whole part of the path: "a..b.png" is accepted, while
    // "Common/.." is refused even at the end. An empty name, a leading slash and a drive letter
    // are refused, and so is a backslash without dots, as in "Common\x.png".
    const ResourceName names[] = {
        {"Badge.ccbi", true},         {"Common/ccbResources/Badge.ccbi", true}, {"a..b.png", true},
        {"", false},                  {"/etc/passwd", false},                   {"../Badge.ccbi", false},
        {"Common/../../x", false},    {"Common/..", false},                     {"..\\x.png", false},
        {"C:/x.png", false},          {"Common\\x.png", false},
    };
    for (const ResourceName& c : names) EXPECT_EQ(SceneReader::isSafeResourceName(c.name), c.safe) << c.name;
}

TEST_F(SceneReaderTest, OwnerMembersWithoutAnOwnerAreLoggedNotAssigned)
{
    LogCapture logs;
    reader = SceneReader::create(library);
    // The last argument is left out, so the read has no owner. The node is still returned, and two
    // lines are logged: one for the target that is missing and one for the member that nobody
    // took.
    Node* root = reader->readNodeGraphFromText(
        sceneWithRoot(R"({ "class": "Node", "member": { "name": "titleLayer", "target": "owner" } })"), "Lone.ccbi");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(logs.containsSubstring("Lone.ccbi: root: target \"owner\" but the file was read without an owner"));
    EXPECT_TRUE(logs.containsSubstring("Lone.ccbi: root: member 'titleLayer' was not taken by its target"));
}

// The reader's extra binders are asked after the target.
class ExtraBinder : public MemberAssigner, public SelectorResolver, public NodeLoadedListener {
public:
    bool onAssignCCBMemberVariable(Ref* target, const char* name, Node*) override
    {
        // The suffix tells whether the reader passed on the original target: "spare@owner" means
        // that it did. Returning true takes whatever name is offered.
        assigned.push_back(std::string(name) + (target == owner ? "@owner" : "@other"));
        return true;
    }
    SEL_MenuHandler onResolveMenuItemSelector(Ref*, const char* name) override
    {
        resolved.push_back(name);
        // Resolves every name to a method of Owner, so it fits a callback whose target is an
        // Owner, as in the test below.
        return sel_menu(Owner::onPlay);
    }
    SEL_ControlHandler onResolveControlSelector(Ref*, const char*) override { return nullptr; }
    void onNodeLoaded(Node*, NodeLoader*) override { ++loaded; }
    // Compared by address only, and set by the test before reading; left null, an owner target
    // would be recorded as "@other".
    Ref* owner = nullptr;
    std::vector<std::string> assigned, resolved;
    int loaded = 0;
};

TEST_F(SceneReaderTest, ExtraBindersTakeWhatTheTargetsLeave)
{
    ExtraBinder extra;
    extra.owner = owner;
    // One object fills the three roles of assigner, resolver and listener, so its lists show
    // everything the reader passes beyond the targets.
    reader = SceneReader::create(library, &extra, &extra, &extra);
    Node* root = reader->readNodeGraphFromFile("TitleScreen.ccbi", owner);
    ASSERT_NE(root, nullptr);
    // The owner and the board took every member themselves; the extra hears only what they left.
    EXPECT_TRUE(extra.assigned.empty());
    EXPECT_TRUE(extra.resolved.empty());
    // Every node of both files is announced: the board and its three, plus the badge file's two.
    EXPECT_EQ(extra.loaded, 6);

    // Owner knows neither "spare" nor "anything": it answers false to the first and null to the
    // second. The reader then turns to the extra binder, which must hear each of them once.
    Node* other = reader->readNodeGraphFromText(
        sceneWithRoot(R"({ "class": "Button", "member": { "name": "spare", "target": "owner" },
                          "properties": { "callback": { "selector": "anything", "target": "owner" } } })"),
        "Spare.ccbi", owner);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(extra.assigned, (std::vector<std::string>{"spare@owner"}));
    EXPECT_EQ(extra.resolved, (std::vector<std::string>{"anything"}));
}

TEST_F(SceneReaderTest, ACustomLoaderThatMakesNoNodeSkipsItsElement)
{
    class FailingLoader : public NodeLoader {
    public:
        Node* createNode(Node*, SceneReader*) override { return nullptr; }
    };
    library->registerNodeLoader("Fragile", createAutoreleased<FailingLoader>());
    LogCapture logs;
    reader = SceneReader::create(library);
    // The failing element is the root here, so skipping it leaves no tree and the whole read gives
    // null.
    EXPECT_EQ(reader->readNodeGraphFromText(sceneWithRoot(R"({ "class": "Fragile" })"), "Fragile.ccbi"), nullptr);
    EXPECT_TRUE(logs.containsSubstring("Fragile.ccbi: root: the loader of 'Fragile' made no node"));
}

TEST_F(SceneReaderTest, DefaultLibrariesAreNewEachTimeAndRegistrationReplaces)
{
    NodeLoaderLibrary* first = NodeLoaderLibrary::createDefault();
    NodeLoaderLibrary* second = NodeLoaderLibrary::createDefault();
    EXPECT_NE(first, second);
    for (const char* name : {"Node", "Layer", "LayerColor"}) EXPECT_NE(first->getNodeLoader(name), nullptr) << name;
    // Registering under a name already present replaces the entry in this library alone; the next
    // two lines check that first has the new loader and second does not.
    first->registerNodeLoader("Layer", BoardLayerLoader::loader());
    EXPECT_NE(dynamic_cast<BoardLayerLoader*>(first->getNodeLoader("Layer")), nullptr);
    EXPECT_EQ(dynamic_cast<BoardLayerLoader*>(second->getNodeLoader("Layer")), nullptr);
    // Unlike createDefault(), create() starts empty, so even "Node" has no loader until one is
    // registered.
    EXPECT_EQ(NodeLoaderLibrary::create()->getNodeLoader("Node"), nullptr);
}

}  // namespace

namespace {
// `depth` nodes each holding the next as its only child; the innermost is `innermost`.
std::string nestedNodes(size_t depth, const std::string& innermost = R"({"class":"Node"})")
{
    // Both loops start at 1 because the innermost node is itself one level. A depth of 3 gives two
    // openers, the innermost node and two closers; a depth of 0 or 1 gives the innermost node
    // alone.
    std::string text;
    for (size_t i = 1; i < depth; ++i) text += R"({"class":"Node","children":[)";
    text += innermost;
    for (size_t i = 1; i < depth; ++i) text += "]}";
    return text;
}

size_t depthOf(Node* node)
{
    // Follows the first child down and counts the steps, then adds 1 for the last node. A lone
    // node gives 1 and null gives 0, so 0 can stand for a refused file.
    size_t depth = 0;
    for (; node && node->getChildrenCount() > 0; node = node->getChildren()[0]) ++depth;
    return depth + (node ? 1 : 0);
}
}  // namespace

TEST_F(SceneReaderTest, NestingBeyondTheLimitRefusesTheFileWithOneLine)
{
    // The first row nests arrays inside a property, not nodes. It must get through without
    // tripping the node limit and give a tree one node deep. The last two rows sit on either side
    // of the limit: MAX_NODE_DEPTH levels are read, one more is refused.
    struct Case {
        const char* name;
        std::string root;
        size_t depthRead;  // 0: refused
    } cases[] = {
        {"JSON arrays 300,000 deep in a property",
         R"({"class":"Node","properties":{"tag":)" + std::string(300000, '[') + std::string(300000, ']') + "}}", 1},
        {"30,000 nested children", nestedNodes(30000), 0},
        {"10,000 nested children", nestedNodes(10000), 0},
        {"one level past the limit", nestedNodes(SceneReader::MAX_NODE_DEPTH + 1), 0},
        {"as deep as the limit", nestedNodes(SceneReader::MAX_NODE_DEPTH), SceneReader::MAX_NODE_DEPTH},
    };
    for (const Case& c : cases) {
        // Declared inside the loop so that each row starts with no lines; otherwise the count of 1
        // below would include refusals from earlier rows.
        LogCapture logs;
        reader = SceneReader::create(library);
        Node* root = reader->readNodeGraphFromText(sceneWithRoot(c.root), "Deep.ccbi", owner);
        EXPECT_EQ(depthOf(root), c.depthRead) << c.name;
        if (c.depthRead == 0) {
            // Even 30,000 levels must give a single line, not one for each level on the way back
            // up.
            EXPECT_EQ(logs.lines().size(), 1u) << c.name;
            EXPECT_TRUE(logs.contains("SceneReader: Deep.ccbi: nodes nested deeper than 200; the file is refused"));
        }
    }
}

TEST_F(SceneReaderTest, EmbeddedFilesCountTowardsTheNestingLimit)
{
    const std::string folder = ::testing::TempDir() + "scene-nesting/";
    std::filesystem::create_directories(folder);
    // The stream is a temporary that ends with this statement, so the text is flushed and the file
    // closed before the reader opens it.
    std::ofstream(folder + "Deep.ccbi") << sceneWithRoot(nestedNodes(SceneReader::MAX_NODE_DEPTH / 2));
    // Added on top of the folder from SetUp; restoreDefaults in TearDown takes it away again.
    FileUtils::getInstance()->addSearchPath(folder, true);
    const std::string embedDeep = R"({"class":"SceneFile","file":"Deep.ccbi"})";
    LogCapture logs;
    reader = SceneReader::create(library);
    // The embedding element is the tenth level and is replaced by the root of Deep.ccbi. Nine
    // plain nodes and the 100 of the file make 109 levels, well within 200.
    Node* shallow = reader->readNodeGraphFromText(sceneWithRoot(nestedNodes(10, embedDeep)), "Shallow.ccbi", owner);
    EXPECT_EQ(depthOf(shallow), 9 + SceneReader::MAX_NODE_DEPTH / 2);
    // Here 101 plain nodes stand above the embedded file's 100, so the tree would be 201 levels
    // deep, one too many. Deep.ccbi is refused as a unit and the 101 nodes around it stay, which
    // is the MAX_NODE_DEPTH / 2 + 1 expected below.
    Node* deep = reader->readNodeGraphFromText(
        sceneWithRoot(nestedNodes(SceneReader::MAX_NODE_DEPTH / 2 + 2, embedDeep)), "Outer.ccbi", owner);
    EXPECT_EQ(depthOf(deep), SceneReader::MAX_NODE_DEPTH / 2 + 1) << "the embedded file is refused, the rest read";
    EXPECT_TRUE(logs.containsSubstring("SceneReader: Deep.ccbi: nodes nested deeper than 200; the file is refused"));
}

namespace {
// Files L0 .. L<levels - 1>, each embedding the next `fanOut` times; the
// last is one node. Small files, and fanOut^levels nodes.
std::string writeFanOut(const std::string& folder, int levels, int fanOut)
{
    // The folder has to exist first, because an ofstream does not create folders and would
    // silently write nothing.
    std::filesystem::create_directories(folder);
    for (int level = 0; level < levels; ++level) {
        std::string children;
        // The first half of the condition keeps the last file without children, since there is no
        // next file for it to name. With 3 levels, L0 and L1 embed the next file and L2 is one
        // bare node.
        for (int i = 0; level + 1 < levels && i < fanOut; ++i) {
            children += std::string(i ? "," : "") + R"({"class":"SceneFile","file":"L)" + std::to_string(level + 1) +
                        R"(.ccbi"})";
        }
        std::ofstream(folder + "L" + std::to_string(level) + ".ccbi")
            << sceneWithRoot(R"({"class":"Node","children":[)" + children + "]}");
    }
    // The new folder has to be searched ahead of those added earlier: the budget test calls this
    // twice, and both folders hold an L0.ccbi.
    FileUtils::getInstance()->addSearchPath(folder, true);
    return "L0.ccbi";
}

size_t nodesIn(Node* node)
{
    // Counts the node itself and then its whole subtree. It needs a real node, so callers check
    // for null first.
    size_t count = 1;
    for (Node* child : node->getChildren()) count += nodesIn(child);
    return count;
}
}  // namespace

TEST_F(SceneReaderTest, EmbeddedFilesShareOneBudgetOfNodesAndText)
{
    // Seven files of 3 KB once built 1.1 million nodes in 4 s and 1.4 GB.
    LogCapture logs;
    reader = SceneReader::create(library);
    // Seven levels with ten embeds each would make 1 + 10 + ... + 1,000,000 = 1,111,111 nodes. No
    // single file is large or nested deeply, so the limit has to count nodes across the embedded
    // files.
    EXPECT_EQ(reader->readNodeGraphFromFile(writeFanOut(::testing::TempDir() + "scene-fan-out/", 7, 10), owner), nullptr);
    // The budget runs out deep inside the embedded files, but one line is logged and it names
    // L0.ccbi, the file the caller asked for.
    EXPECT_EQ(logs.lines().size(), 1u);
    EXPECT_TRUE(logs.contains("SceneReader: L0.ccbi: more than 10000 nodes or 4 MiB of scene text with the files it "
                              "embeds; the file is refused"));

    // Within the budget the same kind of file reads whole, again and again
    // with the same reader: each read has a budget of its own.
    const std::string small = writeFanOut(::testing::TempDir() + "scene-fan-out-small/", 4, 10);
    // The same reader has just used up its budget on the refused file, so the first of these reads
    // already shows that nothing carries over. Each read makes 1111 nodes.
    for (int read = 0; read < 3; ++read) {
        Node* root = reader->readNodeGraphFromFile(small, owner);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(nodesIn(root), 1u + 10 + 100 + 1000);
    }

    // A single node followed by blanks, which JSON allows at the end. The text is longer than
    // MAX_TEXT_BYTES by the length of the scene itself, so its size alone must cause the refusal.
    const std::string huge = sceneWithRoot(R"({"class":"Node","properties":{"tag":1}})") +
                             std::string(SceneReader::MAX_TEXT_BYTES, ' ');
    EXPECT_EQ(reader->readNodeGraphFromText(huge, "Huge.ccbi", owner), nullptr);
    // The node limit and the text limit share one message, so this line mentions 10000 nodes
    // although the file has just one.
    EXPECT_TRUE(logs.containsSubstring("SceneReader: Huge.ccbi: more than 10000 nodes"));
}
