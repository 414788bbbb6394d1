#pragma once
#include <string>

// The app's version name and build number, asked from the host app each time.
class CCVersionManager {
public:
    // The host's text (an owned copy); "0" when the host lacks the method.
    static std::string getVersionNumber();
    static std::string getBuildNumber();
};
