// The reply dispatcher over canned answers: its steps, the value kinds, the
// refusals with their popups and corrected values, the reference body, the
// resend rules, and how the waiting screen hears of a failure.
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "ClientWorld.h"
#include "Popup/InsufficientGemNoticePopup.h"
#include "Popup/RestoreEnergyNoticePopup.h"
#include "base/Clock.h"
#include "scene/Application.h"
#include "scene/Director.h"

using namespace clienttest;

namespace {

// Answers of the player-id test: the local player is 0 unless a case says.
struct StepCase {
    const char* name;
    std::function<void(ClientWorld&)> deliver;
    const char* log;           // a line the step logs ("" for none asked)
    MessageKey title;          // the popup shown
    // Whether the client's stored answer text differs from "{}" afterwards, which tells how far
    // into the envelope the dispatcher got.
    bool answerTextReplaced;
    bool reachedServer;        // the friend-code flag
};

// The enum's count serves as the mark for "no popup" or "no fixed body", since it is not itself
// the key of a text.
const MessageKey kNone = MessageKey_Count;

// Notes what the player data and the handler slot look like while the call is running. Looking
// only after the answer could not show whether the call came before or after the other changes.
class BattleScreen : public GeneralHelperEventHandler {
public:
    void singleBattleRequestCompleted(bool ok) override
    {
        calls.push_back(ok);
        staminaSeen = GameManager::sharedManager()->getPlayerData()->playerSTA;
        slotHeldDuringCall = ServerManager::sharedManager()->getGeneralHelperEventHandler() == this;
    }
    std::vector<bool> calls;
    int staminaSeen = -1;
    // Starts as true, so a test expecting false also fails when the call never comes.
    bool slotHeldDuringCall = true;
};

// A screen of one handler family that notes the failures it hears of.
template <class Handler>
class FailureJournal : public Handler {
public:
    void handleRequestFailed(const std::string& key) override { failed.push_back(key); }
    std::vector<std::string> failed;
};
using ShopScreen = FailureJournal<ShopRequestEventHandler>;
using SocialScreen = FailureJournal<SocialRequestEventHandler>;

}  // namespace

// The rows go through the dispatcher's steps in order: response, transfer, envelope, inner text,
// player id and finally the action key. A row's last two values tell how far its answer came: a
// broken envelope gives false and false, another player's answer true and false, an accepted one
// true and true.
TEST(Dispatcher, EachStepOfAnUnusableAnswerShowsItsPopup)
{
    const StepCase cases[] = {
        {"no response object", [](ClientWorld& w) { w.noResponse(); }, "no response", MessageKey_ReConnectTitle,
         false, false},
        {"failed transfer", [](ClientWorld& w) { w.failTransfer(-1, "refused"); },
         "response failed with error buffer: refused", MessageKey_ReConnectTitle, false, false},
        {"outer text not JSON", [](ClientWorld& w) { w.answerOuter("<html>"); }, "", MessageKey_UnExpectedErrorTitle,
         false, false},
        {"outer key a number", [](ClientWorld& w) { w.answerOuter("{\"key\":1700000123,\"hashedStr\":\"x\"}"); }, "",
         MessageKey_UnExpectedErrorTitle, false, false},
        {"outer an array", [](ClientWorld& w) { w.answerOuter("[1,2]"); }, "", MessageKey_UnExpectedErrorTitle, false,
         false},
        {"cipher text that does not open", [](ClientWorld& w) { w.answerOuter("{\"key\":\"1\",\"hashedStr\":\"AAAA\"}"); },
         "resDataBody.acitonKey not found", MessageKey_UnExpectedErrorTitle, true, false},
        {"inner without an action key", [](ClientWorld& w) { w.answer("{\"playerId\":0,\"resBody\":{}}"); },
         "resDataBody.acitonKey not found", MessageKey_UnExpectedErrorTitle, true, false},
        {"inner not an object", [](ClientWorld& w) { w.answer("[\"actionKey\"]"); }, "resDataBody.acitonKey not found",
         MessageKey_UnExpectedErrorTitle, true, false},
        {"another player's answer", [](ClientWorld& w) { w.answer(innerAnswer("gameLogin_login", "{}", 9)); },
         "player id incorrect", MessageKey_UnExpectedErrorTitle, true, false},
        {"a player id written 0.0", [](ClientWorld& w) { w.answer("{\"playerId\":0.0,\"actionKey\":\"handshake\"}"); },
         "player id incorrect", MessageKey_UnExpectedErrorTitle, true, false},
        {"a key no row names", [](ClientWorld& w) { w.answer(innerAnswer("brandNewKey", "{}")); }, "", kNone, true, true},
        {"the re-download's own key", [](ClientWorld& w) { w.answer(innerAnswer("reDownloadPatch", "{}")); }, "", kNone,
         true, true},
        {"the social lookup skips the player test",
         [](ClientWorld& w) { w.answer(innerAnswer("facebook_startWithFb", R"({"isPlayerFound":false})", 55)); },
         "ServerManager::facebook_startWithFbCompleted()", kNone, true, true},
    };
    for (const StepCase& c : cases) {
        // A new world for each row starts with an empty popup stack, the friend code off and no
        // stored answer, so no row sees what an earlier one left.
        ClientWorld world;
        // The handshake only provides a waiting request. The action key in the answer decides what
        // is run, not the key of the request.
        world.client()->handshake();
        c.deliver(world);
        world.settle();
        if (*c.log) {
            EXPECT_TRUE(world.logs.contains(c.log)) << c.name;
        }
        if (c.title == kNone) {
            EXPECT_EQ(world.top(), nullptr) << c.name;
        } else {
            EXPECT_EQ(world.topTitle(), ClientWorld::text(c.title)) << c.name;
        }
        // The text is replaced as soon as the envelope has the right shape, even if the deciphered
        // result is useless: the "AAAA" row counts as replaced, while the row with a numeric key
        // does not.
        EXPECT_EQ(world.client()->resBodyText() != "{}", c.answerTextReplaced) << c.name;
        // The constructor turned the flag off, so true means that this answer passed the player
        // test or, for the social lookup, was excused from it.
        EXPECT_EQ(world.game()->getEnableFriendCode(), c.reachedServer) << c.name;
        EXPECT_EQ(world.popups()->getNetworkLoadingCount(), 0) << c.name << ": every answer ends its wait";
    }
}

TEST(Dispatcher, ValueKindsAreTheWrittenKinds)
{
    // The numbers sit on the borders between kinds. 2147483648 is one more than the largest int,
    // so it passes as Int64 only. 18446744073709551615 is too large for Int64 and passes as
    // Double. 3.0 and 1e3 are whole in value but written as doubles, so they fail as Int.
    rapidjson::Document doc;
    doc.Parse("{\"three\":3.0,\"big\":2147483648,\"two\":2,\"exp\":1e3,\"huge\":18446744073709551615,"
              "\"yes\":true,\"text\":\"x\",\"list\":[],\"object\":{},\"nothing\":null}");
    struct Case {
        const char* member;
        ResValueType kind;
        bool passes;
    } cases[] = {
        {"three", ResValueType_Double, true}, {"three", ResValueType_Int, false}, {"three", ResValueType_Int64, false},
        {"big", ResValueType_Int64, true},    {"big", ResValueType_Int, false},   {"big", ResValueType_Double, false},
        {"two", ResValueType_Int, true},      {"two", ResValueType_Int64, true},  {"two", ResValueType_Double, false},
        {"exp", ResValueType_Double, true},   {"exp", ResValueType_Int, false},   {"huge", ResValueType_Double, true},
        {"huge", ResValueType_Int64, false},  {"yes", ResValueType_Bool, true},   {"yes", ResValueType_Int, false},
        {"text", ResValueType_String, true},  {"list", ResValueType_Array, true}, {"list", ResValueType_Object, false},
        {"object", ResValueType_Object, true}, {"nothing", ResValueType_Object, false},
        {"absent", ResValueType_String, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ServerManager::validateResponse(ServerManager::member(doc, c.member), c.kind), c.passes)
            << c.member << " as kind " << c.kind;

    // This capture starts after the table, whose "absent" row also validates a missing member, so
    // the lines found below come from these calls.
    engine::LogCapture logs;
    EXPECT_FALSE(ServerManager::validateResponse(ServerManager::member(doc, "absent"), ResValueType_Int));
    EXPECT_TRUE(logs.contains("value is null"));
    EXPECT_FALSE(ServerManager::validateResponse(doc["two"], static_cast<ResValueType>(9)));
    EXPECT_TRUE(logs.contains("Unknow validate type"));
    // Lookups can therefore be chained without testing each level first; the kind check at the end
    // turns the null away.
    EXPECT_TRUE(ServerManager::member(doc["list"], "inside").IsNull()) << "a member below a non-object reads null";
}

// Each reason is answered with the same set of corrected values, so the rows differ only in popup,
// body and whether those values are applied. "SomethingNew" stands for a reason the client has no
// case for and gets the same popup as "UnExpectedError".
TEST(Dispatcher, EachReasonShowsItsPopupThenTheCorrectedValuesApply)
{
    struct Case {
        const char* reason;
        int identity;
        MessageKey title;
        MessageKey body;  // kNone: the popup's own body
        bool referenceBody;
    } cases[] = {
        {"ServerInMaintain", SimpleNoticePopup::IDENTITY, MessageKey_ServerStatusRepairTitle, kNone, false},
        {"PlayerStatusIncorrect", SimpleNoticePopup::IDENTITY, MessageKey_SorryTitle, kNone, true},
        {"NotEnoughGem", InsufficientGemNoticePopup::IDENTITY, MessageKey_NoMagicGemTitle, kNone, false},
        {"NotEnoughGold", SimpleNoticePopup::IDENTITY, MessageKey_InsufficientGoldTitle, MessageKey_InsufficientGoldBody,
         false},
        {"NotEnoughFriendPoint", SimpleNoticePopup::IDENTITY, MessageKey_NoHeroPointTitle, MessageKey_NoHeroPointBody,
         false},
        {"NotEnoughSTA", RestoreEnergyNoticePopup::IDENTITY, MessageKey_NoSTATitle, kNone, false},
        {"DevilCardIsMax", SimpleNoticePopup::IDENTITY, MessageKey_SorryTitle, MessageKey_ErrorType_DevilCardIsMax, true},
        {"HeroCardLocked", SimpleNoticePopup::IDENTITY, MessageKey_SorryTitle, MessageKey_ErrorType_HeroCardLocked, true},
        {"HeroCardUnLocked", SimpleNoticePopup::IDENTITY, MessageKey_SorryTitle, MessageKey_ErrorType_HeroCardUnLocked,
         true},
        {"HeroCardIsMax", SimpleNoticePopup::IDENTITY, MessageKey_SorryTitle, MessageKey_Upgrade_Maxlevel_Warn_Body, true},
        {"ApiNotReady", SimpleNoticePopup::IDENTITY, MessageKey_SorryTitle, MessageKey_ErrorType_ApiNotReady, true},
        {"UnExpectedError", SimpleNoticePopup::IDENTITY, MessageKey_UnExpectedErrorTitle, MessageKey_UnExpectedErrorBody,
         true},
        {"SomethingNew", SimpleNoticePopup::IDENTITY, MessageKey_UnExpectedErrorTitle, MessageKey_UnExpectedErrorBody,
         true},
    };
    // Both gold members are present on purpose: the gold goes from 1 to 500 and then to 700, so a
    // final 700 shows which of them is applied last.
    const std::string corrected = "{\"playerSta\":3,\"playerCurMaxSta\":30,\"curGem\":8,\"backpackSlot\":6,"
                                  "\"curGold\":500,\"correctGold\":700,\"correctFriendPoint\":90}";
    for (const Case& c : cases) {
        ClientWorld world;
        world.game()->getGameData()->gold = 1;
        world.client()->handshake();
        world.answer(refusal(c.reason, corrected));
        world.settle();
        ASSERT_NE(world.top(), nullptr) << c.reason;
        EXPECT_EQ(world.top()->getIdentity(), c.identity) << c.reason;
        EXPECT_EQ(world.topTitle(), ClientWorld::text(c.title)) << c.reason;
        if (c.body != kNone) {
            const std::string text = ClientWorld::text(c.body);
            // The reference body is worked out after the answer, so it holds this refusal's log
            // id, as the popup does.
            EXPECT_EQ(world.topBody(), c.referenceBody ? world.client()->referenceBody(text) : text) << c.reason;
        }
        const bool maintenance = std::string(c.reason) == "ServerInMaintain";
        PlayerData* player = world.game()->getPlayerData();
        // Both sides are truth values: stamina 3 of 30 must hold for every reason except
        // maintenance, where it must not. Maintenance applies no corrected values, so the checks
        // after the next line are left out for it.
        EXPECT_EQ(player->playerSTA == 3 && player->playerMaxSTA == 30, !maintenance) << c.reason;
        if (maintenance) continue;
        EXPECT_EQ(world.game()->getMagicGem(), 8) << c.reason;
        EXPECT_EQ(world.game()->getGameData()->backpackSize, 6) << c.reason;
        EXPECT_EQ(world.game()->getGold(), 700) << c.reason << ": correctGold comes after curGold";
        EXPECT_EQ(world.game()->getFriendPoint(), 90) << c.reason;
        // These are the rows with a reference body, without the account notice, which has one too
        // but stays at the ordinary order.
        const bool unexpected = c.referenceBody && std::string(c.reason) != "PlayerStatusIncorrect";
        // INT_MAX puts these notices above whatever else is shown; the others sit at 10.
        EXPECT_EQ(world.top()->getZOrder(), unexpected ? INT_MAX : 10) << c.reason;
    }
}

TEST(Dispatcher, RefusalEdgeCases)
{
    {
        ClientWorld world;
        world.game()->getGameData()->gold = 40;
        world.client()->handshake();
        // The body has no gold member at all, and its friend points are a text. Each value is
        // checked on its own, so neither the gap nor the wrong kind keeps the popup from showing.
        world.answer(refusal("NotEnoughGold", "{\"correctFriendPoint\":\"9\"}"));
        EXPECT_EQ(world.game()->getGold(), 40) << "no curGold: the gold stays";
        EXPECT_EQ(world.topTitle(), ClientWorld::text(MessageKey_InsufficientGoldTitle));
        EXPECT_EQ(world.game()->getFriendPoint(), 0) << "a text is no int";
    }
    {
        ClientWorld world;
        world.game()->getGameData()->gold = 40;
        world.client()->handshake();
        // With no correctGold to follow it, curGold alone sets the gold, here from 40 to 300.
        world.answer(refusal("NotEnoughGold", "{\"curGold\":300}"));
        EXPECT_EQ(world.game()->getGold(), 300);
    }
    {
        ClientWorld world;
        world.client()->handshake();
        // Written out by hand, because refusal() always adds a resBody.
        world.answer("{\"playerId\":0,\"actionKey\":\"error\",\"reason\":\"NotEnoughGem\"}");
        EXPECT_EQ(world.top()->getIdentity(), InsufficientGemNoticePopup::IDENTITY) << "no resBody: popup, nothing applied";
    }
    {
        ClientWorld world;
        world.client()->handshake();
        // The local player is 0 and the answer names 31, so the gem popup gives way to the
        // unexpected-error one.
        world.answer(refusal("NotEnoughGem", "{\"curGem\":5}", 31));
        EXPECT_EQ(world.topTitle(), ClientWorld::text(MessageKey_UnExpectedErrorTitle)) << "another player's refusal";
        EXPECT_EQ(world.game()->getMagicGem(), 0) << "applies no corrected values";
    }
    {
        ClientWorld world;
        world.client()->handshake();
        // The same foreign id 31 as above, yet the maintenance notice still shows, so a client
        // whose player id does not match learns of it too.
        world.answer(refusal("ServerInMaintain", "{\"curGem\":5}", 31));
        EXPECT_EQ(world.topTitle(), ClientWorld::text(MessageKey_ServerStatusRepairTitle))
            << "maintenance comes before the player test";
        // The two line breaks belong to the body. Closing the notice ends the game only when the
        // text matches with them.
        EXPECT_EQ(world.topBody(), ClientWorld::text(MessageKey_ServerStatusRepairBody) + "\n\n");
        EXPECT_EQ(world.game()->getMagicGem(), 0);
    }
}

TEST(Dispatcher, TheReferenceBodyNamesThePlayerAndTheLastAnswer)
{
    ClientWorld world;
    world.game()->getPlayerData()->playerId = 42;
    // Both numbers are padded to nine digits, so 42 becomes 000000042. Before any answer there is
    // no log id and the reference is all zeros.
    EXPECT_EQ(world.client()->referenceBody("Oops"), "Oops\n\n我的ID: 000000042\nRef: 000000000");
    world.client()->handshake();
    world.answer(refusal("ApiNotReady", "{}", 42));
    EXPECT_EQ(world.client()->referenceBody("Oops"), "Oops\n\n我的ID: 000000042\nRef: 000000012");
    EXPECT_EQ(world.topBody(), world.client()->referenceBody(ClientWorld::text(MessageKey_ErrorType_ApiNotReady)));

    // A stored text that cannot be parsed is treated like no answer: the reference returns to
    // zeros and the player id stays.
    world.client()->setResBodyStr(engine::String::create("not json"));
    EXPECT_EQ(world.client()->referenceBody("x"), "x\n\n我的ID: 000000042\nRef: 000000000");
}

TEST(Dispatcher, TheCustomerServiceNoticeCarriesTheSupportAddresses)
{
    ClientWorld world;
    world.client()->handshake();
    world.answer(refusal("PlayerStatusIncorrect"));
    const std::string body = world.topBody();
    // rfind with position 0 can match only at the very start, so this tests for a prefix. The
    // contact details themselves are not compared, only the labels around them.
    EXPECT_EQ(body.rfind("由於玩家帳號異常, 請經電郵或Facebook Fan Page聯絡客戶服務, 並提供你的ID。\n電郵: ", 0), 0u) << body;
    EXPECT_NE(body.find("\nfacebook: "), std::string::npos);
    EXPECT_NE(body.find("\n\n我的ID: 000000000\nRef: 000000012"), std::string::npos);
    EXPECT_EQ(world.topNotice()->getNoticeType(), SimpleNoticeType_None);
}

// Each failed transfer puts up its own popup, but they share one pending action. Closing the first
// uses it up, and closing the second finds nothing left to send.
TEST(Dispatcher, TwoReconnectPopupsResendTheLastPostOnce)
{
    ClientWorld world;
    world.client()->system_checkUpdate("mainMenu");
    world.client()->gameLogin_login();
    world.failTransfer();
    world.failTransfer();
    world.settle();
    EXPECT_EQ(world.popups()->getStackSize(), 2u);
    // Five seconds pass before the resend, so an envelope built anew would carry another time
    // stamp and the comparison of bodies below would fail.
    engine::Clock::advance(5);
    world.closeTop();
    ASSERT_EQ(world.sent().size(), 3u);
    EXPECT_EQ(world.sent()[2].tag, "gameLogin_login") << "the most recent post, not the one that failed first";
    EXPECT_EQ(world.sent()[2].body, world.sent()[1].body)
        << "the same envelope, time stamp and all: the server tells a resend by it";
    world.closeTop();
    EXPECT_EQ(world.sent().size(), 3u) << "the pending action was used up";
}

// The checkpoint is posted after the battle start and would replace it if both used the one resend
// slot. It is kept in a list of its own instead, and closing one popup sends both, the slot first.
TEST(Dispatcher, BackgroundRequestsNeverTakeTheResendSlot)
{
    ClientWorld world;
    world.client()->inGame_startSinglePlayBattle("level3");
    world.client()->tutorial_updateTutorialStartState(20);
    world.failTransfer();
    world.failTransfer();
    world.closeTop();
    ASSERT_EQ(world.sent().size(), 4u);
    EXPECT_EQ(world.sent()[2].tag, "inGame_startSinglePlayBattle") << "the battle start the player waits for";
    EXPECT_EQ(world.sent()[3].tag, "tutorial_updateTutorialStartState") << "then the failed checkpoint, once";
    // The inner texts are compared and not the envelopes, so this asks only that the same content
    // goes out again.
    EXPECT_EQ(ClientWorld::innerOf(world.sent()[3]), ClientWorld::innerOf(world.sent()[1]));
    EXPECT_EQ(world.client()->getFailedBackgroundRequestCount(), 0u);
    world.closeTop();
    EXPECT_EQ(world.sent().size(), 4u);
}

// Counterpart of the test above: here the battle start is answered before the checkpoint fails, so
// closing the popup must send the checkpoint alone.
TEST(Dispatcher, AnAnsweredSlotIsNotResentWithTheFailedBackgroundRequest)
{
    ClientWorld world;
    world.client()->inGame_startSinglePlayBattle("level3");
    world.client()->tutorial_updateTutorialStartState(20);
    // Answers go to the oldest request, so this one serves the battle start. A key no row names
    // still counts as a usable answer and empties the resend slot.
    world.answer(innerAnswer("brandNewKey", "{}"));
    world.failTransfer();
    world.closeTop();
    // Two first sends and one resend; a fourth entry would mean the answered battle start went out
    // again.
    ASSERT_EQ(world.sent().size(), 3u);
    EXPECT_EQ(world.sent()[2].tag, "tutorial_updateTutorialStartState");
}

// A background answer that arrives but cannot be used goes once more when
// its notice closes; a second unusable answer is only logged.
TEST(Dispatcher, AnUnusableBackgroundAnswerIsSentOnceMoreWhenItsNoticeCloses)
{
    struct Case {
        const char* what;
        std::function<void(ClientWorld&)> spoil;
    };
    // The three answers fail at different steps: the envelope is cut off after "key", the body
    // lacks its tutorialStartState, and the refusal is well formed but declines. Each must lead to
    // the same single resend.
    const Case cases[] = {
        {"a malformed envelope", [](ClientWorld& w) { w.answerOuter("{\"key\":"); }},
        {"an answer failing its check",
         [](ClientWorld& w) { w.answer(innerAnswer("tutorial_updateTutorialStartState", "{}")); }},
        {"a refusal", [](ClientWorld& w) { w.answer(refusal("ApiNotReady")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClientWorld world;
        // The state starts at 3 and the request asks for 14, so a 3 afterwards shows that the
        // unusable answer changed nothing.
        world.game()->getGameData()->tutorialStartState = 3;
        world.client()->tutorial_updateTutorialStartState(14);
        c.spoil(world);
        world.settle();
        EXPECT_EQ(world.game()->getTutorialStartState(), 3);
        EXPECT_EQ(world.client()->getFailedBackgroundRequestCount(), 1u);
        world.closeTop();
        ASSERT_EQ(world.sent().size(), 2u);
        EXPECT_EQ(world.sent()[1].tag, "tutorial_updateTutorialStartState");
        EXPECT_EQ(ClientWorld::innerOf(world.sent()[1]), ClientWorld::innerOf(world.sent()[0]));
        // Opened after the first round, so the line looked for below can only come from the second
        // unusable answer.
        engine::LogCapture log;
        // The same bad answer now meets the resent request, which has used its one extra try.
        c.spoil(world);
        world.closeTop();
        EXPECT_EQ(world.sent().size(), 2u) << "not a third time";
        EXPECT_TRUE(log.containsSubstring("answered unusably again"));
    }
}

TEST(Dispatcher, ANewerCheckpointReplacesOneWaitingToBeSentAgain)
{
    ClientWorld world;
    world.game()->getGameData()->tutorialStartState = 3;
    world.client()->tutorial_updateTutorialStartState(14);
    // The empty body fails its check, so checkpoint 14 is now waiting for its notice to close.
    world.answer(innerAnswer("tutorial_updateTutorialStartState", "{}"));
    // Sending 20 drops the waiting 14 at once. Otherwise closing the notice would post 14 after 20
    // and set the saved progress back.
    world.client()->tutorial_updateTutorialStartState(20);
    EXPECT_EQ(world.client()->getFailedBackgroundRequestCount(), 0u) << "14 would only undo 20";
    world.answer(innerAnswer("tutorial_updateTutorialStartState", "{\"tutorialStartState\":20}"));
    // The first answer's notice is still open. Closing it must send nothing, which leaves the
    // count at the two original posts.
    world.closeTop();
    EXPECT_EQ(world.sent().size(), 2u);
    EXPECT_EQ(world.game()->getTutorialStartState(), 20);
}

// The order is read from the stamina: it is 9 before the answer and the refusal corrects it to 1.
// A screen that saw 9 was told before the correction.
TEST(Dispatcher, ARefusedBattleStartTellsItsScreenBeforeTheCorrectedValues)
{
    ClientWorld world;
    BattleScreen screen;
    world.game()->getPlayerData()->playerSTA = 9;
    world.client()->setGeneralHelperEventHandler(&screen);
    world.client()->inGame_startSinglePlayBattle("level3");
    world.answer(refusal("NotEnoughSTA", "{\"playerSta\":1}"));
    EXPECT_EQ(screen.calls, std::vector<bool>{false});
    EXPECT_EQ(screen.staminaSeen, 9);
    // The slot is emptied before the screen is called, so one request can report to it only once.
    EXPECT_FALSE(screen.slotHeldDuringCall);
    EXPECT_EQ(world.client()->getGeneralHelperEventHandler(), nullptr);
    EXPECT_EQ(world.game()->getPlayerData()->playerSTA, 1);
}

TEST(Dispatcher, FailuresReachTheSlotOfTheRequestsFamily)
{
    ClientWorld world;
    ShopScreen shop;
    SocialScreen social;
    world.client()->setShopRequestEventHandler(&shop);
    world.client()->setSocialRequestEventHandler(&social);
    // Setting the key and body directly and then sending skips the named request methods, so the
    // test can pick a key from any family.
    world.client()->setCurrentRequest("shop_extendBag", "{}");
    world.client()->doHttpAction();
    world.answer(refusal("NotEnoughGem"));
    world.client()->setCurrentRequest("friend_sendFdReq", "{}");
    world.client()->doHttpAction();
    // This answer carries no key that could be read, so the family must come from the request that
    // was sent.
    world.answerOuter("not an envelope");
    EXPECT_EQ(shop.failed, std::vector<std::string>{"shop_extendBag"});
    EXPECT_EQ(social.failed, std::vector<std::string>{"friend_sendFdReq"}) << "an unusable answer too";

    engine::LogCapture logs;
    // With the shop slot emptied, the failure has no shop screen to go to and must still be
    // handled to the end.
    world.client()->setShopRequestEventHandler(nullptr);
    world.client()->setCurrentRequest("luckyDraw_getIsResume", "{}");
    world.client()->doHttpAction();
    world.answer(refusal("ApiNotReady"));
    EXPECT_TRUE(world.top() != nullptr) << "nobody waits: only the popup";
}

// The screens are destroyed at the end of the inner block without being unregistered by hand.
// Their slots must be null afterwards, or the next answer would call an object that no longer
// exists.
TEST(Dispatcher, AScreenThatGoesLeavesItsSlotEmpty)
{
    ClientWorld world;
    {
        BattleScreen battle;
        ShopScreen shop;
        world.client()->setGeneralHelperEventHandler(&battle);
        world.client()->setShopRequestEventHandler(&shop);
    }
    EXPECT_EQ(world.client()->getGeneralHelperEventHandler(), nullptr);
    EXPECT_EQ(world.client()->getShopRequestEventHandler(), nullptr);

    // The second screen has the same type but was never registered, so its end must leave the slot
    // alone.
    SocialScreen kept;
    world.client()->setSocialRequestEventHandler(&kept);
    { SocialScreen other; }
    EXPECT_EQ(world.client()->getSocialRequestEventHandler(), &kept) << "only the slot that holds it is cleared";
}

// The popup is queued while the gold notice is open and must wait for it. Closing the notice
// brings it up without another call from the test.
TEST(Dispatcher, AQueuedPopupFollowsAnyServerClientPopupThatCloses)
{
    ClientWorld world;
    world.client()->handshake();
    world.answer(refusal("NotEnoughGold"));
    world.popups()->queuePopup(SimpleNoticePopup::create(SimpleNoticeType_Coin, "queued", "next"));
    world.closeTop();
    EXPECT_EQ(world.topTitle(), "queued");
}

TEST(Dispatcher, TheVersionNoticeLeadsToTheStorePageAndResendsNothing)
{
    ClientWorld world;
    // The answer names player 5 as well, so it passes the player test and the version notice is
    // not hidden behind an unexpected-error popup.
    world.game()->getPlayerData()->playerId = 5;
    world.client()->gameLogin_login();
    world.answer(innerAnswer("versionUpdate", "{}", 5));
    EXPECT_EQ(world.topTitle(), ClientWorld::text(MessageKey_VersionUpdateTitle));
    EXPECT_EQ(world.topBody(), ClientWorld::text(MessageKey_VersionUpdateBody_Android));
    EXPECT_FALSE(world.logs.contains("ServerManager::gameLogin_loginCompleted()")) << "the login never completes";
    world.closeTop();
    // The constructor clears the list of opened addresses, so the single entry comes from closing
    // this notice.
    EXPECT_EQ(engine::Application::getOpenedURLs(), std::vector<std::string>{"https://store.example.invalid/gildmarch"});
    // One entry is the login itself: unlike a reconnect popup, this notice has no pending action
    // to repeat.
    EXPECT_EQ(world.sent().size(), 1u);
}

TEST(Dispatcher, ClosingTheMaintenanceNoticeEndsTheGame)
{
    {
        ClientWorld world;
        world.client()->handshake();
        world.answer(refusal("ServerInMaintain"));
        // Showing the notice must not end the game yet, so the true below can only come from
        // closing it.
        EXPECT_FALSE(engine::Director::getInstance()->isEnded());
        world.closeTop();
        EXPECT_TRUE(engine::Director::getInstance()->isEnded());
    }
    // The genuine notice ends in two line breaks and nothing more. These tails give a longer text,
    // one break too few and none at all, so a comparison by prefix would wrongly accept the first.
    for (const char* tail : {"\n\nmore", "\n", ""}) {
        ClientWorld world;
        const std::string body = ClientWorld::text(MessageKey_ServerStatusRepairBody) + tail;
        // The notice is built by hand but handed to the same client, so the text is what must tell
        // it apart from the real one.
        world.popups()->showPopupOnTop(SimpleNoticePopup::create(SimpleNoticeType_Gear, "t", body.c_str()), nullptr,
                                       world.client());
        world.closeTop();
        EXPECT_FALSE(engine::Director::getInstance()->isEnded()) << "only the exact maintenance body ends the game";
    }
}

// An accepted handshake changes nothing these checks look at but the popup, and its two texts are
// compared as literals here, not looked up by a message key.
TEST(Dispatcher, TheHandshakeAnswerIsAGearNotice)
{
    ClientWorld world;
    world.client()->handshake();
    world.answer(innerAnswer("handshake", "{}"));
    EXPECT_EQ(world.topTitle(), "Handshake");
    EXPECT_EQ(world.topBody(), "Handshake Completed.");
    EXPECT_EQ(world.topNotice()->getNoticeType(), SimpleNoticeType_Gear);
}
