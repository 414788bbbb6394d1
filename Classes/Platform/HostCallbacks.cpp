/*
 * Binds the exported callbacks to the native methods declared in two Java classes, for programs
 * where the JVM does not find them by name. Each class is looked up and given its whole table in
 * one step, and a failure is cleared and logged so that the other class still gets its turn. Names
 * and signatures in the tables must agree with both the Java declarations and the C++ parameters.
 */
#include "Platform/HostCallbacks.h"

#include <vector>

#include "base/Log.h"
#include "jni/JniBridge.h"

namespace {

// The casts are there because some versions of jni.h declare these fields as plain char*; the
// strings are literals and must not be written to.
JNINativeMethod entry(const char* name, const char* signature, void* function)
{
    return {const_cast<char*>(name), const_cast<char*>(signature), function};
}

bool registerWith(JNIEnv* env, const char* className, const std::vector<JNINativeMethod>& methods)
{
    jclass found = env->FindClass(className);
    if (!found) {
        // A failed FindClass leaves a Java exception pending, and most JNI calls are not allowed
        // until it is cleared, including the lookup of the next class.
        env->ExceptionClear();
        engine::log("JniBridge: class %s not found", className);
        return false;
    }
    const bool registered = env->RegisterNatives(found, methods.data(), static_cast<jint>(methods.size())) == JNI_OK;
    // RegisterNatives throws, for example, when the class has no native method of that name and
    // signature; the exception must not outlive this call.
    if (!registered) engine::JniBridge::clearPendingException(env, "RegisterNatives");
    // Released after success and failure alike, since the class is not needed once its methods are
    // bound.
    env->DeleteLocalRef(found);
    return registered;
}

}  // namespace

bool gildmarchRegisterHostCallbacks(JNIEnv* env)
{
    const char* const twoStrings = "(Ljava/lang/String;Ljava/lang/String;)V";
    const bool social = registerWith(
        env, "com/tarnwick/gildmarchapp/QVFacebook",
        {entry("fbLoginCallback", twoStrings,
               reinterpret_cast<void*>(Java_com_tarnwick_gildmarchapp_QVFacebook_fbLoginCallback)),
         entry("fbLoginFail", "()V", reinterpret_cast<void*>(Java_com_tarnwick_gildmarchapp_QVFacebook_fbLoginFail)),
         entry("addFbIdsForBussinessToAry", twoStrings,
               reinterpret_cast<void*>(Java_com_tarnwick_gildmarchapp_QVFacebook_addFbIdsForBussinessToAry)),
         entry("fbGetIdsForBussinessCallback", "()V",
               reinterpret_cast<void*>(Java_com_tarnwick_gildmarchapp_QVFacebook_fbGetIdsForBussinessCallback)),
         entry("getAllFriendIDCallback", "(Ljava/lang/String;)V",
               reinterpret_cast<void*>(Java_com_tarnwick_gildmarchapp_QVFacebook_getAllFriendIDCallback)),
         entry("fbShareCallback", "(ZLjava/lang/String;)V",
               reinterpret_cast<void*>(Java_com_tarnwick_gildmarchapp_QVFacebook_fbShareCallback))});
    // Run even when the first registration failed: both results are kept in variables before they
    // are combined, so && cannot skip this call.
    const bool push = registerWith(
        env, "com/tarnwick/gildmarchapp/Ravelhold",
        {entry("googleRegIdCallback", "(Ljava/lang/String;)V",
               reinterpret_cast<void*>(Java_com_tarnwick_gildmarchapp_Ravelhold_googleRegIdCallback))});
    return social && push;
}
