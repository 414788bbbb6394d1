#pragma once
#include <string>

// Hears the start-battle answer (once: the server client clears the slot
// after the call) and the end of a patch re-download.
class GeneralHelperEventHandler {
public:
    virtual void reDownloadPatchCompleted() {}
    // True when the start-battle answer was applied; false when it was
    // refused or failed its checks.
    virtual void singleBattleRequestCompleted(bool) {}
    // A request this screen waits for was refused or answered unusably; the
    // server client has shown its popup. The default only logs.
    virtual void handleRequestFailed(const std::string& actionKey);

protected:
    // A screen that goes while still registered leaves an empty slot behind,
    // so no later answer reaches it.
    ~GeneralHelperEventHandler();
};
