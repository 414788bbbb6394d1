/*
 * Runs SceneChecker over whole folders, single texts and a path that cannot be read, and compares
 * the error lines it returns. Most faults are table rows: a BrokenScene gives a root node and
 * timelines, TEST_P wraps them into one scene text, and the checker must answer with exactly one
 * line naming the file, the element's path and the fault. Since the wording is compared in full,
 * changing a message in the checker means changing its row here. The folder tests depend on the
 * paths in GILDMARCH_ASSETS_DIR and SCENEFILE_TEST_DATA, which come from the build.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "SceneChecker.h"

namespace {

// Puts a line break after each error so that a failing test prints the list readably; an empty
// list gives an empty text.
std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// Every scene file the game ships must pass, so a broken sample fails here
// with its path and the element at fault.
TEST(SceneCheck, EverySceneFileUnderAssetsIsValid)
{
    // GTEST_SKIP leaves the test body at once, so the checker is not asked about a folder that
    // does not exist.
    if (!std::filesystem::is_directory(GILDMARCH_ASSETS_DIR)) GTEST_SKIP() << "no assets folder yet";
    std::vector<std::string> errors = SceneChecker().checkFolder(GILDMARCH_ASSETS_DIR);
    EXPECT_TRUE(errors.empty()) << joined(errors);
}

TEST(SceneCheck, TheSampleFilesOfTheReaderTestsPassExceptTheBrokenOne)
{
    // This folder also holds Loops.ccbi, which the reader tests load, so files that embed each
    // other in a circle must add no error here. A second broken sample in the folder would change
    // the count below.
    std::vector<std::string> errors = SceneChecker().checkFolder(SCENEFILE_TEST_DATA);
    // ASSERT stops the test on a wrong count, since the next line reads errors[0] and an empty
    // list has none.
    ASSERT_EQ(errors.size(), 1u) << joined(errors);
    EXPECT_NE(errors[0].find("Broken.ccbi: malformed JSON at line 2"), std::string::npos) << errors[0];
}

struct BrokenScene {
    // Becomes the last part of the test's name, so it has to be unique in the table and made of
    // letters and digits.
    const char* name;
    std::string root;       // the root node
    // An empty text leaves the "timelines" key out of the scene altogether, which differs from an
    // empty array.
    std::string timelines;  // the timelines array
    // The expected line without its "Sample.ccbi: " prefix, which the test adds.
    const char* error;
};

class SceneCheckFinds : public ::testing::TestWithParam<BrokenScene> {};

TEST_P(SceneCheckFinds, TheFaultWithItsElement)
{
    const BrokenScene& c = GetParam();
    // For DuplicateTimeline this gives the header, the DOT root, then , "timelines": [ ... ] and
    // the closing brace. For NodeWithoutClass the brace follows the root directly.
    std::string text = R"({ "format": "gildmarch-scene", "version": 1, "root": )" + c.root +
                       (c.timelines.empty() ? "" : ", \"timelines\": " + c.timelines) + " }";
    // The list names Badge.ccbi alone, so the MissingEmbeddedFile row can expect Nowhere.ccbi to
    // be reported as not found.
    std::vector<std::string> errors = SceneChecker().checkText(text, "Sample.ccbi", {"Badge.ccbi"});
    // One error exactly: a row must hold a single fault, and the checker must not report that
    // fault again as a follow-up error.
    ASSERT_EQ(errors.size(), 1u) << joined(errors);
    EXPECT_EQ(errors[0], std::string("Sample.ccbi: ") + c.error);
}

// The root shared by the timeline rows. Its child has the id "dot", so a track for "dot" finds its
// node and the row's own fault is the one reported, while a track for "ghost" finds none.
const std::string DOT = R"({ "class": "Node", "children": [ { "class": "Sprite", "id": "dot" } ] })";

INSTANTIATE_TEST_SUITE_P(
    Cases, SceneCheckFinds,
    ::testing::Values(
        BrokenScene{"NodeWithoutClass", R"({ "children": [] })", "", "root: \"class\" must be a non-empty text"},
        BrokenScene{"MisspeltProperty", R"({ "class": "Node", "properties": { "postion": [0, 0] } })", "",
                    "root: unknown property 'postion'"},
        BrokenScene{"WrongShape", R"({ "class": "Node", "children": [ { "class": "Node", "properties": { "color": [1, 2] } } ] })",
                    "", "root/children[0]: property 'color' cannot be array of 2"},
        BrokenScene{"BadTarget", R"({ "class": "Node", "member": { "name": "x", "target": "parent" } })", "",
                    "root/member: \"target\" must be \"owner\" or \"root\""},
        BrokenScene{"CallbackWithoutSelector", R"({ "class": "MenuItemImage", "properties": { "callback": {} } })", "",
                    "root/callback: needs an object with a \"selector\""},
        BrokenScene{"DuplicateId", R"({ "class": "Node", "id": "a", "children": [ { "class": "Node", "id": "a" } ] })",
                    "", "root/children[0]: duplicate id 'a'"},
        BrokenScene{"MissingEmbeddedFile", R"({ "class": "SceneFile", "file": "Nowhere.ccbi" })", "",
                    "root: embedded file 'Nowhere.ccbi' not found"},
        BrokenScene{"TrackOfNoNode", DOT,
                    R"([ { "name": "A", "duration": 1, "tracks": [ { "node": "ghost", "property": "opacity", "keyframes": [ { "time": 0, "value": 1 } ] } ] } ])",
                    "timelines[0]/tracks[0]: \"node\" names no id of this file: 'ghost'"},
        BrokenScene{"KeyframePastTheEnd", DOT,
                    R"([ { "name": "A", "duration": 1, "tracks": [ { "node": "dot", "property": "opacity", "keyframes": [ { "time": 2, "value": 1 } ] } ] } ])",
                    "timelines[0]/tracks[0]/keyframes[0]: \"time\" must lie within the timeline's duration"},
        BrokenScene{"KeyframesOutOfOrder", DOT,
                    R"([ { "name": "A", "duration": 1, "tracks": [ { "node": "dot", "property": "rotation", "keyframes": [ { "time": 0.5, "value": 1 }, { "time": 0.2, "value": 1 } ] } ] } ])",
                    "timelines[0]/tracks[0]/keyframes[1]: keyframes must be in time order"},
        BrokenScene{"UnknownEasing", DOT,
                    R"([ { "name": "A", "duration": 1, "tracks": [ { "node": "dot", "property": "rotation", "keyframes": [ { "time": 0, "value": 1, "easing": "wobbly" } ] } ] } ])",
                    "timelines[0]/tracks[0]/keyframes[0]: unknown easing 'wobbly'"},
        BrokenScene{"WrongKeyframeValue", DOT,
                    R"([ { "name": "A", "duration": 1, "tracks": [ { "node": "dot", "property": "spriteFrame", "keyframes": [ { "time": 0, "value": 3 } ] } ] } ])",
                    "timelines[0]/tracks[0]/keyframes[0]: a 'spriteFrame' keyframe cannot have the value number"},
        BrokenScene{"ChainToNowhere", DOT, R"([ { "name": "A", "duration": 1, "next": "B" } ])",
                    "timelines[0]: \"next\" names no timeline of this file: 'B'"},
        BrokenScene{"TwoAutoPlays", DOT,
                    R"([ { "name": "A", "duration": 1, "autoPlay": true }, { "name": "B", "duration": 1, "autoPlay": true } ])",
                    "timelines: more than one auto-play timeline"},
        BrokenScene{"DuplicateTimeline", DOT, R"([ { "name": "A", "duration": 1 }, { "name": "A", "duration": 2 } ])",
                    "timelines[1]: duplicate timeline 'A'"},
        BrokenScene{"LoudSound", DOT,
                    R"([ { "name": "A", "duration": 1, "sounds": [ { "time": 0, "file": "SE.mp3", "volume": 2 } ] } ])",
                    "timelines[0]/sounds[0]: \"volume\" must lie within 0..1"},
        BrokenScene{"CallbackKeyframeWithoutSelector", DOT,
                    R"([ { "name": "A", "duration": 1, "callbacks": [ { "time": 0.5 } ] } ])",
                    "timelines[0]/callbacks[0]: a callback keyframe needs a \"selector\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SceneCheck, RefusesWhatIsNotASceneFile)
{
    // The text lacks a version and a root as well, yet one error is expected, so a wrong format
    // has to end the check before the other keys are looked at.
    EXPECT_EQ(SceneChecker().checkText(R"({ "format": "x" })", "Other.ccbi"),
              (std::vector<std::string>{"Other.ccbi: \"format\" must be \"gildmarch-scene\""}));
    // A file that cannot be opened is returned as an error line like the others, with the path as
    // it was passed in.
    EXPECT_EQ(SceneChecker().checkFile("/nonexistent/Screen.ccbi"),
              (std::vector<std::string>{"/nonexistent/Screen.ccbi: cannot be read"}));
}

}  // namespace
