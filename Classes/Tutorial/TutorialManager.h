#pragma once
#include "scene/Node.h"

namespace engine {
class Dictionary;
}

// The tutorial's step machine. This far: whether the tutorial runs, the
// level data of its battles and the battle's loop lock with its release.
class TutorialManager : public engine::Node {
public:
    static TutorialManager* sharedManager();

    // The checkpoint of a finished tutorial.
    static constexpr int FinishedState = 102;

    // True while the stored tutorial checkpoint is not the finished one.
    static bool isInTutorial();
    // The tutorial data's "Level" entry of the selected hero type
    // ("RoyalWarrior" ... "ShiningAssassin", any other type "Public"); null
    // when missing.
    static engine::Dictionary* getTutorialLevelDataDict();

    // While set, the battle loop runs no turn step.
    bool isLockingGameLoop() const { return lockingGameLoop; }
    // Releases the tutorial's wait for a player action; nothing outside the tutorial.
    void unlockState();

    bool lockingState = false;
    bool lockingGameLoop = false;

private:
    TutorialManager() = default;
};
