// The social requests' heavy cases through the real server on loopback:
// claiming 100 gifts in one request (the server's round trip alone, and the
// game's own client with its completion), and 100 profile pictures fetched
// from the desktop social network and decoded into sprites.
//   social_bench [rounds, default 20]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "../server/RoundTrips.h"
#include "LiveWorld.h"
#include "ProtocolHelpers.h"
#include "Register/RegisterLayer.h"
#include "Core/GameLayerFlowController.h"
#include "ServerLog.h"
#include "SocialNetworkStandIn.h"
#include "Tools/RequestEventHandler/FBProfilePicEventDelegate.h"
#include "base/Number.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"

namespace {

// Times three kinds of social work in one LiveWorld: claiming 100 gifts with a bare protocol
// client, the same claim through the game's client, and fetching 100 profile pictures. main
// registers a player through the game's client and then hands each case to measureRoundTrips, with
// the setup in the untimed prepare step. For the claims giveGifts writes a new batch of mail
// straight into the server's database and answers its first id, from which the timed step derives
// the other ids. For the pictures a Listener counts the callbacks.
constexpr int kGifts = 100;
constexpr int kPictures = 100;

// 100 gifts, gold each and a devil card in every tenth; answers the first message id.
int giveGifts(const gildmarch::testing::TestServer& server, int playerId)
{
    std::string values;
    for (int i = 0; i < kGifts; ++i) {
        // i % 10 is 0 for i = 0, 10, ..., 90, so ten of the 100 gifts hold a card as well. All
        // hold 10 gold, 1,000 in total, which the first claim case checks.
        const std::string value = i % 10 ? R"({"Gold":10})"
                                         : R"({"Gold":10,"DevilAry":[{"itemType":1,"itemId":2,"itemLevel":1,"itemAmount":1}]})";
        values += std::string(i ? "," : "") + "(" + std::to_string(playerId) + ", 0, 'Reward', 'Gift', 'For you', '" +
                  value + "', 0)";
    }
    // Read before the insert; an empty table counts as 0. The new rows are taken to get the ids
    // that follow without a gap: after 300 the batch is 301 to 400, and 301 is returned.
    const long long before = server.count("SELECT COALESCE(MAX(msg_id), 0) FROM mail");
    server.sql("INSERT INTO mail (player_id, sender_pid, m_type, title, content, value_json, created_at) VALUES " +
               values);
    return static_cast<int>(before + 1);
}

// idList(301) gives "301,302,...,400". It relies on the batch having consecutive ids.
std::string idList(int first)
{
    std::string list;
    for (int i = 0; i < kGifts; ++i) {
        if (i) list += ',';
        list += std::to_string(first + i);
    }
    return list;
}

// heard counts every callback and pictures only those with a sprite, so a round can end when all
// have reported and still fail if a picture is missing.
struct Listener : FBProfilePicEventDelegate {
    int heard = 0, pictures = 0;
    bool handleGetProfilePicCompleted(const std::string&, engine::Sprite* picture) override
    {
        ++heard;
        if (picture) ++pictures;
        return false;
    }
};

// Accounts net-1000 to net-1099. The timed loop in main builds the same ids, so the two must
// change together.
std::vector<SocialNetworkStandIn::Account> pictureAccounts()
{
    std::vector<SocialNetworkStandIn::Account> accounts;
    for (int i = 0; i < kPictures; ++i) accounts.push_back({"net-" + std::to_string(1000 + i), "P", {}, {}});
    return accounts;
}

}  // namespace

int main(int argc, char** argv)
{
    // At least one round, because measureRoundTrips reads the middle sample without checking for
    // an empty list.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    clienttest::LiveWorld world;
    // The waits below look for a log line, so older lines are dropped before the request is sent.
    world.logs.clear();
    GameLayerFlowController* flow = GameLayerFlowController::sharedManager();
    RegisterLayer* layer = engine::createAutoreleased<RegisterLayer>();
    // The awaited line comes from the register layer, so the flow needs one in place before the
    // registration is sent; it is taken out again once the line has been seen.
    flow->_registerLayer = layer;
    world.client()->registration_register("Bench", 1);
    world.runUntilLogged("RegisterLayer::onRegistrationCompleted()");
    flow->_registerLayer = nullptr;
    const int player = world.game()->getPlayerData()->playerId;
    world.server.sql("UPDATE players SET tutorial_state = -1 WHERE player_id = " + std::to_string(player));
    gildmarch::server::ServerLog::setSink([](const std::string&) {});

    std::printf("%d rounds each, verified HTTPS on loopback\n", rounds);
    gildmarch::testing::ProtocolClient protocol = world.server.client();
    protocol.setSecret(player, world.game()->getPlayerData()->playerSecret);  // registered by the game's client
    int first = 0;
    measureRoundTrips("100 gifts, the server alone", rounds, [&] { first = giveGifts(world.server, player); }, [&] {
        // Moves on by one before each claim, so every request of this case is sent with a
        // different value.
        protocol.keySeconds += 1;
        auto answer = protocol.send(player, "inbox_getMsgReward", "{\"messageId\":[" + idList(first) + "]}");
        return gildmarch::testing::at(gildmarch::testing::at(answer.resBody(), "earnedReward"), "Gold").GetInt() ==
               10 * kGifts;
    });

    // The completion saves the records once: two files written atomically,
    // four fsyncs. On tmpfs they cost nothing, which shows what is the disk's.
    engine::RefPtr<engine::Array> ids;
    // Used twice with the same work but different places for the records, so the difference
    // between the two results is the cost of the storage.
    auto claimThroughTheClient = [&](const char* name) {
        measureRoundTrips(name, rounds,
                          [&] {
                              first = giveGifts(world.server, player);
                              // A new array each round. ids is a RefPtr declared outside, which
                              // keeps the array alive from this step into the timed one.
                              ids = engine::Array::create();
                              for (int i = 0; i < kGifts; ++i) ids->addObject(engine::Integer::create(first + i));
                              // Without this the completion line of the previous round could end
                              // the wait at once.
                              world.logs.clear();
                          },
                          [&] {
                              world.client()->inbox_getMultiMsgReward(ids.get());
                              return world.runUntilLogged("ServerManager::inbox_getMsgRewardCompleted()");
                          });
    };
    claimThroughTheClient("100 gifts, the game's client");
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array. If it
    // fails, for example where /dev/shm does not exist, the case is left out and the run goes on.
    char memory[] = "/dev/shm/gildmarch-bench-XXXXXX";
    if (mkdtemp(memory)) {
        engine::FileUtils::getInstance()->setWritablePath(std::string(memory) + "/");
        engine::UserDefault::resetForTests(std::string(memory) + "/UserDefault.xml");
        claimThroughTheClient("100 gifts, the client, records in RAM");
        std::filesystem::remove_all(memory);
    }
    std::printf("cards owned at the end: %u\n", world.game()->getPlayerData()->getPlayerItemArray()->count());

    SocialNetworkStandIn network(pictureAccounts(), world.server.dataDir() + "/server.crt",
                                 world.server.dataDir() + "/server.key");
    if (!network.start()) {
        std::fprintf(stderr, "the social network did not start\n");
        return 1;
    }
    ServerManager::setFbPictureServiceAddress(network.address());
    Listener listener;
    // The purge before each round makes the pictures be fetched again instead of being served from
    // what the last round left.
    measureRoundTrips("100 pictures fetched and decoded", rounds, [] { ServerManager::purgeFbProfilePics(); }, [&] {
        // Both counts start at 0 again, otherwise heard would be past kPictures in the second
        // round and never equal it.
        listener = Listener();
        for (int i = 0; i < kPictures; ++i) ServerManager::getFbProfilePic("net-" + std::to_string(1000 + i), &listener);
        // Waits for callbacks, not for sprites: a picture that fails still ends the wait, and the
        // second condition makes the round a failure.
        return world.runUntil([&] { return listener.heard == kPictures; }) && listener.pictures == kPictures;
    });
    ServerManager::purgeFbProfilePics();
    return 0;
}
