#pragma once
#include <jni.h>

#include <string>

// Starts the one JVM of a test program with the given class path and hands it
// to the engine's bridge; the JVM lives until the process ends.
JNIEnv* startTestJavaVm(const std::string& classPath);
// The test program's JNI environment (main thread).
JNIEnv* testEnv();
