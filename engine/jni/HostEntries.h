#pragma once
#include <jni.h>

namespace engine {
class Application;
}

// Made by whatever library links the engine: the game library answers its
// application, the empty engine application answers a bare one. Called once,
// by the renderer's native-init entry.
extern "C++" engine::Application* gildmarchCreateApplication();

// The library's entry points called by the host. They live in the static
// engine library, so a shared library that the JVM loads must link the
// engine whole (see docs/engine/platform.md); tests register them with
// RegisterNatives through gildmarchRegisterRendererNatives.
extern "C" {
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved);

JNIEXPORT jboolean JNICALL Java_com_tarnwick_gildmarchapp_GildmarchRenderer_nativeInit(JNIEnv*, jobject, jint, jint);
JNIEXPORT void JNICALL Java_com_tarnwick_gildmarchapp_GildmarchRenderer_nativeSetWritablePath(JNIEnv*, jobject,
                                                                                             jstring);
JNIEXPORT void JNICALL Java_com_tarnwick_gildmarchapp_GildmarchRenderer_nativeSetResourceRoot(JNIEnv*, jobject,
                                                                                             jstring);
JNIEXPORT void JNICALL Java_com_tarnwick_gildmarchapp_GildmarchRenderer_nativeSetLogFile(JNIEnv*, jobject, jstring);
JNIEXPORT void JNICALL Java_com_tarnwick_gildmarchapp_GildmarchRenderer_nativeRender(JNIEnv*, jobject, jfloat);
JNIEXPORT void JNICALL Java_com_tarnwick_gildmarchapp_GildmarchRenderer_nativeTouchesBegin(JNIEnv*, jobject,
                                                                                          jintArray, jfloatArray,
                                                                                          jfloatArray);
JNIEXPORT void JNICALL Java_com_tarnwick_gildmarchapp_GildmarchRenderer_nativeTouchesMove(JNIEnv*, jobject,
                                                                                         jintArray, jfloatArray,
                                                                                         jfloatArray);
JNIEXPORT void JNICALL Java_com_tarnwick_gildmarchapp_GildmarchRenderer_nativeTouchesEnd(JNIEnv*, jobject, jintArray,
                                                                                        jfloatArray, jfloatArray);
JNIEXPORT void JNICALL Java_com_tarnwick_gildmarchapp_GildmarchRenderer_nativeTouchesCancel(JNIEnv*, jobject,
                                                                                           jintArray, jfloatArray,
                                                                                           jfloatArray);
JNIEXPORT void JNICALL Java_com_tarnwick_gildmarchapp_GildmarchRenderer_nativeInsertText(JNIEnv*, jobject, jstring);
JNIEXPORT void JNICALL Java_com_tarnwick_gildmarchapp_GildmarchRenderer_nativeDeleteBackward(JNIEnv*, jobject);
JNIEXPORT void JNICALL Java_com_tarnwick_gildmarchapp_GildmarchRenderer_nativeKeyBack(JNIEnv*, jobject);
JNIEXPORT void JNICALL Java_com_tarnwick_gildmarchapp_GildmarchRenderer_nativeOnPause(JNIEnv*, jobject);
JNIEXPORT void JNICALL Java_com_tarnwick_gildmarchapp_GildmarchRenderer_nativeOnResume(JNIEnv*, jobject);
JNIEXPORT void JNICALL Java_com_tarnwick_gildmarchapp_GildmarchRenderer_nativeSetDrawsEveryFrame(JNIEnv*, jobject,
                                                                                                jboolean);
JNIEXPORT jboolean JNICALL Java_com_tarnwick_gildmarchapp_GildmarchRenderer_nativeReadFrame(JNIEnv*, jobject,
                                                                                           jintArray);
JNIEXPORT jboolean JNICALL Java_com_tarnwick_gildmarchapp_GildmarchRenderer_nativeSaveScreenshot(JNIEnv*, jobject,
                                                                                                jstring);
JNIEXPORT jfloat JNICALL Java_com_tarnwick_gildmarchapp_GildmarchRenderer_nativeAnimationInterval(JNIEnv*, jobject);
// True once the game has asked to end (Director::end); the host then stops.
JNIEXPORT jboolean JNICALL Java_com_tarnwick_gildmarchapp_GildmarchRenderer_nativeIsEnded(JNIEnv*, jobject);
// Waits until every request the game has sent has its completion queued for
// the next frame (HttpClient::waitForCompletionsPosted), and every downloaded
// picture its decoded result (ImageDecoder::waitForResultsPosted); false on time-out.
JNIEXPORT jboolean JNICALL Java_com_tarnwick_gildmarchapp_GildmarchRenderer_nativeWaitForNetwork(JNIEnv*, jobject,
                                                                                              jfloat seconds);

// Registers the renderer entries above on the host's renderer class; answers
// false (exception cleared) when the class is missing.
JNIEXPORT bool gildmarchRegisterRendererNatives(JNIEnv* env);
}
