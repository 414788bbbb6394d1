// The invitation-code popup over the server client's canned answers.
#include <gtest/gtest.h>

#include <string>

#include "Popup/FriendCodePopup.h"
#include "Popup/SimpleNoticePopup.h"
#include "ScreenWorld.h"

using namespace engine;
using screentest::ScreenWorld;

namespace {

// Drives the invitation-code popup from outside. Tests open it in a world of their own, feed it
// the info answer built here, then submit codes and check labels, requests and the entry box.
// openCode has to run before submit, because submit works on the popup that openCode stores. The
// popup drops and rebuilds its box as notices and answers come and go, so tests ask for the box
// anew, and a null box means it is off the screen.
std::string info(const char* invitedBy)
{
    return std::string(R"({"invitationCode":"ABCD2345","curInvitedCount":1,"invitedBy":")") + invitedBy +
           R"(","maxInviteCount":10})";
}

class CodeWorld : public ScreenWorld {
public:
    CodeWorld() { game()->getPlayerData()->playerId = 1234; }
    // The info request must be the latest one sent, which the "{}" check confirms, or the canned
    // answer would go to some other request. Passing a code as invitedBy gives the popup of a
    // player who has already used one.
    FriendCodePopup* openCode(const char* invitedBy = "")
    {
        popup = FriendCodePopup::create();
        open(popup.get());
        EXPECT_EQ(lastBody(), "{}");
        answerBody(info(invitedBy));
        return popup.get();
    }
    void submit(const std::string& typed)
    {
        EditBox* box = popup->getCodeBox();
        // There may be no box, and an empty text skips the typing, so the button is then tapped
        // with the box as it was.
        if (box && !typed.empty()) typeInto(box, typed);
        tapNode(popup->getSubmitItem());
        settle();
    }
    // Holds a reference so that the raw pointer handed out by openCode stays valid after the popup
    // has closed.
    RefPtr<FriendCodePopup> popup;
};

TEST(FriendCode, TheInfoAnswerFillsTheLabelsAndOpensTheBox)
{
    CodeWorld world;
    FriendCodePopup* popup = world.openCode();
    EXPECT_EQ(popup->getLimitLabel()->getString(), "* 招待上限 10 人 *");
    EXPECT_EQ(popup->getInvitedCountLabel()->getString(), "1");
    EXPECT_EQ(popup->getOwnCodeLabel()->getString(), "ABCD2345");
    ASSERT_NE(popup->getCodeBox(), nullptr);
    // The box is a child of the stage, not of the popup, so it does not leave the screen merely
    // because the popup does.
    EXPECT_EQ(popup->getCodeBox()->getParent(), ScreenWorld::stage());
    EXPECT_TRUE(popup->getSubmitItem()->isVisible());
    // Codes stop at 10 characters.
    world.typeInto(popup->getCodeBox(), "ABCDEFGHIJK");
    EXPECT_EQ(popup->getCodeBox()->getText(), "ABCDEFGHIJ");
}

TEST(FriendCode, APlayerAlreadyInvitedNeverSeesTheBox)
{
    CodeWorld world;
    FriendCodePopup* popup = world.openCode("WXYZ6789");
    EXPECT_EQ(popup->getCodeBox(), nullptr);
    EXPECT_FALSE(popup->getSubmitItem()->isVisible());
    EXPECT_TRUE(popup->getInvitedBanner()->isVisible());
}

TEST(FriendCode, TheOwnCodeIsRefusedHereAndTheBoxComesBackWithIt)
{
    CodeWorld world;
    FriendCodePopup* popup = world.openCode();
    // Taken after openCode, so the info request is already counted and only a request caused by
    // the submit could change the number.
    const size_t sent = world.sent().size();
    world.submit("ABCD2345");
    EXPECT_EQ(world.sent().size(), sent) << "refused locally";
    EXPECT_EQ(world.topTitle(), "對不起");
    // While the notice is up the box is gone; closing the notice builds it again with the refused
    // text.
    EXPECT_EQ(popup->getCodeBox(), nullptr);
    world.closeTop();
    ASSERT_NE(popup->getCodeBox(), nullptr);
    EXPECT_EQ(popup->getCodeBox()->getText(), "ABCD2345");
}

TEST(FriendCode, AnEmptyBoxSendsNothing)
{
    CodeWorld world;
    FriendCodePopup* popup = world.openCode();
    const size_t sent = world.sent().size();
    world.submit("");
    EXPECT_EQ(world.sent().size(), sent);
    EXPECT_EQ(world.top(), popup);
    EXPECT_NE(popup->getCodeBox(), nullptr);
}

TEST(FriendCode, ARefusedCodeStaysInTheBox)
{
    const struct {
        const char* answer;
        const char* body;
    } cases[] = {
        {R"({"responseCode":-100})", "你所輸入的招待碼已到了招待上限，請輸入另一個招待碼！"},
        {R"({"responseCode":-102})", "你不能輸入自己的招待碼，請輸入其他玩家的招待碼！"},
        {R"({"responseCode":-101})", "你所輸入的招待碼可能是錯誤的或已經失效！"},
        {R"({})", "你所輸入的招待碼可能是錯誤的或已經失效！"},
    };
    // A new world for each row keeps a refused code or an open notice from reaching the next one.
    for (const auto& c : cases) {
        CodeWorld world;
        SCOPED_TRACE(c.answer);
        FriendCodePopup* popup = world.openCode();
        world.submit("QRST7890");
        EXPECT_EQ(world.lastBody(), R"({"inviteCode": "QRST7890"})");
        EXPECT_EQ(popup->getCodeBox(), nullptr) << "gone while the answer is awaited";
        world.answerBody(c.answer);
        EXPECT_EQ(world.topBody(), c.body);
        world.closeTop();
        ASSERT_NE(popup->getCodeBox(), nullptr);
        EXPECT_EQ(popup->getCodeBox()->getText(), "QRST7890");
    }
}

TEST(FriendCode, AnAcceptedCodeShowsTheBannerAndTheAnswersCounts)
{
    CodeWorld world;
    FriendCodePopup* popup = world.openCode();
    world.submit("QRST7890");
    // The counts differ from those of the info answer, 3 for 1 and 12 for 10, so the labels can
    // pass only if they were refreshed from this answer.
    world.answerBody(R"({"responseCode":1,"invitationCode":"ABCD2345","curInvitedCount":3,"invitedBy":"QRST7890",)"
                     R"("maxInviteCount":12})");
    EXPECT_EQ(world.topTitle(), "恭喜！");
    EXPECT_EQ(popup->getInvitedCountLabel()->getString(), "3");
    EXPECT_EQ(popup->getLimitLabel()->getString(), "* 招待上限 12 人 *");
    world.closeTop();
    // Unlike after a refusal, closing the notice does not bring the box back.
    EXPECT_EQ(popup->getCodeBox(), nullptr);
    EXPECT_TRUE(popup->getInvitedBanner()->isVisible());
    EXPECT_FALSE(popup->getSubmitItem()->isVisible());
}

TEST(FriendCode, ClosingTakesTheBoxAway)
{
    CodeWorld world;
    FriendCodePopup* popup = world.openCode();
    EditBox* box = popup->getCodeBox();
    ASSERT_NE(box, nullptr);
    // Without this reference the box could be freed on closing, and the parent check below would
    // read a dead object.
    RefPtr<EditBox> held = box;
    world.tapNode(popup->getCloseItem());
    world.settle();
    EXPECT_EQ(held->getParent(), nullptr);
}

}  // namespace
