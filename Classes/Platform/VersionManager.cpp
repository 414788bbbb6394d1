#include "Platform/VersionManager.h"

#include "Platform/CCVersionManager.h"

VersionManager* VersionManager::sharedManager()
{
    static VersionManager* instance = new VersionManager();  // lives for the run
    return instance;
}

std::string VersionManager::getCurrentVersion() const { return CCVersionManager::getVersionNumber(); }
