// First-run registration: the name box, the four hero classes, the back and
// confirm roads, the registration request, the welcome and the social login.
#include "FlowWorld.h"

#include "Core/HeroCard.h"
#include "Core/RecordStoreManager.h"
#include "InGame/PlayerAvatarSprite.h"
#include "Platform/FacebookManager.h"
#include "Popup/FbWelcomeRestorePopup.h"
#include "Register/RegisterLayer.h"
#include "Register/WrongNamePopup.h"
#include "Tools/ServerManager.h"
#include "Tools/Popup/RQPopup.h"
#include "UIElement/MZPopup.h"
#include "base/MessageBox.h"
#include "input/InputEntry.h"
#include "labels/LabelTTF.h"
#include "menus/MenuItemSprite.h"
#include "sprites/Sprite.h"
#include "sprites/SpriteFrameCache.h"
#include "widgets/EditBox.h"

using namespace engine;

namespace {

// A null sprite counts as not showing the frame, so callers can pass the result of a failed cast.
bool showsFrame(Sprite* sprite, const char* frame)
{
    return sprite && sprite->isFrameDisplayed(SpriteFrameCache::getInstance()->spriteFrameByName(frame));
}

}  // namespace

// Puts each test on the registration screen, reached by a real switch from the title, and gives it
// the steps a player takes there: type a name, confirm it, choose a hero, close a popup. The steps
// run the clock far enough for the screen to settle, so they have to be called in the order the
// screen allows.
class RegisterWorld : public FlowWorld {
protected:
    void SetUp() override
    {
        FlowWorld::SetUp();
        flow()->switchState(GameState_Register);
        // The new scene is built 1.0 s after the switch and touch returns 0.5 s later, so at 1.7 s
        // taps are taken again. The loading layer is still on its way out then, until about 3.0 s.
        advance(1.7f);
        screen = flow()->_registerLayer;
        ASSERT_NE(screen, nullptr);
    }

    // The button with the caption that stands on screen now.
    MenuItem* button(const std::string& caption)
    {
        // Several buttons can carry the same caption, and the search stops at its first match, so
        // the position test belongs in the match itself. The result is null when none fits, which
        // tap reports as a failure.
        return findMenuItem(screen, [&](MenuItem* item) { return captionReads(item, caption) && onScreen(item); });
    }
    MenuItem* heroCell(int type)
    {
        // The cells carry their hero type as tag, and the first menu item in the tree with that
        // tag is taken.
        return findMenuItem(screen, [&](MenuItem* item) { return item->getTag() == type; });
    }
    // Only x is compared, against the 320 points of the design width. The node must have a parent.
    static bool onScreen(Node* node)
    {
        const Vec2 point = node->getParent()->convertToWorldSpace(node->getPosition());
        return point.x >= 0 && point.x <= 320;
    }
    void typeName(const std::string& text)
    {
        // The tap has to come first: it gives the box the input, and the typed text must then be
        // accepted.
        tap(screen->getNameBox());
        ASSERT_TRUE(InputEntry::testTypeText(text));
        frames(1);
    }
    // Name typed and confirmed; the hero choices shown.
    void confirmName(const std::string& text = "勇者")
    {
        typeName(text);
        tap(button("確定"));
        // Waits out the confirmName animation, after which the state moves on to the hero choices.
        advance(0.6f);
        ASSERT_EQ(screen->getCurState(), RegisterState_ShowHeroChoices);
    }
    void chooseHero(int type)
    {
        tap(heroCell(type));
        advance(0.5f);
    }
    // The popup on top closes with its OK.
    void closeTopPopup()
    {
        // The cast gives null both for an empty stack and for a popup of another kind; either one
        // fails here instead of at the tap.
        auto* popup = dynamic_cast<MZPopup*>(topPopup());
        ASSERT_NE(popup, nullptr);
        tap(popup->getCloseItem());
        advance(0.5f);
    }

    RegisterLayer* screen = nullptr;  // the flow controller's, on stage
};

TEST_F(RegisterWorld, StartsOnTheNameEntryWithTheBoxMovingIn)
{
    EXPECT_EQ(screen->getCurState(), RegisterState_Start);
    EditBox* box = screen->getNameBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getPosition(), RegisterLayer::kNameInputPos);
    EXPECT_EQ(box->getMaxLength(), 15);
    EXPECT_EQ(box->getPlaceHolder(), "請輸入名字...");
    EXPECT_TRUE(screen->isOwnTouchOn());
    EXPECT_EQ(screen->getTouchPriority(), 0);
    EXPECT_FALSE(screen->isSwallowsTouches());
    // The three created avatars wait off screen; the scene file's one is shown.
    for (int type = HeroCardType_DemonHunter; type <= HeroCardType_ShiningAssassin; ++type) {
        // The loop casts plain numbers to the enum, so it relies on the types from DemonHunter to
        // ShiningAssassin having consecutive values. RoyalWarrior lies outside the range, as its
        // avatar is the one on show.
        ASSERT_NE(screen->getAvatar(static_cast<HeroCardType>(type)), nullptr);
        EXPECT_EQ(screen->getAvatar(static_cast<HeroCardType>(type))->getPosition(), RegisterLayer::kAvatarAway);
    }
    EXPECT_EQ(screen->getShownAvatar(), screen->getAvatar(HeroCardType_RoyalWarrior));
    EXPECT_EQ(screen->getShownAvatar()->avatarAnimMode, 1);
    EXPECT_TRUE(flow()->_registerLayer->getChildrenCount() > 0);
    EXPECT_TRUE(MessageBox::shown().empty());
}

// One name to enter and what should be left of it. An empty typed text means the box is not
// touched at all before the confirm button is tapped.
struct NameCase {
    const char* name;
    const char* typed;
    const char* kept;  // "" when the name is refused
};

// Adds the name cases to the registration fixture, so each case runs on a freshly launched game.
class RegisterNames : public RegisterWorld, public ::testing::WithParamInterface<NameCase> {};

// The name is sent without control characters; nothing typed, or only
// blanks, is refused with the name notice and the screen stays.
TEST_P(RegisterNames, ConfirmKeepsOrRefusesTheName)
{
    const NameCase& c = GetParam();
    if (*c.typed) typeName(c.typed);
    tap(button("確定"));
    if (!*c.kept) {
        // The notice has to be up within the frame that the tap runs.
        ASSERT_NE(dynamic_cast<WrongNamePopup*>(topPopup()), nullptr);
        EXPECT_EQ(topPopup()->getIdentity(), WrongNamePopup::IDENTITY);
        EXPECT_FALSE(screen->isNameConfirmed());
        // Longer than the 0.6 s an accepted name needs to reach the hero choices, so a state
        // change that came late would still be caught.
        advance(1.0f);
        EXPECT_EQ(screen->getCurState(), RegisterState_Start);
        return;
    }
    EXPECT_EQ(topPopup(), nullptr);
    EXPECT_EQ(screen->getPlayerName(), c.kept);
    EXPECT_TRUE(screen->isNameConfirmed());
    // The box leaves at once with the tap, while the state changes only when the animation has
    // run.
    EXPECT_EQ(screen->getNameBox()->getPosition(), RegisterLayer::kNameBoxAway);
    EXPECT_STREQ(screen->getAnimationName(), "confirmName");
    advance(0.6f);
    EXPECT_EQ(screen->getCurState(), RegisterState_ShowHeroChoices);
    EXPECT_STREQ(screen->getAnimationName(), "showHeroChoices");
}

// The limit of 15 counts characters, not bytes: the fifteen Chinese characters take 45 bytes in
// UTF-8 and are all kept, while of the sixteen letters the last, p, is not taken. The wide blank
// U+3000 counts as a blank like the ordinary one. From the control character case 0x01, 0x7F and
// U+0085 (two bytes, C2 85) drop out, which leaves "Kai".
INSTANTIATE_TEST_SUITE_P(
    Names, RegisterNames,
    ::testing::Values(NameCase{"Typed", "勇者", "勇者"}, NameCase{"Empty", "", ""}, NameCase{"Blanks", "   ", ""},
                      NameCase{"IdeographicBlank", "\xE3\x80\x80", ""},
                      NameCase{"ControlCharactersTakenOut", "Ka\x01i\x7F\xC2\x85", "Kai"},
                      NameCase{"FifteenCharacters", "一二三四五六七八九十一二三四五", "一二三四五六七八九十一二三四五"},
                      NameCase{"SixteenthCharacterNotTaken", "abcdefghijklmnop", "abcdefghijklmno"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RegisterWorld, HeroCellsWaitForAConfirmedName)
{
    tap(heroCell(HeroCardType_LegendWizard));
    // The same wait that chooseHero gives a tap that works, so a reaction would have shown by now.
    advance(0.5f);
    EXPECT_EQ(effectsPlayed("SE_Click.mp3"), 0);
    EXPECT_EQ(screen->getCurState(), RegisterState_Start);
}

// A hero type with the two sprite frames its detail page should show; both are looked up by name
// in the frame cache.
struct HeroCase {
    const char* name;
    HeroCardType type;
    const char* namePicture;
    const char* photo;
};

// Runs the detail check once for each hero, each time from a new launch.
class RegisterHeroes : public RegisterWorld, public ::testing::WithParamInterface<HeroCase> {};

TEST_P(RegisterHeroes, ACellShowsItsClassPicturesStarsAndAvatar)
{
    const HeroCase& c = GetParam();
    confirmName();
    // Read before the choice, because the chosen avatar has to stand exactly where the one shown
    // before it stood. For RoyalWarrior, already on show, this means it does not move.
    const Vec2 place = screen->getShownAvatar()->getPosition();
    chooseHero(c.type);
    EXPECT_EQ(screen->getCurState(), RegisterState_ShowHeroDetail);
    EXPECT_EQ(game()->getPlayerSelectedHeroCardType(), c.type);
    EXPECT_TRUE(showsFrame(screen->getHeroNameSprite(), c.namePicture));
    EXPECT_TRUE(showsFrame(screen->getHeroStaticPhoto(), c.photo));
    RefPtr<HeroCard> hero = game()->getNormalHeroCardByType(c.type);
    // The order matters: star rows 0, 1 and 2 belong to HP, ATK and REC. A star is visible when
    // its tag is below the rating, so a rating of 3 shows tags 0 to 2 and hides 3 and 4.
    const int ratings[] = {hero->heroCardHPStar, hero->heroCardATKStar, hero->heroCardRECStar};
    for (int row = 0; row < 3; ++row) {
        Node* stars = screen->getStarRow(row);
        for (int tag = 0; tag < 5; ++tag) EXPECT_EQ(stars->getChildByTag(tag)->isVisible(), tag < ratings[row]) << row;
    }
    EXPECT_EQ(screen->getShownAvatar(), screen->getAvatar(c.type));
    EXPECT_EQ(screen->getShownAvatar()->getPosition(), place);
    for (int other = HeroCardType_RoyalWarrior; other <= HeroCardType_ShiningAssassin; ++other) {
        // The other three avatars must be parked off screen, or two heroes would stand in one
        // place.
        if (other != c.type) { EXPECT_EQ(screen->getAvatar(static_cast<HeroCardType>(other))->getPosition(), RegisterLayer::kAvatarAway); }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Heroes, RegisterHeroes,
    ::testing::Values(HeroCase{"RoyalWarrior", HeroCardType_RoyalWarrior, "name_warrior.png", "hero_01.png"},
                      HeroCase{"DemonHunter", HeroCardType_DemonHunter, "name_rouge.png", "hero_02.png"},
                      HeroCase{"LegendWizard", HeroCardType_LegendWizard, "name_wizard.png", "hero_03.png"},
                      HeroCase{"ShiningAssassin", HeroCardType_ShiningAssassin, "name_assassin.png", "hero_04.png"}),
    [](const auto& info) { return std::string(info.param.name); });

// Needs no launched game: refreshStarNode is static and works on any node whose children carry the
// tags 0 to 4.
TEST(RegisterStars, ARowShowsExactlyAsManyStarsAsTheRating)
{
    RefPtr<Node> row = Node::create();
    for (int tag = 0; tag < 5; ++tag) row->addChild(Node::create(), 0, tag);
    RegisterLayer::refreshStarNode(row.get(), 3);
    for (int tag = 0; tag < 5; ++tag) EXPECT_EQ(row->getChildByTag(tag)->isVisible(), tag < 3);
    // The second call, on the same row, shows that stars made visible earlier are hidden again and
    // not merely left alone.
    RegisterLayer::refreshStarNode(row.get(), 0);
    for (int tag = 0; tag < 5; ++tag) EXPECT_FALSE(row->getChildByTag(tag)->isVisible());
}

// Walks the states backwards, ShowHeroDetail to ShowHeroChoices to EnterName. The last step also
// withdraws the confirmed name and brings the box back to its place.
TEST_F(RegisterWorld, BackGoesFromTheDetailToTheChoicesToTheNameEntry)
{
    confirmName();
    chooseHero(HeroCardType_LegendWizard);
    chooseHero(HeroCardType_RoyalWarrior);  // the scene file's avatar back where the wizard stood
    EXPECT_EQ(screen->getShownAvatar(), screen->getAvatar(HeroCardType_RoyalWarrior));
    tap(button("返回"));
    frames(2);
    EXPECT_EQ(screen->getCurState(), RegisterState_ShowHeroChoices);
    advance(0.5f);
    tap(button("返回"));
    frames(2);
    EXPECT_EQ(screen->getCurState(), RegisterState_EnterName);
    EXPECT_FALSE(screen->isNameConfirmed());
    EXPECT_STREQ(screen->getAnimationName(), "enterName");
    EXPECT_EQ(screen->getNameBox()->getPosition(), RegisterLayer::kNameInputPos);
    // The cells are ignored again until the name is confirmed anew.
    advance(0.5f);
    // The taps above have already clicked, so the check compares with the count so far and not
    // with zero.
    const int clicks = effectsPlayed("SE_Click.mp3");
    // Calls the callback directly, so the result does not depend on where the cell stands now or
    // on whether a tap would reach it.
    screen->heroCellCallback(heroCell(HeroCardType_DemonHunter));
    EXPECT_EQ(effectsPlayed("SE_Click.mp3"), clicks);
}

TEST_F(RegisterWorld, BackOutsideTheHeroChoiceOnlyClicks)
{
    for (RegisterState state : {RegisterState_Start, RegisterState_EnterName, RegisterState_Registration,
                                RegisterState_Welcome, RegisterState_FacebookCheck}) {
        // Sets the state directly, without the steps that lead to it. Entering one may send a
        // request, so answerAll then ends the waiting before the buttons are tried.
        screen->switchNextState(state);
        answerAll();
        const int clicks = effectsPlayed("SE_Click.mp3");
        screen->backBtnCallback(nullptr);
        screen->noButtonCallback(nullptr);
        frames(1);
        EXPECT_EQ(screen->getCurState(), state);
        // One click for each of the two callbacks, although neither changes the state.
        EXPECT_EQ(effectsPlayed("SE_Click.mp3"), clicks + 2);
    }
}

// The class button sends the registration once; its answer shows the
// welcome, whose OK logs in (as a tap beside it does), once.
TEST_F(RegisterWorld, ConfirmRegistersOnceAndTheWelcomeLogsIn)
{
    confirmName("Aria");
    chooseHero(HeroCardType_ShiningAssassin);
    MenuItem* confirm = button("就是他");
    tap(confirm);
    // The button is off after the first tap. Together with the second tap below, this guards
    // against registering the same player twice.
    EXPECT_FALSE(confirm->isEnabled());
    frames(1);
    EXPECT_EQ(screen->getCurState(), RegisterState_Registration);
    EXPECT_EQ(sent("registration_register"), 1);
    // Name, hero and the saved record are checked before the server answers, so they have to be
    // stored when the request goes out, not when it is completed.
    EXPECT_EQ(game()->getPlayerData()->getPlayerName()->getString(), "Aria");
    EXPECT_EQ(game()->getPlayerSelectedHeroCardType(), HeroCardType_ShiningAssassin);
    EXPECT_NE(RecordStoreManager::sharedManager()->loadEncrypedString("playerData_Key"), "");
    tap(confirm);
    frames(1);
    EXPECT_EQ(sent("registration_register"), 1);

    // The server's answer in two parts: first the wait popup closes, then the completion is called
    // by hand, since the fixture's request sender only notes the key.
    answerAll();
    screen->onRegistrationCompleted();
    frames(1);
    EXPECT_EQ(screen->getCurState(), RegisterState_Welcome);
    EXPECT_STREQ(screen->getAnimationName(), "welcome");
    advance(0.6f);
    tap(button("出發"));
    EXPECT_EQ(sent("gameLogin_login"), 1);
    // With the layer's own touch off, the tap at (40, 40) cannot log in a second time; the count
    // stays at 1.
    EXPECT_FALSE(screen->isOwnTouchOn());
    tapAt(Vec2(40, 40));
    EXPECT_EQ(sent("gameLogin_login"), 1);
    EXPECT_EQ(game()->_nextGameState, GameState_None);  // the login, not the story, comes next
}

TEST_F(RegisterWorld, ATapBesideTheWelcomeButtonsLogsIn)
{
    // Goes straight to the welcome by calling the completion, without a name, a hero or a request,
    // as only the touch on the welcome matters here.
    screen->onRegistrationCompleted();
    advance(0.6f);
    tapAt(Vec2(40, 40));
    EXPECT_EQ(sent("gameLogin_login"), 1);
    EXPECT_FALSE(screen->isOwnTouchOn());
}

TEST_F(RegisterWorld, AFailedSocialLoginGivesTouchBack)
{
    tap(screen->getFbLoginMenuItem());
    EXPECT_TRUE(log.contains("ServerManager::FBSDK_Login()"));
    // Touch stays off while the social login is under way, so each outcome has to deal with it;
    // the failure must give it back or the screen would stay dead.
    EXPECT_FALSE(screen->isOwnTouchOn());
    screen->loginWithFacebookCompleted(false);
    EXPECT_TRUE(log.contains("FB login fail"));
    EXPECT_TRUE(screen->isOwnTouchOn());
    EXPECT_EQ(screen->getCurState(), RegisterState_Start);
    // A failed login ends on the device side, and the server is never asked about the account.
    EXPECT_EQ(sent("facebook_startWithFb"), 0);
}

// Registration with a social login that has just succeeded under the name "Mira" and the server's
// reply still to come. Each test gives that reply itself through startWithFacebookCompleted: true
// for a known player, false for a new one.
class SocialRegisterWorld : public RegisterWorld {
protected:
    void SetUp() override
    {
        RegisterWorld::SetUp();
        // The name must be in place before the login completes, because the box and the popups
        // take it from there.
        FacebookManager::sharedManager()->setFbName(String::create("Mira"));
        tap(screen->getFbLoginMenuItem());
        screen->loginWithFacebookCompleted(true);
        answerAll();
    }
    void TearDown() override
    {
        // The shared reset does not purge this manager, so "Mira" would otherwise stay for the
        // tests that follow.
        FacebookManager::sharedManager()->setFbName(String::create("0"));
        RegisterWorld::TearDown();
    }
};

TEST_F(SocialRegisterWorld, AFoundPlayerIsWelcomedBackAndRestored)
{
    EXPECT_EQ(screen->getCurState(), RegisterState_FacebookCheck);
    EXPECT_EQ(sent("facebook_startWithFb"), 1);
    screen->startWithFacebookCompleted(true);
    EXPECT_EQ(screen->getNameBox()->getText(), "Mira");
    auto* welcomeBack = dynamic_cast<FbWelcomeRestorePopup*>(topPopup());
    ASSERT_NE(welcomeBack, nullptr);
    EXPECT_EQ(welcomeBack->getIdentity(), FbWelcomeRestorePopup::IDENTITY);
    EXPECT_NE(welcomeBack->getBodyLabel()->getString().find("Mira"), std::string::npos);
    closeTopPopup();
    // Closing the popup replaces the name in the box with two blanks and starts the restore.
    EXPECT_EQ(screen->getNameBox()->getText(), "  ");
    EXPECT_TRUE(log.contains("ServerManager::facebook_fbRestoreCompleted()"));
}

TEST_F(SocialRegisterWorld, ANewAccountFillsInItsNameAndCanLogOut)
{
    // False means that the server knows no player for this account, so the screen takes over the
    // account's name and goes on with the registration.
    screen->startWithFacebookCompleted(false);
    EXPECT_EQ(screen->getPlayerName(), "Mira");
    EXPECT_TRUE(screen->isOwnTouchOn());
    auto* notice = dynamic_cast<WrongNamePopup*>(topPopup());
    ASSERT_NE(notice, nullptr);
    EXPECT_NE(notice->getBodyLabel()->getString().find("Mira"), std::string::npos);
    auto* logout = dynamic_cast<Sprite*>(screen->getFbLoginMenuItem()->getNormalImage());
    EXPECT_TRUE(showsFrame(logout, "fbbuttonlogout.png"));
    closeTopPopup();

    // An id to lose: without it the "0" expected after the logout could have been there all along.
    game()->getPlayerData()->setFacebookId(String::create("10001"));
    tap(screen->getFbLoginMenuItem());
    EXPECT_TRUE(log.contains("ServerManager::FBSDK_Logout()"));
    EXPECT_EQ(game()->getPlayerData()->getFacebookId()->getString(), "0");
    // Logging out drops the id but not the name already filled in.
    EXPECT_EQ(screen->getPlayerName(), "Mira");
    EXPECT_TRUE(showsFrame(dynamic_cast<Sprite*>(screen->getFbLoginMenuItem()->getNormalImage()), "fbbutton.png"));
    // The button logs in again.
    tap(screen->getFbLoginMenuItem());
    // The first of the two logins is the one made in SetUp.
    EXPECT_EQ(log.count("ServerManager::FBSDK_Login()"), 2);
}

TEST(SocialRequestBody, PerAppIdsAreListedEscaped)
{
    ServerManager* server = ServerManager::sharedManager();
    // With no ids the two blanks between the brackets remain.
    EXPECT_EQ(server->fbIdsForBusinessList(), "[  ]");
    Dictionary* ids = Dictionary::create();
    ids->setObject(String::create("11"), "alpha");
    // The value becomes the userid and the key the appNamespace. A quote and a backslash each get
    // a backslash in front: 2"2 is written as 2\"2 and be\ta as be\\ta.
    ids->setObject(String::create("2\"2"), "be\\ta");
    server->setFbIdsForBusiness(ids);
    EXPECT_EQ(server->fbIdsForBusinessList(),
              "[  { \"appNamespace\": \"alpha\", \"userid\": \"11\"},  { \"appNamespace\": \"be\\\\ta\", \"userid\": \"2\\\"2\"} ]");
    // This test has no fixture to clean up after it, so the ids would stay in the shared manager.
    ServerManager::purgeSharedManager();
}
