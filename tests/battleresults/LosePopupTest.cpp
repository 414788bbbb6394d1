// The lose popup: the countdown read from the frames' time, the change to
// the confirm-lose layout, the paid revive and the not-enough-gems pause, and
// a revive the server does not grant.
#include <gtest/gtest.h>

#include "GamePopupManager.h"
#include "Popup/GameLosePopup.h"
#include "Popup/InsufficientGemNoticePopup.h"
#include "ResultWorld.h"
#include "Tools/ServerManager.h"

namespace {

// ResultWorld's SetUp has already started a battle, so a test only has to end it through lose()
// and can then drive the popup by direct calls or on the test clock.
class LosePopupTest : public ResultWorld {
protected:
    // The hero has fallen: the battle layer shows the popup.
    GameLosePopup* lose()
    {
        game()->_gameResult = GameResult_DevilWin;
        battle->setResultBoard();
        // The cast gives null when another popup lies on top. ASSERT_NE cannot be used in a
        // function that returns a value, so the failure is recorded here and null goes back to the
        // caller.
        auto* popup = dynamic_cast<GameLosePopup*>(topPopup());
        EXPECT_NE(popup, nullptr);
        return popup;
    }
    std::string shown(GameLosePopup* popup) const { return popup->countdownLabel->getString(); }
};

TEST_F(LosePopupTest, TheCountdownShowsSecondsAndHundredthsOfTheTimeLeft)
{
    GameLosePopup* popup = lose();
    // The first text is written with a colon, while the steps below write seconds, a dot and
    // hundredths.
    EXPECT_EQ(shown(popup), "03:00") << "until the first step";
    EXPECT_EQ(popup->getPopupDelegate(), battle);
    struct Case { float left; float frame; const char* text; };
    // Hundredths are cut, not rounded: 1.5 - 0.004 leaves 1.496 and shows 01.49. In the last case
    // 0.01 - 1/30 is below 0, and the text stops at 00.00.
    const Case cases[] = {
        {5.0f, 0.25f, "04.75"},
        {1.5f, 0.004f, "01.49"},
        {0.02f, 0.01f, "00.01"},
        {0.01f, 1 / 30.0f, "00.00"},  // the step that passes 0
    };
    for (const Case& c : cases) {
        popup->countdownTime = c.left;
        // handle() is called directly, without running the clock, so exactly the case's frame is
        // taken off the time set above.
        popup->handle(c.frame);
        EXPECT_EQ(shown(popup), c.text) << c.left << " - " << c.frame;
    }
    EXPECT_EQ(popup->confirmLoseLayer, nullptr) << "the step that passes 0 only shows 00.00";
}

TEST_F(LosePopupTest, TheConfirmLoseLayoutComesAFramePlusThreeTenthsAfterTheStepThatEndsTheCount)
{
    GameLosePopup* popup = lose();
    // Two steps use this up: 0.05 - 0.033 leaves about 0.017, shown as 00.01, and the second step
    // goes below 0.
    popup->countdownTime = 0.05f;
    wait(1 / 30.0f);
    EXPECT_EQ(shown(popup), "00.01");
    wait(1 / 30.0f);
    EXPECT_EQ(shown(popup), "00.00");
    wait(1 / 30.0f);  // this step starts the change
    EXPECT_EQ(shown(popup), "00.00");
    // Nine frames of 1/30 s are the three tenths; the single frame run after the check is the
    // extra one, and the layout must appear in it.
    runLoopFrames(9);
    EXPECT_EQ(popup->confirmLoseLayer, nullptr);
    runLoopFrames(1);
    ASSERT_NE(popup->confirmLoseLayer, nullptr);
    EXPECT_EQ(popup->reviveLayer->getParent(), nullptr);
    EXPECT_FALSE(popup->reviveButton->isVisible());
    EXPECT_FLOAT_EQ(popup->confirmLoseBoard->getScale(), 0);
    wait(1.3f);
    EXPECT_FLOAT_EQ(popup->confirmLoseBoard->getScale(), 1) << "the board pops up after the text has dropped in";
    EXPECT_FLOAT_EQ(popup->loseTextSprite->getPositionY(), 35);

    // Counted just before the press, so that earlier requests of the battle do not matter.
    const size_t sent = requests().size();
    popup->buttonPressed(popup->confirmLoseButton.get());
    EXPECT_TRUE(popup->loseConfirmed);
    ASSERT_EQ(requests().size(), sent + 1) << "the battle layer sends the loss";
    EXPECT_NE(requests().back().find("GameResult_DevilWin"), std::string::npos);
}

TEST_F(LosePopupTest, ARevivePaysThreeGemsAndTheServersBalanceFollows)
{
    // Exactly the price, the smallest balance that can pay: 3 - 3 leaves 0.
    game()->setMagicGem(3);
    GameLosePopup* popup = lose();
    wait(0.5f);
    const size_t sent = requests().size();
    popup->buttonPressed(popup->reviveButton.get());
    // The gems go at the press, before any answer has come.
    EXPECT_EQ(game()->getMagicGem(), 0);
    ASSERT_EQ(requests().size(), sent + 1);
    EXPECT_EQ(requests().back(), "inGame_revive {}");
    EXPECT_TRUE(InGameLayer::isReviveChosen);
    EXPECT_EQ(popup->getAnimationStatus(), RQPopup::Idle) << "hidden at once";
    EXPECT_EQ(popup->getParent(), nullptr);
    // 4 is neither the old balance nor the 0 left after paying, so it shows that the server's
    // number replaces the local one.
    answer("inGame_revive", R"({"curGem":4})");
    EXPECT_EQ(game()->getMagicGem(), 4);
    EXPECT_EQ(game()->_gameResult, GameResult_None);
    EXPECT_EQ(hero->getCurHP(), hero->getMaxHP());
    // The flag is static and outlives the fixture, so it is put back by hand for the tests that
    // follow.
    InGameLayer::isReviveChosen = false;
}

TEST_F(LosePopupTest, TooFewGemsPauseTheCountdownUnderTheNoticeUntilItCloses)
{
    // One gem below the price of 3.
    game()->setMagicGem(2);
    GameLosePopup* popup = lose();
    wait(1);
    const float left = popup->countdownTime;
    const size_t sent = requests().size();
    popup->buttonPressed(popup->reviveButton.get());
    EXPECT_EQ(game()->getMagicGem(), 2) << "nothing is spent";
    EXPECT_EQ(requests().size(), sent);
    auto* notice = dynamic_cast<InsufficientGemNoticePopup*>(topPopup());
    ASSERT_NE(notice, nullptr);
    // As the notice's delegate, the popup can hear it close and let the countdown go on.
    EXPECT_EQ(notice->getPopupDelegate(), popup);
    wait(3);
    EXPECT_FLOAT_EQ(popup->countdownTime, left) << "the countdown stands still";
    notice->buttonPressed(notice->getConfirmItem());
    wait(0.5f);
    EXPECT_LT(popup->countdownTime, left);
    // The half second run since the close fits within 0.6. Had the three seconds under the notice
    // been counted too, the time would be far lower.
    EXPECT_GT(popup->countdownTime, left - 0.6f) << "it goes on from the same time";
}

TEST_F(LosePopupTest, TheGemLabelKeepsTheBalanceOfItsBuilding)
{
    game()->setMagicGem(7);
    GameLosePopup* popup = lose();
    // Changed after the popup was built; the label must still read 7.
    game()->setMagicGem(1);
    EXPECT_EQ(popup->gemBalanceLabel->getString(), "你擁有7");
    EXPECT_EQ(popup->reviveTextLabel->getString(), "勝利就在眼前\n用3    復活吧！");
}

TEST_F(LosePopupTest, ARefusedOrUnusableReviveReopensTheConfirmLoseLayoutAndGivesTheGemsBack)
{
    struct Case { const char* what; bool refused; };
    const Case cases[] = {{"refused", true}, {"an answer without a gem balance", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the popups of the round before, so that topPopup() finds the one this round opens.
        GamePopupManager::purgeSharedInstance();
        game()->setMagicGem(5);
        GameLosePopup* popup = lose();
        popup->buttonPressed(popup->reviveButton.get());
        ASSERT_EQ(game()->getMagicGem(), 2);
        if (c.refused) ServerManager::sharedManager()->notifyRequestFailed("inGame_revive");
        else answer("inGame_revive", R"({"curGem":"7"})");
        EXPECT_EQ(game()->getMagicGem(), 5) << "until the server's balance comes";
        auto* again = dynamic_cast<GameLosePopup*>(topPopup());
        if (!again) {
            // The unexpected-error notice may lie on top of it.
            RQPopup* top = topPopup();
            ASSERT_NE(top, nullptr);
            top->hide();
            again = dynamic_cast<GameLosePopup*>(topPopup());
        }
        ASSERT_NE(again, nullptr);
        // No time has been run since the failure, so the reopened popup must have this layout from
        // the start, without a new countdown.
        EXPECT_NE(again->confirmLoseLayer, nullptr);
        EXPECT_EQ(again->reviveLayer->getParent(), nullptr);
        EXPECT_FALSE(InGameLayer::isReviveChosen);
        // Lets the layout's opening animations end before its button is pressed.
        wait(2);
        const size_t sent = requests().size();
        again->buttonPressed(again->confirmLoseButton.get());
        ASSERT_EQ(requests().size(), sent + 1);
        EXPECT_NE(requests().back().find("GameResult_DevilWin"), std::string::npos);
    }
}

}  // namespace
