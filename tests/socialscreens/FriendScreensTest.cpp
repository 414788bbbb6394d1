// The player card, the search by ID, the after-battle partner check and the
// social-network login, over the server client's canned answers.
#include <gtest/gtest.h>

#include <string>

#include "Core/FriendData.h"
#include "Core/GameLayerFlowController.h"
#include "Core/MessageData.h"
#include "Popup/FacebookLoginPopupDelegateClass.h"
#include "Popup/FriendPointCheckPopup.h"
#include "Popup/PlayerInfoPopup.h"
#include "Popup/SearchFriendIDPopup.h"
#include "Popup/SimpleNoticePopup.h"
#include "ScreenWorld.h"
#include "UIElement/MZConfirmationPopup.h"

using namespace engine;
using screentest::ScreenWorld;

namespace {

// Runs the search by ID, the player card, the partner check after a battle and the social login
// against canned answers. FriendWorld gives the first three an own player ID and search helpers,
// AfterBattle adds a stored partner, and SocialLogin shows its popup through a delegate. Players
// come in two forms, JSON from record for answers and objects from player for local data, and
// tests that use both give them the same ID. Usually a test taps, answers the latest request,
// settles and checks the top popup; in places it calls the popup's completion handler directly
// instead.
constexpr int kOwnId = 123456789;

// Builds the JSON object that the tests place under searchResult or fData. Only the ID and the
// hero vary.
std::string record(int playerId, int hero = 1)
{
    return R"({"playerId":)" + std::to_string(playerId) + R"(,"facebookId":"0","playerName":"Ben","playerLevel":3,)"
           R"("playerProgress":4,"selectedHeroCard":)" + std::to_string(hero) +
           R"(,"selectedHeroCardLevel":1,"masterDevilId":2,"masterDevilLevel":1,"playerTitle":"","playerQuote":""})";
}

// The object counterpart of record, with the same name; fields not set here keep whatever
// FriendData::data gives them.
FriendData* player(int playerId, int hero = 1)
{
    FriendData* data = FriendData::data();
    data->playerId = playerId;
    data->selectedHeroCard = hero;
    data->setFriendName(String::create("Ben"));
    return data;
}

class FriendWorld : public ScreenWorld {
public:
    FriendWorld() { game()->getPlayerData()->playerId = kOwnId; }

    // The world keeps no reference to the popup. A test that looks at it after it may have closed
    // has to hold one itself.
    SearchFriendIDPopup* openSearch()
    {
        SearchFriendIDPopup* search = SearchFriendIDPopup::create();
        open(search);
        return search;
    }
    // Types into the search box and presses the search button.
    void search(SearchFriendIDPopup* popup, const std::string& text)
    {
        typeInto(popup->getIdBox(), text);
        tapNode(popup->getSearchItem());
        settle();
    }
    // Shows the next queued popup first, so each call uses one up and leaves it on top. An empty
    // result means that the popup was no notice or had no body label.
    std::string queuedNoticeBody()
    {
        RQPopup* shown = showQueued();
        auto* notice = dynamic_cast<SimpleNoticePopup*>(shown);
        return notice && notice->getBodyLabel() ? notice->getBodyLabel()->getString() : "";
    }
};

TEST(SearchFriend, RefusedTextsNeverReachTheServer)
{
    // Zero, a text with no leading digits, a lone sign, and the player's own ID, which has its own
    // message.
    const struct {
        const char* typed;
        const char* body;
    } cases[] = {{"0", "錯誤ID"}, {"abc", "錯誤ID"}, {"-", "錯誤ID"}, {"123456789", "請輸入其他勇者ID"}};
    for (const auto& c : cases) {
        FriendWorld world;
        SCOPED_TRACE(c.typed);
        // The popup closes itself on a refusal, so this reference is what allows its box to be
        // read afterwards.
        RefPtr<SearchFriendIDPopup> popup = world.openSearch();
        world.search(popup.get(), c.typed);
        EXPECT_TRUE(world.sent().empty());
        EXPECT_EQ(popup->getIdBox()->getText(), "");
        EXPECT_EQ(popup->getIdBox()->getParent(), nullptr);  // closed, box gone
        // Has to come before the title check, because this call is what puts the notice on top.
        EXPECT_EQ(world.queuedNoticeBody(), c.body);
        EXPECT_EQ(world.topTitle(), "錯誤");
    }
}

TEST(SearchFriend, LeadingDigitsAreSearchedAndTheAnswerQueuesTheCard)
{
    FriendWorld world;
    RefPtr<SearchFriendIDPopup> popup = world.openSearch();
    world.search(popup.get(), "12x");
    ASSERT_EQ(world.sent().size(), 1u);
    // The number is read up to the first character that is no digit, so "12x" asks for player 12,
    // whereas "abc" in the test above yields no number and is refused.
    EXPECT_EQ(world.lastBody(), "{ \"targetPlayerId\" : 12 }");
    EXPECT_EQ(world.top(), popup.get());  // open until the answer

    world.answerBody(R"({"isPlayer":true,"searchResult":)" + record(12) + "}");
    // The answer closes the search, but the card only waits in the queue until showQueued brings
    // it up.
    EXPECT_NE(world.top(), popup.get());
    auto* card = dynamic_cast<PlayerInfoPopup*>(world.showQueued());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getKind(), PlayerInfoType_SearchResult);
    EXPECT_EQ(card->getFriendData()->playerId, 12);
}

TEST(SearchFriend, NoPlayerOrNoRecordQueuesTheRefusal)
{
    // An answer can fail in two ways, by saying there is no such player or by claiming one with an
    // empty record. Both must end in the same message.
    for (const char* answer : {R"({"isPlayer":false,"searchResult":{}})", R"({"isPlayer":true,"searchResult":{}})"}) {
        FriendWorld world;
        SCOPED_TRACE(answer);
        world.search(world.openSearch(), "77");
        world.answerBody(answer);
        EXPECT_EQ(world.queuedNoticeBody(), "此ID 沒有勇者登記");
    }
}

TEST(SearchFriend, TheBoxStandsOnTheSceneOnlyWhileThePopupShows)
{
    FriendWorld world;
    RefPtr<SearchFriendIDPopup> popup = SearchFriendIDPopup::create();
    // The box exists as soon as the popup is created, so its limits can be read before it is on
    // any scene.
    EditBox* box = popup->getIdBox();
    EXPECT_EQ(box->getMaxLength(), 9);
    EXPECT_EQ(box->getInputMode(), EditBox::InputMode::Decimal);
    world.open(popup.get());
    EXPECT_EQ(box->getParent(), ScreenWorld::stage());
    // Popup and box have different parents, so their places are compared in screen coordinates:
    // the box sits 20 points below the popup's position.
    EXPECT_EQ(ScreenWorld::onScreen(box), ScreenWorld::onScreen(popup.get()) - Vec2(0, 20));
    // Nine digits at most.
    world.typeInto(box, "1234567890");
    EXPECT_EQ(box->getText(), "123456789");
    // Taken off the scene by its opener, the popup takes its box along.
    popup->removeFromParent();
    EXPECT_EQ(box->getParent(), nullptr);
}

TEST(SearchFriend, TheOwnIdIsShownInGroupsOfThreeFromTheLeft)
{
    EXPECT_EQ(SearchFriendIDPopup::groupedId(123456789), "123 456 789");
    // Counting from the left puts the short group last, "123 456 7", not "1 234 567" as thousands
    // would be written.
    EXPECT_EQ(SearchFriendIDPopup::groupedId(1234567), "123 456 7");
    EXPECT_EQ(SearchFriendIDPopup::groupedId(12), "12");
    FriendWorld world;
    SearchFriendIDPopup* popup = SearchFriendIDPopup::create();
    ASSERT_NE(popup->getOwnIdLabel(), nullptr);
    EXPECT_EQ(popup->getOwnIdLabel()->getString(), "123 456 789");
    EXPECT_NE(popup->getCaptionLabel(), nullptr);
    // Before registration there is no own ID to show, nor its caption.
    world.game()->getPlayerData()->playerId = 0;
    // A new popup is needed, since the first one was built while an ID was set.
    popup = SearchFriendIDPopup::create();
    EXPECT_EQ(popup->getOwnIdLabel(), nullptr);
    EXPECT_EQ(popup->getCaptionLabel(), nullptr);
}

TEST(PlayerCard, ShowsTheHeroOnlyForHeroes1To4)
{
    FriendWorld world;
    // Checks both sides of each limit: 0 and 5 are just outside the range, 1 and 4 are its ends.
    for (int hero : {0, 5}) EXPECT_EQ(PlayerInfoPopup::create(player(7, hero), PlayerInfoType_Friend)->getHeroPicture(), nullptr) << hero;
    for (int hero : {1, 4}) EXPECT_NE(PlayerInfoPopup::create(player(7, hero), PlayerInfoType_Friend)->getHeroPicture(), nullptr) << hero;
}

TEST(PlayerCard, RemovingAsksFirstAndCancelSendsNothing)
{
    FriendWorld world;
    PlayerInfoPopup* card = PlayerInfoPopup::create(player(7), PlayerInfoType_Friend);
    world.open(card);
    EXPECT_EQ(world.topTitle(), "好友信息");
    // Cancel goes first so that the request count reads 0 and then 1. The second round taps the
    // same card again, which also shows that cancelling leaves it open.
    for (bool confirm : {false, true}) {
        world.tapNode(card->getRemoveItem());
        world.settle();
        auto* question = dynamic_cast<MZConfirmationPopup*>(world.top());
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(world.topTitle(), "删除好友");
        // The question's close item serves as its cancel button.
        world.tapNode(confirm ? question->getConfirmItem() : question->getCloseItem());
        world.settle();
        EXPECT_EQ(world.sent().size(), confirm ? 1u : 0u) << "取消 sends nothing";
    }
    EXPECT_EQ(world.lastBody(), "{ \"targetId\" : 7 }");
    // Only this answer closes the card; the confirmed question alone just sends the request.
    world.answerBody(R"({"friendInfo":[],"fData":)" + record(7) + "}");
    EXPECT_EQ(world.top(), nullptr);
}

TEST(PlayerCard, AFailedAnswerLeavesTheCardOpen)
{
    FriendWorld world;
    PlayerInfoPopup* card = PlayerInfoPopup::create(player(7), PlayerInfoType_SearchResult);
    world.open(card);
    world.tapNode(card->getAddItem());
    // Only the presence of the key is checked here; the accept test below compares the whole body.
    EXPECT_NE(world.lastBody().find("\"targetPlayerId\""), std::string::npos);
    // The handler is called directly, first with failure and then with success, so one card shows
    // both outcomes: it stays open on the first and closes on the second.
    card->handleSendFriendRequestCompleted(false, nullptr);
    world.settle();
    EXPECT_EQ(world.top(), card);
    card->handleSendFriendRequestCompleted(true, nullptr);
    world.settle();
    EXPECT_EQ(world.top(), nullptr);
}

TEST(PlayerCard, AcceptingARequestRemovesItsMailAndOkKeepsIt)
{
    for (bool accept : {true, false}) {
        FriendWorld world;
        MessageData* mail = MessageData::data();
        Array* inbox = Array::create();
        inbox->addObject(mail);
        world.game()->getInboxData()->messageArray = inbox;
        PlayerInfoPopup* card = PlayerInfoPopup::create(player(7), PlayerInfoType_FriendRequest);
        // The card has to know which mail it was opened from, or accepting could not take that
        // mail out of the inbox.
        card->setMessageData(mail);
        world.open(card);
        EXPECT_EQ(world.topTitle(), "要加為好友嗎?");
        EXPECT_EQ(card->getCloseItem()->getPosition().x, -50);
        // On a request card the close item is the OK button: it closes the card without sending
        // anything.
        world.tapNode(accept ? card->getAddItem() : card->getCloseItem());
        if (accept) {
            EXPECT_EQ(world.lastBody(), "{ \"targetPlayerId\" : 7 }");
            world.answerBody(R"({"friendInfo":[],"fData":)" + record(7) + "}");
        }
        world.settle();
        EXPECT_EQ(world.top(), nullptr) << accept;
        // Accepting takes the mail out after the server's answer, giving 0; OK leaves the one mail
        // where it was.
        EXPECT_EQ(inbox->count(), accept ? 0u : 1u);
        if (!accept) {
            EXPECT_TRUE(world.sent().empty());
        }
    }
}

// A world just after a battle fought with partner 42, whose ID and 5 friend points are stored
// where the check popup picks them up.
class AfterBattle : public FriendWorld {
public:
    AfterBattle()
    {
        game()->getSystemData()->partnerPlayerId = 42;
        game()->getSystemData()->partnerFriendPoint = 5;
        game()->_curGameState = GameState_InGame;  // leaving a battle
    }
    // The friend array is filled before the popup exists, so it is in place whenever the popup
    // decides whether partner 42 is already a friend.
    FriendPointCheckPopup* openCheck(bool partnerIsFriend)
    {
        Array* friends = Array::create();
        if (partnerIsFriend) friends->addObject(player(42));
        game()->getFriendListData()->friendArray = friends;
        FriendPointCheckPopup* check = FriendPointCheckPopup::create();
        open(check);
        return check;
    }
    // The controller is shared, so a menu state set in one world can still be there in the next.
    GameLayerFlowController* flow() const { return GameLayerFlowController::sharedManager(); }
};

TEST(AfterBattleCheck, LooksThePartnerUpAndOffersARequestToAStranger)
{
    AfterBattle world;
    FriendPointCheckPopup* check = world.openCheck(false);
    // Opening the popup is enough to send the lookup of the stored partner.
    EXPECT_EQ(world.lastBody(), "{ \"targetPlayerId\" : 42 }");
    EXPECT_EQ(check->getPartnerCell(), nullptr);  // title and buttons only until the answer
    world.answerBody(R"({"isPlayer":true,"searchResult":)" + record(42) + "}");
    ASSERT_NE(check->getPartnerCell(), nullptr);
    EXPECT_EQ(check->getFriendPointLabel()->getString(), "得到  5");
    EXPECT_NE(check->getBodyLabel(), nullptr);

    world.tapNode(check->getConfirmItem());
    // The lookup and the friend request make two.
    EXPECT_EQ(world.sent().size(), 2u);
    EXPECT_NE(world.lastBody().find("\"targetPlayerId\""), std::string::npos);
    // A failed request says so and lets the player try again.
    check->handleSendFriendRequestCompleted(false, nullptr);
    world.settle();
    EXPECT_EQ(world.topTitle(), "[Failed]");
    EXPECT_EQ(world.topBody(), "Failed");
    world.closeTop();
    check->handleSendFriendRequestCompleted(true, nullptr);
    EXPECT_TRUE(check->isAlreadyFriend());
}

TEST(AfterBattleCheck, AFriendGetsNoBodyAndEitherButtonLeavesForTheMenu)
{
    for (bool dungeon : {false, true}) {
        for (bool confirm : {false, true}) {
            AfterBattle world;
            world.game()->_isDungeonGame = dungeon;
            FriendPointCheckPopup* check = world.openCheck(true);
            // A friend is looked up as well, and that lookup is the single request counted below.
            world.answerBody(R"({"isPlayer":true,"searchResult":)" + record(42) + "}");
            EXPECT_EQ(check->getBodyLabel(), nullptr);
            // Set again in each round because the controller is shared. The rounds outside a
            // dungeon expect this value to come through unchanged, and a Dungeon state left from
            // before would fail them.
            world.flow()->_nextGameMenuState = GameMenuState_WorldMap;
            world.tapNode(confirm ? check->getConfirmItem() : check->getCloseItem());
            EXPECT_EQ(world.sent().size(), 1u) << "a friend gets no request";
            EXPECT_EQ(world.flow()->_nextGameMenuState, dungeon ? GameMenuState_Dungeon : GameMenuState_WorldMap);
            EXPECT_EQ(world.game()->_nextGameState, GameState_GameMenu);
            // Cleared again so that a dungeon round leaves no flag behind for later worlds.
            world.game()->_isDungeonGame = false;
        }
    }
}

// The social-network road of the login popup, driven through its steps'
// answers as the server client hands them over.
class SocialLogin : public ScreenWorld {
public:
    // The login member's initializer has already run here, so the delegate and its popup exist.
    // The mode is set before the popup is shown, and the delegate is passed along with it so that
    // it can follow the popup's closing.
    SocialLogin()
    {
        login->setValue(FacebookLoginPopup::Mode_AskFirst);
        popups()->showPopup(login->getPopup(), nullptr, stage(), kOpenerZ, login.get());
        settle();
    }
    FacebookLoginPopup* popup() const { return login->getPopup(); }
    // Two frames are enough for the popup to show its new state after a press. A press that closes
    // it needs settle as well, as in the completed-sequence test.
    void pressLogin()
    {
        tapNode(popup()->getLoginItem());
        clock.advanceFrames(2);
    }
    // Held by the world so that the login state can still be read after the popup has closed.
    RefPtr<FacebookLoginPopupDelegateClass> login = FacebookLoginPopupDelegateClass::create();
};

TEST(SocialLoginPopup, AsksFirstAndACompletedSequenceClosesWithState1)
{
    SocialLogin world;
    FacebookLoginPopup* popup = world.popup();
    EXPECT_EQ(popup->getHeadingLabel()->getString(), "請先登入");
    EXPECT_EQ(popup->getMessageLabel()->getString(), "分享前請先登入facebook!");
    world.pressLogin();
    EXPECT_TRUE(popup->isBusy());
    EXPECT_EQ(popup->getHeadingLabel()->getString(), "登錄");
    EXPECT_FALSE(popup->getLoginItem()->isEnabled());
    // The three steps are reported in their working order: log in, bind the account, import the
    // friends. Only after the last does the popup show success and enable its button again.
    popup->handleLoginFacebookCompleted(true);
    popup->handleBindFacebookCompleted(true, "");
    popup->handleImportFacebookFriendCompleted(true);
    world.clock.advanceFrames(2);
    EXPECT_EQ(popup->getHeadingLabel()->getString(), ScreenWorld::text(MessageKey_FacebookSequence_Success_Title));
    EXPECT_TRUE(popup->getLoginItem()->isEnabled());
    // Success alone does not change the state. It is still 0 here and becomes 1 once the popup is
    // closed from the success page.
    EXPECT_EQ(world.login->getLoginState(), 0);
    world.pressLogin();  // now it closes
    world.settle();
    EXPECT_EQ(world.top(), nullptr);
    EXPECT_EQ(world.login->getLoginState(), 1);
}

TEST(SocialLoginPopup, ABindReferenceOf16CharactersTakesTheSmallerMessage)
{
    const struct {
        const char* reference;
        float size;
        Vec2 message, button;
    } cases[] = {{"123456789012345", 16, {0, 15}, {0, -45}}, {"1234567890123456", 14, {0, 5}, {0, -65}}};
    // The change comes between 15 and 16 characters: the font goes from 16 to 14, the message
    // moves down from 15 to 5 and the button from -45 to -65.
    for (const auto& c : cases) {
        SocialLogin world;
        SCOPED_TRACE(c.reference);
        world.pressLogin();
        // A bind failure is reported straight away, without a login answer before it, since only
        // the resulting page matters here.
        world.popup()->handleBindFacebookCompleted(false, c.reference);
        world.clock.advanceFrames(2);
        EXPECT_EQ(world.popup()->getShownState(), FacebookLoginPopup::State_BindFailed);
        EXPECT_EQ(world.popup()->getMessageLabel()->getFontSize(), c.size);
        EXPECT_EQ(world.popup()->getMessageLabel()->getPosition(), c.message);
        EXPECT_EQ(world.popup()->getLoginItem()->getPosition(), c.button);
        EXPECT_NE(world.popup()->getMessageLabel()->getString().find(c.reference), std::string::npos);
    }
}

TEST(SocialLoginPopup, AFailureCanBeRetriedAndItsOutcomeShownAgain)
{
    SocialLogin world;
    const std::string failed = ScreenWorld::text(MessageKey_FacebookSequence_LoginFailed_Title);
    // The second round proves that a failure leaves the button usable and that the same outcome
    // can be shown twice in a row.
    for (int round = 0; round < 2; ++round) {
        world.pressLogin();
        // The heading must first return to the progress text, or the failure title checked below
        // could simply be the one left from the round before.
        EXPECT_EQ(world.popup()->getHeadingLabel()->getString(), "登錄");
        world.popup()->handleLoginFacebookCompleted(false);
        world.clock.advanceFrames(2);
        EXPECT_EQ(world.popup()->getHeadingLabel()->getString(), failed) << round;
    }
    // Closing with the close button leaves the final state 0.
    world.tapNode(world.popup()->getCloseItem());
    world.settle();
    EXPECT_EQ(world.login->getLoginState(), 0);
}

TEST(SocialLoginPopup, AClosedPopupHearsNoLateAnswer)
{
    SocialLogin world;
    world.pressLogin();
    // The popup makes itself the client's handler while its request is under way.
    EXPECT_EQ(world.client()->getSocialRequestEventHandler(), world.popup());
    world.tapNode(world.popup()->getCloseItem());
    world.settle();
    // Closing has to clear the handler; otherwise the client would go on pointing at a popup that
    // is gone when a late answer came in.
    EXPECT_EQ(world.client()->getSocialRequestEventHandler(), nullptr);
}

}  // namespace
