#pragma once
#include <string>

#include "base/Ref.h"

// The app version the request envelope carries.
class VersionManager : public engine::Ref {
public:
    static VersionManager* sharedManager();

    // CCVersionManager::getVersionNumber(): "0" without the host's method.
    std::string getCurrentVersion() const;

private:
    VersionManager() = default;
};
