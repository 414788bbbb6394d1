#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class SSLServer;
}

// The desktop's social network on loopback, over HTTPS with the game
// server's certificate (so the one CA file verifies both). It knows the
// accounts of the host's settings and answers:
//   GET /<network id>/picture?width=W&height=H   a JPEG picture (404 when unknown)
//   GET /app-user?namespace=N&userid=U           {"networkId":…,"friends":[…]} (404 when unknown)
//   GET /account?networkId=I                     the same for a network id
class SocialNetworkStandIn {
public:
    struct Account {
        std::string networkId;
        std::string name;
        std::map<std::string, std::string> appIds;  // namespace -> per-app id
        std::vector<std::string> friends;
    };

    SocialNetworkStandIn(std::vector<Account> accounts, std::string certFile, std::string keyFile);
    ~SocialNetworkStandIn();

    // The accounts of a host settings file ("facebook.account.NAME.id" …);
    // empty when it cannot be read.
    static std::vector<Account> accountsOfSettings(const std::string& propertiesFile);

    // Listens on 127.0.0.1 (port 0: any free one); false when it cannot.
    bool start(int port = 0);
    void stop();
    int port() const { return _port; }
    std::string address() const { return "https://127.0.0.1:" + std::to_string(_port); }

    // Picture requests answered so far, found or not.
    int pictureRequests() const { return _pictureRequests; }

    // A small JPEG picture whose colour comes from the id.
    static std::string pictureOf(const std::string& networkId, int width, int height);

    // Test hooks for a slow network: while held, every owner or account
    // look-up waits (pictures do not) until released or stopped.
    void holdLookups();
    void releaseLookups();
    // True once a look-up waits, false when none came within the limit.
    bool waitForHeldLookup(std::chrono::seconds limit);

private:
    void waitWhileHeld();
    const Account* byNetworkId(const std::string& id) const;
    const Account* byAppId(const std::string& appNamespace, const std::string& userId) const;
    static std::string ownerJson(const Account& account);

    std::vector<Account> _accounts;
    std::atomic<int> _pictureRequests{0};
    std::mutex _holdMutex;
    std::condition_variable _holdChanged;
    bool _held = false;
    int _waiting = 0;
    std::unique_ptr<httplib::SSLServer> _server;
    std::thread _thread;
    int _port = 0;
};
