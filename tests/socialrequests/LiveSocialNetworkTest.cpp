// The social network's whole road through the game's client: the host's
// social-network class in the JVM logs in and names its per-app ids, the
// server checks them with the desktop social network, and the registration,
// restore, bind, friend import and shares run against the real server.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Core/FriendData.h"
#include "Core/GameLayerFlowController.h"
#include "LiveSocialWorld.h"
#include "Platform/FacebookManager.h"
#include "Popup/FbWelcomeRestorePopup.h"
#include "Register/RegisterLayer.h"
#include "SocialScreen.h"
#include "jni/JniBridge.h"

using socialtest::LiveSocialWorld;

namespace {

class LiveSocialRoad : public ::testing::Test {
protected:
    void TearDown() override { GameLayerFlowController::sharedManager()->_registerLayer = nullptr; }

    // The first-run registration screen, as the flow shows it.
    RegisterLayer* onRegistrationScreen()
    {
        layer = engine::createAutoreleased<RegisterLayer>();
        GameLayerFlowController::sharedManager()->_registerLayer = layer.get();
        world.game()->_curGameState = GameState_Register;
        return layer.get();
    }
    // The player taps the social-network button and the start answer comes.
    bool logInToTheNetwork()
    {
        return world.step([this] { world.client()->FBSDK_Login(); }, "RegisterLayer::startWithFacebookCompleted()");
    }
    // A new player on their own device who starts with the network account:
    // login, start (not found), registration, friend import, game login.
    int registerWithTheNetwork(const std::string& device, const std::string& account)
    {
        world.useDevice(device);
        LiveSocialWorld::useNetworkAccount(account);
        onRegistrationScreen();
        if (!logInToTheNetwork()) return 0;
        if (!world.step([&] { world.client()->registration_register(account.c_str(), 1); },
                        "GameLayerFlowController::setLoginFinish()"))
            return 0;
        return world.game()->getPlayerData()->playerId;
    }
    // A player on their own device, registered without the network, in the hub.
    int registerPlainly(const std::string& device, const std::string& name)
    {
        world.useDevice(device);
        const int id = world.registerPlayer(name);
        return id > 0 && world.logIn() ? id : 0;
    }
    std::string facebookId() const { return world.game()->getPlayerData()->getFacebookId()->getString(); }
    long long linkedTo(const std::string& networkId) const
    {
        return world.server.count("SELECT player_id FROM players WHERE facebook_id = '" + networkId + "'");
    }
    static std::string lastHostEvent()
    {
        std::string event;
        engine::JniBridge::callStaticStringMethod(event, "com/tarnwick/gildmarchapp/HostLog", "lastEvent",
                                                  "()Ljava/lang/String;");
        return event;
    }

    LiveSocialWorld world;
    SocialScreen screen;
    engine::RefPtr<RegisterLayer> layer;
};

TEST_F(LiveSocialRoad, ANewPlayerStartsWithTheNetworkAndAFreshInstallRestoresThem)
{
    const int ben = registerWithTheNetwork("ben", "Ben");
    ASSERT_GT(ben, 0);
    EXPECT_EQ(linkedTo("ben-net"), ben);

    // Ana: the login names her account, the start finds nobody, the screen
    // takes the network's name; the registration keeps the verified id and
    // the import befriends Ben, a friend on the network.
    world.useDevice("ana");
    LiveSocialWorld::useNetworkAccount("Ana");
    onRegistrationScreen();
    ASSERT_TRUE(logInToTheNetwork());
    EXPECT_EQ(layer->getPlayerName(), "Ana") << "not found: a new player with the network's name";
    EXPECT_EQ(facebookId(), "ana-net");
    world.closeTop();
    ASSERT_TRUE(world.step([&] { world.client()->registration_register("Ana", 2); },
                           "GameLayerFlowController::setLoginFinish()"));
    EXPECT_TRUE(world.logs.contains("ServerManager::facebook_fbImportFdsCompleted()")) << "import, then login";
    const int ana = world.game()->getPlayerData()->playerId;
    ASSERT_GT(ana, 0);
    EXPECT_EQ(linkedTo("ana-net"), ana);
    EXPECT_TRUE(world.isFriend(ben));

    // A fresh install: the same account finds Ana, the welcome-back popup
    // closes, and the restore brings her back with her friends.
    world.useDevice("ana-new");
    EXPECT_EQ(world.game()->getPlayerData()->playerId, 0);
    onRegistrationScreen();
    ASSERT_TRUE(logInToTheNetwork());
    world.settle();
    ASSERT_NE(dynamic_cast<FbWelcomeRestorePopup*>(world.top()), nullptr);
    world.logs.clear();
    world.closeTop();
    ASSERT_TRUE(world.runUntilLogged("GameLayerFlowController::setLoginFinish()"));
    EXPECT_EQ(world.game()->getPlayerData()->playerId, ana);
    EXPECT_EQ(world.game()->getPlayerData()->getPlayerName()->getString(), "Ana");
    EXPECT_EQ(world.game()->getPlayerData()->selectedHeroCardType, 2);
    EXPECT_EQ(facebookId(), "ana-net");
    EXPECT_TRUE(world.isFriend(ben));
    EXPECT_EQ(world.server.count("SELECT COUNT(*) FROM players WHERE name = 'Ana'"), 1) << "no second Ana";
}

TEST_F(LiveSocialRoad, ABindLinksAFreeAccountAndRefusesAnotherPlayersOne)
{
    const int ana = registerWithTheNetwork("ana", "Ana");
    ASSERT_GT(ana, 0);

    // Ben has played without the network; the login popup binds his account.
    const int ben = registerPlainly("ben", "Ben");
    ASSERT_GT(ben, 0);
    LiveSocialWorld::useNetworkAccount("Ben");
    ASSERT_TRUE(world.ask(screen, [](ServerManager* c) { c->facebook_bindFb(); }));
    EXPECT_EQ(screen.last(), "login true") << "no network id yet: the login comes first";
    ASSERT_TRUE(world.ask(screen, [](ServerManager* c) { c->facebook_bindFb(); }));
    EXPECT_EQ(screen.last(), "bind true ben-net");
    EXPECT_EQ(linkedTo("ben-net"), ben);
    ASSERT_TRUE(world.ask(screen, [](ServerManager* c) { c->facebook_fbImportFds(); }));
    EXPECT_EQ(screen.last(), "import true");
    EXPECT_TRUE(world.isFriend(ana)) << "Ana is his friend on the network";

    // Cid logs in with Ana's account: it is hers, so nothing is linked.
    const int cid = registerPlainly("cid", "Cid");
    ASSERT_GT(cid, 0);
    LiveSocialWorld::useNetworkAccount("Ana");
    ASSERT_TRUE(world.ask(screen, [](ServerManager* c) { c->facebook_bindFb(); }));
    ASSERT_TRUE(world.ask(screen, [](ServerManager* c) { c->facebook_bindFb(); }));
    EXPECT_EQ(screen.last(), "bind false ana-net");
    EXPECT_EQ(facebookId(), "0") << "the next try logs in again";
    EXPECT_EQ(linkedTo("ana-net"), ana);
    EXPECT_EQ(world.server.count("SELECT facebook_id FROM players WHERE player_id = " + std::to_string(cid)), 0);
}

TEST_F(LiveSocialRoad, AForgedPerAppIdIsRefusedAndItsClaimedIdNotKept)
{
    // Eve's host app claims Ben's network id with a per-app id the network never gave out.
    world.useDevice("eve");
    LiveSocialWorld::useNetworkAccount("Eve");
    onRegistrationScreen();
    ASSERT_TRUE(world.step([&] { world.client()->FBSDK_Login(); }, "Error, check with server"));
    EXPECT_FALSE(world.logs.contains("RegisterLayer::startWithFacebookCompleted()"));
    world.closeTop();
    EXPECT_EQ(world.server.count("SELECT COUNT(*) FROM social_verifications"), 0);

    ASSERT_EQ(facebookId(), "ben-net") << "the host's word";
    ASSERT_TRUE(world.step([&] { world.client()->registration_register("Eve", 1); },
                           "RegisterLayer::onRegistrationCompleted()"));
    EXPECT_EQ(facebookId(), "0") << "the server kept no id it had not verified";
    EXPECT_EQ(linkedTo("ben-net"), -1);
}

TEST_F(LiveSocialRoad, SharesPayOnceAndAPictureShareWritesItsPicture)
{
    const int ana = registerWithTheNetwork("ana", "Ana");
    ASSERT_GT(ana, 0);
    ASSERT_TRUE(world.logIn());
    LiveSocialWorld::setHostSetting("facebook.postId", "post-5KqW");
    const int gold = world.game()->getGold();
    world.server.sql("INSERT INTO battles (player_id, kind, level_key, friend_id, devils_json, has_treasure, state, "
                     "result, started_at) VALUES (" + std::to_string(ana) + ", 'level', 'level1', -1, '[]', 0, 'closed', "
                     "1, 0)");  // a won battle
    world.game()->getGameData()->battleId = static_cast<int>(world.server.count("SELECT MAX(battle_id) FROM battles"));

    struct Case {
        const char* name;
        int type;
        int paid;
    } cases[] = {{"a level share pays", 1, 500},
                 {"the same level again pays nothing", 1, 0},
                 {"a battle share pays", 2, 100},
                 {"the same battle again pays nothing", 2, 0}};
    int expected = gold;
    for (const Case& c : cases) {
        ASSERT_TRUE(world.ask(screen, [&](ServerManager* client) { client->facebook_fbShare(c.type); })) << c.name;
        expected += c.paid;
        EXPECT_EQ(screen.last(), "share true") << c.name;
        EXPECT_EQ(world.game()->getGold(), expected) << c.name;
        EXPECT_EQ(world.playerColumn(ana, "gold"), expected) << c.name;
    }
    EXPECT_EQ(world.playerColumn(ana, "is_fb_shared"), 1);

    // A picture share renders the scene into "picture.png" and tells the server nothing.
    const std::string picture = FacebookManager::sharePicturePath();
    std::filesystem::remove(picture);
    const long long answers = world.server.count("SELECT COUNT(*) FROM answer_log");
    ASSERT_TRUE(world.ask(screen, [](ServerManager* c) { c->facebook_fbShare(3); }));
    EXPECT_EQ(screen.last(), "share true");
    std::ifstream file(picture, std::ios::binary);
    std::string signature(8, '\0');
    file.read(signature.data(), 8);
    EXPECT_EQ(signature, "\x89PNG\r\n\x1a\n");
    EXPECT_NE(lastHostEvent().find("\"image\":\"" + picture + "\""), std::string::npos) << lastHostEvent();
    EXPECT_EQ(world.server.count("SELECT COUNT(*) FROM answer_log"), answers);
    EXPECT_EQ(world.game()->_fbShareType, 0);
}

}  // namespace
