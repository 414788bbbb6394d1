#pragma once
// A new player's tutorial played through the real game against the real
// game server on loopback (with the host's classes in a JVM, their calls
// back into the game bound): the game as the host launches it, on the test
// clock, its requests posted over the engine's HTTP client and their
// completions run between frames. The walk releases each step as a player
// would (the touch or event of the step's table in TutorialWalk.cpp), logs
// every step and checkpoint, can stop after any step, and a new run resumes
// from the server's checkpoint.
//
// The walk seeds the game's random source and prints the seed ("walk: seed
// N"); GILDMARCH_WALK_SEED=N walks the same way again (the server the walk
// starts draws from the same seed). GILDMARCH_WALK_SERVER (an address such
// as https://127.0.0.1:8443) with GILDMARCH_WALK_SERVER_DATA (that server's
// data folder, holding its CA file "ca.crt" and its database) walks against
// a server the walk did not start, on the wall clock; the folder is read,
// never removed.
#include <functional>
#include <memory>
#include <string>

#include "FlowWorld.h"
#include "MainThreadQueue.h"
#include "TestServer.h"

class DrawCardPanel;
class GameMenuLayer;
class TutorialManager;
namespace engine {
class HttpRequest;
class MenuItem;
}

class TutorialWalk : public FlowWorld {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    TutorialManager* tutorial() const;
    GameMenuLayer* hub() const { return flow()->_gameMenuLayer; }

    // From the title through the registration's welcome (a new player) or
    // the login (a returning one) to the tutorial's resume.
    ::testing::AssertionResult startAsNewPlayer(const std::string& name, int heroType);
    ::testing::AssertionResult startAsReturningPlayer();
    // Plays until the machine has run the step (0: to the end of the
    // tutorial); fails naming the step that waits and what would release it.
    ::testing::AssertionResult walkUntil(int lastStep = 0);
    // The app closes and is launched again over its saved records.
    void newRun();
    void expectNoAsserts() const;

    // One frame, after the server's answers that have arrived (it waits for
    // an answer while a request is in flight).
    void frame();
    void frames(int count);
    // The player's part at this moment: closes a message with its button, or
    // does what the step waits for; false when nothing was there to do.
    bool act();

    // The checkpoint the server holds for the player.
    long long storedCheckpoint() const;
    // The first column of a query on the server's database (-1 for no row).
    long long countStored(const std::string& query) const;
    int playerId() const;
    // The first answers (`times` of them) to the requests storing this
    // checkpoint (102 the end) arrive malformed, as a broken transfer would
    // leave them; the server has stored the checkpoint all the same.
    void spoilCheckpointAnswer(int checkpoint, int times = 1)
    {
        _spoiledCheckpoint = checkpoint;
        _answersToSpoil = times;
    }
    bool spoiledAnswersArrived() const { return _answersToSpoil == 0; }
    // Frames, closing the server client's notices, until the condition holds
    // (at most the frames given); false when it never did.
    bool settleUntil(const std::function<bool()>& done, int limit = 600);

    // The server the walk started, or null when it walks against another.
    std::unique_ptr<gildmarch::testing::TestServer> server;
    // Game frames the walks ran, for the benchmark line.
    long long walkedFrames = 0;

private:
    void useLiveServer();
    void seedRandomSources();
    void logProgress();
    bool closeMessage();
    bool closeServerNotice();
    void spoilIfAsked(engine::HttpRequest* request);
    bool playBattle();
    bool playScriptedCards();
    bool playFreeTurn();
    bool dragTo(const engine::Vec2& from, int slot);
    bool releaseHubStep(int step);
    bool playGemDraw(DrawCardPanel* panel);
    bool tapButtonOn(engine::Node* root, const std::function<bool(engine::MenuItem*)>& match);

    MainThreadQueue _main;
    std::string _serverAddress;
    std::string _serverCaFile;
    std::string _serverDatabase;
    int _spoiledCheckpoint = -1;
    int _answersToSpoil = 0;
    int _sent = 0;
    int _completed = 0;
    int _loggedStep = -1;
    int _loggedCheckpoint = -1;
    float _touchQuietUntil = 0;
};
