#pragma once
// Whole battles on the test clock: the sample general data and a fresh
// profile (a Royal Warrior with devil cards 1, 2 and 3 in team slots 0 to 2)
// in a private writable folder, level 9 (three basic devils, among them the
// treasure devil, and two bosses) with the server's devil lists, requests
// to the server kept instead of sent, and the flow controller's battle loop
// run once a frame.
#include <string>
#include <vector>

#include "BattleLayerWorld.h"
#include "Core/GameManager.h"

class DevilData;

class BattleScreenWorld : public BattleLayerWorld {
protected:
    void SetUp() override;
    void TearDown() override;

    GameManager* game() const { return GameManager::sharedManager(); }
    // The server's devils for the battle: basic ids in fighting order, then bosses.
    void setServerDevils(const std::vector<std::string>& basics, const std::vector<std::string>& bosses);
    // Builds the battle layer as the flow controller does for the battle state and starts it up.
    void startBattle();
    // Frames of the battle loop, as the frame loop runs it.
    void runLoop(float seconds);
    void runLoopFrames(unsigned int frames);
    // Runs the loop until that step is the current one (at most the given time); false when it never came.
    bool runUntilStep(int step, float limit = 10);

    // Places the hand card with that index on the bottom-row cell of the column.
    CardObject* place(int handIndex, int column);
    // The requests sent since set-up, as "actionKey body".
    const std::vector<std::string>& requests() const { return _requests; }

    std::string _folder;

private:
    std::vector<std::string> _requests;
};
