/*
 * Asks the host for a push registration and takes in the token that comes back through the
 * exported Java callback. The token is held by the shared manager, written to the record store and
 * then passed to the server client, so a later run starts with the stored one.
 */
#include "Platform/CCPushNotificationManager.h"

#include <jni.h>

#include "Core/RecordStoreManager.h"
#include "Platform/HostCallbacks.h"
#include "Tools/ServerManager.h"
#include "base/Log.h"
#include "jni/JniBridge.h"

namespace {
const char* const kActivityClass = "com/tarnwick/gildmarchapp/Ravelhold";
}

CCPushNotificationManager* CCPushNotificationManager::sharedManager()
{
    // The lambda runs once, on first use. When that first use is the callback itself, the old
    // token is loaded here and replaced right after.
    static CCPushNotificationManager* manager = [] {
        auto* created = new CCPushNotificationManager();
        engine::String* stored = RecordStoreManager::sharedManager()->getStringForKey("devicetoken_key");
        created->_deviceToken = stored ? stored : engine::String::create("");
        return created;
    }();
    return manager;
}

void CCPushNotificationManager::registerPushNotification()
{
    engine::log("CCPushNotificationManager::registerPushNotification()");
    engine::JniBridge::callStaticVoidMethod(kActivityClass, "registerPushNotification", "()V");
}

void CCPushNotificationManager::googleRegIdCallback(engine::String* token)
{
    engine::log("CCPushNotificationManager::googleRegIdCallback()");
    // A null token counts as an empty one: it overwrites the kept and stored token and is still
    // sent.
    engine::String* kept = token ? token : engine::String::create("");
    sharedManager()->setDeviceToken(kept);
    RecordStoreManager* records = RecordStoreManager::sharedManager();
    records->addString(kept->getString().c_str(), "devicetoken_key");
    records->save();
    ServerManager::sharedManager()->pushNotification_UpdateToken(kept);
}

extern "C" JNIEXPORT void JNICALL Java_com_tarnwick_gildmarchapp_Ravelhold_googleRegIdCallback(JNIEnv* env, jclass,
                                                                                            jstring token)
{
    CCPushNotificationManager::googleRegIdCallback(
        engine::String::create(engine::JniBridge::jstringToUtf8(env, token)));
}
