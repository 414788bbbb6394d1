// The hub's bars: the layout from the bar pictures on every resource set,
// the figures and the name, the stamina countdown, the buttons, the
// community popups' swap, the tutorial's page steps and the slides.
#include <gtest/gtest.h>

#include <string>

#include "Core/MessageData.h"
#include "GamePopupManager.h"
#include "HubWorld.h"
#include "KTAccountManagerC.h"
#include "KTPlayStandIn.h"
#include "Popup/CommunityPopup.h"
#include "Popup/FriendListPopup.h"
#include "Popup/KTPlayControlPopup.h"
#include "Popup/MailPopup.h"
#include "Popup/NewMailNoticePopup.h"
#include "Popup/NoticeNewsPopup.h"
#include "Popup/StoreExchangeCenterPopup.h"
#include "Tools/Popup/RQPopup.h"
#include "Tutorial/TutorialManager.h"
#include "base/Array.h"
#include "effects/ProgressTimer.h"
#include "labels/LabelBMFont.h"
#include "labels/LabelTTF.h"
#include "menus/Menu.h"
#include "sprites/Sprite.h"

using namespace engine;

namespace {

// One screen to run the layout test on. The name becomes part of the test's name, where GoogleTest
// takes only letters, digits and underscores.
struct FrameCase {
    const char* name;
    float width, height;
};

// Compares with a tolerance of 0.01, since most expected places are fractions. The assertion on a
// null node ends only this helper and not the test, so the remaining places are still checked and
// reported under their own names.
void expectAt(Node* node, float x, float y, const char* what)
{
    ASSERT_NE(node, nullptr) << what;
    EXPECT_NEAR(node->getPositionX(), x, 0.01) << what;
    EXPECT_NEAR(node->getPositionY(), y, 0.01) << what;
}

// The bar's places come from the picture sizes in points, which every
// resource set shares: 320 x 67 for the top bar, 312 x 60 for the bottom bar.
class BarLayout : public HubWorld, public ::testing::WithParamInterface<FrameCase> {
protected:
    // Hands the parameter's frame to the fixture when it sets up the screen. The expected places
    // stay the same for each frame because they are in points, not in pixels.
    Size frameSize() const override { return {GetParam().width, GetParam().height}; }
};

}  // namespace

TEST_P(BarLayout, BarsAndTheirContentsStandWhereTheirPicturesPutThem)
{
    openHub();
    GameMenu* menu = bar();
    ASSERT_NE(menu, nullptr);
    // The size of the top bar, from which most of the places below are worked out. H also sets the
    // height of the bottom bar, although that bar is only 60 high: 67 / 3 * 1.4 is about 31.27.
    const float W = 320, H = 67;
    ASSERT_EQ(menu->getTopBar()->getContentSize(), Size(W, H));
    ASSERT_EQ(menu->getBottomBar()->getContentSize(), Size(312, 60));
    expectAt(menu->getTopBar(), W / 2, 568 - H / 3 * 1.55f, "top bar");
    // Half the bar's width plus 4 gives x = 160, the middle of a screen 320 points wide.
    expectAt(menu->getBottomBar(), 312 / 2 + 4, H / 3 * 1.4f, "bottom bar");
    expectAt(menu->getGoldLabel(), W / 1.95f, H / 3 * 2.15f, "gold");
    expectAt(menu->getFriendPointLabel(), W / 1.38f, H / 3 * 2.15f, "friend points");
    expectAt(menu->getGemLabel(), W / 1.1f, H / 3 * 2.15f, "gems");
    expectAt(menu->getNameLabel(), W / 3.2f, H / 5, "name");
    expectAt(menu->getSTALabel(), W / 5.2f, H / 1.2f, "stamina");
    expectAt(menu->getMaxSTALabel(), W / 4.5f, H / 1.4f, "maximum stamina");
    expectAt(menu->getSTABar(), W / 3.1f, H / 1.55f, "stamina bar");
    // The countdown shares its place with the stamina bar, so it reads as text on top of it.
    expectAt(menu->getCountdownLabel(), W / 3.1f, H / 1.55f, "countdown");
    expectAt(menu->getEXPBar(), W / 2.92f, H / 2.28f, "EXP bar");
    expectAt(menu->getLevelLabel(), W / 11, H / 1.97f, "level");
    // The four buttons of this row start at 320 / 1.7, about 188.24, and follow each other at 35
    // points: mail at about 223.24, friends at 258.24 and news at 293.24.
    const float step = 30 + 5;  // a button board and 5 points
    expectAt(menu->getItemAddFP(), W / 1.26f, H / 3 * 2.15f, "add friend points");
    expectAt(menu->getItemAddGold(), W / 1.7f, H / 3 * 2.15f, "add gold");
    expectAt(menu->getItemSocial(), W / 1.7f, H / 5, "community");
    expectAt(menu->getItemMail(), W / 1.7f + step, H / 5, "mail");
    expectAt(menu->getItemFriendList(), W / 1.7f + 2 * step, H / 5, "friends");
    expectAt(menu->getItemNews(), W / 1.7f + 3 * step, H / 5, "news");
    expectAt(menu->getItemMap(), 40.51f, 41.16f, "map");
    expectAt(menu->getItemDungeon(), 96.97f, 41.16f, "dungeon");
    expectAt(menu->getItemTeam(), 159, 54.10f, "team");
    expectAt(menu->getItemShop(), 218.36f, 41.16f, "shop");
    expectAt(menu->getItemSetting(), 272.42f, 41.16f, "settings");
    EXPECT_FLOAT_EQ(menu->getItemTeam()->getScale(), 0.9f);
    EXPECT_FLOAT_EQ(menu->getItemMap()->getScale(), 0.8f);
    EXPECT_FLOAT_EQ(menu->getItemSocial()->getScale(), 0.4f);
    EXPECT_FLOAT_EQ(menu->getItemAddGold()->getScale(), 0.23f);
    // By now each label of the bar has been filled, so a glyph missing from one of these fonts
    // would have left a line naming the font in the log.
    for (const char* font : {"button_name_text.fnt", "top_bar_level_text.fnt"})
        EXPECT_FALSE(log.containsSubstring(std::string("in ") + font)) << font << " lacks a glyph of the bar's texts";
}

// The last argument names each run after its case, so a failure shows "Retina" and not just an
// index.
INSTANTIATE_TEST_SUITE_P(Frames, BarLayout,
                         ::testing::Values(FrameCase{"Small", 320, 568}, FrameCase{"Retina", 640, 1136},
                                           FrameCase{"FullHD", 1080, 1920}),
                         [](const ::testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

TEST_F(HubWorld, TheTopBarShowsTheFiguresAndTheBadges)
{
    // All figures are set before the hub opens, because the bar fills its labels while it is
    // built.
    game()->getGameData()->gold = 1234;
    game()->setMagicGem(56);
    game()->setFriendPoint(789);
    game()->getPlayerData()->playerLevel = 12;
    game()->getPlayerData()->playerExp = 345;
    // The arguments are the stamina held, the maximum and the seconds since the current point
    // began to refill. Ten seconds are too few for another point, so the bar stands at 3 of 20,
    // which is 15 percent.
    setStamina(3, 20, 10);
    MessageData* request = MessageData::data();
    // Type 3 is counted as a friend request: it puts a badge on the friends button and leaves the
    // mail button without one.
    request->mType = 3;
    game()->getInboxData()->messageArray = Array::create();
    game()->getInboxData()->messageArray->addObject(request);
    openHub();
    EXPECT_EQ(bar()->getGoldLabel()->getString(), "1234");
    EXPECT_EQ(bar()->getGemLabel()->getString(), "56");
    EXPECT_EQ(bar()->getFriendPointLabel()->getString(), "789");
    EXPECT_EQ(bar()->getLevelLabel()->getString(), "12");
    EXPECT_EQ(bar()->getEXPLabel()->getString(), "345");
    EXPECT_EQ(bar()->getSTALabel()->getString(), "3");
    EXPECT_EQ(bar()->getMaxSTALabel()->getString(), "20");
    EXPECT_FLOAT_EQ(bar()->getSTABar()->getPercentage(), 15);
    EXPECT_NE(bar()->getItemFriendList()->getItemBadge(), nullptr) << "an unread friend request";
    EXPECT_EQ(bar()->getItemMail()->getItemBadge(), nullptr);

    // Swaps the two badges: the request is now read, and a message of the default type, still
    // unread, arrives. The bar does not follow the inbox by itself here, so the refresh has to
    // come after both changes.
    request->isRead = true;
    MessageData* mail = MessageData::data();
    game()->getInboxData()->messageArray->addObject(mail);
    hub()->refreshPlayerInfoLayer();
    EXPECT_EQ(bar()->getItemFriendList()->getItemBadge(), nullptr);
    EXPECT_NE(bar()->getItemMail()->getItemBadge(), nullptr);
}

TEST_F(HubWorld, ALongNameIsShortenedWholeCharactersAtATimeWithAnEllipsis)
{
    openHub();
    // Names that fit must come back unchanged. The two long ones cover single-byte letters and
    // characters of three bytes each, where a cut at a fixed byte count could split a character.
    struct Case {
        const char* name;
        bool whole;
    } cases[] = {
        {"Ann", true},
        {"", true},
        {"Bartholomew Fitzgerald-Worthington the Third", false},
        {"龍騎士阿爾弗雷德馮霍亨索倫第三世", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game()->setPlayerName(String::create(c.name));
        hub()->refreshPlayerInfoLayer();
        const std::string shown = bar()->getNameLabel()->getString();
        if (c.whole) {
            EXPECT_EQ(shown, c.name);
            continue;
        }
        // Guards the subtractions below: with fewer than three bytes, size() - 3 would wrap round
        // to a huge number.
        ASSERT_GE(shown.size(), 3u);
        EXPECT_EQ(shown.substr(shown.size() - 3), "...");
        const std::string kept = shown.substr(0, shown.size() - 3);
        // Compares the kept bytes with the start of the full name, so a changed or reordered
        // character would show up here.
        EXPECT_EQ(std::string(c.name).compare(0, kept.size(), kept), 0) << "a prefix of whole characters";
        // The limit holds for the name together with its dots, not for the name alone.
        EXPECT_LE(bar()->getNameLabel()->getContentSize().width, GameMenu::kNameWidth);
        // One more character would not have fitted.
        const std::string name = c.name;
        // Finds the end of the next character in UTF-8, where continuation bytes have the form
        // 10xxxxxx. With 12 bytes kept of the Chinese name, the search starts at 13, skips bytes
        // 13 and 14 and stops at 15, one whole character further.
        size_t next = kept.size() + 1;
        while (next < name.size() && (static_cast<unsigned char>(name[next]) & 0xC0) == 0x80) ++next;
        // The probe has to use the font and size of the bar's name label, or the two widths could
        // not be compared. Together with the check above it shows that the name was cut as late as
        // possible.
        LabelTTF* probe = LabelTTF::create(name.substr(0, next) + "...", "Arial", 12);
        EXPECT_GT(probe->getContentSize().width, GameMenu::kNameWidth);
    }
}

TEST_F(HubWorld, TheCountdownShowsMinutesAndSecondsToTheNextPoint)
{
    // A point takes 600 seconds, and each case gives how many of them have passed: after 475 there
    // are 125 left, shown as 02:05. At exactly 0 the text is 00:00 and not 10:00; one second later
    // it is 09:59.
    struct Case {
        const char* name;
        long sinceStart;
        const char* text;
    } cases[] = {
        {"two minutes five", 600 - 125, "02:05"},
        {"under a minute", 600 - 59, "00:59"},
        {"a point just came", 0, "00:00"},
        {"the whole ten minutes but one", 1, "09:59"},
    };
    // Stamina is below its maximum from the start, so the countdown is visible when the hub opens.
    setStamina(3, 5, 0);
    openHub();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setStamina(3, 5, c.sinceStart);
        // A marker text that the bar would never write. If it is still there after the frame, the
        // bar did not touch the label.
        bar()->getSTALabel()->setString("stale");
        bar()->getMaxSTALabel()->setString("stale");
        // One frame is enough, because the bar compares the clock with the refill start as it
        // updates.
        frames(1);
        EXPECT_EQ(bar()->getCountdownLabel()->getString(), c.text);
        // Only the second in which a point comes refreshes the stamina figures.
        const bool refreshed = c.sinceStart == 0;
        EXPECT_EQ(bar()->getSTALabel()->getString(), refreshed ? "3" : "stale");
        EXPECT_EQ(bar()->getMaxSTALabel()->getString(), refreshed ? "5" : "stale");
        EXPECT_EQ(bar()->getCountdownLabel()->getOpacity(), 255);
    }
}

TEST_F(HubWorld, AtFullStaminaTheCountdownFadesOutKeepingItsTextAndComesBack)
{
    // One point short of full with 30 seconds to go, so the countdown is showing before the
    // stamina fills up.
    setStamina(4, 5, 600 - 30);
    openHub();
    EXPECT_EQ(bar()->getCountdownLabel()->getString(), "00:30");
    // Full stamina starts the fade, and 0.6 seconds cover it. The text must not change meanwhile,
    // or the player would see another time flash up in the fading label.
    setStamina(5, 5, 0);
    advance(0.6f);
    EXPECT_EQ(bar()->getCountdownLabel()->getOpacity(), 0);
    EXPECT_EQ(bar()->getCountdownLabel()->getString(), "00:30");
    // Dropping below the maximum brings the label back with the new time, not with the 00:30 it
    // kept while hidden.
    setStamina(2, 5, 600 - 45);
    advance(0.6f);
    EXPECT_EQ(bar()->getCountdownLabel()->getOpacity(), 255);
    EXPECT_EQ(bar()->getCountdownLabel()->getString(), "00:45");
}

TEST_F(HubWorld, EachTopButtonOpensItsPopupOnTheHub)
{
    struct Case {
        const char* name;
        // A pointer to the getter and not to the button itself, because the table is set up before
        // openHub() has built the bar.
        MZMenuItem* (GameMenu::*item)() const;
        int identity;
        // True for a popup that hangs on the running scene instead of the hub. For such a popup
        // the test makes no claim that the bar is switched off.
        bool onScene;
    } cases[] = {
        {"friend list", &GameMenu::getItemFriendList, FriendListPopup::IDENTITY, false},
        {"mail", &GameMenu::getItemMail, MailPopup::IDENTITY, false},
        {"news", &GameMenu::getItemNews, NoticeNewsPopup::IDENTITY, true},
        {"add friend points", &GameMenu::getItemAddFP, StoreExchangeCenterPopup::IDENTITY, false},
        {"add gold", &GameMenu::getItemAddGold, StoreExchangeCenterPopup::IDENTITY, false},
        {"community, logged out", &GameMenu::getItemSocial, CommunityPopup::IDENTITY, false},
    };
    openHub();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Calls the getter through its pointer on the current bar, then taps the button it
        // returns.
        tap((bar()->*c.item)());
        RQPopup* popup = topPopup();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getIdentity(), c.identity);
        // Both branches are cast to Node* because the conditional operator needs one common type
        // for the scene and the hub.
        EXPECT_EQ(popup->getParent(), c.onScene ? static_cast<Node*>(runningScene()) : static_cast<Node*>(hub()));
        if (!c.onScene) {
            EXPECT_FALSE(hub()->getTouchEnableState()) << "a framed popup switches the bar off";
        }
        // Both "add" buttons open the same popup with the same identity, so only the tab tells
        // them apart: friend points for one, gold for the other.
        if (auto* exchange = dynamic_cast<StoreExchangeCenterPopup*>(popup)) {
            EXPECT_EQ(exchange->isFriendPointTab(), (bar()->*c.item)() == bar()->getItemAddFP());
        }
        if (auto* friends = dynamic_cast<FriendListPopup*>(popup)) {
            EXPECT_EQ(friends->getMode(), PlayerCellType_FriendList);
        }
        // This leaves the loop, so the community case has to stay last in the table; cases after
        // it would never run.
        if (c.identity == CommunityPopup::IDENTITY) break;  // its closing opens the community menu (below)
        // Closes the popup and waits until it has gone, so that the next tap finds the bar
        // switched on again.
        popup->triggerClose();
        advance(0.5f);
        EXPECT_TRUE(hub()->getTouchEnableState()) << "and on again once it has gone";
    }
}

// The login chain's last step: two unread messages, OK, and the mailbox
// stands on the hub as if the player had pressed the mail button.
TEST_F(HubWorld, TheMailNoticesOkOpensTheMailboxOnTheHub)
{
    // New messages count as unread, so two of them are enough to bring up the notice and to give
    // its count.
    Array* inbox = Array::create();
    for (int i = 0; i < 2; ++i) inbox->addObject(MessageData::data());
    game()->getInboxData()->messageArray = inbox;
    game()->setCurLoginType("normalLogin");
    openHub();
    // Called once the hub stands, since the mailbox that follows is expected to be a child of it.
    game()->showLoginPopUp();
    advance(0.5f);
    auto* notice = dynamic_cast<NewMailNoticePopup*>(topPopup());
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->getUnreadCount(), 2);
    tap(notice->getCloseItem());
    advance(0.5f);
    RQPopup* mailbox = topPopup();
    ASSERT_NE(mailbox, nullptr);
    EXPECT_EQ(mailbox->getIdentity(), MailPopup::IDENTITY);
    EXPECT_EQ(mailbox->getParent(), hub());
    // The mailbox on top would also hide a notice left open below it, so the notice is counted
    // separately.
    EXPECT_EQ(shownWithIdentity(NewMailNoticePopup::IDENTITY), 0);
}

TEST_F(HubWorld, TheCommunityPromptAndMenuTakeTurns)
{
    KTPlayStandIn::reset();
    KTPlayStandIn::addAccount({"ktuser", "Kit", "", {}});
    openHub();
    tap(bar()->getItemSocial());
    ASSERT_NE(bar()->getCommunityPopup(), nullptr);
    EXPECT_EQ(topPopup(), bar()->getCommunityPopup());
    // A login closes the prompt without its close button: the menu follows.
    KTPlayStandIn::logInAs("ktuser");
    // Closes the prompt directly, without reporting a press of its close button. The bar tells
    // these two ways apart: only this one, with a player logged in, leads on to the menu.
    bar()->getCommunityPopup()->triggerClose();
    advance(0.5f);
    ASSERT_NE(bar()->getKTPlayControlPopup(), nullptr);
    EXPECT_EQ(topPopup(), bar()->getKTPlayControlPopup());
    EXPECT_EQ(topPopup()->getIdentity(), KTPlayControlPopup::IDENTITY);
    // Closed with its close button, nothing follows.
    MZPopup* menu = bar()->getKTPlayControlPopup();
    // Reports the close button as pressed, which stands for the player's own wish to leave, so the
    // prompt must not come back.
    menu->buttonPressed(menu->getCloseItem());
    advance(0.5f);
    EXPECT_EQ(topPopup(), nullptr);
    // Logged in, the social button opens the menu straight away.
    tap(bar()->getItemSocial());
    ASSERT_NE(topPopup(), nullptr);
    EXPECT_EQ(topPopup()->getIdentity(), KTPlayControlPopup::IDENTITY);
    KTPlayStandIn::reset();
}

TEST_F(HubWorld, TutorialPageStepsAreReleasedOnlyByASwitch)
{
    openHub();
    TutorialManager* tutorial = TutorialManager::sharedManager();
    // Any state other than FinishedState would keep the tutorial counted as running; the finished
    // state is put back at the end of the test.
    game()->getGameData()->tutorialStartState = 33;
    // The order of the cases matters, since each begins on the page the one before left: map,
    // room, room again, map, shop, map. A case moved or removed changes what the following taps
    // do.
    struct Case {
        const char* name;
        int step;
        MZMenuItem* (GameMenu::*item)() const;
        bool switches;
    } cases[] = {
        {"map while the map is up", 45, &GameMenu::getItemMap, false},
        {"team", 35, &GameMenu::getItemTeam, true},
        {"team while the room is up", 65, &GameMenu::getItemTeam, false},
        {"map from the room", 73, &GameMenu::getItemMap, true},
        {"shop for the lucky draw", 96, &GameMenu::getItemShop, true},
        {"map from the shop, at a step that waits for no page", 50, &GameMenu::getItemMap, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tutorial->curState = c.step;
        // Locked afresh before each tap, because an earlier case may have released the lock.
        tutorial->lockingState = true;
        tap((bar()->*c.item)());
        EXPECT_EQ(hub()->isSwitching(), c.switches);
        // The lock goes only when the tap switches and the step waits for that page. Tapping the
        // team button with the room already up switches nothing and stays locked; the last case
        // does switch, but step 50 stays locked too.
        EXPECT_EQ(tutorial->isLockingState(), !(c.switches && c.step != 50));
        // Lets the fade finish, so that the next tap meets a settled page and not a switch under
        // way.
        advance(0.4f);
    }
    game()->getGameData()->tutorialStartState = TutorialManager::FinishedState;
}

TEST_F(HubWorld, TheBarsSlideOutOnceAndBack)
{
    openHub();
    Sprite* top = bar()->getTopBar();
    Sprite* bottom = bar()->getBottomBar();
    // Hidden twice on purpose: a second slide on top of the first would carry the bars further out
    // than the places checked below.
    hub()->hideGameMenuLayer();
    hub()->hideGameMenuLayer();
    advance(0.6f);
    EXPECT_FALSE(bar()->areBarsShown());
    // A slide is the sum of a tenth of the bar's height inwards and a longer way out, three
    // heights for the top bar: 533 - 6.7 + 201 = 727.3. The bottom bar goes 1.8 heights: 31 + 6 -
    // 108 = -71. Both places lie beyond the edges of a screen 568 high.
    EXPECT_NEAR(top->getPositionY(), 533 - 0.1f * 67 + 3 * 67, 0.01);
    EXPECT_NEAR(bottom->getPositionY(), 31 + 0.1f * 60 - 1.8f * 60, 0.01);
    EXPECT_FLOAT_EQ(top->getPositionX(), 160);

    // The argument is a delay in seconds. After 0.15 of the 0.2 seconds the bars have not moved
    // yet; after 0.8 in all they stand.
    hub()->showMenuBar(0.2f);
    advance(0.15f);
    EXPECT_NEAR(top->getPositionY(), 533 - 0.1f * 67 + 3 * 67, 0.01) << "waits out its delay";
    advance(0.65f);
    EXPECT_TRUE(bar()->areBarsShown());
    // The way back starts from the fixed height 727 and not from the 727.3 reached before, so the
    // top bar ends at 532.7. With a tolerance of 0.01 this difference counts. The bottom bar comes
    // back to exactly 31.
    EXPECT_NEAR(top->getPositionY(), 727 - 3 * 67 + 0.1f * 67, 0.01);
    EXPECT_NEAR(bottom->getPositionY(), -71 + 1.8f * 60 - 0.1f * 60, 0.01);
}

TEST_F(HubWorld, TheSpecialButtonSwitchLeavesOtherNumbersAlone)
{
    openHub();
    // Everything is switched off first, so that any button found on later was turned on by the
    // call under test.
    hub()->setEnableForAllMainMenuItem(false);
    // Number 2 belongs to no button here, not even to the dungeon button beside the map; 0 is the
    // map.
    bar()->setEnableForSpecialMenuItem(2);
    EXPECT_FALSE(bar()->getItemDungeon()->isEnabled());
    EXPECT_FALSE(bar()->getItemMap()->isEnabled());
    bar()->setEnableForSpecialMenuItem(0);
    EXPECT_TRUE(bar()->getItemMap()->isEnabled());
}
