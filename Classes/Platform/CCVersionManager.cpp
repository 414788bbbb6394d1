/*
 * Fetches the version texts through one helper that calls a named static Java method without
 * arguments.
 */
#include "Platform/CCVersionManager.h"

#include "jni/JniBridge.h"

namespace {

const char* const activityClass = "com/tarnwick/gildmarchapp/Ravelhold";

std::string askHost(const char* method)
{
    std::string text;
    engine::JniStatus status =
        engine::JniBridge::callStaticStringMethod(text, activityClass, method, "()Ljava/lang/String;");
    // Only a missing method gives "0"; with other statuses the text is returned as the bridge left
    // it.
    return status == engine::JniStatus::Missing ? "0" : text;
}

}  // namespace

std::string CCVersionManager::getVersionNumber() { return askHost("getVersion"); }

std::string CCVersionManager::getBuildNumber() { return askHost("getBuildNumber"); }
