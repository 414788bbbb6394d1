#include "Platform/FacebookManager.h"

#include "base/Log.h"
#include "jni/JniBridge.h"

namespace {
const char* const kSocialClass = "com/tarnwick/gildmarchapp/QVFacebook";
}

FacebookManager* FacebookManager::sharedManager()
{
    static FacebookManager* instance = new FacebookManager();
    return instance;
}

FacebookManager::FacebookManager() : _fbid(engine::String::create("0")), _fbName(engine::String::create("0")) {}

void FacebookManager::setFbid(engine::String* id)
{
    if (id != _fbid.get()) _fbid = id;
}

void FacebookManager::setFbName(engine::String* name)
{
    if (name != _fbName.get()) _fbName = name;
}

void FacebookManager::FB_Login()
{
    engine::log("FacebookManager::FB_Login()");
    engine::JniBridge::callStaticVoidMethod(kSocialClass, "FB_LoginJNI", "()V");
}

void FacebookManager::FB_Logout() { engine::log("FacebookManager::FB_Logout()"); }
