// The library's platform bridges against the real host classes in a JVM:
// each call reaches its Java method with its arguments in order, and the web
// view gets the design rectangle in device pixels for each frame.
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
#include "scene/Director.h"
#include "scene/GLView.h"

namespace {

// FB_Share and FB_ShareImage take no arguments: they send what was last set on the shared manager.
// Each share case therefore sets these three texts first, and with values of its own, so a text
// left over from the other case would show up in the record.
void shareTexts(const char* caption, const char* description, const char* link)
{
    FacebookManager* bridge = FacebookManager::sharedManager();
    bridge->setFbShareDialogCaption(engine::String::create(caption));
    bridge->setFbShareDialogDes(engine::String::create(description));
    bridge->setFbShareDialogLink(engine::String::create(link));
}

using PlatformBridge = PlatformWorld;

// Each case pairs a native call with the exact JSON text the host must have recorded afterwards.
// Comparing the whole record, not searching it, catches an extra event, a missing one and swapped
// arguments alike.
TEST_F(PlatformBridge, EachCallReachesItsHostMethodWithItsArgumentsInOrder)
{
    struct Case {
        const char* name;
        // None of the cases reads the folder it is given; the path matters only in the expected
        // text, where it stands as %W.
        std::function<void(const std::string& folder)> call;
        std::string events;  // "%W" stands for the writable folder
    } cases[] = {
        {"a local notification: text, delay, id", [](auto&) { LocalNotification::show("起床啊!", 259200, 1); },
         R"({"event":"showLocalNotification","text":"起床啊!","delay":259200,"id":1})"},
        {"cancel one", [](auto&) { LocalNotification::cancel(2); }, R"({"event":"cancelLocalNotification","id":2})"},
        {"clear all", [](auto&) { LocalNotification::clear(); }, R"({"event":"clearLocalNotification"})"},
        {"the banner", [](auto&) { CCAdsManager::showBannerAds(); CCAdsManager::removeBannerAds(); },
         "{\"event\":\"showBannerAds\"}\n{\"event\":\"removeBannerAds\"}"},
        {"the screen kept on and let go",
         [](auto&) {
             // Both calls end in the same host event, told apart by its flag, so the order of the
             // two expected lines counts.
             CCGUIHelper::sharedHelper()->enableAlwaysScreenOn();
             CCGUIHelper::sharedHelper()->disableAlwaysScreenOn();
         },
         "{\"event\":\"screenOn\",\"on\":true}\n{\"event\":\"screenOn\",\"on\":false}"},
        {"a pause", [](auto&) { CCGUIHelper::sharedHelper()->sleepForTime(1.5f); },
         R"({"event":"sleepForTime","seconds":1.5})"},
        {"push registration", [](auto&) { CCPushNotificationManager::registerPushNotification(); },
         R"({"event":"registerPushNotification"})"},
        {"the social login", [](auto&) { FacebookManager::sharedManager()->FB_Login(); }, R"({"event":"FB_Login"})"},
        {"the per-app ids", [](auto&) { FacebookManager::sharedManager()->FB_GetIdsForBussiness(); },
         R"({"event":"FB_GetIdsForBussiness"})"},
        {"the friend ids", [](auto&) { FacebookManager::sharedManager()->FB_GetAllFriendID(); },
         R"({"event":"FB_GetAllFriendID"})"},
        {"a text share: empty, caption, description, link, empty",
         [](auto&) {
             // The name and the picture are not set here. They still travel as empty strings,
             // which keeps the other three in their places among the five arguments.
             shareTexts("Level 3", "Come along", "https://store.test/g");
             FacebookManager::sharedManager()->FB_Share();
         },
         R"({"event":"FB_Share","name":"","caption":"Level 3","description":"Come along",)"
         R"("link":"https://store.test/g","picture":""})"},
        {"a picture share: the picture's path first, whether or not it exists",
         [](auto&) {
             shareTexts("c", "d", "l");
             FacebookManager::sharedManager()->FB_ShareImage();
         },
         R"({"event":"FB_ShareImage","image":"%Wpicture.png","name":"","caption":"c","description":"d",)"
         R"("link":"l","picture":""})"},
    };
    for (const Case& c : cases) {
        // SetUp empties the record once per test, but this loop makes many calls in one test.
        // Without this line the second case would still find the first one's event.
        clearHostEvents();
        c.call(folder);
        std::string expected = c.events;
        // Only the first %W is replaced. The folder ends in a slash, so with "/tmp/x/" the text
        // "%Wpicture.png" becomes "/tmp/x/picture.png"; an expected text without the mark stays as
        // it is.
        if (size_t at = expected.find("%W"); at != std::string::npos) expected.replace(at, 2, folder);
        EXPECT_EQ(hostEvents(), expected) << c.name;
    }
}

TEST_F(PlatformBridge, AnswersComeFromTheHost)
{
    // The two values differ from each other and from the "0" the bridge answers when the host
    // lacks the method, so neither a mix-up nor a fallback can pass.
    setHostSetting("app.version", "2.3.4");
    setHostSetting("app.buildNumber", "57");
    EXPECT_EQ(CCVersionManager::getVersionNumber(), "2.3.4");
    EXPECT_EQ(CCVersionManager::getBuildNumber(), "57");
    // The cipher takes the IV, then the key, then the text.
    const std::string key = "4eab90a3d441761cae10fcb2a6aba1ff", iv = "138977adb63cf24c";
    // AES-256 needs a 32-byte key and a 16-byte IV, which the lengths of these strings match. The
    // text mixes multi-byte characters with quotes, so it also tests the string conversion between
    // native code and Java in both directions.
    const std::string sealed = CStringAESCrypt::AES256EncryptWithKey("魔軍 {\"a\":1}", key, iv);
    EXPECT_FALSE(sealed.empty());
    EXPECT_EQ(CStringAESCrypt::AES256DecryptWithKey(sealed, key, iv), "魔軍 {\"a\":1}");
}

// One window and one rectangle, with the device pixels the host must be told.
struct WebViewCase {
    const char* name;
    engine::Size frame;
    engine::ResolutionPolicy policy;
    // In design units, measured against the 320 × 568 design size the test sets.
    float x, y, width, height;
    const char* pixels;  // the host's displayWebView record
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const WebViewCase& c, std::ostream* out) { *out << c.name; }

// PlatformWorld is already a Test, so only the parameter half is mixed in; TestWithParam would
// bring in a second Test base.
class WebViewRectangle : public PlatformWorld, public ::testing::WithParamInterface<WebViewCase> {};

TEST_P(WebViewRectangle, ReachesTheHostInDevicePixels)
{
    const WebViewCase& c = GetParam();
    engine::GLView* view = engine::GLView::create();
    // The policy fits the design size to the frame, so the frame is set first.
    view->setFrameSize(c.frame.width, c.frame.height);
    view->setDesignResolutionSize(320, 568, c.policy);
    engine::Director::getInstance()->setOpenGLView(view);
    {
        engine::RefPtr<JTWebView> web(new JTWebView());
        // The RefPtr holds its own reference, so the one from new is given up here. That leaves
        // the RefPtr as sole owner, and the end of the block destroys the view.
        web->release();
        web->showWebView(folder + "notices.html", c.x, c.y, c.width, c.height, true);
        // Display comes before the load. The page was never written to the fresh folder, so the
        // host reports "no such file"; the event still proves that the address and the flag
        // arrived.
        EXPECT_EQ(hostEvents(), std::string(c.pixels) + "\n" + R"({"event":"updateURL","url":")" + folder +
                                    R"(notices.html","flag":true,"loaded":false,"reason":"no such file"})");
    }
    // The record is not cleared after the block, so the removal is searched for behind the two
    // earlier events.
    EXPECT_NE(hostEvents().rfind(R"({"event":"removeWebView"})"), std::string::npos) << "gone with its object";
}

// Pixels are (unit + margin) / k, truncated. For Wide768x1024, k = 568 / 1024 = 0.5547 and the
// side margin is (426 - 320) / 2 = 53, so x = (35 + 53) / 0.5547 = 158.6, sent as 158, and y = 100
// / 0.5547 = 180.3, sent as 180. Width and height take no margin. The case names become part of
// the test names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Frames, WebViewRectangle,
    ::testing::Values(
        // V = (320, 568), k = 0.5, no margin.
        WebViewCase{"Retina640x1136", {640, 1136}, engine::ResolutionPolicy::SHOW_ALL, 35, 100, 250, 380,
                    R"({"event":"displayWebView","x":70,"y":200,"width":500,"height":760})"},
        // 10.9 design units are 21.8 pixels: truncated toward zero.
        WebViewCase{"FractionsTruncate", {640, 1136}, engine::ResolutionPolicy::SHOW_ALL, 10.9f, 0.9f, 250.3f, 380.2f,
                    R"({"event":"displayWebView","x":21,"y":1,"width":500,"height":760})"},
        // k = 568 / 1136 with the design area as wide as the frame.
        WebViewCase{"SameSizeFrame320x568", {320, 568}, engine::ResolutionPolicy::SHOW_ALL, 35, 100, 250, 380,
                    R"({"event":"displayWebView","x":35,"y":100,"width":250,"height":380})"},
        // A wider frame: V = (426, 568), the design area 53 units in from each side.
        WebViewCase{"Wide768x1024", {768, 1024}, engine::ResolutionPolicy::SHOW_ALL, 35, 100, 250, 380,
                    R"({"event":"displayWebView","x":158,"y":180,"width":450,"height":685})"},
        // The design height follows the frame: D = (320, 480), k = 0.5.
        WebViewCase{"FixedWidth640x960", {640, 960}, engine::ResolutionPolicy::FIXED_WIDTH, 35, 100, 250, 380,
                    R"({"event":"displayWebView","x":70,"y":200,"width":500,"height":760})"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
