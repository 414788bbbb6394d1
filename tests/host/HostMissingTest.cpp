// A host whose class path lacks most of the app's classes: every call the
// library would make is reported as missing (never fatal), with a log line,
// so each bridge can take its own fallback.
#include <gtest/gtest.h>

#include <string>

#include "JavaVmFixture.h"
#include "base/Log.h"
#include "jni/HostEntries.h"
#include "jni/JniBridge.h"

using engine::JniBridge;
using engine::JniStatus;

namespace {

// Starts the Java VM once, before the suite's first test, on the partial class path. The tests
// rely on what that path holds: lookups of the app classes named below must fail while Ravelhold
// still resolves.
class HostMissingTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { startTestJavaVm(GILDMARCH_HOST_PARTIAL_CLASSPATH); }
};

TEST_F(HostMissingTest, AbsentClassesAnswerMissingAndLogTheClass)
{
    struct Case {
        const char* className;
        const char* method;
        const char* signature;
    } cases[] = {
        {"com/tarnwick/gildmarchapp/AES256Crypt", "encrypt",
         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;"},
        {"com/tarnwick/gildmarchapp/AES256Crypt", "decrypt",
         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;"},
        {"com/tarnwick/gildmarchapp/QVFacebook", "FB_LoginJNI", "()V"},
        {"com/tarnwick/gildmarchapp/GUIHelper", "enableAlwaysScreenOn", "()V"},
        {"org/pelmor/utilities/JTWebView", "getJTWebView", "()Ljava/lang/Object;"},
    };
    for (const Case& c : cases) {
        engine::LogCapture capture;
        // The string starts non-empty on purpose: the check for "" then proves that the bridge
        // clears the result on a miss, which an empty start could not show.
        std::string out = "unchanged";
        // Each case gets the same three strings, even where its signature takes none. The log
        // check below ties the failure to the class lookup.
        EXPECT_EQ(JniBridge::callStaticStringMethod(out, c.className, c.method, c.signature, "a", "b", "c"),
                  JniStatus::Missing)
            << c.className;
        EXPECT_EQ(out, "") << c.className;
        EXPECT_TRUE(capture.contains(std::string("JniBridge: class ") + c.className + " not found")) << c.className;
        engine::JniMethodInfo info;
        EXPECT_FALSE(JniBridge::getStaticMethodInfo(info, c.className, c.method, c.signature));
        EXPECT_EQ(info.classID, nullptr);
    }
}

TEST_F(HostMissingTest, PresentClassesStillWork)
{
    std::string version;
    EXPECT_EQ(JniBridge::callStaticStringMethod(version, "com/tarnwick/gildmarchapp/Ravelhold", "getVersion",
                                                "()Ljava/lang/String;"),
              JniStatus::Ok);
    EXPECT_EQ(version, "1.0.0");
}

TEST_F(HostMissingTest, NoObjectMeansNoInstanceCall)
{
    // This value is no real reference and is only there to be overwritten. The call must replace
    // it with null even though it fails, because the same variable is passed on as the instance
    // below.
    jobject view = reinterpret_cast<jobject>(0x1);
    EXPECT_EQ(JniBridge::callStaticObjectMethod(view, "org/pelmor/utilities/JTWebView", "getJTWebView",
                                                "()Ljava/lang/Object;"),
              JniStatus::Missing);
    EXPECT_EQ(view, nullptr);
    // The null object from the failed lookup goes straight in, as a caller that ignores the first
    // status would do, and the answer is again Missing.
    EXPECT_EQ(JniBridge::callVoidMethod(view, "org/pelmor/utilities/JTWebView", "removeWebView", "()V"),
              JniStatus::Missing);
}

TEST_F(HostMissingTest, RendererEntriesCannotRegisterWithoutTheRendererClass)
{
    engine::LogCapture capture;
    // Registering needs the Java class to attach the natives to, so without it the function
    // answers false and logs the class instead of stopping the process.
    EXPECT_FALSE(gildmarchRegisterRendererNatives(testEnv()));
    EXPECT_TRUE(capture.contains("JniBridge: class com/tarnwick/gildmarchapp/GildmarchRenderer not found"));
}

}  // namespace
