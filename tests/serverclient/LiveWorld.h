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

    // As the host's frame loop does: runs the host app's pending answers
    // (its main-thread queue) and the HTTP completions as they arrive, a frame
    // after each, until the condition holds; false when nothing more comes
    // within the limit.
    bool runUntil(const std::function<bool()>& done);
    // The host app's answers posted so far (push token, social network); how many ran.
    static int runHostAnswers();
    bool runUntilLogged(const std::string& line);
    // Waits until every request the game's client sent has had its
    // completion run; false when one did not come within the limit.
    bool finishRequests();
    // The app closes and starts again over its saved records.
    void restartLiveClient();
    // Registers a new player through the game's client as the registration
    // screen does (a screen stands in for the answer) and answers the
    // player's id; 0 when the registration did not complete.
    int registerPlayer(const std::string& name, int heroType);

    static void setHostSetting(const char* key, const std::string& value);

    gildmarch::testing::TestServer server;

private:
    void useRealTransport();

    MainThreadQueue _main;
    // Requests the game's client handed to the HTTP client, and completions run.
    int _sent = 0;
    int _completed = 0;
};

}  // namespace clienttest
