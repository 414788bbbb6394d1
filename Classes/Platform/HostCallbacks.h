#pragma once
#include <jni.h>

// The library's answers to the host app: the native methods of the social
// network's class and the push token's. A library loaded by the JVM exports
// them under these names; a program that links the library itself (the
// tests) hands them to the JVM with gildmarchRegisterHostCallbacks.
extern "C" {
JNIEXPORT void JNICALL Java_com_tarnwick_gildmarchapp_QVFacebook_fbLoginCallback(JNIEnv* env, jclass, jstring id,
                                                                                jstring name);
JNIEXPORT void JNICALL Java_com_tarnwick_gildmarchapp_QVFacebook_fbLoginFail(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_com_tarnwick_gildmarchapp_QVFacebook_addFbIdsForBussinessToAry(JNIEnv* env, jclass,
                                                                                          jstring appNamespace,
                                                                                          jstring userId);
JNIEXPORT void JNICALL Java_com_tarnwick_gildmarchapp_QVFacebook_fbGetIdsForBussinessCallback(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_com_tarnwick_gildmarchapp_QVFacebook_getAllFriendIDCallback(JNIEnv* env, jclass,
                                                                                       jstring ids);
JNIEXPORT void JNICALL Java_com_tarnwick_gildmarchapp_QVFacebook_fbShareCallback(JNIEnv* env, jclass,
                                                                                jboolean success, jstring postId);
JNIEXPORT void JNICALL Java_com_tarnwick_gildmarchapp_Ravelhold_googleRegIdCallback(JNIEnv* env, jclass,
                                                                                  jstring token);
}

// Registers the callbacks above with their Java classes; false, with a log
// line naming the class, when a class is missing or refuses them.
bool gildmarchRegisterHostCallbacks(JNIEnv* env);
