package com.tarnwick.gildmarchapp;

/**
 * The main activity's services for the library: app version and build number
 * from the settings, and local notifications, banner ads and push
 * registration, each recorded as an event. A push registration answers on
 * the next main-thread turn through googleRegIdCallback.
 */
public final class Ravelhold {
    private Ravelhold() {}

    public static String getVersion() {
        return HostSettings.get("app.version");
    }

    public static String getBuildNumber() {
        return HostSettings.get("app.buildNumber");
    }

    public static void registerPushNotification() {
        HostLog.event("registerPushNotification");
        if (!HostSettings.getBool("push.answer")) {
            return;
        }
        final String token = HostSettings.get("push.token");
        MainThread.post(() -> googleRegIdCallback(token));
    }

    public static void showBannerAds() {
        HostLog.event("showBannerAds");
    }

    public static void removeBannerAds() {
        HostLog.event("removeBannerAds");
    }

    public static void showLocalNotification(String text, int delaySeconds, int id) {
        HostLog.event("showLocalNotification", "text", text, "delay", delaySeconds, "id", id);
    }

    public static void cancelLocalNotification(int id) {
        HostLog.event("cancelLocalNotification", "id", id);
    }

    public static void clearLocalNotification() {
        HostLog.event("clearLocalNotification");
    }

    /** Opens an address for the player (the store page); the desktop only records it. */
    public static void openURL(String url) {
        HostLog.event("openURL", "url", url);
    }

    /** A host setting by key ("" when unset), e.g. "server.address". */
    public static String getHostSetting(String key) {
        return key == null ? "" : HostSettings.get(key);
    }

    /** The CA file every HTTPS transfer verifies against. */
    public static String getCaFile() {
        return HostSettings.caFile();
    }

    /** Exported by the game library. */
    public static native void googleRegIdCallback(String token);
}
