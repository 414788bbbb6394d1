// A scene-file member of the wrong kind raises the house assert naming the
// screen's source, and the screen carries on without it.
#include "FlowWorld.h"

#include "Core/MainMenuLayerLoader.h"
#include "Core/RegisterLayerLoader.h"
#include "OtherUI/MainMenuLayer.h"
#include "Register/RegisterLayer.h"
#include "base/MessageBox.h"
#include "scenefile/NodeLoaderLibrary.h"
#include "scenefile/SceneReader.h"

using namespace engine;

namespace {

// Each case writes a small scene in which a plain Node claims a member name of the root's class,
// reads it with that class's own loader, and checks the message box this raises. The case's fields
// flow into the scene text, through SceneReader to the root's member assignment, and the outcome
// is read back from MessageBox. That list is static, so it has to be emptied before the read.
struct WrongKindCase {
    const char* name;
    const char* rootClass;
    const char* member;
    const char* source;
};

class WrongMemberKind : public FlowWorld, public ::testing::WithParamInterface<WrongKindCase> {};

Node* readWithWrongKind(const WrongKindCase& c)
{
    NodeLoaderLibrary* library = GameLayerFlowController::getLayerDefaultNodeLoaderLibrary();
    library->registerNodeLoader("MainMenuLayer", MainMenuLayerLoader::loader());
    library->registerNodeLoader("RegisterLayer", RegisterLayerLoader::loader());
    // The child's class is fixed as Node and the rest comes from the case: TitleLabel gives a
    // MainMenuLayer root whose child is named playerIDLabel.
    const std::string text = std::string(R"({ "format": "gildmarch-scene", "version": 1, "root": { "class": ")") +
                             c.rootClass + R"(", "children": [ { "class": "Node", "member": { "name": ")" + c.member +
                             R"(" } } ] } })";
    return SceneReader::create(library)->readNodeGraphFromText(text, "Wrong.ccbi");
}

TEST_P(WrongMemberKind, RaisesTheHouseAssertAndGoesOn)
{
    const WrongKindCase& c = GetParam();
    // A box left by an earlier test would break the count of exactly one below.
    MessageBox::clear();
    ASSERT_NE(readWithWrongKind(c), nullptr);
    ASSERT_EQ(MessageBox::shown().size(), 1u);
    EXPECT_EQ(MessageBox::shown()[0].title, "Assert error");
    // Searching backwards from position 0 can match only at the start, so this is a prefix check;
    // the number after "line:" stays free to change.
    EXPECT_EQ(MessageBox::shown()[0].text.rfind(std::string(c.source) + " function:onAssignCCBMemberVariable line:", 0), 0u)
        << MessageBox::shown()[0].text;
}

// The lambda turns each case's name into the test's suffix, so names must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Members, WrongMemberKind,
    ::testing::Values(WrongKindCase{"TitleLabel", "MainMenuLayer", "playerIDLabel", "Classes/OtherUI/MainMenuLayer"},
                      WrongKindCase{"TitleButton", "MainMenuLayer", "startBtn", "Classes/OtherUI/MainMenuLayer"},
                      WrongKindCase{"RegisterSprite", "RegisterLayer", "heroNameSprite",
                                    "jni/../../Classes/Register/RegisterLayer"},
                      WrongKindCase{"RegisterAvatar", "RegisterLayer", "PlayerAvatarSprite",
                                    "jni/../../Classes/Register/RegisterLayer"},
                      WrongKindCase{"RegisterLayerMember", "RegisterLayer", "WelcomeLayer",
                                    "jni/../../Classes/Register/RegisterLayer"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
