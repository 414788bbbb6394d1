#pragma once
// The game as the host launches it, on the test clock: the real launch on a
// 320 x 568 frame with the sample assets, fresh save records in a private
// writable folder, and a server client whose requests are only noted (tests
// play the server's part by calling the completions themselves).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Core/GameLayerFlowController.h"
#include "Core/GameManager.h"
#include "base/Log.h"
#include "scene/Scene.h"
#include "scene/TestClock.h"

class RQPopup;
namespace engine {
class MenuItem;
}

class FlowWorld : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // The device's frame; the design stays 320 x 568.
    virtual engine::Size frameSize() const { return {320, 568}; }

    GameLayerFlowController* flow() const { return GameLayerFlowController::sharedManager(); }
    GameManager* game() const { return GameManager::sharedManager(); }
    engine::Scene* runningScene() const;

    // Runs whole frames for at least that long.
    void advance(float seconds) { clock.advance(seconds); }
    void frames(unsigned int count) { clock.advanceFrames(count); }
    // Taps the middle of a node (window points) and runs one frame.
    void tap(engine::Node* node);
    void tapAt(const engine::Vec2& point);

    // The action keys sent so far, in order, and how many of one key.
    const std::vector<std::string>& requests() const { return _requests; }
    int sent(const std::string& actionKey) const;
    // The server has answered every request sent so far (the wait popup closes).
    void answerAll();

    // The popup on top of the popup stack, or null.
    RQPopup* topPopup() const;
    // The effects played so far with this file name ("SE_Click.mp3").
    int effectsPlayed(const std::string& file) const;

    // A registered player (id above 0) with the tutorial at the checkpoint.
    void registerPlayer(int playerId, int checkpoint);
    // The app closes and is launched again over the records it saved.
    void relaunch();
    // The game state of a new process: no screen, no battle.
    void startOnNoScreen();

    // The first menu item in the tree that matches; null when none does.
    static engine::MenuItem* findMenuItem(engine::Node* node, const std::function<bool(engine::MenuItem*)>& match);
    // Whether one of the item's TrueType labels reads the text.
    static bool captionReads(engine::MenuItem* item, const std::string& text);

    engine::TestClock clock;
    engine::LogCapture log;

private:
    // The launch over the private folder's records.
    void launch();

    std::string _folder;
    std::vector<std::string> _requests;
    int _answered = 0;
};
