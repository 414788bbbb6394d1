#pragma once
#include <string>

// Hears the end of the test helper's general-data refresh.
class TestHelperEventHandler {
public:
    virtual void refreshGeneralDataCompleted() {}
    // The default only logs.
    virtual void handleRequestFailed(const std::string& actionKey);

protected:
    // Clears the server client's slot when it still holds this handler.
    ~TestHelperEventHandler();
};
