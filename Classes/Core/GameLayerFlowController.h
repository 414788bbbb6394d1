#pragma once
#include "scene/Node.h"

class RegisterLayer;

// The game's top-level flow. This first form holds what the server client
// calls after the update check and the login; the states, the switches and
// the frame loop come with the scene flow itself.
class GameLayerFlowController : public engine::Node {
public:
    static GameLayerFlowController* sharedManager();

    // Called by the server client after the login and the update check.
    void setLoginFinish();
    void checkUpdateCompleted();

    bool _isLoginFinished = false;
    // The registration layer, not owned: cleared when the layer goes.
    RegisterLayer* _registerLayer = nullptr;

private:
    GameLayerFlowController() = default;
};
