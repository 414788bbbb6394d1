#pragma once
#include <string>

// Hears the answer to the community-account bind.
class KTPlayEventHandler {
public:
    // The answer's result code, 3 when it has none.
    virtual void handleBindKTPlayCompleted(int) {}
    virtual void handleSubmitLogCompleted() {}
    // The default only logs.
    virtual void handleRequestFailed(const std::string& actionKey);

protected:
    // Clears the server client's slot when it still holds this handler.
    ~KTPlayEventHandler();
};
