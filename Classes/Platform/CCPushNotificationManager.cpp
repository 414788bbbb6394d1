#include "Platform/CCPushNotificationManager.h"

#include "Core/RecordStoreManager.h"
#include "base/Log.h"
#include "jni/JniBridge.h"

namespace {
const char* const kActivityClass = "com/tarnwick/gildmarchapp/Ravelhold";
}

CCPushNotificationManager* CCPushNotificationManager::sharedManager()
{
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
