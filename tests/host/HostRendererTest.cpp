// The renderer entries as the host's Java renderer calls them: the native
// declarations of the Java class must match the library's entry points, and
// the entries start the game once and forward input only to a started game.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "JavaVmFixture.h"
#include "jni/HostEntries.h"
#include "jni/HostRenderer.h"
#include "jni/JniBridge.h"
#include "scene/Director.h"
#include "platform/FileUtils.h"

using engine::HostRenderer;
using engine::TouchPhase;

namespace {

// Turns each call that reaches the game into one line of text, so a test can compare order and
// arguments in a single step. The lines go into a vector owned by the fixture, which must outlive
// the use of this object.
struct RecordingRuntime : engine::HostRuntime {
    std::vector<std::string>* calls;
    // Read at the moment start is called, so a test can change it after the runtime has been
    // handed over but before init.
    bool startAnswer = true;
    explicit RecordingRuntime(std::vector<std::string>* into) : calls(into) {}

    bool start(int width, int height) override
    {
        calls->push_back("start " + std::to_string(width) + "x" + std::to_string(height));
        return startAnswer;
    }
    // std::to_string prints six decimals and the cut keeps six characters, so 1/30 becomes
    // "0.0333" and 0.5 becomes "0.5000". This hides float rounding in the last digits.
    void frame(float seconds) override { calls->push_back("frame " + std::to_string(seconds).substr(0, 6)); }
    void touches(TouchPhase phase, int count, const int* ids, const float* xs, const float* ys) override
    {
        // Indexed by the numeric value of the phase, so the names must stay in the same order as
        // the values of TouchPhase, starting at 0.
        static const char* names[] = {"began", "moved", "ended", "cancelled"};
        std::string line = std::string("touches ") + names[static_cast<int>(phase)];
        for (int i = 0; i < count; ++i) {
            // Coordinates lose their fraction: id 1 at (10.5, 30) is written as " 1@10,30".
            line += " " + std::to_string(ids[i]) + "@" + std::to_string(static_cast<int>(xs[i])) + "," +
                    std::to_string(static_cast<int>(ys[i]));
        }
        calls->push_back(line);
    }
    void keyBack() override { calls->push_back("back"); }
    void insertText(const std::string& text) override { calls->push_back("text " + text); }
    void deleteBackward() override { calls->push_back("delete"); }
    void enterBackground() override { calls->push_back("background"); }
    void enterForeground() override { calls->push_back("foreground"); }
};

class HostRendererTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The VM must run before the natives are registered, and both must happen before a test
        // calls a native method of the Java class.
        JNIEnv* env = startTestJavaVm(GILDMARCH_HOST_TEST_CLASSPATH);
        ASSERT_TRUE(gildmarchRegisterRendererNatives(env));
    }

    void SetUp() override
    {
        _env = testEnv();
        // The renderer is shared by the whole process, so a game started by an earlier test would
        // make init skip the start. The reset comes before the new runtime is set.
        HostRenderer::shared().reset();
        auto runtime = std::make_unique<RecordingRuntime>(&_calls);
        // The plain pointer is taken before the move, since the unique_ptr is empty afterwards.
        // The renderer owns the runtime from then on, and the fixture only uses the pointer to
        // change its answer.
        _runtime = runtime.get();
        HostRenderer::shared().setRuntime(std::move(runtime));
        jclass rendererClass = _env->FindClass("com/tarnwick/gildmarchapp/GildmarchRenderer");
        ASSERT_NE(rendererClass, nullptr);
        jmethodID constructor = _env->GetMethodID(rendererClass, "<init>", "()V");
        _renderer = _env->NewObject(rendererClass, constructor);
        _env->DeleteLocalRef(rendererClass);
    }

    void TearDown() override
    {
        _env->DeleteLocalRef(_renderer);
        // The recorded lines live in the fixture and end with it, while the shared renderer lives
        // on, so it is reset before the next test.
        HostRenderer::shared().reset();
    }

    // Calls a renderer method the way the Java host does.
    template <class... Args>
    void call(const char* name, const char* signature, Args... args)
    {
        jclass rendererClass = _env->GetObjectClass(_renderer);
        jmethodID method = _env->GetMethodID(rendererClass, name, signature);
        // ASSERT leaves only this helper, not the test that called it. A misspelt name or
        // signature is reported here and the call is skipped.
        ASSERT_NE(method, nullptr) << name;
        // CallVoidMethod takes C variadic arguments, so a float travels as a double, which is what
        // JNI expects for an F parameter.
        _env->CallVoidMethod(_renderer, method, args...);
        // A pending Java exception must be noticed before further JNI work, because most JNI
        // functions may not be called while one is pending.
        ASSERT_FALSE(_env->ExceptionCheck()) << name;
        _env->DeleteLocalRef(rendererClass);
    }

    // Separate from call because it returns the boolean answer. It checks with EXPECT, since
    // ASSERT can only be used in functions that return void.
    bool init(int width, int height)
    {
        jclass rendererClass = _env->GetObjectClass(_renderer);
        jmethodID method = _env->GetMethodID(rendererClass, "nativeInit", "(II)Z");
        bool started = _env->CallBooleanMethod(_renderer, method, width, height) == JNI_TRUE;
        EXPECT_FALSE(_env->ExceptionCheck());
        _env->DeleteLocalRef(rendererClass);
        return started;
    }

    // Each Java array takes its length from its own vector, so a test can pass arrays of different
    // lengths.
    void touch(const char* name, std::vector<int> ids, std::vector<float> xs, std::vector<float> ys)
    {
        jintArray idArray = _env->NewIntArray(static_cast<jsize>(ids.size()));
        jfloatArray xArray = _env->NewFloatArray(static_cast<jsize>(xs.size()));
        jfloatArray yArray = _env->NewFloatArray(static_cast<jsize>(ys.size()));
        _env->SetIntArrayRegion(idArray, 0, static_cast<jsize>(ids.size()), ids.data());
        _env->SetFloatArrayRegion(xArray, 0, static_cast<jsize>(xs.size()), xs.data());
        _env->SetFloatArrayRegion(yArray, 0, static_cast<jsize>(ys.size()), ys.data());
        call(name, "([I[F[F)V", idArray, xArray, yArray);
        // The test runs in native code that does not return to Java between calls, so local
        // references are not freed by themselves and are deleted by hand.
        _env->DeleteLocalRef(idArray);
        _env->DeleteLocalRef(xArray);
        _env->DeleteLocalRef(yArray);
    }

    JNIEnv* _env = nullptr;
    jobject _renderer = nullptr;
    std::vector<std::string> _calls;
    RecordingRuntime* _runtime = nullptr;
};

TEST_F(HostRendererTest, StartsOnceAndForwardsEveryEntry)
{
    ASSERT_TRUE(init(640, 1136));
    // The second init answers true but adds no start line, so the new size 1080x1920 does not
    // appear in the record.
    EXPECT_TRUE(init(1080, 1920)) << "a recreated surface keeps the running game";
    call("nativeRender", "(F)V", 1.0f / 30.0f);
    touch("nativeTouchesBegin", {1, 2}, {10.5f, 20}, {30, 40});
    touch("nativeTouchesMove", {1}, {11}, {31});
    touch("nativeTouchesEnd", {1}, {12}, {32});
    touch("nativeTouchesCancel", {2}, {20}, {40});
    jstring typed = engine::JniBridge::utf8ToJstring(_env, "勇者");
    // The text crosses from UTF-8 to a Java string and back to UTF-8, and must arrive unchanged
    // with characters outside ASCII.
    call("nativeInsertText", "(Ljava/lang/String;)V", typed);
    _env->DeleteLocalRef(typed);
    call("nativeDeleteBackward", "()V");
    call("nativeKeyBack", "()V");
    call("nativeOnPause", "()V");
    // This frame falls between pause and resume and must leave no line. The second pause after it
    // must not send the game to the background again.
    call("nativeRender", "(F)V", 1.0f / 30.0f);
    call("nativeOnPause", "()V");
    call("nativeOnResume", "()V");
    call("nativeRender", "(F)V", 0.5f);

    // Fifteen entries were called and twelve lines are expected: the second init, the frame while
    // paused and the repeated pause are the three that leave none.
    EXPECT_EQ(_calls, (std::vector<std::string>{
                          "start 640x1136", "frame 0.0333", "touches began 1@10,30 2@20,40", "touches moved 1@11,31",
                          "touches ended 1@12,32", "touches cancelled 2@20,40", "text 勇者", "delete", "back",
                          "background", "foreground", "frame 0.5000"}))
        << "no frame while in the background, one background per pause";
}

TEST_F(HostRendererTest, TellsTheHostWhenTheGameHasEnded)
{
    ASSERT_TRUE(init(320, 568));
    auto ended = [this] {
        jclass type = _env->GetObjectClass(_renderer);
        jmethodID method = _env->GetMethodID(type, "nativeIsEnded", "()Z");
        const bool answer = _env->CallBooleanMethod(_renderer, method) == JNI_TRUE;
        _env->DeleteLocalRef(type);
        return answer;
    };
    EXPECT_FALSE(ended());
    // The answer follows the state of the shared Director, not that of the renderer. Its reset
    // below clears the ended state, which also keeps it from reaching later tests.
    engine::Director::getInstance()->end();
    EXPECT_TRUE(ended());
    engine::Director::getInstance()->reset();
    EXPECT_FALSE(ended());
}

TEST_F(HostRendererTest, NothingReachesAGameThatDidNotStart)
{
    _runtime->startAnswer = false;
    EXPECT_FALSE(init(320, 568));
    call("nativeRender", "(F)V", 0.1f);
    call("nativeKeyBack", "()V");
    touch("nativeTouchesBegin", {1}, {1}, {1});
    // The start line is recorded before the false answer goes back, so it is the whole list: the
    // frame, the key and the touch after it were all dropped.
    EXPECT_EQ(_calls, std::vector<std::string>{"start 320x568"});
}

TEST_F(HostRendererTest, RefusesAnEmptyFrameAndCutsMismatchedTouchArrays)
{
    // A width of 0 is refused before the runtime is asked, hence the empty record. The refusal
    // does not stick, as the next init with a real size starts the game.
    EXPECT_FALSE(init(0, 568));
    EXPECT_TRUE(_calls.empty());
    ASSERT_TRUE(init(320, 568));
    // Three ids, two x values and three y values leave two complete touches, so the shortest array
    // sets the count and id 3 is dropped.
    touch("nativeTouchesBegin", {1, 2, 3}, {5, 6}, {7, 8, 9});
    EXPECT_EQ(_calls.back(), "touches began 1@5,7 2@6,8");
}

TEST_F(HostRendererTest, HandsTheHostFoldersToTheFileUtilities)
{
    // The path is handed over without a final slash, and the checks below expect one added, both
    // in the renderer and in the file utilities.
    const std::string writable = std::string(GILDMARCH_BINARY_DIR) + "/tests/host/renderer-files";
    jstring folder = engine::JniBridge::utf8ToJstring(_env, writable);
    call("nativeSetWritablePath", "(Ljava/lang/String;)V", folder);
    _env->DeleteLocalRef(folder);
    jstring assets = engine::JniBridge::utf8ToJstring(_env, GILDMARCH_ASSETS_DIR);
    call("nativeSetResourceRoot", "(Ljava/lang/String;)V", assets);
    _env->DeleteLocalRef(assets);
    EXPECT_EQ(HostRenderer::shared().writablePath(), writable + "/");
    EXPECT_EQ(engine::FileUtils::getInstance()->getWritablePath(), writable + "/");
    EXPECT_EQ(engine::FileUtils::getInstance()->getResourceRoot(), std::string(GILDMARCH_ASSETS_DIR) + "/");
    // The file utilities are shared between tests, so the folders set here are taken back before
    // the next one runs.
    engine::FileUtils::getInstance()->restoreDefaults();
}

}  // namespace

namespace {

TEST_F(HostRendererTest, LoadHookStoresTheVmAndAnswersJni14)
{
    JavaVM* vm = engine::JniBridge::getJavaVM();
    // The stored VM is cleared first, so the last check can only pass if the load hook stores it
    // again. The local variable keeps the pointer meanwhile.
    engine::JniBridge::setJavaVM(nullptr);
    // The JNI version has the major number in its upper 16 bits and the minor number in its lower
    // 16 bits, so this value reads as 1.4.
    EXPECT_EQ(JNI_OnLoad(vm, nullptr), 0x00010004);
    EXPECT_EQ(engine::JniBridge::getJavaVM(), vm);
}

}  // namespace
