#pragma once
#include <jni.h>

#include <string>
#include <vector>

namespace engine {

// How a call through the bridge went. Only Ok and NullResult mean the Java
// method ran to its end; every other value has been logged already.
enum class JniStatus {
    Ok,
    NullResult,  // a string or object method answered null (the text is "")
    Missing,     // no VM, or the class or method was not found
    Threw,       // the method threw; the exception was cleared
};

// A looked-up method. The class reference is a local reference that the
// caller releases (env->DeleteLocalRef(info.classID)) when done.
struct JniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;
    jmethodID methodID = nullptr;
};

// Arguments for one call, converted to JNI values. Java strings made here are
// local references released when the arguments go away.
class JniArguments {
public:
    explicit JniArguments(JNIEnv* env) : _env(env) {}
    ~JniArguments();
    JniArguments(const JniArguments&) = delete;
    JniArguments& operator=(const JniArguments&) = delete;

    void add(const std::string& text);
    void add(const char* text) { add(std::string(text ? text : "")); }
    void add(int value);
    void add(float value);
    void add(bool value);
    // Not owned: the caller keeps its reference to the object.
    void add(jobject object);

    const jvalue* values() const { return _values.data(); }
    // False when a Java string could not be made (out of memory).
    bool complete() const { return _complete; }

private:
    JNIEnv* _env;
    std::vector<jvalue> _values;
    std::vector<jstring> _strings;
    bool _complete = true;
};

// The engine's way into the JVM: the load hook stores the VM; every call
// looks its class and method up again (classes can be missing from a host),
// releases every local reference it made, and never lets a Java exception
// escape. A missing class or method is answered as Missing so each caller can
// take its own fallback.
class JniBridge {
public:
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();
    // The calling thread's environment (attaching the thread when needed), or
    // null without a VM.
    static JNIEnv* getEnv();

    // False (logged, exception cleared) when the class or method is missing.
    static bool getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature);
    static bool getMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                              const char* signature);

    // Java text to UTF-8; null gives "" (and sets *wasNull when asked).
    static std::string jstringToUtf8(JNIEnv* env, jstring text, bool* wasNull = nullptr);
    // UTF-8 to a new local Java string; invalid bytes become U+FFFD.
    static jstring utf8ToJstring(JNIEnv* env, const std::string& text);
    // Clears a pending exception, logging it with the call's name; answers
    // whether one was pending.
    static bool clearPendingException(JNIEnv* env, const std::string& call);
    static void deleteLocalRef(jobject object);

    template <class... Args>
    static JniStatus callStaticVoidMethod(const char* className, const char* methodName, const char* signature,
                                          const Args&... args)
    {
        Result result;
        return callStatic(Kind::Void, className, methodName, signature, result, args...);
    }
    template <class... Args>
    static JniStatus callStaticIntMethod(int& out, const char* className, const char* methodName,
                                         const char* signature, const Args&... args)
    {
        Result result;
        JniStatus status = callStatic(Kind::Int, className, methodName, signature, result, args...);
        out = status == JniStatus::Ok ? result.value.i : 0;
        return status;
    }
    template <class... Args>
    static JniStatus callStaticBooleanMethod(bool& out, const char* className, const char* methodName,
                                             const char* signature, const Args&... args)
    {
        Result result;
        JniStatus status = callStatic(Kind::Boolean, className, methodName, signature, result, args...);
        out = status == JniStatus::Ok && result.value.z == JNI_TRUE;
        return status;
    }
    // The answer's text ("" for null, a failure or a missing method).
    template <class... Args>
    static JniStatus callStaticStringMethod(std::string& out, const char* className, const char* methodName,
                                            const char* signature, const Args&... args)
    {
        Result result;
        JniStatus status = callStatic(Kind::String, className, methodName, signature, result, args...);
        out = result.text;
        return status;
    }
    // The answer as a new local reference (null unless Ok); release it with
    // deleteLocalRef.
    template <class... Args>
    static JniStatus callStaticObjectMethod(jobject& out, const char* className, const char* methodName,
                                            const char* signature, const Args&... args)
    {
        Result result;
        JniStatus status = callStatic(Kind::Object, className, methodName, signature, result, args...);
        out = status == JniStatus::Ok ? result.value.l : nullptr;
        return status;
    }
    // An instance method of className called on object (not owned).
    template <class... Args>
    static JniStatus callVoidMethod(jobject object, const char* className, const char* methodName,
                                    const char* signature, const Args&... args)
    {
        JNIEnv* env = getEnv();
        if (!env || !object) {
            return reportNoTarget(className, methodName, env);
        }
        JniArguments arguments(env);
        (arguments.add(args), ...);
        Result result;
        return invoke(env, Kind::Void, object, className, methodName, signature, arguments, result);
    }

private:
    enum class Kind { Void, Int, Boolean, String, Object };
    struct Result {
        jvalue value{};
        std::string text;
    };

    template <class... Args>
    static JniStatus callStatic(Kind kind, const char* className, const char* methodName, const char* signature,
                                Result& result, const Args&... args)
    {
        JNIEnv* env = getEnv();
        if (!env) {
            return reportNoTarget(className, methodName, env);
        }
        JniArguments arguments(env);
        (arguments.add(args), ...);
        return invoke(env, kind, nullptr, className, methodName, signature, arguments, result);
    }
    static JniStatus invoke(JNIEnv* env, Kind kind, jobject object, const char* className, const char* methodName,
                            const char* signature, const JniArguments& arguments, Result& result);
    static void callStaticByKind(JNIEnv* env, Kind kind, const JniMethodInfo& info, const jvalue* values,
                                 Result& result);
    static void callInstanceByKind(JNIEnv* env, Kind kind, jobject object, const JniMethodInfo& info,
                                   const jvalue* values, Result& result);
    static JniStatus reportNoTarget(const char* className, const char* methodName, JNIEnv* env);
};

}  // namespace engine
