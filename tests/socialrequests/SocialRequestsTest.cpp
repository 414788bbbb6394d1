// The social, mail, invitation, community and social-network requests of the
// server client over canned answers: their bodies to the byte, their
// completions, the mended roads, and the profile-picture cache.
#include <gtest/gtest.h>

#include "ClientWorld.h"
#include "Core/FriendData.h"
#include "Core/RecordStoreManager.h"
#include "KTAccountManagerC.h"
#include "KTLeaderboardC.h"
#include "KTPlayStandIn.h"
#include "Platform/CCPushNotificationManager.h"
#include "Platform/FacebookManager.h"
#include "Popup/RewardItemObject.h"
#include "SocialNetworkStandIn.h"
#include "SocialScreen.h"
#include "Tools/RequestEventHandler/FBProfilePicEventDelegate.h"
#include "base/Number.h"
#include "network/HttpResponse.h"
#include "scene/Director.h"
#include "scene/Scheduler.h"
#include "sprites/SpriteFrameCache.h"
#include "textures/Image.h"
#include "textures/ImageDecoder.h"
#include "textures/Texture2D.h"

using namespace clienttest;

namespace {

// The reqBody of the last request, as the inner text carries it.
std::string lastBody(const ClientWorld& w)
{
    const std::string inner = w.lastInner();
    // The 12 is the length of the searched text. When it is missing, npos plus 12 wraps round to
    // 11, which the check for a start below 12 turns into an empty result.
    const size_t start = inner.find("\"reqBody\" : ") + 12;
    // Searches from the end, so a body that happens to contain the same text is not cut short.
    const size_t end = inner.rfind(", \"b_Env\"");
    return start < 12 || end == std::string::npos ? "" : inner.substr(start, end - start);
}

// Wraps plain numbers in the engine's array of Integer objects, the form the requests for several
// messages take.
engine::Array* ids(std::initializer_list<int> values)
{
    engine::Array* list = engine::Array::create();
    for (int v : values) list->addObject(engine::Integer::create(v));
    return list;
}

// A complete player record, used both as a search result and as the fData of an accepted request.
const char* const kFriend =
    R"({"playerId":7,"facebookId":"0","playerName":"Ben","playerLevel":3,"playerProgress":4,"selectedHeroCard":1,)"
    R"("selectedHeroCardLevel":1,"masterDevilId":2,"masterDevilLevel":1,"playerTitle":"","playerQuote":""})";

// One client sends all the cases without getting an answer, and each body is compared as exact
// text, spaces included. The player's name holds a quote and a backslash, the two characters that
// would break a JSON text if they were sent as they are.
TEST(SocialRequests, BodiesAreBuiltToTheByte)
{
    ClientWorld w;
    GameManager::sharedManager()->getPlayerData()->setPlayerName(engine::String::create("Mi\"ra\\"));
    struct Case {
        const char* name;
        std::function<void(ServerManager*)> send;
        const char* actionKey;
        const char* body;
    } cases[] = {
        {"accept many", [](ServerManager* c) { c->friend_acceptMultiFdReq(ids({4, 9, 12})); }, "friend_acceptMultiFdReq",
         R"({"msgIdAry":[4,9,12]})"},
        {"claim many under the one-message key", [](ServerManager* c) { c->inbox_getMultiMsgReward(ids({1, 2})); },
         "inbox_getMsgReward", R"({"messageId":[1,2]})"},
        {"claim one", [](ServerManager* c) { c->inbox_getMsgReward(5); }, "inbox_getMsgReward", R"({"messageId":5})"},
        {"the sender's name escaped", [](ServerManager* c) { c->friend_sendFdReq(7); }, "friend_sendFdReq",
         R"({ "senderName" : "Mi\"ra\\", "targetPlayerId" : 7 })"},
        {"invitation code escaped", [](ServerManager* c) { c->invitation_acceptInvitation("a\"b"); },
         "invitation_acceptInvitation", R"({"inviteCode": "a\"b"})"},
        {"invite info", [](ServerManager* c) { c->invitation_getInviteInfo(); }, "invitation_getInviteInfo", "{}"},
        {"a name is plain text", [](ServerManager* c) { c->option_updatePlayerName("Ann\""); },
         "option_updatePlayerName", R"({ "newName" : "Ann\"" })"},
        {"dungeon list of ids", [](ServerManager* c) { c->dungeon_createNewDungeon(3, 5, 100, "12,15"); },
         "dungeon_createNewDungeon",
         R"({ "dLevel" : 3, "dDiff" : 5, "dInvitationExpireTime" : 100, "invitationList" : [12,15] })"},
        {"dungeon list with anything else", [](ServerManager* c) { c->dungeon_createNewDungeon(3, 5, 100, "1],\"x"); },
         "dungeon_createNewDungeon",
         R"({ "dLevel" : 3, "dDiff" : 5, "dInvitationExpireTime" : 100, "invitationList" : [] })"},
        {"an empty per-app list", [](ServerManager* c) { c->facebook_startWithFb(); }, "facebook_startWithFb",
         R"({ "fb_ids_for_business" : [  ] })"},
        {"a share's post id escaped", [](ServerManager* c) { c->facebook_fbShare_worldMapProgress("p\"1"); },
         "facebook_fbShare", R"({ "post_id" : "p\"1" })"},
    };
    // The tag is checked beside the body because it is not always the method's name: claiming many
    // messages goes out as inbox_getMsgReward, with an array where the single claim has a number.
    for (const Case& c : cases) {
        c.send(w.client());
        EXPECT_EQ(w.sent().back().tag, c.actionKey) << c.name;
        EXPECT_EQ(lastBody(w), c.body) << c.name;
    }
    // Added only after the table has run, since its empty per-app list case needs that no id has
    // been registered yet.
    FacebookManager::addFbIdForBussinessToAry(engine::String::create("a"), engine::String::create("1"));
    FacebookManager::addFbIdForBussinessToAry(engine::String::create("b"), engine::String::create("2\""));
    w.client()->facebook_startWithFb();
    // Pairs are joined by a comma in the order they were added, and the quote in the second id is
    // escaped.
    EXPECT_EQ(lastBody(w), R"({ "fb_ids_for_business" : [  { "appNamespace": "a", "userid": "1"},  { "appNamespace": "b", "userid": "2\""} ] })");
    EXPECT_FALSE(w.logs.contains("userid: 2")) << "ids stay out of the log";
}

// The host's text is read and written anew rather than pasted into the body. Spacing is lost on
// the way, so [ "a\"b" ] comes out as ["a\"b"], and a text that is not wholly an array of strings
// becomes an empty array.
TEST(SocialRequests, TheHostsFriendIdsAreResentAsAnArrayOfStrings)
{
    struct Case {
        const char* host;
        const char* sent;
    } cases[] = {{R"(["1","2"])", R"(["1","2"])"},
                 {R"([ "a\"b" ])", R"(["a\"b"])"},
                 {R"(["1"], "x":1)", "[]"},
                 {R"([1,2])", "[]"},
                 {"not json", "[]"},
                 {"", "[]"}};
    // The case with "x":1 after the array shows why the whole text must be read: pasted as it
    // stands, it would add a member of its own to the request body.
    for (const Case& c : cases) EXPECT_EQ(ServerManager::friendIdArrayText(c.host), c.sent) << c.host;

    ClientWorld w;
    // The host's friend ids may arrive unasked; without a waiting import they must not cause a
    // request.
    FacebookManager::FB_GetAllFriendIDCompleted(engine::String::create(R"(["9"])"));
    EXPECT_TRUE(w.sent().empty()) << "no import was waiting";
    // This call only starts the wait; the request is built when the host's ids come in through the
    // callback below.
    w.client()->facebook_fbImportFds();
    FacebookManager::FB_GetAllFriendIDCompleted(engine::String::create(R"(["9"])"));
    EXPECT_EQ(lastBody(w), R"({ "fbfdsIdAry" : ["9"] })");
}

// Runs each answer through the client and compares the text the screen recorded. A search that
// finds nothing, or whose answer cannot be read, ends quietly with "none", while a friend request,
// accept or remove that lacks its data also raises a popup.
TEST(SocialRequests, FriendCompletionsTellTheScreenAndClearItsSlot)
{
    ClientWorld w;
    SocialScreen screen;
    struct Case {
        const char* name;
        std::function<void(ServerManager*)> send;
        std::string answer;
        const char* call;
        bool popup;
    } cases[] = {
        {"search hit", [](ServerManager* c) { c->option_searchId(7); },
         std::string(R"({"isPlayer":true,"searchResult":)") + kFriend + "}", "search true record", false},
        {"search miss", [](ServerManager* c) { c->option_searchId(8); }, R"({"isPlayer":false,"searchResult":{}})",
         "search false none", false},
        {"search unreadable", [](ServerManager* c) { c->option_searchId(8); }, R"({"isPlayer":1})",
         "search false none", false},
        {"send without targetData", [](ServerManager* c) { c->friend_sendFdReq(7); }, R"({"isPlayer":true})",
         "failed friend_sendFdReq", true},
        {"accept", [](ServerManager* c) { c->friend_acceptFdReq(7); },
         std::string(R"({"friendInfo":[],"fData":)") + kFriend + "}", "accept true record", false},
        {"accept without fData", [](ServerManager* c) { c->friend_acceptFdReq(7); }, R"({"friendInfo":[]})",
         "accept false none", true},
        {"remove without fData", [](ServerManager* c) { c->friend_removeFd(7); }, R"({"friendInfo":[]})",
         "remove false none", true},
    };
    for (const Case& c : cases) {
        screen.calls.clear();
        // Needed in each round, because the completion of the case before may have emptied the
        // slot.
        w.client()->setSocialRequestEventHandler(&screen);
        c.send(w.client());
        // The answer borrows the tag of the request just sent, which ties it to the right
        // completion.
        w.answer(innerAnswer(w.sent().back().tag, c.answer));
        // Exactly one call per answer: a screen told twice would be as wrong as one not told.
        ASSERT_EQ(screen.calls.size(), 1u) << c.name;
        EXPECT_EQ(screen.calls[0], c.call) << c.name;
        EXPECT_EQ(w.top() != nullptr, c.popup) << c.name;
        // A popup left open would make the next case look as if it had raised one.
        if (w.top()) w.closeTop();
        // rfind with position 0 tests for a prefix, so the slot is not checked for the general
        // "failed" call.
        if (std::string(c.call).rfind("failed", 0) != 0) {
            EXPECT_EQ(w.client()->getSocialRequestEventHandler(), nullptr) << c.name;
        }
    }
}

// Of the four items, type 1 becomes a devil card and type 2 an element card, type 5 is logged as
// unknown, and the last is dropped for want of an itemId. That leaves one card in each array and a
// single log line.
TEST(SocialRequests, AMailRewardPaysSavesAndBundlesTheCards)
{
    ClientWorld w;
    SocialScreen screen;
    w.client()->setSocialRequestEventHandler(&screen);
    w.client()->inbox_getMultiMsgReward(ids({1, 2}));
    // Taken after the request has gone out, so a later difference comes from handling the answer.
    const std::string before = w.storedBytes();
    w.answer(innerAnswer("inbox_getMsgReward",
                         R"({"curGem":11,"curGold":1234,"curFriendPoint":3.0,"isGetMultiMsgReward":true,)"
                         R"("earnedReward":{"Gold":34,"Gem":"1","Items":[{"itemType":1,"itemId":2},)"
                         R"({"itemType":2,"itemId":1},{"itemType":5,"itemId":1},{"itemType":1}]}})"));
    ASSERT_NE(screen.reward.get(), nullptr);
    EXPECT_EQ(screen.reward->getGold(), 34);
    EXPECT_EQ(screen.reward->getGem(), 0) << "a text is no amount";
    EXPECT_EQ(screen.reward->getDevilCardArray()->count(), 1u);
    EXPECT_EQ(screen.reward->getElementCardArray()->count(), 1u);
    EXPECT_EQ(w.logs.count("unknow item type"), 1);
    EXPECT_EQ(w.game()->getMagicGem(), 11);
    EXPECT_EQ(w.game()->getFriendPoint() == 3, false) << "3.0 is no int";
    EXPECT_NE(w.storedBytes(), before) << "the balances were saved";

    // A single claim gives the mailbox no bundle: it builds one from its message.
    w.client()->setSocialRequestEventHandler(&screen);
    w.client()->inbox_getMsgReward(3);
    w.answer(innerAnswer("inbox_getMsgReward", R"({"earnedReward":{"Gold":1}})"));
    // The first claim left a bundle here, so a null now shows that the screen was called again and
    // given none.
    EXPECT_EQ(screen.reward.get(), nullptr);
}

// Sends three answers to a screen that is registered once. The refusal carries nothing but its
// code, so the screen hears -1 for the missing numbers and empty texts. The last answer has a
// number where the code's text belongs and is logged instead of reaching the screen, which is why
// two calls are expected for three requests.
TEST(SocialRequests, InvitationAnswers)
{
    ClientWorld w;
    SocialScreen screen;
    w.client()->setSocialRequestEventHandler(&screen);
    w.client()->invitation_acceptInvitation("X");
    w.answer(innerAnswer("invitation_acceptInvitation", R"({"responseCode":-102})"));
    w.client()->invitation_acceptInvitation("X");
    w.answer(innerAnswer("invitation_acceptInvitation",
                         R"({"responseCode":1,"invitationCode":"ABCD2345","curInvitedCount":1,"invitedBy":"","maxInviteCount":10})"));
    w.client()->invitation_acceptInvitation("X");
    w.answer(innerAnswer("invitation_acceptInvitation", R"({"responseCode":1,"invitationCode":5})"));
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"invite -102 -1 [] -1 []", "invite 1 10 [ABCD2345] 1 []"}));
    EXPECT_TRUE(w.logs.contains("invitation_acceptInvitationCompleted(), response data vaildation failed."));
    EXPECT_EQ(w.client()->getSocialRequestEventHandler(), &screen) << "invitations keep the slot";
}

TEST(SocialRequests, CommunityRequestsNeedAnAccount)
{
    ClientWorld w;
    KTPlayStandIn::reset();
    // The same two calls are made again after the login below, so the account is the one thing
    // that differs between silence and a request.
    w.client()->ktplay_bind("77");
    w.client()->ktplay_submitLog("lbid_lv", "25");
    EXPECT_TRUE(w.sent().empty());
    EXPECT_TRUE(w.logs.contains("no community account: nothing to bind"));
    KTPlayStandIn::addAccount({"77", "Kit", "", {}});
    KTPlayStandIn::logInAs("77");
    w.client()->ktplay_submitLog("lbid_lv", "25");
    // The submitted score names the account as "kt_uid", whereas the bind further down calls it
    // "uid".
    EXPECT_EQ(lastBody(w), R"({"kt_uid" : "77", "lbid" : "lbid_lv", "score" : "25"})");
    w.client()->ktplay_bind("77");
    EXPECT_EQ(lastBody(w), R"({"uid" : "77"})");
    KTPlayStandIn::reset();
}

// A share's result is acted on only while _fbShareType names a running share. A successful one is
// reported to the server, and its answer pays the reward and sets the type back to 0; after that a
// repeated result would find no share running.
TEST(SocialRequests, SharesReportAndPayOnce)
{
    ClientWorld w;
    SocialScreen screen;
    w.client()->setSocialRequestEventHandler(&screen);
    FacebookManager::FB_ShareCompleted(true, engine::String::create("post-1"));
    EXPECT_TRUE(w.sent().empty()) << "a result with no share running";
    // Set by hand in place of starting a share, so no host dialog is needed.
    w.game()->_fbShareType = 1;
    FacebookManager::FB_ShareCompleted(true, engine::String::create("post-1"));
    EXPECT_EQ(lastBody(w), R"({ "post_id" : "post-1" })");
    const int gold = w.game()->getGold();
    const std::string before = w.storedBytes();
    w.answer(innerAnswer("facebook_fbShare", R"({"rewardValue":{"goldReward":100}})"));
    EXPECT_EQ(w.game()->getGold(), gold + 100);
    // The reward is kept as text under "Gold", hence the cast to a string and the comparison with
    // "100" rather than a number.
    auto* saved = dynamic_cast<engine::String*>(w.game()->getFbShareRewardDict()->objectForKey("Gold"));
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->getString(), "100");
    EXPECT_EQ(w.game()->_fbShareType, 0);
    EXPECT_NE(w.storedBytes(), before) << "the reward was saved";
    w.game()->_fbShareType = 2;
    FacebookManager::FB_ShareCompleted(false, engine::String::create(""));
    EXPECT_EQ(screen.calls.back(), "share false");
    EXPECT_EQ(w.game()->_fbShareType, 2) << "a failed share keeps its type";
}

// A start answer that found the player, with the parts a case changes.
std::string foundAnswer(const std::string& heroes, const std::string& unlocked, const std::string& extra = "",
                        const std::string& gold = "1234")
{
    // The parts are pasted in as raw JSON. The extra text lands inside playerBody and so must
    // begin with a comma, and a gold of "1" with its quotes becomes a text instead of a number.
    return R"({"isPlayerFound":true,"devilCardData":[],"playerBody":{"playerId":41,"facebookId":"ana-net",)"
           R"("playerName":"Ana","playerTitle":"","playerQuote":"hi","playerLevel":7,"playerExp":30,"playerSta":12,)"
           R"("playerCurMaxSta":20,"playerProgress":9,"tutorialStartState":-1,"selectedHero":2,"heroCardData":)" +
           heroes + R"(,"devilCardData":[],"newItemUid":50,"curGold":)" + gold +
           R"(,"curGem":5,"curBackpackSlotRowCnt":4,"curFriendPoint":3,"friendPointBuffA":1,"friendPointBuffB":2,)"
           R"("curLoginRow":2,"totalLoginDays":6,"unlockedItem":)" +
           unlocked + extra + "}}";
}

TEST(SocialRequests, ARestoreTakesTheFoundPlayerAndSkipsWhatItCannotRead)
{
    // The first hero's level is the text "3", so only the second can be read and the restored
    // player ends up with one hero.
    const std::string twoHeroes =
        R"([{"heroCardType":1,"heroCardCurLevel":"3","isHeroCardUnlocked":true},)"
        R"({"heroCardType":2,"heroCardCurLevel":5,"isHeroCardUnlocked":true}])";
    const std::string oneHero = R"([{"heroCardType":2,"heroCardCurLevel":5,"isHeroCardUnlocked":true}])";
    // The save keeps hero types 1 to 4 and never an empty hero list.
    const std::string noGoodHero =
        R"([{"heroCardType":0,"heroCardCurLevel":1,"isHeroCardUnlocked":true},{"heroCardType":5}])";
    std::string noHeroSelected = foundAnswer(oneHero, "[]");
    // The replaced text and its replacement are both 16 characters long, so the rest of the answer
    // keeps its place.
    noHeroSelected.replace(noHeroSelected.find(R"("selectedHero":2)"), 16, R"("selectedHero":0)");
    // The applied flag decides which half of the checks a case gets: refused answers must leave
    // the player untouched, and accepted ones are compared value by value.
    struct Case {
        const char* name;
        std::string answer;
        int heroes;
        std::vector<std::string> obtained;
        int secretCode;
        bool applied;
    } cases[] = {
        {"a hero that cannot be read is skipped", foundAnswer(twoHeroes, "[]"), 1, {}, 0, true},
        {"the card list stops at a null", foundAnswer(oneHero, "[5,null,7]"), 1, {"5"}, 0, true},
        {"a text in the card list is passed over", foundAnswer(oneHero, R"([5,"x",7])"), 1, {"5", "7"}, 0, true},
        {"an account code is taken when it is an int", foundAnswer(oneHero, "[]", R"(,"secretCode":77)"), 1, {}, 77,
         true},
        {"a broken second group changes nothing", foundAnswer(oneHero, "[]", "", R"("1")"), 0, {}, 0, false},
        {"no hero card is refused", foundAnswer("[]", "[]"), 0, {}, 0, false},
        {"no hero card of a known type is refused", foundAnswer(noGoodHero, "[]"), 0, {}, 0, false},
        {"a selected hero outside 1 to 4 is refused", noHeroSelected, 0, {}, 0, false},
    };
    for (const Case& c : cases) {
        // A new world for each case, so a refused answer is judged against a player that no
        // earlier case has filled in.
        ClientWorld w;
        w.client()->facebook_startWithFb();
        w.answer(innerAnswer("facebook_startWithFb", c.answer));
        // Taken between the start answer and the restore, so the difference measures what the
        // restore itself saved.
        const std::string before = w.storedBytes();
        w.logs.clear();
        w.client()->facebook_fbRestoreCompleted();
        PlayerData* player = w.game()->getPlayerData();
        EXPECT_EQ(w.storedBytes() != before, c.applied) << c.name << ": saved once applied";
        // A restore that succeeds goes straight on to the friend import, and its log line stands
        // as proof of that.
        EXPECT_EQ(w.logs.contains("ServerManager::facebook_fbImportFds()"), c.applied) << c.name;
        EXPECT_EQ(w.top() != nullptr, !c.applied) << c.name << ": the unexpected-error popup";
        // The broken gold belongs to the second group. Were the first group stored before the
        // second was checked, the id would already be 41 here.
        EXPECT_EQ(player->playerId, c.applied ? 41 : 0) << c.name << ": both groups are checked first";
        if (!c.applied) continue;
        EXPECT_EQ(player->getPlayerName()->getString(), "Ana") << c.name;
        EXPECT_EQ(w.game()->getPlayerMaxSTA(), 20) << c.name;
        EXPECT_EQ(player->getPlayerHeroCardArray()->count(), static_cast<unsigned>(c.heroes)) << c.name;
        EXPECT_EQ(player->secretCode, c.secretCode) << c.name;
        // The answer carries -1 for this field, so the restore sets a state of its own instead of
        // copying the server's.
        EXPECT_EQ(w.game()->getGameData()->tutorialStartState, 102) << c.name;
        std::vector<std::string> obtained;
        engine::Array* list = w.game()->getGameData()->getPlayerUnlockedItemArry();
        // The array can be null, which reads the same as empty. For [5,null,7] the list ends up as
        // "5", for [5,"x",7] as "5" and "7".
        for (unsigned i = 0; list && i < list->count(); ++i)
            obtained.push_back(static_cast<engine::String*>(list->objectAtIndex(i))->getString());
        EXPECT_EQ(obtained, c.obtained) << c.name;
        EXPECT_EQ(w.game()->getGameData()->gold, 1234) << c.name;
        EXPECT_EQ(w.game()->getGameData()->friendPointBuffB, 2) << c.name;
        EXPECT_EQ(w.game()->getGameData()->backpackSize, 4) << c.name;
    }
}

// An id of "0" counts as no network account. The bind then turns into a login and sends nothing;
// it has to be called again once the login has given an id.
TEST(SocialRequests, ABindWithoutANetworkIdLogsInFirst)
{
    ClientWorld w;
    w.game()->getPlayerData()->setFacebookId(engine::String::create("0"));
    w.client()->facebook_bindFb();
    EXPECT_TRUE(w.sent().empty());
    EXPECT_TRUE(w.logs.contains("FacebookManager::FB_Login()"));
}

TEST(SocialRequests, ThePushTokenIsStoredSavedAndSentSilently)
{
    ClientWorld w;
    // Plays the platform's callback. The token has to reach both the records and the server, since
    // each is checked on its own.
    CCPushNotificationManager::googleRegIdCallback(engine::String::create("tok-1"));
    EXPECT_EQ(RecordStoreManager::sharedManager()->getStringForKey("devicetoken_key")->getString(), "tok-1");
    EXPECT_EQ(lastBody(w), R"({"token" : "tok-1" })");
    EXPECT_FALSE(w.logs.contains("tok-1")) << "the token never reaches the log";
}

// ---- profile pictures -----------------------------------------------------------------------

struct PictureScreen : FBProfilePicEventDelegate {
    // One entry for each call, such as "ana-net picture" or "gone none", so a test can compare the
    // order and number of calls in one go.
    std::vector<std::string> heard;
    // The value handed back to the client: false keeps the screen registered for later downloads,
    // true takes it off the list.
    bool answer = false;
    bool handleGetProfilePicCompleted(const std::string& fbid, engine::Sprite* picture) override
    {
        heard.push_back(fbid + (picture ? " picture" : " none"));
        return answer;
    }
};

// Catches picture requests in a list instead of sending them, so that a test decides when and how
// each is answered. The cache, the service address and the sender are static in ServerManager,
// which is why the constructor empties or sets them and the destructor undoes the sender and the
// cache.
struct PictureWorld : ClientWorld {
    // Holds a reference to each request, so it is still there when a test answers it later.
    std::vector<engine::RefPtr<engine::HttpRequest>> pictures;
    PictureWorld()
    {
        ServerManager::purgeFbProfilePics();
        // The frame cache is shared and may already have the placeholder from an earlier test. Its
        // 4 by 4 size also sets it apart from a downloaded picture, which is 128 wide.
        if (!engine::SpriteFrameCache::getInstance()->spriteFrameByName("common_facebook_profile_pic.png")) {
            engine::Texture2D* texture =
                engine::Texture2D::createWithImage(engine::Image::createFilled(4, 4, 9, 9, 9, 255));
            engine::SpriteFrameCache::getInstance()->addSpriteFrame(
                engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, 4, 4)),
                "common_facebook_profile_pic.png");
        }
        // Nothing connects to this address, as the sender below takes the requests; it only forms
        // the start of the expected URL.
        ServerManager::setFbPictureServiceAddress("https://127.0.0.1:9/");
        ServerManager::setPictureRequestSender([this](engine::HttpRequest* r) { pictures.push_back(r); });
    }
    ~PictureWorld()
    {
        // The sender captures this world, so it must be removed before the world goes, or a later
        // request would call into a destroyed object.
        ServerManager::setPictureRequestSender(nullptr);
        ServerManager::purgeFbProfilePics();
    }
    // Answers the oldest download; the picture is decoded on the decoder's
    // thread and comes back on the next frame, which `finish` runs.
    void answerPicture(long status, const std::string& bytes, bool respond = true, bool finish = true)
    {
        // Takes its own reference before the entry is erased, because the list may hold the last
        // one.
        engine::RefPtr<engine::HttpRequest> request = pictures.front();
        pictures.erase(pictures.begin());
        // Stands for a download that ends without any response object. No decoding follows, so
        // there is nothing to wait for.
        if (!respond) {
            ServerManager::facebook_getProfilePicByIdCompleted(nullptr, nullptr);
            return;
        }
        engine::RefPtr<engine::HttpResponse> response(new engine::HttpResponse());
        // The new object starts with a reference of its own and RefPtr adds another; releasing the
        // first leaves the RefPtr as sole owner.
        response->release();
        response->setHttpRequest(request.get());
        // Success follows from the status as it would over HTTP: 200 succeeds, 404 does not.
        response->setSucceed(status >= 200 && status < 300);
        response->setResponseCode(status);
        response->responseData().assign(bytes.begin(), bytes.end());
        ServerManager::facebook_getProfilePicByIdCompleted(nullptr, response.get());
        if (finish) finishDecoding();
    }
    void finishDecoding()
    {
        // The wait has a limit, so a decoder that does not deliver fails the test instead of
        // hanging it. The frames that settle runs then bring the result to the listeners.
        ASSERT_TRUE(engine::ImageDecoder::waitForResultsPosted(10));
        settle();
    }
};

TEST(ProfilePictures, DownloadsOnceDecodesAndBroadcasts)
{
    PictureWorld w;
    PictureScreen screen;
    // The very first request for an id returns null and starts the download; asking again while it
    // runs returns the placeholder and starts no other.
    EXPECT_EQ(ServerManager::getFbProfilePic("ana-net", &screen), nullptr);
    ASSERT_EQ(w.pictures.size(), 1u);
    EXPECT_EQ(w.pictures[0]->getUrl(), "https://127.0.0.1:9/ana-net/picture?width=128&height=128");
    EXPECT_EQ(w.pictures[0]->getTag(), "ana-net");
    EXPECT_EQ(w.pictures[0]->getHeaders(), std::vector<std::string>{"Content-Type: image/jpeg;"});
    EXPECT_NE(ServerManager::getFbProfilePic("ana-net", &screen), nullptr) << "the placeholder while it runs";
    EXPECT_EQ(w.pictures.size(), 1u) << "no second download";

    // The last argument holds back the decoding step, so the test can look at the moment between
    // taking the answer and telling the screen.
    w.answerPicture(200, SocialNetworkStandIn::pictureOf("ana-net", 128, 128), true, false);
    EXPECT_TRUE(screen.heard.empty()) << "decoded off the frame that took the answer";
    w.finishDecoding();
    EXPECT_EQ(screen.heard, std::vector<std::string>{"ana-net picture"});
    // A null listener makes this a plain look into the cache, with nobody registered.
    engine::Sprite* picture = ServerManager::getFbProfilePic("ana-net", nullptr);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getContentSize().width, 128);

    struct Case {
        const char* id;
        long status;
        std::string bytes;
        bool respond;
        const char* heard;
    } cases[] = {{"gone", 404, "", true, "gone none"},
                 {"broken", 200, "\xff\xd8 not a picture", true, "broken none"},
                 // far past what a 128 x 128 request needs: refused before it is decoded
                 {"huge", 200, SocialNetworkStandIn::pictureOf("huge", 2048, 2048), true, "huge none"},
                 {"silent", 0, "", false, nullptr}};
    // Each case uses an id of its own, because the outcome for an id is remembered and would hide
    // the next download. The second lookup in each round comes after the failure and must still
    // give a picture.
    for (const Case& c : cases) {
        screen.heard.clear();
        ServerManager::getFbProfilePic(c.id, &screen);
        w.answerPicture(c.status, c.bytes, c.respond);
        EXPECT_EQ(screen.heard, c.heard ? std::vector<std::string>{c.heard} : std::vector<std::string>{}) << c.id;
        EXPECT_NE(ServerManager::getFbProfilePic(c.id, nullptr), nullptr) << c.id << ": the placeholder stays";
    }
    EXPECT_TRUE(w.logs.contains("profile picture of huge refused; the placeholder stays"));
    // Each answer took its request off the list, so a lookup that asked again after a failure
    // would have left an entry behind.
    EXPECT_TRUE(w.pictures.empty()) << "no retry";
}

// Follows who is on the listener list: an id that cannot be used adds nobody, a destroyed screen
// drops out by itself, and a screen that answers true leaves.
TEST(ProfilePictures, ListenersAreNotKeptAliveAndEmptyIdsRegisterNothing)
{
    PictureWorld w;
    EXPECT_NE(ServerManager::getFbProfilePic("0", nullptr), nullptr) << "the default picture";
    {
        // This screen lives only to the end of the block and is destroyed while two downloads it
        // asked for are still pending.
        PictureScreen gone;
        // These contain characters that would change the path or query of the address, or are
        // empty, so they are turned away before an address is built.
        for (const char* unusable : {"", "../admin", "a/picture?x=", "id#1", ".."}) {
            ServerManager::getFbProfilePic(unusable, &gone);
            EXPECT_FALSE(ServerManager::isFbProfilePicDelegateWaiting(&gone)) << unusable << ": registers nothing";
        }
        EXPECT_TRUE(w.pictures.empty()) << "no address is made of an id that is not a plain network id";
        ServerManager::getFbProfilePic("cid-net", &gone);
        ServerManager::getFbProfilePic("dan-net", &gone);
        EXPECT_TRUE(ServerManager::isFbProfilePicDelegateWaiting(&gone));
    }
    PictureScreen staying;
    // The downloads now wait in the order cid, dan, eve, and answerPicture takes the oldest first.
    ServerManager::getFbProfilePic("eve-net", &staying);
    w.answerPicture(404, "");  // cid: the destroyed screen is not called
    EXPECT_EQ(staying.heard, std::vector<std::string>{"cid-net none"}) << "every listener hears every download";
    staying.answer = true;
    // This answers dan's download, not eve's. The screen leaves the list on the first call it
    // answers with true, even though its own picture is still pending.
    w.answerPicture(404, "");
    EXPECT_FALSE(ServerManager::isFbProfilePicDelegateWaiting(&staying)) << "answered true: left the list";
}

// ---- the community service's stand-in ------------------------------------------------------

TEST(CommunityStandIn, CallbacksComeOnALaterFrameInRankOrder)
{
    ClientWorld w;
    KTPlayStandIn::reset();
    KTPlayStandIn::addAccount({"u1", "One", "g1", {"u2"}});
    KTPlayStandIn::addAccount({"u2", "Two", "g2", {"u1"}});
    bool loggedIn = false;
    KTAccountManagerC::showLoginView(true, [&](bool ok, KTUserC* user, KTErrorC*) { loggedIn = ok && user; });
    EXPECT_FALSE(loggedIn) << "never inside the call";
    // The callbacks write to local variables, so the frames that deliver them have to run before
    // the test ends.
    w.clock.advanceFrames(2);
    EXPECT_TRUE(loggedIn);
    EXPECT_EQ(KTAccountManagerC::currentAccount()->userId, "u1");

    KTLeaderboardC::reportScore(30, "lbid_lv", nullptr);
    // A score goes to whoever is logged in, so the switch makes 50 belong to Two while One keeps
    // 30. The lower score is reported first, so the expected order can come only from ranking.
    KTPlayStandIn::logInAs("u2");
    KTLeaderboardC::reportScore(50, "lbid_lv", nullptr);
    std::vector<std::string> ranks;
    KTLeaderboardC::globalLeaderboard("lbid_lv", 0, 20, [&](bool, const char*, KTLeaderboardPaginatorC* page, KTErrorC*) {
        for (const KTUserC& u : page->users) ranks.push_back(u.userId + ":" + u.score);
    });
    int errorCode = 0;
    // Set after the global board was asked for but before its callback has run. The ranks still
    // arrive and only the friends' request fails, so the error sticks to the next call made, not
    // the next callback.
    KTPlayStandIn::forceNextError(100002, "Sorry, no fd.");
    KTLeaderboardC::friendsLeaderboard("lbid_lv", 0, 20,
                                       [&](bool ok, const char*, KTLeaderboardPaginatorC*, KTErrorC* e) {
                                           errorCode = ok ? 0 : e->code;
                                       });
    w.clock.advanceFrames(2);
    EXPECT_EQ(ranks, (std::vector<std::string>{"u2:50", "u1:30"}));
    EXPECT_EQ(errorCode, 100002);
    KTAccountManagerC::logout();
    EXPECT_FALSE(KTAccountManagerC::isLoggedIn());
    // Here too the failure is set up ahead and delivered through the callback on a later frame,
    // with the code in the error object.
    KTPlayStandIn::scriptNextLoginFailure(150201, "This account does not exist");
    int failed = 0;
    KTAccountManagerC::showLoginView(true, [&](bool ok, KTUserC*, KTErrorC* e) { failed = ok ? 0 : e->code; });
    w.clock.advanceFrames(2);
    EXPECT_EQ(failed, 150201);
    // The log of calls began with the reset at the top, so the first entry is the login view and
    // also records that it could be closed.
    EXPECT_EQ(KTPlayStandIn::calls().front(), "showLoginView closeable");
    KTPlayStandIn::reset();
}

}  // namespace
