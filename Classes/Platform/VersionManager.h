#pragma once
#include <string>

#include "base/Ref.h"

// The app version the request envelope carries.
class VersionManager : public engine::Ref {
public:
    static VersionManager* sharedManager();

    // CCVersionManager::getVersionNumber(): "0" without the host's method.
    std::string getCurrentVersion() const;
    // True when the current version is later than the dotted text, compared
    // part by part as integers; a missing part counts 0.
    bool isLaterThan(const std::string& version) const;

private:
    VersionManager() = default;
};
