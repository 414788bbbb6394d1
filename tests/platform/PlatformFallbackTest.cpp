// The library's platform bridges on a host that lacks what they call: built
// twice, against a class path without the host's classes and against an
// older host whose classes lack the methods (GILDMARCH_OLDER_HOST). Every
// bridge takes its fallback, logs where it should, and the game goes on.
#include <functional>

#include "Platform/CCAdsManager.h"
#include "Platform/CCGUIHelper.h"
#include "Platform/CCPushNotificationManager.h"
#include "Platform/CCVersionManager.h"
#include "Platform/CStringAESCrypt.h"
#include "Platform/FacebookManager.h"
#include "Platform/JTWebView.h"
#include "Platform/LocalNotification.h"
#include "PlatformWorld.h"
#include "base/RefPtr.h"

namespace {

using PlatformFallback = PlatformWorld;

// One table serves both builds: a missing class and a missing method must look the same to the
// caller. A case checks the answer, the bridge's own log line where one is named, and that the
// host recorded nothing.
TEST_F(PlatformFallback, EveryBridgeTakesItsFallback)
{
    struct Case {
        const char* name;
        // Calls without an answer return an empty string, so that one comparison fits both sorts.
        std::function<std::string()> call;  // the answer, "" for calls without one
        std::string answer;
        // With nullptr the log is not looked at, so such a case does not claim that the call was
        // silent.
        const char* logged;  // the bridge's own line, or nullptr
    } cases[] = {
        {"the version reads 0", [] { return CCVersionManager::getVersionNumber(); }, "0", nullptr},
        {"the build number reads 0", [] { return CCVersionManager::getBuildNumber(); }, "0", nullptr},
        {"the cipher answers 0", [] { return CStringAESCrypt::AES256EncryptWithKey("text", "key", "iv"); }, "0",
         nullptr},
        {"push registration logs its call",
         [] {
             // The line looked for is the text of the call itself, not a failure message as in the
             // sharing cases.
             CCPushNotificationManager::registerPushNotification();
             return std::string();
         },
         "", "CCPushNotificationManager::registerPushNotification()"},
        {"the social login does nothing",
         [] {
             FacebookManager::sharedManager()->FB_Login();
             return std::string();
         },
         "", nullptr},
        {"the per-app ids log their failure",
         [] {
             // This call logs its failure, while the login and the friend ids have no expected
             // line; the table keeps that difference visible.
             FacebookManager::sharedManager()->FB_GetIdsForBussiness();
             return std::string();
         },
         "", "FB_GetIdsForBussiness Fail"},
        {"the friend ids do nothing",
         [] {
             FacebookManager::sharedManager()->FB_GetAllFriendID();
             return std::string();
         },
         "", nullptr},
        {"a text share logs", [] {
             FacebookManager::sharedManager()->FB_Share();
             return std::string();
         },
         "", "FB_ShareJNI not found"},
        {"a picture share logs", [] {
             FacebookManager::sharedManager()->FB_ShareImage();
             return std::string();
         },
         "", "FB_ShareImage Fail"},
        {"the screen helper does nothing",
         [] {
             // The three calls share one case, so a failure here names the group and not the
             // single call.
             CCGUIHelper::sharedHelper()->enableAlwaysScreenOn();
             CCGUIHelper::sharedHelper()->disableAlwaysScreenOn();
             CCGUIHelper::sharedHelper()->sleepForTime(1);
             return std::string();
         },
         "", nullptr},
        {"adverts and notifications do nothing",
         [] {
             CCAdsManager::showBannerAds();
             CCAdsManager::removeBannerAds();
             LocalNotification::clear();
             LocalNotification::cancel(1);
             LocalNotification::show("text", 259200, 1);
             return std::string();
         },
         "", nullptr},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so a line logged by an earlier bridge cannot satisfy this one.
        logs.clear();
        // The call runs inside this comparison, so the log and the host record may only be read
        // after it.
        EXPECT_EQ(c.call(), c.answer) << c.name;
        if (c.logged) {
            EXPECT_TRUE(logs.contains(c.logged)) << c.name;
        }
        EXPECT_EQ(hostEvents(), "") << c.name << ": the host was not reached";
    }
}

// How far the web view gets depends on the build. Without the classes there is no view, and both
// display and load are reported as undefined; on the older host the view exists and only its
// display is missing.
TEST_F(PlatformFallback, TheWebViewShowsWhatTheHostCanShow)
{
    {
        engine::RefPtr<JTWebView> web(new JTWebView());
        // Gives up the reference from new, so that the RefPtr alone keeps the view and the block's
        // end destroys it.
        web->release();
        web->showWebView(folder + "notices.html", 35, 100, 250, 380, true);
        // Expected in both builds: one lacks the class, the other only the method.
        EXPECT_TRUE(logs.contains("jni:displayWebView is undefined."));
#ifdef GILDMARCH_OLDER_HOST
        // The view is there without its display: the page still loads.
        EXPECT_TRUE(logs.contains("jni:getJTWebView have."));
        EXPECT_FALSE(logs.contains("jni:updateURL is undefined."));
        // A failed display must not stop the load, so the page's address and flag still reach the
        // host, as its only event.
        EXPECT_EQ(hostEvents(), R"({"event":"updateURL","url":")" + folder + R"(notices.html","flag":true})");
#else
        EXPECT_TRUE(logs.contains("jni:updateURL is undefined."));
        EXPECT_EQ(hostEvents(), "");
#endif
        // Emptied while the view is still alive, so what is found after the block was logged by
        // its destruction.
        logs.clear();
    }
#ifdef GILDMARCH_OLDER_HOST
    // A view was obtained, so its removal is attempted, and the missing method leaves this line in
    // the log.
    EXPECT_TRUE(logs.contains("jni:removeWebView is undefined.")) << "removed with its object";
#else
    // Removal is not even attempted here; an attempt would have logged the same line as on the
    // older host.
    EXPECT_FALSE(logs.contains("jni:removeWebView is undefined.")) << "no view, nothing to remove";
#endif
}

}  // namespace
