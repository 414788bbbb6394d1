/*
 * Forwards the two banner requests to static Java methods that take no arguments, ignoring the
 * status of each bridge call.
 */
#include "Platform/CCAdsManager.h"

#include "jni/JniBridge.h"

namespace {
const char* const kActivityClass = "com/tarnwick/gildmarchapp/Ravelhold";
}

void CCAdsManager::showBannerAds() { engine::JniBridge::callStaticVoidMethod(kActivityClass, "showBannerAds", "()V"); }

void CCAdsManager::removeBannerAds()
{
    engine::JniBridge::callStaticVoidMethod(kActivityClass, "removeBannerAds", "()V");
}
