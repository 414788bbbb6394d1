/*
 * Passes screen requests from one shared object, created on first use, to static methods of a Java
 * helper class; the object holds no state and the bridge's status is dropped.
 */
#include "Platform/CCGUIHelper.h"

#include "jni/JniBridge.h"

namespace {
const char* const helperClass = "com/tarnwick/gildmarchapp/GUIHelper";
}

CCGUIHelper* CCGUIHelper::sharedHelper()
{
    static CCGUIHelper* instance = new CCGUIHelper();  // lives for the run
    return instance;
}

void CCGUIHelper::enableAlwaysScreenOn()
{
    engine::JniBridge::callStaticVoidMethod(helperClass, "enableAlwaysScreenOn", "()V");
}

void CCGUIHelper::disableAlwaysScreenOn()
{
    engine::JniBridge::callStaticVoidMethod(helperClass, "disableAlwaysScreenOn", "()V");
}

void CCGUIHelper::sleepForTime(float seconds)
{
    // The signature "(F)V" must keep matching the float argument.
    engine::JniBridge::callStaticVoidMethod(helperClass, "sleepForTime", "(F)V", seconds);
}
