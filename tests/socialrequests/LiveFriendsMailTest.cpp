// Friends, mail gifts, invitations and the push token through the game's own
// server client against the real server on loopback: several players, each
// on a device of their own, answering each other's requests.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "Core/FriendData.h"
#include "Core/MessageData.h"
#include "Core/RecordStoreManager.h"
#include "InBox/MessageLayer.h"
#include "LiveSocialWorld.h"
#include "Platform/CCPushNotificationManager.h"
#include "SocialScreen.h"
#include "base/Number.h"

using socialtest::LiveSocialWorld;

namespace {

// Ana and Ben registered, each on a device of their own; invitation codes
// invite one player each.
class LiveFriends : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Ben's device is the current one after this, so a test must call playOn before it acts as
        // either player.
        ana = registerOn("ana", "Ana");
        ben = registerOn("ben", "Ben");
        ASSERT_GT(ana, 0);
        ASSERT_GT(ben, 0);
    }

    // The device is switched first so that the new player belongs to it and not to the one used
    // before.
    int registerOn(const std::string& device, const std::string& name)
    {
        world.useDevice(device);
        return world.registerPlayer(name);
    }
    // The player of the device opens the app and logs in.
    void playOn(const std::string& device)
    {
        world.useDevice(device);
        // A failed assertion here leaves only this helper; the calling test still runs on.
        ASSERT_TRUE(world.logIn()) << device;
    }

    // Reads the inbox the client holds, not the server's table, so mail that arrives later shows
    // up only after another login. A missing list gives an empty result, and the vector does not
    // own the messages.
    std::vector<MessageData*> mailOf(const char* type) const
    {
        std::vector<MessageData*> found;
        engine::Array* list = world.game()->getInboxData()->messageArray.get();
        for (unsigned i = 0; list && i < list->count(); ++i) {
            auto* message = static_cast<MessageData*>(list->objectAtIndex(i));
            if (message->mType == MessageLayer::getMsgTypeWithStr(type)) found.push_back(message);
        }
        return found;
    }
    // Writes the row straight into the server's database, so call it before the login that should
    // find the gift. The value is JSON pasted into the SQL text and must not contain a single
    // quote.
    void giveMail(int playerId, const std::string& value)
    {
        world.server.sql("INSERT INTO mail (player_id, sender_pid, m_type, title, content, value_json, created_at) "
                         "VALUES (" + std::to_string(playerId) + ", 0, 'Reward', 'Gift', 'For you', '" + value + "', 0)");
    }

    // A limit of one invitation lets a single accepted code fill the inviter up, and 7 is the gem
    // amount expected in the reward mail.
    LiveSocialWorld world{"\"maxInvites\": 1, \"inviteRewardGems\": 7"};
    SocialScreen screen;
    int ana = 0, ben = 0;
};

TEST_F(LiveFriends, PlayersFindRequestAcceptAndRemoveEachOther)
{
    playOn("ana");
    ASSERT_TRUE(world.ask(screen, [&](ServerManager* c) { c->option_searchId(ben); }));
    EXPECT_EQ(screen.last(), "search true record");
    EXPECT_EQ(screen.recordIds.back(), ben);
    // An unknown id still gets an answer: the request completes, and the failure shows only in the
    // screen's text.
    ASSERT_TRUE(world.ask(screen, [](ServerManager* c) { c->option_searchId(999999); }));
    EXPECT_EQ(screen.last(), "search false none");
    ASSERT_TRUE(world.ask(screen, [&](ServerManager* c) { c->friend_sendFdReq(ben); }));
    EXPECT_EQ(screen.last(), "send true record");
    EXPECT_EQ(world.client()->getSocialRequestEventHandler(), nullptr) << "a one-shot answer clears the slot";

    // Ben finds the request in his mail at his next login, and accepts it.
    playOn("ben");
    const std::vector<MessageData*> requests = mailOf("FdReq");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]->senderPid, ana);
    EXPECT_EQ(requests[0]->getMTitle()->getString(), "Ana");
    // Accepting a single request takes the sender's player id, not the id of the message.
    ASSERT_TRUE(world.ask(screen, [&](ServerManager* c) { c->friend_acceptFdReq(ana); }));
    EXPECT_EQ(screen.last(), "accept true record");
    EXPECT_EQ(screen.recordIds.back(), ana);
    EXPECT_TRUE(world.isFriend(ana));
    world.restartLiveClient();
    EXPECT_TRUE(world.isFriend(ana)) << "the friend list was saved";

    playOn("ana");
    EXPECT_TRUE(world.isFriend(ben)) << "both sides";
    ASSERT_TRUE(world.ask(screen, [&](ServerManager* c) { c->friend_removeFd(ben); }));
    EXPECT_EQ(screen.last(), "remove true record");
    EXPECT_FALSE(world.isFriend(ben));
    playOn("ben");
    EXPECT_FALSE(world.isFriend(ana)) << "removed on both sides";
    // One leftover copy of the answered request is tolerated; a second one would mean it had been
    // delivered again.
    EXPECT_TRUE(mailOf("FdReq").size() <= 1u) << "an answered request does not come again";
}

TEST_F(LiveFriends, AcceptManyTakesEveryRequestInTheMailbox)
{
    const int cid = registerOn("cid", "Cid");
    // Requests go out in the name of the logged-in player, so both senders need their own login.
    for (const char* device : {"ana", "cid"}) {
        playOn(device);
        ASSERT_TRUE(world.ask(screen, [&](ServerManager* c) { c->friend_sendFdReq(ben); }));
        EXPECT_EQ(screen.last(), "send true record") << device;
    }
    playOn("ben");
    engine::RefPtr<engine::Array> ids(engine::Array::create());  // frames drain the auto-release pool
    // Accepting many takes message ids, unlike the single accept, which takes a player id.
    for (MessageData* request : mailOf("FdReq")) ids->addObject(engine::Integer::create(request->msgId));
    ASSERT_EQ(ids->count(), 2u);
    ASSERT_TRUE(world.ask(screen, [&](ServerManager* c) { c->friend_acceptMultiFdReq(ids.get()); }));
    EXPECT_EQ(screen.last(), "accept many true");
    EXPECT_TRUE(world.isFriend(ana));
    EXPECT_TRUE(world.isFriend(cid));
    EXPECT_EQ(world.client()->getSocialRequestEventHandler(), &screen) << "accept-many keeps the slot";
    EXPECT_EQ(world.server.count("SELECT COUNT(*) FROM friends WHERE player_id = " + std::to_string(ben)), 3)
        << "the companion, Ana and Cid";
}

TEST_F(LiveFriends, GiftsAreClaimedOneOrManyAndPaidOnce)
{
    // The claims below pick gifts by index and rely on the mailbox keeping this order: gold, gems,
    // then friend points with a card.
    giveMail(ana, R"({"Gold":100})");
    giveMail(ana, R"({"Gem":3})");
    giveMail(ana, R"({"FriendPoint":5,"DevilAry":[{"itemType":1,"itemId":2,"itemLevel":1,"itemAmount":1}]})");
    playOn("ana");
    const std::vector<MessageData*> gifts = mailOf("Reward");
    ASSERT_EQ(gifts.size(), 3u);
    // Balances are noted after the login and before the first claim, so the checks do not depend
    // on what a new player starts with.
    const int gold = world.game()->getGold();
    const int gems = world.game()->getMagicGem();
    const unsigned cards = world.game()->getPlayerData()->getPlayerItemArray()->count();

    ASSERT_TRUE(world.ask(screen, [&](ServerManager* c) { c->inbox_getMsgReward(gifts[0]->msgId); }));
    EXPECT_EQ(screen.last(), "reward true none");
    EXPECT_EQ(world.game()->getGold(), gold + 100);
    ASSERT_TRUE(world.ask(screen, [&](ServerManager* c) { c->inbox_getMsgReward(gifts[0]->msgId); }));
    EXPECT_EQ(screen.last(), "reward true none") << "a repeat claim succeeds";
    EXPECT_EQ(world.game()->getGold(), gold + 100) << "and pays nothing";

    // The reference keeps the list alive across both claims that use it.
    engine::RefPtr<engine::Array> rest(engine::Array::create());
    for (MessageData* gift : {gifts[1], gifts[2]}) rest->addObject(engine::Integer::create(gift->msgId));
    ASSERT_TRUE(world.ask(screen, [&](ServerManager* c) { c->inbox_getMultiMsgReward(rest.get()); }));
    ASSERT_NE(screen.reward.get(), nullptr) << "many claims come with their bundle";
    // The bundle adds up both gifts: 3 gems from one, 5 friend points and a card from the other.
    EXPECT_EQ(screen.reward->getGem(), 3);
    EXPECT_EQ(screen.reward->getFriendPoint(), 5);
    EXPECT_EQ(screen.reward->getDevilCardArray()->count(), 1u);
    EXPECT_EQ(world.game()->getMagicGem(), gems + 3);
    EXPECT_EQ(world.game()->getPlayerData()->getPlayerItemArray()->count(), cards + 1);

    // The repeat must bring a new, empty bundle. If the first were still on the screen, the sum
    // below would be 3 + 5 = 8.
    ASSERT_TRUE(world.ask(screen, [&](ServerManager* c) { c->inbox_getMultiMsgReward(rest.get()); }));
    ASSERT_NE(screen.reward.get(), nullptr);
    EXPECT_EQ(screen.reward->getGem() + screen.reward->getFriendPoint(), 0) << "claimed before: nothing";
    EXPECT_EQ(world.game()->getMagicGem(), gems + 3);

    // The client holds the balances the server keeps.
    EXPECT_EQ(world.playerColumn(ana, "gold"), gold + 100);
    EXPECT_EQ(world.playerColumn(ana, "gem"), gems + 3);
}

TEST_F(LiveFriends, EveryInvitationOutcomeReachesTheScreen)
{
    const int cid = registerOn("cid", "Cid");
    ASSERT_GT(cid, 0);
    playOn("ana");
    ASSERT_TRUE(world.ask(screen, [](ServerManager* c) { c->invitation_getInviteInfo(); }));
    const std::string code = screen.ownCode;
    ASSERT_EQ(code.size(), 8u);
    EXPECT_EQ(screen.last(), "info 1 [" + code + "] 0 []");
    std::string typed = "  " + code + " ";
    // The cast matters because tolower is undefined for negative char values.
    std::transform(typed.begin(), typed.end(), typed.begin(), [](unsigned char ch) { return std::tolower(ch); });

    // The rows build on each other and must stay in this order. Ben's success uses up Ana's only
    // invitation; his second try then gives -103, not -100, so having been invited before outranks
    // a full inviter. Cid, who was never invited, gets -100.
    struct Case {
        const char* name;
        const char* device;
        std::string code;
        int want;
    } cases[] = {
        {"an unknown code", "ana", "ZZZZ2345", -101},
        {"the player's own code", "ana", code, -102},
        {"accepted, trimmed and in any case", "ben", typed, 1},
        {"invited before", "ben", code, -103},
        {"the inviter is full", "cid", code, -100},
    };
    for (const Case& c : cases) {
        playOn(c.device);
        ASSERT_TRUE(world.ask(screen, [&](ServerManager* client) { client->invitation_acceptInvitation(c.code.c_str()); }))
            << c.name;
        EXPECT_EQ(screen.invitationCode, c.want) << c.name;
        // A refusal carries no invitation data, only -1 and empty texts. The accepted answer is
        // checked by its code alone.
        if (c.want != 1) {
            EXPECT_EQ(screen.last(), "invite " + std::to_string(c.want) + " -1 [] -1 []") << c.name;
        }
    }
    // Both sides of the accepted invitation find their gems in the mail.
    for (const char* device : {"ana", "ben"}) {
        // A new login loads the reward mail. Exactly one gift is expected, so Ben's refused second
        // try must not have paid again.
        playOn(device);
        const std::vector<MessageData*> gifts = mailOf("Reward");
        ASSERT_EQ(gifts.size(), 1u) << device;
        EXPECT_EQ(gifts[0]->getGem(), 7) << device;
    }
}

TEST_F(LiveFriends, TheHostsPushTokenReachesTheServer)
{
    // The host's answers have to be in place before the registration asks for them.
    LiveSocialWorld::setHostSetting("push.token", "tok-live-7Qm2");
    LiveSocialWorld::setHostSetting("push.answer", "true");
    playOn("ben");
    ASSERT_TRUE(world.step([] { CCPushNotificationManager::registerPushNotification(); },
                           "ServerManager::pushNotification_UpdateTokenComplete()"));
    // The query selects the player id itself, not a row count, so equality with ben shows whose
    // token was stored.
    EXPECT_EQ(world.server.count("SELECT player_id FROM push_tokens WHERE token = 'tok-live-7Qm2'"), ben);
    // The client keeps the token in its own record store as well.
    EXPECT_EQ(RecordStoreManager::sharedManager()->getStringForKey("devicetoken_key")->getString(), "tok-live-7Qm2");
    EXPECT_FALSE(world.logs.contains("tok-live-7Qm2")) << "the token stays out of the log";
}

}  // namespace
