#pragma once
#include <string>

// Hears the answer to the patch download asked for when the tutorial ends.
class PatchEventHandler {
public:
    virtual void handleDownloadPatchCompleted() {}
    // The download request was refused or answered unusably (its popup is
    // shown). The default only logs.
    virtual void handleRequestFailed(const std::string& actionKey);

protected:
    // Clears the server client's slot when it still holds this handler.
    ~PatchEventHandler();
};
