/*
 * Carries calls from C++ into Java and text between UTF-8 and Java strings. The call templates get
 * an environment for the current thread, pack their arguments into JniArguments and hand both to
 * invoke. That looks up the class and method, makes the call through the switch for static or
 * instance methods, then turns a Java exception into a status before any result is read. The
 * stored VM pointer is the state shared between threads, so it has to be set before the first
 * call; until then calls answer Missing.
 */
#include "jni/JniBridge.h"

#include <atomic>

#include "base/Log.h"

namespace engine {
namespace {

// Atomic because any thread may read it through getEnv, and a thread that is ending reads it once
// more in the AttachedThread destructor.
std::atomic<JavaVM*> storedVM{nullptr};

// Threads the bridge attached on its own are detached when they end, so the
// JVM does not wait for them at shutdown.
struct AttachedThread {
    // Set by getEnv only after its own AttachCurrentThread succeeded. A thread the JVM already
    // knew keeps false and is left attached, since its Java frames or its other owner still need
    // it.
    bool attached = false;
    ~AttachedThread()
    {
        JavaVM* vm = storedVM.load();
        // The VM can have been set back to null by the time the thread ends, so both conditions
        // are tested.
        if (attached && vm) {
            vm->DetachCurrentThread();
        }
    }
};
thread_local AttachedThread attachedThread;

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one UTF-8 sequence at text[i]; malformed input yields U+FFFD and
// consumes one byte, so decoding always moves on.
char32_t decodeUtf8(const std::string& text, size_t& i)
{
    auto byte = [&](size_t at) { return static_cast<unsigned char>(text[at]); };
    unsigned char lead = byte(i);
    // The top bits of the lead byte give the length: 0x41 gives 1, 0xC3 gives 2, 0xE2 gives 3,
    // 0xF0 gives 4. A stray continuation byte such as 0x82, or 0xF8 and above, gives 0.
    int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    // The size test must come before the loop below, which reads length - 1 further bytes without
    // checking the end again.
    if (length == 0 || i + length > text.size()) {
        ++i;
        return kReplacement;
    }
    if (length == 1) {
        ++i;
        return lead;
    }
    // Keeps the payload bits of the lead byte. For E2 82 AC the mask is 0x7F >> 3 = 0x0F, leaving
    // 2; the loop then adds six bits per byte, 0x02 and 0x2C, to reach 0x20AC.
    char32_t code = lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        unsigned char next = byte(i + k);
        // Skips the lead byte alone, so the byte that broke the sequence is decoded afresh: E2 41
        // gives U+FFFD and then "A".
        if ((next & 0xC0) != 0x80) {
            ++i;
            return kReplacement;
        }
        code = (code << 6) | (next & 0x3F);
    }
    // Indexed by length, the smallest code that needs that many bytes. It rejects overlong forms:
    // C0 80 decodes to 0, which is below 0x80.
    static const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        ++i;
        return kReplacement;
    }
    i += length;
    return code;
}

// Expects a code point up to 0x10FFFF that is no surrogate and does not check it; jstringToUtf8
// sorts those out first. U+20AC takes the three-byte branch and becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::string callName(const char* className, const char* methodName)
{
    return std::string(className ? className : "?") + "." + (methodName ? methodName : "?");
}

// The class, or null with the NoClassDefFoundError cleared.
jclass findClass(JNIEnv* env, const char* className)
{
    jclass found = className ? env->FindClass(className) : nullptr;
    if (!found) {
        // A pending exception must be cleared before going on, as most JNI functions may not be
        // called while one is waiting.
        if (env->ExceptionCheck()) {
            env->ExceptionClear();
        }
        log("JniBridge: class %s not found", className ? className : "(null)");
    }
    return found;
}

// Shared lookup behind both public method getters. info is emptied first, so after a failure it
// holds nulls and there is nothing to release; after success the caller owns the class reference.
bool findMethod(JniMethodInfo& info, const char* className, const char* methodName, const char* signature,
                bool isStatic)
{
    info = JniMethodInfo{};
    JNIEnv* env = JniBridge::getEnv();
    if (!env) {
        log("JniBridge: no Java VM for %s", callName(className, methodName).c_str());
        return false;
    }
    jclass found = findClass(env, className);
    if (!found) {
        return false;
    }
    jmethodID method = nullptr;
    // A null name or signature never reaches JNI and is treated like a method that does not exist.
    if (methodName && signature) {
        method = isStatic ? env->GetStaticMethodID(found, methodName, signature)
                          : env->GetMethodID(found, methodName, signature);
    }
    if (!method) {
        if (env->ExceptionCheck()) {
            env->ExceptionClear();
        }
        log("JniBridge: method %s%s not found", callName(className, methodName).c_str(), signature ? signature : "");
        // The caller receives no class on this path, so the reference is released here.
        env->DeleteLocalRef(found);
        return false;
    }
    info.env = env;
    info.classID = found;
    info.methodID = method;
    return true;
}

}  // namespace

// Releases the strings made by add(text) only. Objects passed in are not recorded in _strings, so
// the caller's references survive.
JniArguments::~JniArguments()
{
    for (jstring text : _strings) {
        _env->DeleteLocalRef(text);
    }
}

void JniArguments::add(const std::string& text)
{
    jvalue value{};
    value.l = JniBridge::utf8ToJstring(_env, text);
    // The null value is still appended below so later arguments keep their positions; the cleared
    // flag makes invoke refuse the call.
    if (!value.l) {
        _complete = false;
    } else {
        _strings.push_back(static_cast<jstring>(value.l));
    }
    _values.push_back(value);
}

void JniArguments::add(int number)
{
    // jvalue is a union without a type tag, so the member filled here must match the signature:
    // "I" at this position for an int, "F" for a float, "Z" for a bool.
    jvalue value{};
    value.i = number;
    _values.push_back(value);
}

void JniArguments::add(float number)
{
    jvalue value{};
    value.f = number;
    _values.push_back(value);
}

void JniArguments::add(bool flag)
{
    jvalue value{};
    value.z = flag ? JNI_TRUE : JNI_FALSE;
    _values.push_back(value);
}

void JniArguments::add(jobject object)
{
    jvalue value{};
    value.l = object;
    _values.push_back(value);
}

void JniBridge::setJavaVM(JavaVM* vm)
{
    storedVM.store(vm);
}

JavaVM* JniBridge::getJavaVM()
{
    return storedVM.load();
}

JNIEnv* JniBridge::getEnv()
{
    JavaVM* vm = storedVM.load();
    if (!vm) {
        return nullptr;
    }
    void* env = nullptr;
    jint state = vm->GetEnv(&env, JNI_VERSION_1_4);
    if (state == JNI_OK) {
        return static_cast<JNIEnv*>(env);
    }
    // Attaching happens just for a thread the JVM does not know. Other failures, such as an
    // unsupported JNI version, fall through to the log line and null.
    if (state == JNI_EDETACHED && vm->AttachCurrentThread(&env, nullptr) == JNI_OK) {
        attachedThread.attached = true;
        return static_cast<JNIEnv*>(env);
    }
    log("JniBridge: cannot get a JNI environment for this thread");
    return nullptr;
}

bool JniBridge::getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature)
{
    return findMethod(info, className, methodName, signature, true);
}

bool JniBridge::getMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                              const char* signature)
{
    return findMethod(info, className, methodName, signature, false);
}

// Reads UTF-16 units and encodes them here, because JNI's own UTF functions use modified UTF-8,
// which writes U+0000 as two bytes and characters above U+FFFF as two three-byte surrogates.
std::string JniBridge::jstringToUtf8(JNIEnv* env, jstring text, bool* wasNull)
{
    if (wasNull) {
        *wasNull = text == nullptr;
    }
    if (!env || !text) {
        return "";
    }
    jsize length = env->GetStringLength(text);
    std::u16string units(static_cast<size_t>(length), u'\0');
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    std::string out;
    out.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t unit = units[i];
        bool high = unit >= 0xD800 && unit <= 0xDBFF;
        bool lowFollows = i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF;
        if (high && lowFollows) {
            // Joins a surrogate pair: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            // The ++i consumes the low half so the loop does not meet it again.
            appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (units[++i] - 0xDC00));
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            appendUtf8(out, kReplacement);  // a lone surrogate has no UTF-8 form
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

jstring JniBridge::utf8ToJstring(JNIEnv* env, const std::string& text)
{
    if (!env) {
        return nullptr;
    }
    std::u16string units;
    // Enough for any input: a sequence never yields more units than it has bytes, four bytes
    // giving two units and a malformed byte one.
    units.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t code = decodeUtf8(text, i);
        if (code >= 0x10000) {
            // The reverse split: 0x1F600 less 0x10000 is 0xF600, whose upper ten bits give D83D
            // and lower ten DE00.
            code -= 0x10000;
            units += static_cast<char16_t>(0xD800 + (code >> 10));
            units += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        } else {
            units += static_cast<char16_t>(code);
        }
    }
    jstring made = env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
    // NewString leaves an exception pending when it fails. It is logged and cleared here, so the
    // caller sees just the null.
    if (!made) {
        clearPendingException(env, "NewString");
    }
    return made;
}

bool JniBridge::clearPendingException(JNIEnv* env, const std::string& call)
{
    if (!env || !env->ExceptionCheck()) {
        return false;
    }
    // The throwable is fetched before clearing, which would lose it, and cleared before FindClass,
    // which may not run with an exception pending.
    jthrowable thrown = env->ExceptionOccurred();
    env->ExceptionClear();
    std::string description = "an exception";
    jclass throwable = env->FindClass("java/lang/Throwable");
    jmethodID toString = throwable ? env->GetMethodID(throwable, "toString", "()Ljava/lang/String;") : nullptr;
    if (toString && thrown) {
        auto text = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
        if (env->ExceptionCheck()) {
            env->ExceptionClear();  // describing must not fail the caller a second time
        } else {
            description = jstringToUtf8(env, text);
        }
        env->DeleteLocalRef(text);
    }
    // If FindClass or GetMethodID failed, the block above was skipped and their own exception is
    // still waiting.
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
    }
    env->DeleteLocalRef(throwable);
    env->DeleteLocalRef(thrown);
    log("JniBridge: %s threw %s", call.c_str(), description.c_str());
    return true;
}

// Must run on the thread that received the reference, as JNI local references belong to one
// thread.
void JniBridge::deleteLocalRef(jobject object)
{
    JNIEnv* env = getEnv();
    if (env && object) {
        env->DeleteLocalRef(object);
    }
}

JniStatus JniBridge::reportNoTarget(const char* className, const char* methodName, JNIEnv* env)
{
    log(env ? "JniBridge: %s called on a null object" : "JniBridge: no Java VM for %s",
        callName(className, methodName).c_str());
    return JniStatus::Missing;
}

// A null object selects a static call. The steps run in a fixed order: lookup, type check,
// argument check, call, exception check, result. Each early return after the lookup releases the
// class reference.
JniStatus JniBridge::invoke(JNIEnv* env, Kind kind, jobject object, const char* className, const char* methodName,
                            const char* signature, const JniArguments& arguments, Result& result)
{
    JniMethodInfo info;
    bool found = object ? getMethodInfo(info, className, methodName, signature)
                        : getStaticMethodInfo(info, className, methodName, signature);
    if (!found) {
        return JniStatus::Missing;
    }
    // A method ID used on an object of an unrelated class is undefined behaviour in JNI, so the
    // object is checked before the call.
    if (object && !env->IsInstanceOf(object, info.classID)) {
        env->DeleteLocalRef(info.classID);
        log("JniBridge: %s called on an object of another class", callName(className, methodName).c_str());
        return JniStatus::Missing;
    }
    // The Java method is not run with a null in place of a string; the caller gets Threw instead.
    if (!arguments.complete()) {
        env->DeleteLocalRef(info.classID);
        log("JniBridge: cannot pass the arguments of %s", callName(className, methodName).c_str());
        return JniStatus::Threw;
    }
    if (object) {
        callInstanceByKind(env, kind, object, info, arguments.values(), result);
    } else {
        callStaticByKind(env, kind, info, arguments.values(), result);
    }
    // DeleteLocalRef is among the few JNI functions allowed while an exception is pending, so it
    // can precede the check.
    env->DeleteLocalRef(info.classID);
    if (clearPendingException(env, callName(className, methodName))) {
        // A return value means nothing after an exception, so it is zeroed.
        result = Result{};
        return JniStatus::Threw;
    }
    if (kind == Kind::String) {
        auto text = static_cast<jstring>(result.value.l);
        bool wasNull = false;
        result.text = jstringToUtf8(env, text, &wasNull);
        // The text is copied by now; the reference is dropped and its field nulled so no stale
        // handle leaves this method. For Kind::Object the reference stays in result and passes to
        // the caller.
        env->DeleteLocalRef(text);
        result.value.l = nullptr;
        return wasNull ? JniStatus::NullResult : JniStatus::Ok;
    }
    if (kind == Kind::Object && !result.value.l) {
        return JniStatus::NullResult;
    }
    return JniStatus::Ok;
}

// Stores the answer in the union member that the matching call template reads. Void leaves result
// untouched, and String shares the object call because invoke converts the text later.
void JniBridge::callStaticByKind(JNIEnv* env, Kind kind, const JniMethodInfo& info, const jvalue* values,
                                 Result& result)
{
    switch (kind) {
    case Kind::Void:
        env->CallStaticVoidMethodA(info.classID, info.methodID, values);
        break;
    case Kind::Int:
        result.value.i = env->CallStaticIntMethodA(info.classID, info.methodID, values);
        break;
    case Kind::Boolean:
        result.value.z = env->CallStaticBooleanMethodA(info.classID, info.methodID, values);
        break;
    case Kind::String:
    case Kind::Object:
        result.value.l = env->CallStaticObjectMethodA(info.classID, info.methodID, values);
        break;
    }
}

// Instance calls dispatch virtually: an override in the object's own class runs even though the ID
// came from className.
void JniBridge::callInstanceByKind(JNIEnv* env, Kind kind, jobject object, const JniMethodInfo& info,
                                   const jvalue* values, Result& result)
{
    switch (kind) {
    case Kind::Void:
        env->CallVoidMethodA(object, info.methodID, values);
        break;
    case Kind::Int:
        result.value.i = env->CallIntMethodA(object, info.methodID, values);
        break;
    case Kind::Boolean:
        result.value.z = env->CallBooleanMethodA(object, info.methodID, values);
        break;
    case Kind::String:
    case Kind::Object:
        result.value.l = env->CallObjectMethodA(object, info.methodID, values);
        break;
    }
}

}  // namespace engine
