/*
 * Gives each platform test a running JVM, a temporary folder of its own and an empty host record.
 * Host state is set and read through static Java methods over JniBridge, the same bridge layer the
 * library uses.
 */
#include "PlatformWorld.h"

#include <cstdlib>
#include <filesystem>

#include "JavaVmFixture.h"
#include "jni/JniBridge.h"
#include "platform/FileUtils.h"

namespace {
const char* const kHostLog = "com/tarnwick/gildmarchapp/HostLog";
}

void PlatformWorld::SetUpTestSuite() { startTestJavaVm(GILDMARCH_PLATFORM_CLASSPATH); }

void PlatformWorld::SetUp()
{
    // mkdtemp writes the final name over the X's, so this must be a writable array.
    char pattern[] = "/tmp/gildmarch-platform-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    // Tests append file names directly, so the folder must end in a slash.
    folder = std::string(pattern) + "/";
    engine::FileUtils::getInstance()->setWritablePath(folder);
    setHostSetting("writableFolder", folder);
    clearHostEvents();
    logs.clear();
}

void PlatformWorld::TearDown() { std::filesystem::remove_all(folder); }

void PlatformWorld::clearHostEvents() { engine::JniBridge::callStaticVoidMethod(kHostLog, "clearEvents", "()V"); }

std::string PlatformWorld::hostEvents()
{
    std::string events;
    engine::JniBridge::callStaticStringMethod(events, kHostLog, "allEvents", "()Ljava/lang/String;");
    return events;
}

void PlatformWorld::setHostSetting(const char* key, const std::string& value)
{
    engine::JniBridge::callStaticVoidMethod("com/tarnwick/gildmarchapp/HostSettings", "set",
                                            "(Ljava/lang/String;Ljava/lang/String;)V", key, value);
}
