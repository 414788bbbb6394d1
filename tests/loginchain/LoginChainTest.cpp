/*
 * Drives the popups shown after a login, from the choice of the first one to the end of the chain.
 * Each test sets the login type, counters and inbox on a fresh LoginWorld, calls showLoginPopUp or
 * shows a news page directly, then settles the animations and looks at the popup stack, the
 * request queue and the menu bar. Two tables cover the first step and the whole sequence, and the
 * single tests cover queueing, the bars and overflow. Inputs have to be set before the popup is
 * shown, since that is when the chain picks its step.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <ostream>
#include <string>
#include <vector>

#include "LoginWorld.h"
#include "base/Log.h"
#include "Popup/FriendPointEarnedPopup.h"
#include "Popup/LoginRewardPopup.h"
#include "Popup/NewMailNoticePopup.h"
#include "Popup/NoticeNewsPopup.h"
#include "Tools/Popup/RQPopupRequest.h"

using namespace engine;
using logintest::LoginWorld;

namespace {

// One login state and the popup it should open with. The counters go to setFriendPointCounters in
// this order, and the inbox holds one flag per message, where false means unread.
struct StartCase {
    const char* name;
    const char* loginType;
    int counters[3];
    std::vector<bool> inbox;  // read flags
    int firstIdentity;        // -1: nothing is shown
};

// The identities are 23 for the news, 43 for friend points and 24 for the mail notice. The sum of
// the counters decides, not each one alone: 3, -3 and 0 add up to 0, so that row passes over 43
// and opens with the unread mail.
const StartCase kStartCases[] = {
    {"full login shows only the news, whatever else waits", "fullLogin", {5, 2, 1}, {false, false}, 23},
    {"full login without anything else", "fullLogin", {0, 0, 0}, {}, 23},
    {"friend points come before mail", "normalLogin", {1, 0, 0}, {false}, 43},
    {"any counter counts", "normalLogin", {0, 0, 4}, {}, 43},
    {"unread mail alone", "normalLogin", {0, 0, 0}, {true, false, false}, 24},
    {"counters that cancel out earn nothing", "normalLogin", {3, -3, 0}, {false}, 24},
    {"read mail only: nothing", "normalLogin", {0, 0, 0}, {true, true}, -1},
    {"no login type, nothing waiting", "", {0, 0, 0}, {}, -1},
};

// GoogleTest finds this by argument lookup and prints the case's name on failure instead of its
// raw bytes.
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class LoginStart : public ::testing::TestWithParam<StartCase> {};

}  // namespace

TEST_P(LoginStart, ShowsTheFirstStepOnTopOfTheRunningScene)
{
    const StartCase& c = GetParam();
    LoginWorld world;
    world.game()->setCurLoginType(c.loginType);
    world.setFriendPointCounters(c.counters[0], c.counters[1], c.counters[2]);
    world.setInbox(c.inbox);
    GameManager* game = world.game();

    LogCapture log;
    game->showLoginPopUp();
    world.settle();

    EXPECT_TRUE(log.contains("GameManager::showLoginPopUp()"));
    const std::vector<RQPopup*> shown = world.popupsOnScene();
    // When nothing is due, both the scene and the stack must be empty, and the checks on a shown
    // popup below do not apply.
    if (c.firstIdentity < 0) {
        EXPECT_TRUE(shown.empty());
        EXPECT_EQ(world.top(), nullptr);
        return;
    }
    // This has to stop the test on failure, because the lines below index the first element.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->getIdentity(), c.firstIdentity);
    EXPECT_EQ(shown[0]->getZOrder(), GamePopupManager::Z_ON_TOP);
    EXPECT_EQ(shown[0]->getPosition(), Vec2(160, 240));
    EXPECT_EQ(world.top(), shown[0]);
    EXPECT_EQ(world.popups()->getStackSize(), 1u);
    EXPECT_EQ(world.popups()->getQueueLength(), 0u);
}

INSTANTIATE_TEST_SUITE_P(LoginChain, LoginStart, ::testing::ValuesIn(kStartCases),
                         [](const ::testing::TestParamInfo<StartCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter name, so "unread mail alone" becomes "unread_mail_alone".
                             // Names must also stay distinct after this replacement. The cast
                             // keeps isalnum defined for negative char values.
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

namespace {
// Like StartCase, but with the identities of the whole chain in the order they are shown. The list
// must not be empty, since the test reads its last element.
struct ChainCase {
    const char* name;
    const char* loginType;
    int counters[3];
    std::vector<bool> inbox;
    std::vector<int> steps;
};

// Inside a full login the friend point step (43) follows the login reward (42) even when the
// counters are 0, as the second row shows. The mail step (24) still needs an unread message, so
// that row ends at 43.
const ChainCase kChainCases[] = {
    {"full login with unread mail", "fullLogin", {2, 0, 0}, {false, true, false}, {23, 42, 43, 24}},
    {"full login without mail ends on the friend points", "fullLogin", {0, 0, 0}, {true}, {23, 42, 43}},
    {"friend points lead on to the mail", "normalLogin", {7, 0, 0}, {false}, {43, 24}},
    {"friend points without mail", "normalLogin", {7, 0, 0}, {}, {43}},
    {"mail alone", "normalLogin", {0, 0, 0}, {false, false}, {24}},
};
}  // namespace

TEST(LoginChain, EachCloseShowsTheNextStepUntilTheChainEnds)
{
    for (const ChainCase& c : kChainCases) {
        SCOPED_TRACE(c.name);
        // A new world for each row keeps popups and button presses of one case out of the next.
        LoginWorld world;
        world.game()->setCurLoginType(c.loginType);
        world.setFriendPointCounters(c.counters[0], c.counters[1], c.counters[2]);
        world.setInbox(c.inbox);

        world.game()->showLoginPopUp();
        EXPECT_EQ(world.runChain(), c.steps);
        // Only a chain that ends on the mail notice goes on to the mailbox.
        EXPECT_EQ(world.bar.mailPresses, c.steps.back() == NewMailNoticePopup::IDENTITY ? 1 : 0);
        EXPECT_TRUE(world.popupsOnScene().empty());
        EXPECT_EQ(world.popups()->getStackSize(), 0u);
        EXPECT_EQ(world.popups()->getQueueLength(), 0u);
    }
}

TEST(LoginChain, ClosingAStepQueuesTheNextBeforeItHides)
{
    LoginWorld world;
    world.game()->setCurLoginType("fullLogin");
    world.setInbox({false});
    world.game()->showLoginPopUp();
    world.settle();

    // The queued step waits while its predecessor hides, then comes up above
    // where the first one stood, with the popup manager as its delegate.
    auto* news = dynamic_cast<MZPopup*>(world.top());
    ASSERT_NE(news, nullptr);
    // There is no settle between the tap and the queue check, because the next step is only in the
    // queue while the news page is still hiding.
    world.tap(news->getCloseItem());
    ASSERT_EQ(world.popups()->getQueueLength(), 1u);
    EXPECT_EQ(world.popups()->getRequestAtIndex(0)->getLoadedPopup()->getIdentity(), LoginRewardPopup::IDENTITY);
    world.settle();
    ASSERT_NE(world.top(), nullptr);
    EXPECT_EQ(world.top()->getIdentity(), LoginRewardPopup::IDENTITY);
    // One above Z_ON_TOP, since the first popup still held that level when this one was queued.
    EXPECT_EQ(world.top()->getZOrder(), GamePopupManager::Z_ON_TOP + 1);
    EXPECT_EQ(world.top()->getPopupDelegate(), world.popups());
    EXPECT_EQ(world.popupsOnScene().size(), 1u);
}

TEST(LoginChain, TheMenuNewsButtonsPageOpensNothingFurther)
{
    LoginWorld world;
    world.setFriendPointCounters(9, 0, 0);
    world.setInbox({false});
    // The page is made with false, so it is outside the chain. Points and unread mail are both
    // waiting, and a chain that went on would show up as further identities.
    world.popups()->showPopupOnTop(NoticeNewsPopup::create(false), nullptr, world.popups());
    EXPECT_EQ(world.runChain(), std::vector<int>{NoticeNewsPopup::IDENTITY});
    EXPECT_TRUE(world.popupsOnScene().empty());
    EXPECT_EQ(world.bar.mailPresses, 0);
}

TEST(LoginChain, HubBarsAreOffWhileAStepShowsAndOnBetweenSteps)
{
    LoginWorld world;
    world.game()->setCurLoginType("normalLogin");
    world.setFriendPointCounters(3, 0, 0);
    world.setInbox({false});
    world.game()->showLoginPopUp();
    world.settle();
    EXPECT_FALSE(world.bar.enabled);
    // pressOk also settles, so by the next line the mail notice has replaced the friend points and
    // switched the bars off again.
    world.pressOk();
    ASSERT_NE(world.top(), nullptr);
    EXPECT_EQ(world.top()->getIdentity(), NewMailNoticePopup::IDENTITY);
    EXPECT_FALSE(world.bar.enabled);
    world.pressOk();
    EXPECT_EQ(world.top(), nullptr);
    EXPECT_TRUE(world.bar.enabled);
}

TEST(LoginChain, WithoutAHubTheStepsLeaveTheBarsAlone)
{
    LoginWorld world;
    // With no bar installed, the steps have nothing to switch. The single unread message must
    // still be shown and closed as usual.
    MZMainMenuBar::install(nullptr);
    world.setInbox({false});
    world.game()->showLoginPopUp();
    EXPECT_EQ(world.runChain(), std::vector<int>{NewMailNoticePopup::IDENTITY});
}

TEST(LoginChain, FriendPointsBeyondTheIntRangeStopAtTheTop)
{
    LoginWorld world;
    // A plain int sum of these three would overflow. The expected result is held at INT_MAX, both
    // in the number and in its label.
    world.setFriendPointCounters(INT_MAX, INT_MAX, 1);
    world.game()->showLoginPopUp();
    world.settle();
    auto* popup = dynamic_cast<FriendPointEarnedPopup*>(world.top());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getEarnedFriendPoint(), INT_MAX);
    EXPECT_EQ(popup->getEarnedLabel()->getString(), std::to_string(INT_MAX));
}

TEST(LoginChain, OutsideTheMenuStateOnlyTheChainsNewsPageSwitchesTheBarsOff)
{
    for (bool inChain : {true, false}) {
        SCOPED_TRACE(inChain ? "in the chain" : "from the news button");
        LoginWorld world;
        world.bar.loaded = false;
        world.popups()->showPopupOnTop(NoticeNewsPopup::create(inChain), nullptr, world.popups());
        world.settle();
        // With the bar not loaded, the chain's page leaves it disabled, while the page from the
        // news button leaves it enabled.
        EXPECT_EQ(world.bar.enabled, !inChain);
        // Every later step switches them back on as it goes.
        world.runChain();
        EXPECT_TRUE(world.bar.enabled);
    }
}
