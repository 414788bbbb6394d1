#pragma once
#include <memory>
#include <string>
#include <vector>

#include "LiveWorld.h"
#include "SocialNetworkStandIn.h"
#include "SocialScreen.h"

namespace socialtest {

// The live client world with the desktop social network beside the server:
// the host's social-network class (in the JVM) and the stand-in know the same
// accounts, except "eve", whose per-app id only the host app claims. Each
// player plays on a device of their own: a device is a records file, and
// switching devices starts the app afresh over that device's records.
class LiveSocialWorld : public clienttest::LiveWorld {
public:
    struct Account {
        std::string name;  // the host's account name, also the player name
        std::string networkId;
        std::string appId;  // the per-app id under "gildmarch"
        std::vector<std::string> friends;
        bool knownToNetwork = true;
    };
    static const std::vector<Account>& accounts();

    // `serverSettings`: further server settings members.
    explicit LiveSocialWorld(const std::string& serverSettings = "");

    // The app on another device, started afresh over that device's records
    // (a new device has none); the social network's login is not kept.
    void useDevice(const std::string& device);
    // The host app logs in to the social network with this account.
    static void useNetworkAccount(const std::string& name);

    // Registers on the current device through the game's client (without a
    // social-network login unless one ran), takes the player past the
    // tutorial on the server and answers the id (0 when it failed).
    int registerPlayer(const std::string& name, int hero = 1);
    // The saved player of the current device logs in; false when the login
    // did not finish.
    bool logIn();
    // Clears the log, runs the step and waits for the log line.
    bool step(const std::function<void()>& action, const std::string& line);
    // Sends with the screen listening and waits until it hears an answer.
    bool ask(SocialScreen& screen, const std::function<void(ServerManager*)>& request);
    // Whether the player is on the current device's friend list.
    bool isFriend(int playerId) const;

    long long playerColumn(int playerId, const std::string& column) const;

    std::unique_ptr<SocialNetworkStandIn> network;

private:
    LiveSocialWorld(int networkPort, const std::string& serverSettings);
    static void writeHostAccounts();
};

}  // namespace socialtest
