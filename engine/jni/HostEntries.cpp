/*
 * Carries the Java host's native calls into the engine, turning JNI strings, arrays and booleans
 * into C++ values on the way. Apart from the end and network queries, the renderer entries go
 * through the one shared HostRenderer, which holds the started and paused state. The host sets
 * folders and the log file, calls nativeInit, and then sends frames and input; frames and input
 * that arrive before a successful nativeInit are ignored. The functions can be found by their
 * exported names or bound explicitly through the registration table at the end.
 */
#include "jni/HostEntries.h"

#include <algorithm>
#include <vector>

#include "base/Log.h"
#include "jni/HostRenderer.h"
#include "jni/JniBridge.h"
#include "network/HttpClient.h"
#include "textures/ImageDecoder.h"
#include "scene/Director.h"

using engine::HostRenderer;
using engine::JniBridge;
using engine::TouchPhase;

namespace {

// Copies the three parallel arrays of a touch event, cut to the shortest one
// so a malformed event never reads past an array's end.
void forwardTouches(JNIEnv* env, TouchPhase phase, jintArray ids, jfloatArray xs, jfloatArray ys)
{
    // Checked before any array call, because JNI array functions must not be given a null array.
    // The whole event is dropped, not just the missing part.
    if (!ids || !xs || !ys) {
        engine::log("HostRenderer: touch event without positions ignored");
        return;
    }
    jsize count = env->GetArrayLength(ids);
    // With 3 ids, 2 xs and 3 ys the count becomes 2, and the third touch is left out. An empty
    // array gives 0, which HostRenderer::touches ignores.
    count = std::min(count, std::min(env->GetArrayLength(xs), env->GetArrayLength(ys)));
    std::vector<jint> idValues(count);
    std::vector<jfloat> xValues(count), yValues(count);
    // The region calls copy into our own buffers, so there are no pinned elements to release
    // afterwards. They raise a Java exception when the range passes the array's end, which the
    // shortened count rules out.
    env->GetIntArrayRegion(ids, 0, count, idValues.data());
    env->GetFloatArrayRegion(xs, 0, count, xValues.data());
    env->GetFloatArrayRegion(ys, 0, count, yValues.data());
    // The engine takes plain int ids, while jint is a different type on some platforms (long on
    // Windows), so the values are converted rather than the pointer cast.
    std::vector<int> plainIds(idValues.begin(), idValues.end());
    HostRenderer::shared().touches(phase, count, plainIds.data(), xValues.data(), yValues.data());
}

}  // namespace

extern "C" {

// Run by the JVM when it loads the library, which puts the VM in JniBridge before the host calls
// an entry by name. The returned number is the JNI version the library needs; the JVM refuses the
// library if it does not support it.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*)
{
    JniBridge::setJavaVM(vm);
    return JNI_VERSION_1_4;
}

// Starts the game at the given frame size in pixels. A width or height of zero or less answers
// false, as does an application that fails to start. Once started, later calls answer true and
// their size is not used, so a new surface does not restart the game.
JNIEXPORT jboolean JNICALL Java_com_tarnwick_gildmarchapp_GildmarchRenderer_nativeInit(JNIEnv*, jobject, jint width,
                                                                                      jint height)
{
    return HostRenderer::shared().init(width, height) ? JNI_TRUE : JNI_FALSE;
}

// Accepted before nativeInit, so the folder can already be in place when the application launches.
// HostRenderer adds a closing slash when it is missing.
JNIEXPORT void JNICALL Java_com_tarnwick_gildmarchapp_GildmarchRenderer_nativeSetWritablePath(JNIEnv* env, jobject,
                                                                                             jstring folder)
{
    HostRenderer::shared().setWritablePath(JniBridge::jstringToUtf8(env, folder));
}

// Like the writable path, this does not depend on a started game; the folder is passed to
// FileUtils unchanged.
JNIEXPORT void JNICALL Java_com_tarnwick_gildmarchapp_GildmarchRenderer_nativeSetResourceRoot(JNIEnv* env, jobject,
                                                                                             jstring folder)
{
    HostRenderer::shared().setResourceRoot(JniBridge::jstringToUtf8(env, folder));
}

// Call it before nativeInit to have the launch's messages in the file, since init writes out the
// gathered lines before it returns. An empty path ends the copying.
JNIEXPORT void JNICALL Java_com_tarnwick_gildmarchapp_GildmarchRenderer_nativeSetLogFile(JNIEnv* env, jobject,
                                                                                        jstring path)
{
    HostRenderer::shared().setLogFile(JniBridge::jstringToUtf8(env, path));
}

// One call is one turn of the director's main loop, with the elapsed seconds supplied by the host.
// While paused or not started it does nothing, so that time is not passed on later.
JNIEXPORT void JNICALL Java_com_tarnwick_gildmarchapp_GildmarchRenderer_nativeRender(JNIEnv*, jobject, jfloat seconds)
{
    HostRenderer::shared().render(seconds);
}

// The four touch entries differ only in the phase they pass. The arrays run in parallel: ids[i],
// xs[i] and ys[i] describe one touch, in frame pixels with y downwards.
JNIEXPORT void JNICALL Java_com_tarnwick_gildmarchapp_GildmarchRenderer_nativeTouchesBegin(JNIEnv* env, jobject,
                                                                                          jintArray ids,
                                                                                          jfloatArray xs,
                                                                                          jfloatArray ys)
{
    forwardTouches(env, TouchPhase::Began, ids, xs, ys);
}

JNIEXPORT void JNICALL Java_com_tarnwick_gildmarchapp_GildmarchRenderer_nativeTouchesMove(JNIEnv* env, jobject,
                                                                                         jintArray ids,
                                                                                         jfloatArray xs,
                                                                                         jfloatArray ys)
{
    forwardTouches(env, TouchPhase::Moved, ids, xs, ys);
}

JNIEXPORT void JNICALL Java_com_tarnwick_gildmarchapp_GildmarchRenderer_nativeTouchesEnd(JNIEnv* env, jobject,
                                                                                        jintArray ids, jfloatArray xs,
                                                                                        jfloatArray ys)
{
    forwardTouches(env, TouchPhase::Ended, ids, xs, ys);
}

// Passed on as its own phase, so the engine can tell a touch taken away by the system from a
// finger that was lifted.
JNIEXPORT void JNICALL Java_com_tarnwick_gildmarchapp_GildmarchRenderer_nativeTouchesCancel(JNIEnv* env, jobject,
                                                                                           jintArray ids,
                                                                                           jfloatArray xs,
                                                                                           jfloatArray ys)
{
    forwardTouches(env, TouchPhase::Cancelled, ids, xs, ys);
}

// The string is handed on in one piece, however many characters it holds.
JNIEXPORT void JNICALL Java_com_tarnwick_gildmarchapp_GildmarchRenderer_nativeInsertText(JNIEnv* env, jobject,
                                                                                        jstring text)
{
    HostRenderer::shared().insertText(JniBridge::jstringToUtf8(env, text));
}

JNIEXPORT void JNICALL Java_com_tarnwick_gildmarchapp_GildmarchRenderer_nativeDeleteBackward(JNIEnv*, jobject)
{
    HostRenderer::shared().deleteBackward();
}

// Answers nothing to the host: a back key that no handler took is only logged, in deliverKeyBack.
JNIEXPORT void JNICALL Java_com_tarnwick_gildmarchapp_GildmarchRenderer_nativeKeyBack(JNIEnv*, jobject)
{
    HostRenderer::shared().keyBack();
}

// Stops frames until nativeOnResume and tells the application once; a repeated pause has no
// further effect. Touches, text and keys are still forwarded while paused.
JNIEXPORT void JNICALL Java_com_tarnwick_gildmarchapp_GildmarchRenderer_nativeOnPause(JNIEnv*, jobject)
{
    HostRenderer::shared().pause();
}

// Has an effect only after a pause, so the resume that a host sends at first launch does not reach
// the application as a return to the foreground.
JNIEXPORT void JNICALL Java_com_tarnwick_gildmarchapp_GildmarchRenderer_nativeOnResume(JNIEnv*, jobject)
{
    HostRenderer::shared().resume();
}

// Not remembered when it comes too early: before a successful nativeInit the setting is dropped,
// so send it afterwards.
JNIEXPORT void JNICALL Java_com_tarnwick_gildmarchapp_GildmarchRenderer_nativeSetDrawsEveryFrame(JNIEnv*, jobject,
                                                                                                jboolean draws)
{
    HostRenderer::shared().setDrawsEveryFrame(draws == JNI_TRUE);
}

// Fills the host's pixel array (0xAARRGGBB, rows from the top) with the last
// frame; false when there is none or the array is not exactly its size.
JNIEXPORT jboolean JNICALL Java_com_tarnwick_gildmarchapp_GildmarchRenderer_nativeReadFrame(JNIEnv* env, jobject,
                                                                                           jintArray pixels)
{
    std::vector<uint32_t> argb;
    int width = 0, height = 0;
    // The null check comes first, so no frame is read back when there is nowhere to put it.
    if (!pixels || !HostRenderer::shared().readFrame(argb, width, height)) return JNI_FALSE;
    // The length must equal width times height: a 4x3 frame needs exactly 12 elements. The size
    // itself is not reported to Java, so the host must already know it.
    if (env->GetArrayLength(pixels) != jsize(argb.size())) return JNI_FALSE;
    // Both types are 32 bits wide, so the bits pass unchanged. Java sees an opaque pixel such as
    // 0xFF112233 as a negative int because its top bit is set.
    env->SetIntArrayRegion(pixels, 0, jsize(argb.size()), reinterpret_cast<const jint*>(argb.data()));
    return JNI_TRUE;
}

// False covers both a game that has not started and a failed save; HostRenderer logs the path in
// either case.
JNIEXPORT jboolean JNICALL Java_com_tarnwick_gildmarchapp_GildmarchRenderer_nativeSaveScreenshot(JNIEnv* env, jobject,
                                                                                                jstring path)
{
    return HostRenderer::shared().saveScreenshot(JniBridge::jstringToUtf8(env, path)) ? JNI_TRUE : JNI_FALSE;
}

// Seconds between frames, narrowed from double to float. Before the game has started the answer is
// 1/30, about 0.033, so the host has a usable pace from the beginning.
JNIEXPORT jfloat JNICALL Java_com_tarnwick_gildmarchapp_GildmarchRenderer_nativeAnimationInterval(JNIEnv*, jobject)
{
    return jfloat(HostRenderer::shared().animationInterval());
}

// Asks the director directly instead of going through HostRenderer, so the answer does not depend
// on the started or paused state.
JNIEXPORT jboolean JNICALL Java_com_tarnwick_gildmarchapp_GildmarchRenderer_nativeIsEnded(JNIEnv*, jobject)
{
    return engine::Director::getInstance()->isEnded() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jboolean JNICALL Java_com_tarnwick_gildmarchapp_GildmarchRenderer_nativeWaitForNetwork(JNIEnv*, jobject,
                                                                                              jfloat seconds)
{
    // Downloaded pictures are decoded off the main thread: their results count as network answers.
    const bool answered = engine::HttpClient::waitForCompletionsPosted(seconds);
    // The order matters: a finished download can be what gives the decoder work, so the decoder is
    // waited for second. A time-out in the first wait skips the second. Both waits are given the
    // full number of seconds.
    return answered && engine::ImageDecoder::waitForResultsPosted(seconds) ? JNI_TRUE : JNI_FALSE;
}

// Binds the entries on the renderer class without relying on the JVM's lookup by exported name.
// The class has to be visible to the class loader that FindClass uses for the calling thread.
JNIEXPORT bool gildmarchRegisterRendererNatives(JNIEnv* env)
{
    static const JNINativeMethod methods[] = {
        {const_cast<char*>("nativeInit"), const_cast<char*>("(II)Z"),
         reinterpret_cast<void*>(Java_com_tarnwick_gildmarchapp_GildmarchRenderer_nativeInit)},
        {const_cast<char*>("nativeSetWritablePath"), const_cast<char*>("(Ljava/lang/String;)V"),
         reinterpret_cast<void*>(Java_com_tarnwick_gildmarchapp_GildmarchRenderer_nativeSetWritablePath)},
        {const_cast<char*>("nativeSetResourceRoot"), const_cast<char*>("(Ljava/lang/String;)V"),
         reinterpret_cast<void*>(Java_com_tarnwick_gildmarchapp_GildmarchRenderer_nativeSetResourceRoot)},
        {const_cast<char*>("nativeSetLogFile"), const_cast<char*>("(Ljava/lang/String;)V"),
         reinterpret_cast<void*>(Java_com_tarnwick_gildmarchapp_GildmarchRenderer_nativeSetLogFile)},
        {const_cast<char*>("nativeRender"), const_cast<char*>("(F)V"),
         reinterpret_cast<void*>(Java_com_tarnwick_gildmarchapp_GildmarchRenderer_nativeRender)},
        {const_cast<char*>("nativeTouchesBegin"), const_cast<char*>("([I[F[F)V"),
         reinterpret_cast<void*>(Java_com_tarnwick_gildmarchapp_GildmarchRenderer_nativeTouchesBegin)},
        {const_cast<char*>("nativeTouchesMove"), const_cast<char*>("([I[F[F)V"),
         reinterpret_cast<void*>(Java_com_tarnwick_gildmarchapp_GildmarchRenderer_nativeTouchesMove)},
        {const_cast<char*>("nativeTouchesEnd"), const_cast<char*>("([I[F[F)V"),
         reinterpret_cast<void*>(Java_com_tarnwick_gildmarchapp_GildmarchRenderer_nativeTouchesEnd)},
        {const_cast<char*>("nativeTouchesCancel"), const_cast<char*>("([I[F[F)V"),
         reinterpret_cast<void*>(Java_com_tarnwick_gildmarchapp_GildmarchRenderer_nativeTouchesCancel)},
        {const_cast<char*>("nativeInsertText"), const_cast<char*>("(Ljava/lang/String;)V"),
         reinterpret_cast<void*>(Java_com_tarnwick_gildmarchapp_GildmarchRenderer_nativeInsertText)},
        {const_cast<char*>("nativeDeleteBackward"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(Java_com_tarnwick_gildmarchapp_GildmarchRenderer_nativeDeleteBackward)},
        {const_cast<char*>("nativeKeyBack"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(Java_com_tarnwick_gildmarchapp_GildmarchRenderer_nativeKeyBack)},
        {const_cast<char*>("nativeOnPause"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(Java_com_tarnwick_gildmarchapp_GildmarchRenderer_nativeOnPause)},
        {const_cast<char*>("nativeOnResume"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(Java_com_tarnwick_gildmarchapp_GildmarchRenderer_nativeOnResume)},
        {const_cast<char*>("nativeSetDrawsEveryFrame"), const_cast<char*>("(Z)V"),
         reinterpret_cast<void*>(Java_com_tarnwick_gildmarchapp_GildmarchRenderer_nativeSetDrawsEveryFrame)},
        {const_cast<char*>("nativeReadFrame"), const_cast<char*>("([I)Z"),
         reinterpret_cast<void*>(Java_com_tarnwick_gildmarchapp_GildmarchRenderer_nativeReadFrame)},
        {const_cast<char*>("nativeSaveScreenshot"), const_cast<char*>("(Ljava/lang/String;)Z"),
         reinterpret_cast<void*>(Java_com_tarnwick_gildmarchapp_GildmarchRenderer_nativeSaveScreenshot)},
        {const_cast<char*>("nativeAnimationInterval"), const_cast<char*>("()F"),
         reinterpret_cast<void*>(Java_com_tarnwick_gildmarchapp_GildmarchRenderer_nativeAnimationInterval)},
        {const_cast<char*>("nativeIsEnded"), const_cast<char*>("()Z"),
         reinterpret_cast<void*>(Java_com_tarnwick_gildmarchapp_GildmarchRenderer_nativeIsEnded)},
        {const_cast<char*>("nativeWaitForNetwork"), const_cast<char*>("(F)Z"),
         reinterpret_cast<void*>(Java_com_tarnwick_gildmarchapp_GildmarchRenderer_nativeWaitForNetwork)},
    };
    jclass renderer = env->FindClass("com/tarnwick/gildmarchapp/GildmarchRenderer");
    if (!renderer) {
        // A failed FindClass leaves a Java exception pending, which would otherwise surface in the
        // caller or upset its next JNI call.
        env->ExceptionClear();
        engine::log("JniBridge: class com/tarnwick/gildmarchapp/GildmarchRenderer not found");
        return false;
    }
    // The row count comes from the array's size, so a new row needs no other change here.
    bool registered = env->RegisterNatives(renderer, methods, sizeof(methods) / sizeof(methods[0])) == JNI_OK;
    if (!registered) {
        JniBridge::clearPendingException(env, "RegisterNatives");
    }
    // Frees the local reference at once instead of holding it until control returns to Java;
    // native code that calls this may not return for a long time.
    env->DeleteLocalRef(renderer);
    return registered;
}

}  // extern "C"
