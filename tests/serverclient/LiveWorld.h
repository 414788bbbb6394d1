#pragma once
#include <functional>
#include <string>

#include "ClientWorld.h"
#include "MainThreadQueue.h"
#include "TestServer.h"

namespace clienttest {

// The client world against the real game server on a loopback port: the host
// settings name the server and its CA file, the server client posts over the
// engine's HTTP client, and its completions wait here until the test runs
// them between frames of the test clock.
class LiveWorld : public ClientWorld {
public:
    explicit LiveWorld(const std::string& serverSettings = "");
    ~LiveWorld();

    // Runs the HTTP completions as they arrive, a frame after each, until the
    // condition holds; false when it does not within the limit.
    bool runUntil(const std::function<bool()>& done);
    bool runUntilLogged(const std::string& line);
    // The app closes and starts again over its saved records.
    void restartLiveClient();

    static void setHostSetting(const char* key, const std::string& value);

    gildmarch::testing::TestServer server;

private:
    void useRealTransport();

    MainThreadQueue _main;
};

}  // namespace clienttest
