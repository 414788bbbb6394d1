// The host's Java classes reached through the engine's JNI bridge, in a real
// JVM with the host jar on the class path: names, signatures and argument
// orders as the library's bridges use them, and what the host records.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "JavaVmFixture.h"
#include "base/Log.h"
#include "jni/JniBridge.h"

using engine::JniBridge;
using engine::JniStatus;

namespace {

// JNI looks classes up by names with slashes instead of dots. The bridge's log lines print them in
// this form too.
constexpr const char* kCrypt = "com/tarnwick/gildmarchapp/AES256Crypt";
constexpr const char* kActivity = "com/tarnwick/gildmarchapp/Ravelhold";
constexpr const char* kGui = "com/tarnwick/gildmarchapp/GUIHelper";
constexpr const char* kSocial = "com/tarnwick/gildmarchapp/QVFacebook";
constexpr const char* kWebView = "org/pelmor/utilities/JTWebView";
constexpr const char* kHostLog = "com/tarnwick/gildmarchapp/HostLog";
constexpr const char* kSettings = "com/tarnwick/gildmarchapp/HostSettings";
constexpr const char* kMainThread = "com/tarnwick/gildmarchapp/MainThread";
constexpr const char* kFixtures = "com/tarnwick/hostfixtures/HostFixtures";
// Both cipher methods take three strings and return one, so this signature cannot tell the
// arguments apart. Their order is checked by the golden vector instead.
constexpr const char* kStringsToString = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;";

// What the library's exported callbacks received, and on which thread.
struct CallbackRecord {
    std::vector<std::string> calls;
    bool allOnMainThread = true;
    // The record is a member of the fixture, so this is the thread that runs the test, and the one
    // that calls runPending.
    std::thread::id mainThread = std::this_thread::get_id();

    void add(std::string call)
    {
        // Once a call has come in on another thread the flag stays false, whatever follows.
        allOnMainThread = allOnMainThread && std::this_thread::get_id() == mainThread;
        calls.push_back(std::move(call));
    }
};
// Native callbacks get no user pointer, so they find the current test's record through this
// global. It is set in SetUp and cleared in TearDown, and a callback outside that span would
// dereference null.
CallbackRecord* record = nullptr;

std::string text(JNIEnv* env, jstring value)
{
    return JniBridge::jstringToUtf8(env, value);
}

// The callbacks below each turn a call into one line of text, the Java method's name with its
// arguments in brackets, so that a test can compare names, arguments and order in one go. They
// take a jclass because the Java methods are static.
void JNICALL onRegId(JNIEnv* env, jclass, jstring token)
{
    record->add("googleRegIdCallback(" + text(env, token) + ")");
}
void JNICALL onLogin(JNIEnv* env, jclass, jstring id, jstring name)
{
    record->add("fbLoginCallback(" + text(env, id) + "," + text(env, name) + ")");
}
void JNICALL onLoginFail(JNIEnv*, jclass)
{
    record->add("fbLoginFail()");
}
void JNICALL onAppId(JNIEnv* env, jclass, jstring ns, jstring id)
{
    record->add("addFbIdsForBussinessToAry(" + text(env, ns) + "," + text(env, id) + ")");
}
void JNICALL onAppIdsEnd(JNIEnv*, jclass)
{
    record->add("fbGetIdsForBussinessCallback()");
}
void JNICALL onFriends(JNIEnv* env, jclass, jstring ids)
{
    record->add("getAllFriendIDCallback(" + text(env, ids) + ")");
}
void JNICALL onShare(JNIEnv* env, jclass, jboolean ok, jstring postId)
{
    // The post id is written even after a failure, so an empty one leaves
    // "fbShareCallback(false,)".
    record->add(std::string("fbShareCallback(") + (ok ? "true" : "false") + "," + text(env, postId) + ")");
}

// The assertions return from this helper alone and do not stop the caller, but a failure here
// still marks the tests as failed.
void registerNatives(JNIEnv* env, const char* className, const std::vector<JNINativeMethod>& methods)
{
    jclass found = env->FindClass(className);
    ASSERT_NE(found, nullptr) << className;
    ASSERT_EQ(env->RegisterNatives(found, methods.data(), static_cast<jint>(methods.size())), JNI_OK) << className;
    // Local references are freed by themselves when a native method returns to Java. This code was
    // not called from Java, so it has to release the class itself.
    env->DeleteLocalRef(found);
}

// The JNI header declares both texts as plain char pointers, although they are only read, hence
// the casts.
JNINativeMethod native(const char* name, const char* signature, void* function)
{
    return {const_cast<char*>(name), const_cast<char*>(signature), function};
}

// The library side of the callbacks, exactly as the host declares them.
void registerLibraryCallbacks(JNIEnv* env)
{
    // Name and signature must match a native method declared in the Java class exactly, or
    // RegisterNatives fails. This also makes the registration a check on the host's declarations.
    registerNatives(env, kActivity,
                    {native("googleRegIdCallback", "(Ljava/lang/String;)V", reinterpret_cast<void*>(onRegId))});
    registerNatives(env, kSocial,
                    {native("fbLoginCallback", "(Ljava/lang/String;Ljava/lang/String;)V",
                            reinterpret_cast<void*>(onLogin)),
                     native("fbLoginFail", "()V", reinterpret_cast<void*>(onLoginFail)),
                     native("addFbIdsForBussinessToAry", "(Ljava/lang/String;Ljava/lang/String;)V",
                            reinterpret_cast<void*>(onAppId)),
                     native("fbGetIdsForBussinessCallback", "()V", reinterpret_cast<void*>(onAppIdsEnd)),
                     native("getAllFriendIDCallback", "(Ljava/lang/String;)V", reinterpret_cast<void*>(onFriends)),
                     native("fbShareCallback", "(ZLjava/lang/String;)V", reinterpret_cast<void*>(onShare))});
}

// The virtual machine is shared, while the folder, the settings, the event log and the callback
// record are renewed for each test. Most Java callbacks are queued, so a test makes its call,
// checks that nothing came yet, runs the pending work and then reads the record.
class HostBridgeTest : public ::testing::Test {
protected:
    // This runs for HostBridgeTest and again for SocialNetworkTest, which inherits it. A process
    // can hold just one virtual machine, so startTestJavaVm has to cope with a second call.
    // Registering the same natives again simply replaces the earlier binding.
    static void SetUpTestSuite()
    {
        JNIEnv* env = startTestJavaVm(GILDMARCH_HOST_TEST_CLASSPATH);
        registerLibraryCallbacks(env);
    }

    void SetUp() override
    {
        char pattern[] = "/tmp/gildmarch-host-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        _folder = pattern;
        record = &_record;
        useSettings("");
        // The events live in the Java class and so outlast a test. They are cleared after the
        // settings are loaded, when the writable folder is already this test's own.
        JniBridge::callStaticVoidMethod(kHostLog, "clearEvents", "()V");
    }

    void TearDown() override
    {
        // Callbacks still queued are run while the record is valid. Left in the queue, they would
        // show up in the next test's record.
        runMainThread();
        record = nullptr;
        std::filesystem::remove_all(_folder);
    }

    // Loads a settings file holding these lines plus a writable folder of our own.
    void useSettings(const std::string& lines)
    {
        std::string path = _folder + "/host.properties";
        // Opening the file drops its earlier lines, so a second call in the same test does not add
        // to the first. The stream is a temporary and closes at the end of the statement, which
        // means the text is on disk before Java loads it.
        std::ofstream(path) << "writableFolder=" << _folder << "/files/\n" << lines;
        bool loaded = false;
        ASSERT_EQ(JniBridge::callStaticBooleanMethod(loaded, kSettings, "load", "(Ljava/lang/String;)Z", path),
                  JniStatus::Ok);
        ASSERT_TRUE(loaded);
    }

    // Runs the queued work on the calling thread and returns how many tasks ran. The result stays
    // 0 if the call itself fails.
    int runMainThread()
    {
        int ran = 0;
        JniBridge::callStaticIntMethod(ran, kMainThread, "runPending", "()I");
        return ran;
    }

    std::string lastEvent()
    {
        std::string event;
        JniBridge::callStaticStringMethod(event, kHostLog, "lastEvent", "()Ljava/lang/String;");
        return event;
    }

    // The file lies in the writable folder that useSettings names. If it does not exist, the
    // result is an empty string, and a search in it finds nothing.
    std::string eventsFile()
    {
        std::ifstream in(_folder + "/files/host-events.jsonl");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::string _folder;
    CallbackRecord _record;
};

// The fixed wire cipher's golden vector.
constexpr const char* kGoldenKey = "4eab90a3d441761cae10fcb2a6aba1ff";
// The IV has 16 characters and the key 32, and both are handed over as text.
constexpr const char* kGoldenIv = "138977adb63cf24c";
constexpr const char* kGoldenPlain =
    "{ \"playerId\" : 0 , \"version\" : \"1.0.0\" , \"patchCnt\" : 0, \"platform\" : \"android\", \"actionKey\" : "
    "\"system_checkUpdate\", \"reqBody\" : { \"gameScene\" : \"mainMenu\" }, \"b_Env\" : 0 }";
constexpr const char* kGoldenCipher =
    "NztIbVpv3Sd5DJduxKGAf8sNQvWHgsWkmtKai8UQ8tIg925ZKarioe86nXyRSDIgwaJT7jD8sQ5CRdvJ7Y/fsgA78nZ4770YjnQ3HxGWVO4w0GyzT"
    "ZcaHJjWcJU9HiYqjkXJenExepTrrd2sfJE8TjJsOq1IRsf4Q8EdxYCIaRffymHY3YzOrQqrEVhSaRH6JEjtmtBYyUjqehqt3gcePZk4Lvz3HBfOK0"
    "LQR2+LWB0=";

// The IV comes first, then the key, then the text. Since all three are strings, swapped arguments
// would still find the method, and only the exact result shows the right order. Deciphering is
// checked against the fixed text as well, so the two directions cannot share an error that cancels
// out.
TEST_F(HostBridgeTest, CipherEnciphersTheGoldenVectorWithIvKeyTextOrder)
{
    std::string cipher;
    ASSERT_EQ(JniBridge::callStaticStringMethod(cipher, kCrypt, "encrypt", kStringsToString, kGoldenIv, kGoldenKey,
                                                kGoldenPlain),
              JniStatus::Ok);
    EXPECT_EQ(cipher, kGoldenCipher);
    std::string plain;
    ASSERT_EQ(JniBridge::callStaticStringMethod(plain, kCrypt, "decrypt", kStringsToString, kGoldenIv, kGoldenKey,
                                                kGoldenCipher),
              JniStatus::Ok);
    EXPECT_EQ(plain, kGoldenPlain);
}

// There is no fixed cipher text here. What counts is that characters of several bytes, and one
// outside the basic plane, survive the conversion to Java strings and back on both calls.
TEST_F(HostBridgeTest, CipherRoundTripsChineseText)
{
    const std::string chinese = "起床啊!你已經睡了三天三夜,被魔軍包圍了! 🐉";
    std::string cipher, plain;
    JniBridge::callStaticStringMethod(cipher, kCrypt, "encrypt", kStringsToString, kGoldenIv, kGoldenKey, chinese);
    JniBridge::callStaticStringMethod(plain, kCrypt, "decrypt", kStringsToString, kGoldenIv, kGoldenKey, cipher);
    EXPECT_EQ(plain, chinese);
}

// Texts the cipher cannot work on answer null, which the caller reads as "".
TEST_F(HostBridgeTest, CipherAnswersNullForUnusableInput)
{
    // The bad input differs from case to case. "AAAA" is valid base64 but gives 3 bytes, less than
    // one 16-byte block, and the IV that is too long has 17 characters instead of 16.
    struct Case {
        const char* name;
        const char* method;
        std::string iv, key, text;
    } cases[] = {
        {"cipher text is not base64", "decrypt", kGoldenIv, kGoldenKey, "not base64 at all!"},
        {"wrong padding after deciphering", "decrypt", kGoldenIv, "00000000000000000000000000000000",
         kGoldenCipher},
        {"cipher text not a whole block", "decrypt", kGoldenIv, kGoldenKey, "AAAA"},
        {"key too short", "encrypt", kGoldenIv, "short", "text"},
        {"iv too long", "encrypt", "0123456789abcdef0", kGoldenKey, "text"},
    };
    for (const Case& c : cases) {
        // The starting text shows that a failed call empties the result instead of leaving it as
        // it was.
        std::string out = "unchanged";
        EXPECT_EQ(JniBridge::callStaticStringMethod(out, kCrypt, c.method, kStringsToString, c.iv, c.key, c.text),
                  JniStatus::NullResult)
            << c.name;
        EXPECT_EQ(out, "") << c.name;
    }
}

// Both values are set to something other than a default, so the answers can have come only from
// the settings file.
TEST_F(HostBridgeTest, VersionAndBuildNumberComeFromTheSettings)
{
    useSettings("app.version=1.4.0\napp.buildNumber=77\n");
    std::string version, build;
    EXPECT_EQ(JniBridge::callStaticStringMethod(version, kActivity, "getVersion", "()Ljava/lang/String;"),
              JniStatus::Ok);
    EXPECT_EQ(JniBridge::callStaticStringMethod(build, kActivity, "getBuildNumber", "()Ljava/lang/String;"),
              JniStatus::Ok);
    EXPECT_EQ(version, "1.4.0");
    EXPECT_EQ(build, "77");
}

TEST_F(HostBridgeTest, HostSettingsReachTheLibrary)
{
    useSettings("server.address=https://127.0.0.1:9443\n");
    // "x" makes sure the empty answer for the unknown key was really written by the call.
    std::string address, caFile, unknown = "x";
    const char* lookup = "(Ljava/lang/String;)Ljava/lang/String;";
    JniBridge::callStaticStringMethod(address, kActivity, "getHostSetting", lookup, "server.address");
    JniBridge::callStaticStringMethod(unknown, kActivity, "getHostSetting", lookup, "no.such.key");
    JniBridge::callStaticStringMethod(caFile, kActivity, "getCaFile", "()Ljava/lang/String;");
    EXPECT_EQ(address, "https://127.0.0.1:9443");
    EXPECT_EQ(unknown, "");
    // The writable folder is "files" inside the test's folder, so the default lies in "app_data"
    // next to it. An explicit tls.caFile, loaded below, replaces that path as a whole.
    EXPECT_EQ(caFile, _folder + "/app_data/ca-bundle.crt") << "beside the writable folder by default";
    useSettings("tls.caFile=/etc/gildmarch/ca.pem\n");
    JniBridge::callStaticStringMethod(caFile, kActivity, "getCaFile", "()Ljava/lang/String;");
    EXPECT_EQ(caFile, "/etc/gildmarch/ca.pem");
}

TEST_F(HostBridgeTest, ActivityServicesAreRecordedWithTheirArguments)
{
    // Each case pairs a bridge call with the JSON line it must leave, so a wrong argument order
    // shows up as a value under the wrong name.
    struct Case {
        const char* name;
        std::function<JniStatus()> call;
        std::string event;
    } cases[] = {
        {"local notification keeps (text, delay, id)",
         [] {
             // Delay and id are both ints and could be swapped without a signature error. 259200
             // and 1 are far enough apart for the recorded line to show it.
             return JniBridge::callStaticVoidMethod(kActivity, "showLocalNotification", "(Ljava/lang/String;II)V",
                                                    "起床啊!", 259200, 1);
         },
         R"({"event":"showLocalNotification","text":"起床啊!","delay":259200,"id":1})"},
        {"cancel one notification",
         [] { return JniBridge::callStaticVoidMethod(kActivity, "cancelLocalNotification", "(I)V", 2); },
         R"({"event":"cancelLocalNotification","id":2})"},
        {"clear notifications",
         [] { return JniBridge::callStaticVoidMethod(kActivity, "clearLocalNotification", "()V"); },
         R"({"event":"clearLocalNotification"})"},
        {"banner shown", [] { return JniBridge::callStaticVoidMethod(kActivity, "showBannerAds", "()V"); },
         R"({"event":"showBannerAds"})"},
        {"banner removed", [] { return JniBridge::callStaticVoidMethod(kActivity, "removeBannerAds", "()V"); },
         R"({"event":"removeBannerAds"})"},
        {"an address opened",
         [] {
             return JniBridge::callStaticVoidMethod(kActivity, "openURL", "(Ljava/lang/String;)V",
                                                    "https://store.test/app");
         },
         R"({"event":"openURL","url":"https://store.test/app"})"},
        {"screen kept on", [] { return JniBridge::callStaticVoidMethod(kGui, "enableAlwaysScreenOn", "()V"); },
         R"({"event":"screenOn","on":true})"},
        {"screen lock back", [] { return JniBridge::callStaticVoidMethod(kGui, "disableAlwaysScreenOn", "()V"); },
         R"({"event":"screenOn","on":false})"},
        {"sleep recorded, never slept in a test",
         [] { return JniBridge::callStaticVoidMethod(kGui, "sleepForTime", "(F)V", 0.5f); },
         R"({"event":"sleepForTime","seconds":0.5})"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.call(), JniStatus::Ok) << c.name;
        EXPECT_EQ(lastEvent(), c.event) << c.name;
        // The newline is part of the search, so the event must stand at the end of a line of its
        // own in the file as well as being the last one in memory.
        EXPECT_NE(eventsFile().find(c.event + "\n"), std::string::npos) << c.name << ": not in the JSON log";
    }
}

TEST_F(HostBridgeTest, ScreenOnStateFollowsTheLastCall)
{
    // Starts as true so that a query that fails cannot pass for "off". Before the second query the
    // value is false, which guards the other direction in the same way.
    bool on = true;
    JniBridge::callStaticVoidMethod(kGui, "enableAlwaysScreenOn", "()V");
    JniBridge::callStaticVoidMethod(kGui, "disableAlwaysScreenOn", "()V");
    JniBridge::callStaticBooleanMethod(on, kGui, "isScreenAlwaysOn", "()Z");
    EXPECT_FALSE(on);
    JniBridge::callStaticVoidMethod(kGui, "enableAlwaysScreenOn", "()V");
    JniBridge::callStaticBooleanMethod(on, kGui, "isScreenAlwaysOn", "()Z");
    EXPECT_TRUE(on);
}

TEST_F(HostBridgeTest, PushRegistrationAnswersLaterOnTheMainThread)
{
    useSettings("push.token=token-abc\n");
    ASSERT_EQ(JniBridge::callStaticVoidMethod(kActivity, "registerPushNotification", "()V"), JniStatus::Ok);
    EXPECT_TRUE(_record.calls.empty()) << "the token must not arrive inside the call";
    // Exactly one task was waiting, so the registration queues a single answer. Running it from
    // here is what puts the callback on the test's thread.
    EXPECT_EQ(runMainThread(), 1);
    EXPECT_EQ(_record.calls, std::vector<std::string>{"googleRegIdCallback(token-abc)"});
    EXPECT_TRUE(_record.allOnMainThread);
}

// One row of the table below: settings to add, the method to call, and the callbacks expected in
// order. An empty list means that the network never answers.
struct SocialCase {
    const char* name;
    std::string settings;
    const char* method;
    std::vector<std::string> callbacks;
};

// GoogleTest finds this by argument lookup and prints the case's name in its messages, where it
// would otherwise dump the bytes of the struct.
void PrintTo(const SocialCase& c, std::ostream* out)
{
    *out << c.name;
}

// Inherits the whole fixture, so each parameter also gets its own folder, settings and record.
class SocialNetworkTest : public HostBridgeTest, public ::testing::WithParamInterface<SocialCase> {};

TEST_P(SocialNetworkTest, AnswersThroughTheLibraryCallbacks)
{
    const SocialCase& c = GetParam();
    // The case's lines come last because the later of two equal keys wins:
    // "facebook.account=nobody" takes the place of "ann" and leads to an account without an id. In
    // appIds the entry "broken" has no colon and yields no callback, and blanks after the commas
    // are dropped.
    useSettings("facebook.account=ann\nfacebook.account.ann.id=111\nfacebook.account.ann.name=Ann Lee\n"
                "facebook.account.ann.appIds=gildmarch:g-1, other:o-2, broken\n"
                "facebook.account.ann.friends=222, 333\nfacebook.postId=post-9\n" +
                c.settings);
    // The call itself succeeds in the failing and silent modes too. The outcome shows only in the
    // callbacks.
    ASSERT_EQ(JniBridge::callStaticVoidMethod(kSocial, c.method, "()V"), JniStatus::Ok);
    EXPECT_TRUE(_record.calls.empty());
    runMainThread();
    EXPECT_EQ(_record.calls, c.callbacks);
    EXPECT_TRUE(_record.allOnMainThread);
}

// The names also become part of the test names, so they may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Modes, SocialNetworkTest,
    ::testing::Values(
        SocialCase{"LoginSucceeds", "", "FB_LoginJNI", {"fbLoginCallback(111,Ann Lee)"}},
        SocialCase{"LoginFails", "facebook.mode=failure\n", "FB_LoginJNI", {"fbLoginFail()"}},
        SocialCase{"LoginNeverAnswers", "facebook.mode=silent\n", "FB_LoginJNI", {}},
        SocialCase{"AccountWithoutIdFails", "facebook.account=nobody\n", "FB_LoginJNI", {"fbLoginFail()"}},
        SocialCase{"PerAppIdsThenTheirEnd",
                   "",
                   "FB_GetIdsForBussinessJNI",
                   {"addFbIdsForBussinessToAry(gildmarch,g-1)", "addFbIdsForBussinessToAry(other,o-2)",
                    "fbGetIdsForBussinessCallback()"}},
        SocialCase{"FriendIdsAsJsonArray", "", "FB_GetAllFriendIDJNI", {R"(getAllFriendIDCallback(["222","333"]))"}},
        SocialCase{"FriendIdsNeverAnswer", "facebook.mode=silent\n", "FB_GetAllFriendIDJNI", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The image variant takes the picture's path in front of the same five texts. Caption, description
// and link have different values, so a change in their order would show in the event.
TEST_F(HostBridgeTest, ShareTakesItsTextsInOrderAndAnswersTheResult)
{
    useSettings("facebook.postId=post-9\n");
    const char* five = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
    ASSERT_EQ(JniBridge::callStaticVoidMethod(kSocial, "FB_ShareJNI", five, "", "caption", "description", "link", ""),
              JniStatus::Ok);
    EXPECT_EQ(lastEvent(), R"({"event":"FB_Share","name":"","caption":"caption","description":"description",)"
                           R"("link":"link","picture":""})");
    const char* six = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;"
                      "Ljava/lang/String;)V";
    useSettings("facebook.mode=failure\n");
    ASSERT_EQ(JniBridge::callStaticVoidMethod(kSocial, "FB_ShareImageJNI", six, "/w/picture.png", "", "c", "d", "l", ""),
              JniStatus::Ok);
    EXPECT_EQ(lastEvent(), R"({"event":"FB_ShareImage","image":"/w/picture.png","name":"","caption":"c",)"
                           R"("description":"d","link":"l","picture":""})");
    // Both answers are run only now, after the mode was switched to failure, and the first is
    // still a success with its post id. The outcome is therefore fixed when the share is called,
    // not when its answer is delivered.
    runMainThread();
    EXPECT_EQ(_record.calls, (std::vector<std::string>{"fbShareCallback(true,post-9)", "fbShareCallback(false,)"}));
}

TEST_F(HostBridgeTest, WebViewRecordsRectangleAndAddressAndShowsOnlyItsOwnPages)
{
    jobject view = nullptr;
    // The method is declared to return a plain Object, so the signature says Object and the later
    // calls have to name the view's class themselves.
    ASSERT_EQ(JniBridge::callStaticObjectMethod(view, kWebView, "getJTWebView", "()Ljava/lang/Object;"),
              JniStatus::Ok);
    ASSERT_NE(view, nullptr);
    // Nothing guarantees that the writable folder exists yet, and the page must be in it. An
    // existing folder is no error.
    std::filesystem::create_directories(_folder + "/files");
    std::string notices = _folder + "/files/notices.html";
    std::ofstream(notices) << "<html><script>alert(1)</script></html>";

    // Four different numbers, so that x, y, width and height cannot be mixed up unnoticed.
    EXPECT_EQ(JniBridge::callVoidMethod(view, kWebView, "displayWebView", "(IIII)V", 70, 200, 500, 760),
              JniStatus::Ok);
    EXPECT_EQ(lastEvent(), R"({"event":"displayWebView","x":70,"y":200,"width":500,"height":760})");
    EXPECT_EQ(JniBridge::callVoidMethod(view, kWebView, "updateURL", "(Ljava/lang/String;Z)V", notices, true),
              JniStatus::Ok);
    EXPECT_EQ(lastEvent(), R"({"event":"updateURL","url":")" + notices + R"(","flag":true,"loaded":true})");
    // A refused address is no error for the caller: the call returns Ok, and the refusal is found
    // in the event, as "loaded" set to false and a reason.
    EXPECT_EQ(JniBridge::callVoidMethod(view, kWebView, "updateURL", "(Ljava/lang/String;Z)V",
                                        "https://example.invalid/x.js", false),
              JniStatus::Ok);
    EXPECT_EQ(lastEvent(), R"({"event":"updateURL","url":"https://example.invalid/x.js","flag":false,)"
                           R"("loaded":false,"reason":"only the writable folder's files and the game server's )"
                           R"(https pages are shown"})");
    EXPECT_EQ(JniBridge::callVoidMethod(view, kWebView, "removeWebView", "()V"), JniStatus::Ok);
    EXPECT_EQ(lastEvent(), R"({"event":"removeWebView"})");
    // The bridge hands out a local reference that belongs to the caller, who releases it when the
    // view is no longer needed.
    JniBridge::deleteLocalRef(view);
}

TEST_F(HostBridgeTest, TypedArgumentsAndResultsCrossTheBridge)
{
    int sum = 0;
    bool positive = false;
    int length = 0;
    EXPECT_EQ(JniBridge::callStaticIntMethod(sum, kFixtures, "add", "(II)I", 40, 2), JniStatus::Ok);
    // 0.25 would turn into 0 if it were passed as an integer, and 0 is not positive, so the answer
    // shows that the fraction arrived.
    EXPECT_EQ(JniBridge::callStaticBooleanMethod(positive, kFixtures, "isPositive", "(F)Z", 0.25f), JniStatus::Ok);
    // Java counts UTF-16 units: three Chinese characters and one surrogate pair.
    EXPECT_EQ(JniBridge::callStaticIntMethod(length, kFixtures, "length", "(Ljava/lang/String;)I", "魔軍包🐉"),
              JniStatus::Ok);
    EXPECT_EQ(sum, 42);
    EXPECT_TRUE(positive);
    // In UTF-8 the same text has 3 * 3 + 4 = 13 bytes, so 5 also shows that the bytes were decoded
    // and not passed on one by one.
    EXPECT_EQ(length, 5);
}

// JNI's own string functions use a modified UTF-8, which writes a zero byte as two bytes and
// characters outside the basic plane as surrogate pairs. The zero-byte and dragon cases would come
// back changed if the bridge relied on it.
TEST_F(HostBridgeTest, TextsConvertBetweenUtf8AndJava)
{
    // The strings with a zero byte are given a length of 3, as a plain literal would end at the
    // zero. Malformed input gives one replacement character per bad byte, so the two bytes of the
    // cut sequence become two. The literal "a\xff" is split because a following b would be read as
    // part of the hex number.
    struct Case {
        const char* name;
        std::string sent, received;
    } cases[] = {
        {"ascii", "hello", "hello"},
        {"empty", "", ""},
        {"chinese", "你的體力經已回滿,是時候繼續旅程", "你的體力經已回滿,是時候繼續旅程"},
        {"outside the basic plane", "🐉 dragon", "🐉 dragon"},
        {"embedded zero byte", std::string("a\0b", 3), std::string("a\0b", 3)},
        {"invalid byte becomes a replacement", "a\xff" "b", "a\xef\xbf\xbd" "b"},
        {"cut sequence becomes a replacement", "\xe4\xbd", "\xef\xbf\xbd\xef\xbf\xbd"},
        {"overlong form is refused", "\xc0\xaf", "\xef\xbf\xbd\xef\xbf\xbd"},
    };
    for (const Case& c : cases) {
        std::string echoed;
        EXPECT_EQ(JniBridge::callStaticStringMethod(echoed, kFixtures, "echo",
                                                    "(Ljava/lang/String;)Ljava/lang/String;", c.sent),
                  JniStatus::Ok)
            << c.name;
        EXPECT_EQ(echoed, c.received) << c.name;
    }
}

// A local reference the bridge kept would keep its string alive; with every
// one released, the strings a call made or received can be collected.
TEST_F(HostBridgeTest, CallsReleaseTheStringsTheyMakeAndReceive)
{
    struct Case {
        const char* name;
        std::function<void()> call;
    } cases[] = {
        {"argument string",
         [] { JniBridge::callStaticVoidMethod(kFixtures, "remember", "(Ljava/lang/String;)V", "an argument"); }},
        {"returned string",
         [] {
             std::string out;
             JniBridge::callStaticStringMethod(out, kFixtures, "freshText", "()Ljava/lang/String;");
         }},
    };
    for (const Case& c : cases) {
        c.call();
        bool gone = false;
        // The call above has ended and its C++ result is gone, so whatever still holds the Java
        // string is a reference left over in the bridge. The flag starts as false, and a failed
        // query cannot pass as success.
        ASSERT_EQ(JniBridge::callStaticBooleanMethod(gone, kFixtures, "rememberedIsGone", "()Z"), JniStatus::Ok);
        EXPECT_TRUE(gone) << c.name << " is still referenced";
    }
}

// A null answer and an exception are told apart by the status, NullResult or Threw, yet both leave
// the result text empty, so callers that ignore the status read "".
TEST_F(HostBridgeTest, BadAnswersFromJavaAreFailedCallsWithALogLine)
{
    engine::LogCapture capture;
    std::string out = "unchanged";
    EXPECT_EQ(JniBridge::callStaticStringMethod(out, kFixtures, "nullText", "()Ljava/lang/String;"),
              JniStatus::NullResult);
    EXPECT_EQ(out, "");

    // Set again because the call before emptied it; the next check would otherwise prove nothing.
    out = "unchanged";
    EXPECT_EQ(JniBridge::callStaticStringMethod(out, kFixtures, "failWithText", "()Ljava/lang/String;"),
              JniStatus::Threw);
    EXPECT_EQ(out, "");
    EXPECT_TRUE(capture.contains("JniBridge: com/tarnwick/hostfixtures/HostFixtures.failWithText threw "
                                 "java.lang.UnsupportedOperationException: no text today"));

    // The message passed in comes back in the exception, which ties the logged line to this very
    // call.
    EXPECT_EQ(JniBridge::callStaticVoidMethod(kFixtures, "fail", "(Ljava/lang/String;)V", "boom"), JniStatus::Threw);
    EXPECT_TRUE(capture.containsSubstring("java.lang.IllegalStateException: boom"));
    // The exception was cleared: the next call works.
    int sum = 0;
    EXPECT_EQ(JniBridge::callStaticIntMethod(sum, kFixtures, "add", "(II)I", 1, 2), JniStatus::Ok);
    EXPECT_EQ(sum, 3);
}

// All failures found before Java code runs share the status Missing, and the log line tells them
// apart. In the first case getVersion exists, but a JNI signature includes the return type, so
// asking for a void version finds nothing.
TEST_F(HostBridgeTest, MissingMethodsAndWrongTargetsAreReportedNotFatal)
{
    engine::LogCapture capture;
    struct Case {
        const char* name;
        std::function<JniStatus()> call;
        std::string logLine;
    } cases[] = {
        {"wrong signature",
         [] { return JniBridge::callStaticVoidMethod(kActivity, "getVersion", "()V"); },
         "JniBridge: method com/tarnwick/gildmarchapp/Ravelhold.getVersion()V not found"},
        {"unknown method",
         [] { return JniBridge::callStaticVoidMethod(kGui, "vibrate", "()V"); },
         "JniBridge: method com/tarnwick/gildmarchapp/GUIHelper.vibrate()V not found"},
        {"unknown class",
         [] { return JniBridge::callStaticVoidMethod("com/tarnwick/gildmarchapp/Nowhere", "x", "()V"); },
         "JniBridge: class com/tarnwick/gildmarchapp/Nowhere not found"},
        {"instance method on no object",
         [] { return JniBridge::callVoidMethod(nullptr, kWebView, "removeWebView", "()V"); },
         "JniBridge: org/pelmor/utilities/JTWebView.removeWebView called on a null object"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.call(), JniStatus::Missing) << c.name;
        EXPECT_TRUE(capture.contains(c.logLine)) << c.name;
    }
    jobject notAView = nullptr;
    // Java's echo really returns a String, which makes a live object of the wrong class. Using a
    // method of one class on an object of another is undefined in JNI, so the bridge has to check
    // the class before it calls.
    JniBridge::callStaticObjectMethod(notAView, kFixtures, "echo", "(Ljava/lang/String;)Ljava/lang/String;", "x");
    EXPECT_EQ(JniBridge::callVoidMethod(notAView, kWebView, "removeWebView", "()V"), JniStatus::Missing);
    JniBridge::deleteLocalRef(notAView);
}

// A JNIEnv belongs to one thread, so the worker cannot use the test's and has to be attached to
// the virtual machine first.
TEST_F(HostBridgeTest, CallsFromAnotherThreadAttachItOnce)
{
    std::string version;
    JniStatus status = JniStatus::Missing;
    std::thread worker([&] {
        status = JniBridge::callStaticStringMethod(version, kActivity, "getVersion", "()Ljava/lang/String;");
    });
    // Joining before the checks makes the values written by the worker visible here without a
    // lock. The status began as Missing, so a worker that never got through its call would be
    // noticed.
    worker.join();
    EXPECT_EQ(status, JniStatus::Ok);
    // SetUp loads no app.version, so this is the host's default.
    EXPECT_EQ(version, "1.0.0");
}

}  // namespace
