#pragma once

namespace engine {

// Receives the device keys: the back key (and the menu key, unused by the game).
class KeypadDelegate {
public:
    virtual ~KeypadDelegate() = default;
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
};

}  // namespace engine
