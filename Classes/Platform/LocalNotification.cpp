/*
 * Forwards each call to a static method of one Java activity class through the JNI bridge. The
 * signature string must agree with the arguments in type and order: a string and two ints to
 * schedule, one int to cancel, nothing to clear.
 */
#include "Platform/LocalNotification.h"

#include "jni/JniBridge.h"

namespace {
const char* const kActivityClass = "com/tarnwick/gildmarchapp/Ravelhold";
}

void LocalNotification::show(const std::string& text, int delay, int id)
{
    engine::JniBridge::callStaticVoidMethod(kActivityClass, "showLocalNotification", "(Ljava/lang/String;II)V", text,
                                            delay, id);
}

void LocalNotification::cancel(int id)
{
    engine::JniBridge::callStaticVoidMethod(kActivityClass, "cancelLocalNotification", "(I)V", id);
}

void LocalNotification::clear()
{
    engine::JniBridge::callStaticVoidMethod(kActivityClass, "clearLocalNotification", "()V");
}
