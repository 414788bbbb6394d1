/*
 * Creates the process's JVM on the first call and keeps the calling thread's JNIEnv, which later
 * calls and testEnv() hand back; until then testEnv() answers null.
 */
#include "JavaVmFixture.h"

#include <cstdio>
#include <cstdlib>

#include "jni/JniBridge.h"

namespace {
JNIEnv* mainEnv = nullptr;
}

JNIEnv* startTestJavaVm(const std::string& classPath)
{
    // A later call gets the first environment back and its classPath is ignored.
    if (mainEnv) {
        return mainEnv;
    }
    // A named string, because options holds just a pointer to its characters while
    // JNI_CreateJavaVM reads them.
    std::string classPathOption = "-Djava.class.path=" + classPath;
    JavaVMOption options[] = {
        {const_cast<char*>(classPathOption.c_str()), nullptr},
        {const_cast<char*>("-Xcheck:jni"), nullptr},
        {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
        {const_cast<char*>("-Xss2m"), nullptr},
    };
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = sizeof(options) / sizeof(options[0]);
    args.options = options;
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    void* env = nullptr;
    if (JNI_CreateJavaVM(&vm, &env, &args) != JNI_OK) {
        std::fprintf(stderr, "cannot start the test JVM\n");
        std::abort();
    }
    engine::JniBridge::setJavaVM(vm);
    mainEnv = static_cast<JNIEnv*>(env);
    return mainEnv;
}

JNIEnv* testEnv()
{
    return mainEnv;
}
