#pragma once
#include "scene/Node.h"

// The tutorial's step machine.
class TutorialManager : public engine::Node {
public:
    static TutorialManager* sharedManager();

    // The checkpoint of a finished tutorial.
    static constexpr int kTutorialFinished = 102;

    // True while the stored tutorial checkpoint is not that of a finished tutorial.
    bool isInTutorial() const;

private:
    TutorialManager() = default;
};
