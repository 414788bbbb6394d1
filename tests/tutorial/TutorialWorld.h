#pragma once
// A player in the tutorial on the game as the host launches it (HubWorld):
// the step machine is put at a step and ticked by the test, one tick at a
// time, and the checkpoints it stores are read back from the log.
#include <vector>

#include "HubWorld.h"
#include "Tutorial/TutorialManager.h"

class TutorialWorld : public HubWorld {
protected:
    void SetUp() override;

    TutorialManager* tutorial() const { return TutorialManager::sharedManager(); }
    // The machine as it stands while the player acts on `current` with
    // `pending` to run next, released.
    void putAt(int current, int pending);
    // One tick of the step machine, as the frame runs it.
    void tick() { tutorial()->tutorialLoopUpdate(); }
    // A bare battle screen shown as the battle state's layer, for the battle steps.
    void showBattleScreen();
    // The checkpoints sent since set-up (or the last clear of the log), in order.
    std::vector<int> checkpointsSent() const;
};
