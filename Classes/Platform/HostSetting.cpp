/*
 * Reads text settings from static methods of the Java activity class, asking the host on each call
 * and caching nothing.
 */
#include "Platform/HostSetting.h"

#include "jni/JniBridge.h"

namespace {
const char* const activityClass = "com/tarnwick/gildmarchapp/Ravelhold";
}

std::string HostSetting::get(const char* key, const std::string& fallback)
{
    std::string value;
    engine::JniStatus status = engine::JniBridge::callStaticStringMethod(
        value, activityClass, "getHostSetting", "(Ljava/lang/String;)Ljava/lang/String;", key);
    // An empty answer counts as no value, so the host cannot use "" to override a fallback that is
    // not empty.
    return status == engine::JniStatus::Ok && !value.empty() ? value : fallback;
}

std::string HostSetting::caFile()
{
    std::string path;
    engine::JniStatus status =
        engine::JniBridge::callStaticStringMethod(path, activityClass, "getCaFile", "()Ljava/lang/String;");
    return status == engine::JniStatus::Ok ? path : "";
}
