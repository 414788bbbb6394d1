// The news page's web view in the host app (the host's classes in a JVM).
#include <gtest/gtest.h>

#include <string>

#include "jni/JniBridge.h"
#include "Popup/NoticeNewsPopup.h"
#include "ScreenWorld.h"

using namespace engine;
using screentest::ScreenWorld;

namespace {

const char* const kHostLog = "com/tarnwick/gildmarchapp/HostLog";

// The bridge fills events with the host's whole log as one string. The log belongs to the JVM and
// outlives a ScreenWorld, so a test clears it just before the step whose events it wants to see.
std::string hostEvents()
{
    std::string events;
    JniBridge::callStaticStringMethod(events, kHostLog, "allEvents", "()Ljava/lang/String;");
    return events;
}

void clearHostEvents() { JniBridge::callStaticVoidMethod(kHostLog, "clearEvents", "()V"); }

TEST(NewsPage, StandsInTheHostsWebViewFromTheShowsEndToTheHidesStart)
{
    ScreenWorld world;
    clearHostEvents();
    NoticeNewsPopup* news = NoticeNewsPopup::create(false);
    world.popups()->showPopupOnTop(news, nullptr, world.popups());
    EXPECT_EQ(hostEvents().find("displayWebView"), std::string::npos) << "not while the show animation runs";
    world.settle();
    // 250 × 380 around the popup's point (0, 15), from the window's top left.
    const Rect frame = news->getWebViewFrame();
    // The window is 320 × 480, so its centre is (160, 240) and the popup's point lies 255 above
    // the bottom, which is 480 - 255 = 225 below the top. Taking off half the frame, 125 and 190,
    // puts the top left corner at (35, 35).
    EXPECT_EQ(frame.origin, Vec2(160 - 125, 480 - 255 - 190));
    EXPECT_EQ(frame.size, Size(250, 380));
    const std::string shown = hostEvents();
    EXPECT_NE(shown.find(R"({"event":"displayWebView")"), std::string::npos) << shown;
    EXPECT_NE(shown.find(R"(notices.html","flag":true)"), std::string::npos) << shown;

    clearHostEvents();
    news->buttonPressed(news->getCloseItem());
    // Removed as the hide starts, before its animation has run.
    EXPECT_NE(hostEvents().find(R"({"event":"removeWebView"})"), std::string::npos);
    EXPECT_EQ(news->getWebView(), nullptr);
    world.settle();
    EXPECT_EQ(world.top(), nullptr) << "outside the chain closing opens nothing further";
}

TEST(NewsPage, APageTakenOffTheSceneTakesItsWebViewAlong)
{
    ScreenWorld world;
    // The RefPtr keeps the popup alive after removeFromParent drops the scene's reference; without
    // it the getWebView check that follows could read a freed object.
    RefPtr<NoticeNewsPopup> news = NoticeNewsPopup::create(false);
    world.popups()->showPopupOnTop(news.get(), nullptr, world.popups());
    world.settle();
    ASSERT_NE(news->getWebView(), nullptr);
    clearHostEvents();
    news->removeFromParent();
    EXPECT_EQ(news->getWebView(), nullptr);
    EXPECT_NE(hostEvents().find("removeWebView"), std::string::npos);
}

}  // namespace
