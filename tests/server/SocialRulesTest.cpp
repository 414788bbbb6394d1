// The server's friends, mail, invitations, community and social-network
// rules through the real protocol, with the desktop social network on
// loopback for the per-app ids.
#include "ProtocolHelpers.h"
#include "SocialNetworkStandIn.h"
#include "TestServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <memory>
#include <thread>

using namespace gildmarch::testing;

namespace {

// A server whose social network knows two accounts, "ana" (friends with
// "ben") and "ben", each with one long per-app id.
struct SocialWorld {
    // Chosen first because the server's settings must name the network's address before the
    // network exists. The members are initialised in the order they are written, so this order has
    // to stay.
    int port = TestServer::freeLoopbackPort();
    // One invitation is enough to fill an inviter, and the 7 gems are the amount the invitation
    // test looks for in the reward mails.
    TestServer server{"\"socialNetworkAddress\": \"https://127.0.0.1:" + std::to_string(port) +
                      "\", \"maxInvites\": 1, \"inviteRewardGems\": 7"};
    // Created in the constructor body, since it needs the certificate files from the server's data
    // folder. Being declared after the server, it is also destroyed before it.
    std::unique_ptr<SocialNetworkStandIn> network;
    ProtocolClient client = server.client();

    SocialWorld() {
        // An account is given by its network id, name, per-app ids by namespace and friends. Ana
        // and Ben list each other, while Cid has no friends, so an import can show that he is left
        // out.
        std::vector<SocialNetworkStandIn::Account> accounts = {
            {"ana-net", "Ana", {{"gildmarch", "Ana7hQ2xLm9Kp4Vz"}}, {"ben-net"}},
            {"ben-net", "Ben", {{"gildmarch", "Ben3Wr8TyU1oP6Sd"}}, {"ana-net"}},
            {"cid-net", "Cid", {{"gildmarch", "Cid5Nb0QwE2rT9Yu"}}, {}}};
        network = std::make_unique<SocialNetworkStandIn>(accounts, server.dataDir() + "/server.crt",
                                                         server.dataDir() + "/server.key");
        // ASSERT_TRUE returns from its function and cannot be used in a constructor, so a failed
        // start is recorded and the test goes on.
        EXPECT_TRUE(network->start(port));
    }

    // Every request gets its own time stamp, so no two inner texts repeat.
    ProtocolClient::Answer send(int player, const std::string& key, const std::string& body) {
        client.keySeconds += 1;
        return client.send(player, key, body);
    }
    // The namespace has to match the one in the account list above; the user id is what the cases
    // vary.
    static std::string appIds(const std::string& userId) {
        return R"({ "fb_ids_for_business" : [  { "appNamespace": "gildmarch", "userid": ")" + userId + R"("} ] })";
    }
    // Narrowed to int so that the result compares with int literals without sign or width
    // warnings.
    int count(const std::string& query) const { return static_cast<int>(server.count(query)); }
};

// Gives an empty string for an answer that is not a refusal, so comparing it with a reason fails
// when the request went through.
std::string reasonOf(const ProtocolClient::Answer& a) { return a.actionKey() == "error" ? a.reason() : ""; }

// Follows one friendship from search to removal. Each step builds on the state left by the one
// before, and the refused requests in between must not change that state.
TEST(FriendRules, SearchRequestMailAcceptAndRemove) {
    SocialWorld w;
    const int ana = registerPlayer(w.client, "Ana");
    const int ben = registerPlayer(w.client, "Ben");

    auto hit = w.send(ana, "option_searchId", "{ \"targetPlayerId\" : " + std::to_string(ben) + " }");
    EXPECT_TRUE(at(hit.resBody(), "isPlayer").GetBool());
    // A hit carries 11 fields. A miss is also a normal answer, with isPlayer false and an empty
    // searchResult, and not a refusal.
    EXPECT_EQ(at(hit.resBody(), "searchResult").MemberCount(), 11u);
    auto miss = w.send(ana, "option_searchId", R"({ "targetPlayerId" : 999999 })");
    EXPECT_FALSE(at(miss.resBody(), "isPlayer").GetBool());
    EXPECT_EQ(at(miss.resBody(), "searchResult").MemberCount(), 0u);

    // The sender name is invented on purpose. The server must use the name it has stored, which
    // the mail title shows further down.
    const std::string toBen = "{ \"senderName\" : \"Forged\", \"targetPlayerId\" : " + std::to_string(ben) + " }";
    auto sent = w.send(ana, "friend_sendFdReq", toBen);
    EXPECT_TRUE(at(sent.resBody(), "isPlayer").GetBool());
    EXPECT_EQ(reasonOf(w.send(ana, "friend_sendFdReq", toBen)), "UnExpectedError") << "one request at a time";
    // A request to oneself is refused as well.
    EXPECT_EQ(reasonOf(w.send(ana, "friend_sendFdReq", "{ \"senderName\" : \"A\", \"targetPlayerId\" : " +
                                                           std::to_string(ana) + " }")),
              "UnExpectedError");
    // The request waits in Ben's mail at his next login, under Ana's real name.
    auto login = w.send(ben, "gameLogin_login", "{}");
    const auto& mails = at(login.resBody(), "unreadMsgs");
    // Stops here if the mail is missing, because the lines below index the first element.
    ASSERT_EQ(mails.Size(), 1u);
    EXPECT_STREQ(at(mails[0], "mType").GetString(), "FdReq");
    EXPECT_STREQ(at(mails[0], "mTitle").GetString(), "Ana");

    EXPECT_EQ(reasonOf(w.send(ana, "friend_acceptFdReq", "{ \"targetPlayerId\" : " + std::to_string(ben) + " }")),
              "UnExpectedError")
        << "only the receiver accepts";
    auto accepted = w.send(ben, "friend_acceptFdReq", "{ \"targetPlayerId\" : " + std::to_string(ana) + " }");
    EXPECT_EQ(at(at(accepted.resBody(), "fData"), "playerId").GetInt(), ana);
    // A friendship is stored as two rows, one for each direction, so a single accept has to write
    // both.
    EXPECT_EQ(w.count("SELECT COUNT(*) FROM friends WHERE (player_id = " + std::to_string(ana) + " AND friend_id = " +
                      std::to_string(ben) + ") OR (player_id = " + std::to_string(ben) +
                      " AND friend_id = " + std::to_string(ana) + ")"),
              2);
    EXPECT_EQ(at(w.send(ben, "gameLogin_login", "{}").resBody(), "unreadMsgs").Size(), 0u) << "answered";
    EXPECT_EQ(reasonOf(w.send(ana, "friend_sendFdReq", toBen)), "UnExpectedError") << "already friends";

    // Ben alone removes the friendship, yet both rows must go. Otherwise Ana would still list him.
    w.send(ben, "friend_removeFd", "{ \"targetId\" : " + std::to_string(ana) + " }");
    EXPECT_EQ(w.count("SELECT COUNT(*) FROM friends WHERE player_id IN (" + std::to_string(ana) + "," +
                      std::to_string(ben) + ") AND friend_id IN (" + std::to_string(ana) + "," + std::to_string(ben) +
                      ")"),
              0);
    // Removing someone who is no longer a friend is refused, not quietly accepted.
    EXPECT_EQ(reasonOf(w.send(ben, "friend_removeFd", "{ \"targetId\" : " + std::to_string(ana) + " }")),
              "UnExpectedError");
}

TEST(FriendRules, AcceptManyTakesOnlyThePlayersOwnRequests) {
    SocialWorld w;
    const int ana = registerPlayer(w.client, "Ana");
    const int ben = registerPlayer(w.client, "Ben");
    const int cid = registerPlayer(w.client, "Cid");
    for (int sender : {ben, cid})
        w.send(sender, "friend_sendFdReq", "{ \"senderName\" : \"x\", \"targetPlayerId\" : " + std::to_string(ana) + " }");
    // Just two friend requests exist at this point, so the lowest and highest ids are Ben's and
    // Cid's. Both messages belong to Ana, the receiver.
    const int first = w.count("SELECT MIN(msg_id) FROM mail WHERE m_type = 'FdReq'");
    const int second = w.count("SELECT MAX(msg_id) FROM mail WHERE m_type = 'FdReq'");
    // Ben sent this request himself, but it lies in Ana's mail, so he may not accept it.
    EXPECT_EQ(reasonOf(w.send(ben, "friend_acceptMultiFdReq", "{\"msgIdAry\":[" + std::to_string(first) + "]}")),
              "UnExpectedError")
        << "someone else's message";
    auto answer = w.send(ana, "friend_acceptMultiFdReq",
                         "{\"msgIdAry\":[" + std::to_string(first) + "," + std::to_string(second) + "]}");
    EXPECT_EQ(at(answer.resBody(), "friendInfo").Size(), 3u) << "the companion, Ben and Cid";
}

TEST(MailRules, ClaimsPayUnclaimedGiftsOnce) {
    SocialWorld w;
    const int ana = registerPlayer(w.client, "Ana");
    const std::string me = std::to_string(ana);
    // Three gifts of different kinds are written straight into the table. They are inserted one
    // after another, and the claims below count on their ids being firstId, firstId + 1 and
    // firstId + 2.
    for (const char* value : {R"({"Gold":100})", R"({"Gem":3})", R"({"FriendPoint":5,"DevilAry":[{"itemType":1,"itemId":2,"itemLevel":1,"itemAmount":2}]})"})
        w.server.sql("INSERT INTO mail (player_id, sender_pid, m_type, title, content, value_json, created_at) VALUES (" +
                     me + ", 0, 'Reward', 'Gift', 'For you', '" + value + "', 0)");
    const int firstId = w.count("SELECT MIN(msg_id) FROM mail WHERE player_id = " + me);
    // Read before any claim, so the gifts are measured as a difference and not against the
    // starting gold.
    const int gold = w.count("SELECT gold FROM players WHERE player_id = " + me);

    auto one = w.send(ana, "inbox_getMsgReward", "{\"messageId\":" + std::to_string(firstId) + "}");
    EXPECT_EQ(at(one.resBody(), "curGold").GetInt(), gold + 100);
    EXPECT_FALSE(at(one.resBody(), "isGetMultiMsgReward").GetBool());
    auto again = w.send(ana, "inbox_getMsgReward", "{\"messageId\":" + std::to_string(firstId) + "}");
    EXPECT_EQ(again.actionKey(), "inbox_getMsgReward") << "a repeat claim succeeds";
    EXPECT_EQ(at(again.resBody(), "curGold").GetInt(), gold + 100) << "and pays nothing";

    // The list holds the gold gift that was already claimed and two new ones. The claimed one must
    // not stop the others.
    auto many = w.send(ana, "inbox_getMsgReward",
                       "{\"messageId\":[" + std::to_string(firstId) + "," + std::to_string(firstId + 1) + "," +
                           std::to_string(firstId + 2) + "]}");
    EXPECT_TRUE(at(many.resBody(), "isGetMultiMsgReward").GetBool());
    EXPECT_EQ(at(at(many.resBody(), "earnedReward"), "Gem").GetInt(), 3);
    // One entry with itemAmount 2 comes out as two items, one for each card.
    EXPECT_EQ(at(at(many.resBody(), "earnedReward"), "Items").Size(), 2u);
    EXPECT_STREQ(at(many.resBody(), "itemKey").GetString(), "Item");
    EXPECT_EQ(at(many.resBody(), "devilCardData").Size(), 5u) << "three starters and two gifts";

    // The message belongs to Ana, so another player gets a refusal, unlike Ana's own repeated
    // claim.
    const int foreign = registerPlayer(w.client, "Ben");
    EXPECT_EQ(reasonOf(w.send(foreign, "inbox_getMsgReward", "{\"messageId\":" + std::to_string(firstId) + "}")),
              "UnExpectedError");
    // An id sent as a string is refused and not converted to a number.
    EXPECT_EQ(reasonOf(w.send(ana, "inbox_getMsgReward", "{\"messageId\":\"1\"}")), "UnExpectedError");
}

// The first login brings the text and the gift, the second just the gift. Showing a gift does not
// use it up; only a claim does, so a plain inbox request still lists it.
TEST(MailRules, TextMailComesWithOneLoginGiftsUntilClaimed) {
    SocialWorld w;
    const int ana = registerPlayer(w.client, "Ana");
    const std::string me = std::to_string(ana);
    w.server.sql("INSERT INTO mail (player_id, sender_pid, m_type, title, content, value_json, created_at) VALUES (" +
                 me + ", 0, 'TextMessage', 'Hello', 'Welcome', NULL, 0)");
    w.server.sql("INSERT INTO mail (player_id, sender_pid, m_type, title, content, value_json, created_at) VALUES (" +
                 me + ", 0, 'Reward', 'Gift', 'Gold', '{\"Gold\":1}', 0)");
    EXPECT_EQ(at(w.send(ana, "gameLogin_login", "{}").resBody(), "unreadMsgs").Size(), 2u);
    EXPECT_EQ(at(w.send(ana, "gameLogin_login", "{}").resBody(), "unreadMsgs").Size(), 1u);
    EXPECT_EQ(at(w.send(ana, "inbox_getUnreadMsg", "{}").resBody(), "unreadMsgs").Size(), 1u);
}

TEST(InvitationRules, EveryOutcome) {
    SocialWorld w;
    const int ana = registerPlayer(w.client, "Ana");
    const int ben = registerPlayer(w.client, "Ben");
    const int cid = registerPlayer(w.client, "Cid");
    auto info = w.send(ana, "invitation_getInviteInfo", "{}");
    const std::string code = at(info.resBody(), "invitationCode").GetString();
    EXPECT_EQ(code.size(), 8u);
    EXPECT_EQ(code.find_first_of("01OIL"), std::string::npos) << code;
    EXPECT_EQ(at(info.resBody(), "maxInviteCount").GetInt(), 1);
    std::string lower = code;
    for (char& c : lower) c = static_cast<char>(std::tolower(c));

    // The order of the rows matters, because they share one server. Ben's success uses up Ana's
    // single invitation, and the last two rows depend on it. Ana is already full when Ben tries
    // again, yet he gets -103, so "already invited" is decided before "inviter full".
    struct Case {
        const char* name;
        int player;
        std::string code;
        int want;
    } cases[] = {
        {"unknown code", ben, "ZZZZZZZZ", -101},
        {"own code", ana, code, -102},
        {"trimmed, any case", ben, "  " + lower + " ", 1},
        {"already invited", ben, code, -103},
        {"inviter full", cid, code, -100},
    };
    for (const Case& c : cases) {
        // These outcomes are normal answers with a responseCode, so the client can tell them
        // apart. They are not refusals.
        auto answer = w.send(c.player, "invitation_acceptInvitation", "{\"inviteCode\": \"" + c.code + "\"}");
        EXPECT_EQ(at(answer.resBody(), "responseCode").GetInt(), c.want) << c.name;
    }
    // Exactly two mails: one for Ana and one for Ben. The four failed attempts must not have sent
    // any.
    EXPECT_EQ(w.count("SELECT COUNT(*) FROM mail WHERE m_type = 'Reward' AND value_json = '{\"Gem\":7}'"), 2)
        << "a reward mail to both";
    // A code of 40 characters is refused as a bad request, while an unknown code of the usual
    // length gets -101.
    EXPECT_EQ(reasonOf(w.send(cid, "invitation_acceptInvitation",
                              "{\"inviteCode\": \"" + std::string(40, 'A') + "\"}")),
              "UnExpectedError")
        << "overlong";
}

TEST(CommunityRules, BindCodesAndTheScoreLog) {
    SocialWorld w;
    const int ana = registerPlayer(w.client, "Ana");
    const int ben = registerPlayer(w.client, "Ben");
    struct Case {
        const char* name;
        int player;
        const char* uid;
        int want;
    } cases[] = {{"bound", ana, "kt-1", 1},
                 {"the same pair again", ana, "kt-1", 1},
                 {"community account taken", ben, "kt-1", 4},
                 {"player already bound", ana, "kt-2", 6}};
    for (const Case& c : cases) {
        auto answer = w.send(c.player, "ktp_bind", std::string("{\"uid\" : \"") + c.uid + "\"}");
        EXPECT_EQ(at(answer.resBody(), "resCode").GetInt(), c.want) << c.name;
    }
    EXPECT_EQ(w.send(ana, "ktp_submit", R"({"kt_uid" : "kt-1", "lbid" : "lbid_lv", "score" : "25"})").actionKey(),
              "ktp_submit");
    // The score arrives as text and has to be plain digits, so the exponent form is refused
    // although it is a number.
    EXPECT_EQ(reasonOf(w.send(ana, "ktp_submit", R"({"kt_uid" : "kt-1", "lbid" : "lbid_lv", "score" : "2e5"})")),
              "UnExpectedError");
    // One row shows that the good score was stored as it was sent.
    EXPECT_EQ(w.count("SELECT COUNT(*) FROM community_scores WHERE board = 'lbid_lv' AND score = '25'"), 1);
}

TEST(SocialNetworkRules, StartRegisterRestoreBindImportAndShares) {
    SocialWorld w;
    // Not linked yet: not found. A forged per-app id is refused.
    auto start = w.send(0, "facebook_startWithFb", SocialWorld::appIds("Ana7hQ2xLm9Kp4Vz"));
    EXPECT_FALSE(at(start.resBody(), "isPlayerFound").GetBool());
    EXPECT_EQ(reasonOf(w.send(0, "facebook_startWithFb", SocialWorld::appIds("200000000000001"))), "UnExpectedError");

    // A registration keeps the network id this peer had verified; another one is dropped.
    auto ana = w.send(0, "registration_register",
                      R"({ "udid" : "0000", "fbid" : "ana-net", "playerName" : "Ana", "selectedHero" : 2 })");
    EXPECT_STREQ(at(at(ana.resBody(), "newPlayerBody"), "facebookId").GetString(), "ana-net");
    auto forged = w.send(0, "registration_register",
                         R"({ "udid" : "0000", "fbid" : "ben-net", "playerName" : "Eve", "selectedHero" : 2 })");
    // The registration itself still succeeds; just the unverified network id is replaced by "0".
    EXPECT_STREQ(at(at(forged.resBody(), "newPlayerBody"), "facebookId").GetString(), "0");
    const int anaId = at(ana.resBody(), "newPlayerId").GetInt();

    // A fresh install finds the same player.
    auto again = w.send(0, "facebook_startWithFb", SocialWorld::appIds("Ana7hQ2xLm9Kp4Vz"));
    // Stops here if no player was found, since the next lines read the player's data.
    ASSERT_TRUE(at(again.resBody(), "isPlayerFound").GetBool());
    EXPECT_EQ(at(at(again.resBody(), "playerBody"), "playerId").GetInt(), anaId);
    EXPECT_TRUE(at(again.resBody(), "devilCardData").IsArray());

    // Ben binds his account; binding Ana's account to Ben is refused as found.
    const int ben = registerPlayer(w.client, "Ben");
    auto bound = w.send(ben, "facebook_bindFb", SocialWorld::appIds("Ben3Wr8TyU1oP6Sd"));
    // isPlayerFound is false when no other player holds the account, so here it means that the
    // bind worked.
    EXPECT_FALSE(at(bound.resBody(), "isPlayerFound").GetBool());
    EXPECT_STREQ(at(bound.resBody(), "playerFbid").GetString(), "ben-net");
    auto taken = w.send(ben, "facebook_bindFb", SocialWorld::appIds("Ana7hQ2xLm9Kp4Vz"));
    EXPECT_TRUE(at(taken.resBody(), "isPlayerFound").GetBool());

    // Import: only the network's own friends count, whatever the list says.
    const int cid = registerPlayer(w.client, "Cid");
    // Links Cid directly in the table. He is then a linked player on this server but no friend of
    // Ana's on the network, so the network's answer is the one thing that can leave him out.
    w.server.sql("UPDATE players SET facebook_id = 'cid-net' WHERE player_id = " + std::to_string(cid));
    auto imported = w.send(anaId, "facebook_fbImportFds", R"({ "fbfdsIdAry" : ["ben-net","cid-net"] })");
    EXPECT_EQ(at(imported.resBody(), "friendInfo").Size(), 2u) << "the companion and Ben, not Cid";

    // Shares: a level once, a battle id once.
    const int gold = w.count("SELECT gold FROM players WHERE player_id = " + std::to_string(anaId));
    auto level = w.send(anaId, "facebook_fbShare", R"({ "post_id" : "post-1" })");
    EXPECT_EQ(at(at(level.resBody(), "rewardValue"), "goldReward").GetInt(), 500);
    auto levelAgain = w.send(anaId, "facebook_fbShare", R"({ "post_id" : "post-2" })");
    // A second share at the same level is answered without a refusal but with an empty reward,
    // even though the post id is new.
    EXPECT_EQ(at(levelAgain.resBody(), "rewardValue").MemberCount(), 0u);
    EXPECT_EQ(w.count("SELECT gold FROM players WHERE player_id = " + std::to_string(anaId)), gold + 500);
    EXPECT_EQ(w.count("SELECT is_fb_shared FROM players WHERE player_id = " + std::to_string(anaId)), 1);
    // No battle with this id exists here.
    EXPECT_EQ(reasonOf(w.send(anaId, "facebook_fbShare_inGameBattleResult", R"({ "battleId" : 4242 })")),
              "UnExpectedError")
        << "not the player's battle";
    EXPECT_EQ(reasonOf(w.send(anaId, "facebook_fbRestore", R"({ "pFbid" : "ben-net" })")), "ApiNotReady")
        << "a restore by the client's word alone";

    // The restore's start answer gives the new device a secret of its own;
    // the first device's stays good.
    std::string first = w.client.secretOf(anaId);
    auto restored = w.send(0, "facebook_startWithFb", SocialWorld::appIds("Ana7hQ2xLm9Kp4Vz"));
    // The secret sits beside the action key in the inner answer, not in resBody.
    ASSERT_TRUE(at(restored.inner, "playerSecret").IsString());
    std::string second = at(restored.inner, "playerSecret").GetString();
    EXPECT_NE(second, first);
    // sendAs signs in with a given secret, so both devices are tried through one client.
    EXPECT_EQ(w.client.sendAs(anaId, first, "gameLogin_login", "{}").actionKey(), "gameLogin_login");
    EXPECT_EQ(w.client.sendAs(anaId, second, "gameLogin_login", "{}").actionKey(), "gameLogin_login");
}

// The battle share pays a linked player once per won battle, and nothing for
// an open, lost or abandoned battle or for a player without the network.
TEST(SocialNetworkRules, ABattleSharePaysOncePerWonBattleOfALinkedPlayer) {
    SocialWorld w;
    // Has to come before the registration: the server keeps ana-net just because this peer had it
    // verified, and without it Ana would count as not linked.
    w.send(0, "facebook_startWithFb", SocialWorld::appIds("Ana7hQ2xLm9Kp4Vz"));
    auto ana = w.send(0, "registration_register",
                      R"({ "udid" : "0000", "fbid" : "ana-net", "playerName" : "Ana", "selectedHero" : 2 })");
    const int anaId = at(ana.resBody(), "newPlayerId").GetInt();
    const int eve = registerPlayer(w.client, "Eve");
    // Battles as the battle actions leave them (this server's data has no levels).
    auto battle = [&](int player, const char* state, int result) {
        w.server.sql("INSERT INTO battles (player_id, kind, level_key, friend_id, devils_json, has_treasure, state, "
                     "result, started_at) VALUES (" + std::to_string(player) + ", 'level', 'level1', -1, '[]', 0, '" +
                     state + "', " + std::to_string(result) + ", 0)");
        return "{ \"battleId\" : " + std::to_string(w.count("SELECT MAX(battle_id) FROM battles")) + " }";
    };
    std::string lost = battle(anaId, "closed", 2);
    std::string gaveUp = battle(anaId, "closed", 4);
    std::string abandoned = battle(anaId, "abandoned", 0);
    std::string won = battle(anaId, "closed", 1);
    std::string open = battle(anaId, "open", 0);
    // A winning result for Eve, so that her refusal below can come from the missing link alone and
    // not from the battle.
    std::string evesWin = battle(eve, "closed", 3);
    auto gold = [&](int player) { return w.count("SELECT gold FROM players WHERE player_id = " + std::to_string(player)); };
    const long long before = gold(anaId);
    // All four belong to Ana, who is linked, so the state or result of the battle is what refuses
    // them.
    for (const std::string& refused : {lost, gaveUp, abandoned, open})
        EXPECT_EQ(reasonOf(w.send(anaId, "facebook_fbShare_inGameBattleResult", refused)), "UnExpectedError") << refused;
    EXPECT_EQ(at(at(w.send(anaId, "facebook_fbShare_inGameBattleResult", won).resBody(), "rewardValue"), "goldReward")
                  .GetInt(),
              100);
    // Sharing the won battle again is a normal answer with an empty reward, not a refusal.
    for (int again = 0; again < 3; ++again)
        EXPECT_EQ(at(w.send(anaId, "facebook_fbShare_inGameBattleResult", won).resBody(), "rewardValue").MemberCount(), 0u);
    // 100 in all: one payment for the won battle and nothing from the refused or repeated shares.
    EXPECT_EQ(gold(anaId), before + 100);
    const long long evesGold = gold(eve);
    EXPECT_EQ(reasonOf(w.send(eve, "facebook_fbShare_inGameBattleResult", evesWin)), "UnExpectedError") << "not linked";
    EXPECT_EQ(reasonOf(w.send(eve, "facebook_fbShare", R"({ "post_id" : "p" })")), "UnExpectedError") << "not linked";
    // Checked last, after both of Eve's refused shares.
    EXPECT_EQ(gold(eve), evesGold);
}

// Holds one player's network lookup open and sends another player's login meanwhile. If the server
// kept a database lock or its only worker during the lookup, the login could not finish before it.
TEST(SocialNetworkRules, ASilentNetworkHoldsUpNoOtherPlayer) {
    SocialWorld w;
    const int ben = registerPlayer(w.client, "Ben");
    w.network->holdLookups();
    // Written by the starter thread while the test reads it, so it has to be atomic. startKey
    // needs no such care, because it is read after the join.
    std::atomic<bool> startAnswered = false;
    std::string startKey;
    std::thread starter([&] {
        // The thread gets a client of its own, so the two threads do not share w.client.
        ProtocolClient own = w.server.client();
        startKey = own.send(0, "facebook_startWithFb", SocialWorld::appIds("Ana7hQ2xLm9Kp4Vz")).actionKey();
        startAnswered = true;
    });
    // Waits until the lookup has really arrived. Without this the login might run before the
    // start, and the test would prove nothing.
    ASSERT_TRUE(w.network->waitForHeldLookup(std::chrono::seconds(20)));
    // The start waits for the network; Ben's login writes and answers meanwhile.
    EXPECT_EQ(w.send(ben, "gameLogin_login", "{}").actionKey(), "gameLogin_login");
    EXPECT_FALSE(startAnswered) << "the login waited for the network's answer to someone else";
    // Must come before the join, as the starter cannot finish while its lookup is held.
    w.network->releaseLookups();
    starter.join();
    EXPECT_EQ(startKey, "facebook_startWithFb");
}

// The server asks the network about the account it read first, and must notice if the player's
// account is another one by the time it writes the friends.
TEST(SocialNetworkRules, AnImportAsksAboutTheAccountReadBeforeItsTransaction) {
    SocialWorld w;
    const int ana = registerPlayer(w.client, "Ana");
    const int ben = registerPlayer(w.client, "Ben");
    // Linked by hand so that Ben can be found by his network id.
    w.server.sql("UPDATE players SET facebook_id = 'ben-net' WHERE player_id = " + std::to_string(ben));
    const std::string import = R"({ "fbfdsIdAry" : ["ben-net"] })";
    EXPECT_EQ(reasonOf(w.send(ana, "facebook_fbImportFds", import)), "UnExpectedError") << "no account yet";
    w.server.sql("UPDATE players SET facebook_id = 'ana-net' WHERE player_id = " + std::to_string(ana));

    // The account changes while the network is asked about the old one.
    w.network->holdLookups();
    std::string reason;
    std::thread importer([&] {
        ProtocolClient own = w.server.client();
        reason = reasonOf(own.send(ana, "facebook_fbImportFds", import));
    });
    ASSERT_TRUE(w.network->waitForHeldLookup(std::chrono::seconds(20)));
    // The held lookup concerns ana-net, and the player now has cid-net. The friends in the answer
    // belong to an account that is no longer hers, so the import has to be refused.
    w.server.sql("UPDATE players SET facebook_id = 'cid-net' WHERE player_id = " + std::to_string(ana));
    w.network->releaseLookups();
    importer.join();
    EXPECT_EQ(reason, "UnExpectedError");
    // A refusal alone is not enough: no friendship may have been written either.
    EXPECT_EQ(w.count("SELECT COUNT(*) FROM friends WHERE player_id = " + std::to_string(ana) +
                      " AND friend_id = " + std::to_string(ben)),
              0);

    // With the account back, the same request succeeds, which shows that the change was the cause
    // of the refusal.
    w.server.sql("UPDATE players SET facebook_id = 'ana-net' WHERE player_id = " + std::to_string(ana));
    EXPECT_EQ(at(w.send(ana, "facebook_fbImportFds", import).resBody(), "friendInfo").Size(), 2u)
        << "the companion and Ben";
}

TEST(SocialNetworkStandIn, ServesPicturesByNetworkId) {
    SocialWorld w;
    httplib::SSLClient http("127.0.0.1", w.port);
    // The test authority is not known to the system, so verification would fail without this file.
    http.set_ca_cert_path((w.server.dataDir() + "/ca.crt").c_str());
    http.enable_server_certificate_verification(true);
    auto known = http.Get("/ana-net/picture?width=128&height=128");
    // The result is empty when the connection or the certificate check fails. That has to be ruled
    // out before the status is read.
    ASSERT_TRUE(known);
    EXPECT_EQ(known->status, 200);
    EXPECT_EQ(known->body.substr(0, 2), "\xff\xd8") << "a JPEG";
    auto unknown = http.Get("/nobody/picture?width=128&height=128");
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->status, 404);
}

}  // namespace
