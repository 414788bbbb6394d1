#pragma once

// The host app's banner ad, shown on the title screen.
class CCAdsManager {
public:
    // Nothing happens when the host lacks the method (the bridge logs it).
    static void showBannerAds();
    static void removeBannerAds();
};
