#pragma once
#include "base/Ref.h"
#include "base/RefPtr.h"
#include "base/String.h"

// The host app's push registration and the device token it reports. The
// first use reads the token stored under "devicetoken_key" (empty when none).
class CCPushNotificationManager : public engine::Ref {
public:
    static CCPushNotificationManager* sharedManager();

    // Asks the host to register for push messages; its token arrives later.
    // Logs the call whether or not the host has the method.
    static void registerPushNotification();
    // The host's token: kept, stored under "devicetoken_key", saved, and sent
    // to the game server (every time, also when unchanged).
    static void googleRegIdCallback(engine::String* token);

    engine::String* getDeviceToken() const { return _deviceToken.get(); }
    void setDeviceToken(engine::String* token) { _deviceToken = token; }

private:
    CCPushNotificationManager() = default;
    engine::RefPtr<engine::String> _deviceToken;
};
