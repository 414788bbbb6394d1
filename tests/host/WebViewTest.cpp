// The host's web view in a real JVM: which pages it shows and which it
// refuses, the page's pixels reaching the engine's overlay between frames,
// scrolling by touch, links, and a page fetched from the game server.
#include <gtest/gtest.h>

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "JavaVmFixture.h"
#include "TestCertificates.h"
#include "jni/HostEntries.h"
#include "jni/JniBridge.h"
#include "scene/HostOverlay.h"
#include "textures/Image.h"

using engine::HostOverlay;
using engine::JniBridge;

namespace {

const char* const kView = "org/pelmor/utilities/JTWebView";
const char* const kSettings = "com/tarnwick/gildmarchapp/HostSettings";
const char* const kLog = "com/tarnwick/gildmarchapp/HostLog";

// Drives one Java web view per test through JniBridge. The view's work reaches HostOverlay when
// runHost() runs the host's pending tasks, so a test that looks at pixels calls runHost() after
// show() or a drag, while events can be read straight away.
class WebViewTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The natives are registered through this environment, so the JVM has to be started first.
        // Another suite in the same process would get the same JVM back.
        JNIEnv* env = startTestJavaVm(GILDMARCH_HOST_JAR_PATH);
        ASSERT_TRUE(gildmarchRegisterRendererNatives(env));
    }
    void SetUp() override
    {
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/gildmarch-webview-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        _root = pattern;
        // Ends with a slash, so tests append file names directly. Its parent _root is the place
        // for files that lie outside the writable folder.
        _folder = _root + "/files/";
        std::filesystem::create_directories(_folder);
        // The JVM outlives the test, so settings and logged events are cleared here; otherwise
        // lastEvent() and events() could answer with those of the test before.
        JniBridge::callStaticVoidMethod(kSettings, "resetToDefaults", "()V");
        setting("writableFolder", _folder);
        JniBridge::callStaticVoidMethod(kLog, "clearEvents", "()V");
        ASSERT_EQ(JniBridge::callStaticObjectMethod(_view, kView, "getJTWebView", "()Ljava/lang/Object;"),
                  engine::JniStatus::Ok);
    }
    void TearDown() override
    {
        // The overlay is shared by the whole process and hides once the removal has been run by
        // runHost(), so both steps come before the view's reference is dropped.
        call("removeWebView", "()V");
        runHost();
        JniBridge::deleteLocalRef(_view);
        std::filesystem::remove_all(_root);
    }

    static void setting(const char* key, const std::string& value)
    {
        JniBridge::callStaticVoidMethod(kSettings, "set", "(Ljava/lang/String;Ljava/lang/String;)V", key, value);
    }
    template <class... Args>
    void call(const char* method, const char* signature, Args... args)
    {
        // A failed ASSERT returns from this helper alone; the test that called it is marked as
        // failed but goes on.
        ASSERT_EQ(JniBridge::callVoidMethod(_view, kView, method, signature, args...), engine::JniStatus::Ok);
    }
    void show(const std::string& url, int x = 10, int y = 20, int width = 200, int height = 300)
    {
        // The rectangle is given before the address, so the page is loaded into a view that
        // already has its size.
        call("displayWebView", "(IIII)V", x, y, width, height);
        call("updateURL", "(Ljava/lang/String;Z)V", url, true);
    }
    // The host's answers between two frames, as the launcher runs them.
    static void runHost()
    {
        int ran = 0;
        JniBridge::callStaticIntMethod(ran, "com/tarnwick/gildmarchapp/MainThread", "runPending", "()I");
    }
    // A touch of the app's view; true when the web view took it.
    bool touch(const char* phase, float x, float y)
    {
        JNIEnv* env = testEnv();
        jclass type = env->FindClass(kView);
        jmethodID method = env->GetMethodID(type, "touch", "(Ljava/lang/String;IFF)Z");
        jstring text = env->NewStringUTF(phase);
        // The floats become doubles when passed through the variable arguments, which is the form
        // JNI expects for an F parameter.
        const bool taken = env->CallBooleanMethod(_view, method, text, 1, x, y) == JNI_TRUE;
        env->DeleteLocalRef(text);
        env->DeleteLocalRef(type);
        return taken;
    }
    // Moves in two steps, by way of the middle. drag(100, 150, 50) touches at 150, moves to 100
    // and then to 50, and lifts there; a finger going up scrolls the page down.
    void drag(float x, float fromY, float toY)
    {
        touch("touch-begin", x, fromY);
        touch("touch-move", x, (fromY + toY) / 2);
        touch("touch-move", x, toY);
        touch("touch-end", x, toY);
    }
    int scroll()
    {
        JNIEnv* env = testEnv();
        jclass type = env->FindClass(kView);
        const int at = env->CallIntMethod(_view, env->GetMethodID(type, "scrollPosition", "()I"));
        env->DeleteLocalRef(type);
        return at;
    }
    static std::string events()
    {
        std::string all;
        JniBridge::callStaticStringMethod(all, kLog, "allEvents", "()Ljava/lang/String;");
        return all;
    }
    static std::string lastEvent()
    {
        std::string last;
        JniBridge::callStaticStringMethod(last, kLog, "lastEvent", "()Ljava/lang/String;");
        return last;
    }
    void write(const std::string& name, const std::string& text) const
    {
        std::ofstream(_folder + name, std::ios::binary) << text;
    }
    void writePicture(const std::string& path, uint8_t r, uint8_t g, uint8_t b) const
    {
        // 24 by 24 gives 576 pixels, which is why the tests look for more than 400 of the
        // picture's colour.
        ASSERT_TRUE(engine::Image::createFilled(24, 24, r, g, b, 255)->saveToPNG(path));
    }
    // Pixels of the shown page in this colour (within a few steps).
    static int pixelsOf(uint8_t r, uint8_t g, uint8_t b)
    {
        // Null when the overlay holds no page; the loop is then skipped and the count is 0.
        const engine::Image* page = HostOverlay::shared().image();
        int count = 0;
        for (int y = 0; page && y < page->getHeight(); ++y)
            for (int x = 0; x < page->getWidth(); ++x) {
                const uint32_t p = page->pixelAt(x, y);
                // A pixel is packed with red in the top byte, then green, then blue. A channel may
                // be off by up to 7: for a red of 200, values from 193 to 207 count.
                if (std::abs(int(p >> 24) - r) < 8 && std::abs(int((p >> 16) & 0xFF) - g) < 8 &&
                    std::abs(int((p >> 8) & 0xFF) - b) < 8)
                    ++count;
            }
        return count;
    }
    // Where the page shows a link's blue, in the view's pixels; (-1, -1) when nowhere.
    static std::pair<int, int> linkBlue()
    {
        const engine::Image* page = HostOverlay::shared().image();
        // Goes row by row from the top, so the answer is the leftmost blue pixel of the highest
        // row that has one.
        for (int y = 0; page && y < page->getHeight(); ++y)
            for (int x = 0; x < page->getWidth(); ++x) {
                const uint32_t p = page->pixelAt(x, y);
                if ((p >> 24) < 40 && ((p >> 16) & 0xFF) < 40 && ((p >> 8) & 0xFF) > 200) return {x, y};
            }
        return {-1, -1};
    }

    std::string _root;
    std::string _folder;
    jobject _view = nullptr;
};

TEST_F(WebViewTest, AWritableFolderPageIsDrawnAtItsRectangleUntilRemoved)
{
    // The two pictures differ in colour and in folder: red lies beside the page, green one level
    // above it. Counting each colour then tells which file was read.
    writePicture(_folder + "gem.png", 200, 30, 30);
    writePicture(_root + "/outside.png", 30, 200, 30);
    write("news.html", "<html><body><h2>春季活動</h2><p>Every battle pays more gold.</p>"
                       "<img src=\"gem.png\"><img src=\"../outside.png\">"
                       "<link rel=\"stylesheet\" href=\"https://example.invalid/s.css\"></body></html>");
    show(_folder + "news.html");
    EXPECT_EQ(lastEvent(), R"({"event":"updateURL","url":")" + _folder + R"(news.html","flag":true,"loaded":true})");
    EXPECT_FALSE(HostOverlay::shared().isShown()) << "the engine hears of it between frames";
    runHost();
    ASSERT_TRUE(HostOverlay::shared().isShown());
    EXPECT_EQ(HostOverlay::shared().frameRect(), engine::Rect(10, 20, 200, 300));
    // (199, 299) is the last pixel of a 200 by 300 page, so this also shows that the image covers
    // the full rectangle.
    EXPECT_EQ(HostOverlay::shared().image()->pixelAt(199, 299), 0xFFFFFFFFu) << "on white";
    EXPECT_GT(pixelsOf(0, 0, 0), 20) << "the text";
    EXPECT_GT(pixelsOf(200, 30, 30), 400) << "the page's own picture";
    EXPECT_EQ(pixelsOf(30, 200, 30), 0) << "a picture from outside its folder is not read";

    call("removeWebView", "()V");
    runHost();
    EXPECT_FALSE(HostOverlay::shared().isShown());
}

TEST_F(WebViewTest, PagesFromAnywhereElseAreRefusedWithTheirReason)
{
    // Lands in _root, so the first two cases below name a file that does exist; they are refused
    // for where it lies and not because it is missing.
    write("../outside.html", "<html><body>outside</body></html>");
    const std::string onlyOurs = "only the writable folder's files and the game server's https pages are shown";
    struct Case {
        const char* name;
        std::string url;
        std::string reason;
    };
    const Case cases[] = {
        {"a file outside the writable folder", _root + "/outside.html", "outside the writable folder"},
        {"a way out of the folder", _folder + "../outside.html", "outside the writable folder"},
        {"a missing file", _folder + "notices.html", "no such file"},
        {"plain http", "http://127.0.0.1:8443/news.html", onlyOurs},
        {"another host", "https://example.invalid/x.js", onlyOurs},
        {"the server's host on another port", "https://127.0.0.1:9/news.html", onlyOurs},
        {"a script", "javascript:alert(1)", onlyOurs},
    };
    // One view serves the whole table. Each show() logs a new event, so lastEvent() belongs to the
    // current case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        show(c.url);
        EXPECT_EQ(lastEvent(), R"({"event":"updateURL","url":")" + c.url + R"(","flag":true,"loaded":false,"reason":")" +
                                   c.reason + R"("})");
        runHost();
        EXPECT_TRUE(HostOverlay::shared().isShown()) << "the host's own page says it is not available";
    }
}

TEST_F(WebViewTest, AFingerOnThePageScrollsItAndATapOnALinkOpensIt)
{
    // Sixty paragraphs make the page far taller than the 200 pixel view, leaving room to scroll.
    // The link comes first, so it is in sight at the top and gone after a short scroll.
    std::string page = "<html><body><p><a href=\"more.html\">Read more</a></p>";
    for (int i = 0; i < 60; ++i) page += "<p>Line " + std::to_string(i) + "</p>";
    write("long.html", page + "</body></html>");
    show(_folder + "long.html", 0, 0, 200, 200);
    runHost();
    // Found while the page is at the top. The tap at the end reuses this spot, which is right
    // again only because the page has been dragged back to 0 by then.
    const auto [linkX, linkY] = linkBlue();
    ASSERT_GE(linkX, 0) << "the link is drawn in blue";

    EXPECT_FALSE(touch("touch-begin", 250, 100)) << "outside the view the game has the touch";
    EXPECT_FALSE(touch("touch-end", 250, 100));
    // From 150 to 50 is 100 pixels of finger travel, and the page moves by the same 100.
    drag(100, 150, 50);
    EXPECT_EQ(scroll(), 100);
    runHost();
    EXPECT_EQ(linkBlue().first, -1) << "the link scrolled out of the view";
    // Asks for 5190 pixels more than the page has left, so the position stops at the page's end.
    // The finger leaves the view on the way and the drag still counts.
    drag(100, 190, -5000);
    const int bottom = scroll();
    EXPECT_GT(bottom, 1000) << "the page's end";
    drag(100, 10, -100);
    EXPECT_EQ(scroll(), bottom) << "no further";
    // 4990 pixels downwards overshoots the top, and the position stops at 0 instead of going
    // negative.
    drag(100, 10, 5000);
    EXPECT_EQ(scroll(), 0);
    runHost();
    EXPECT_EQ(events().find("openURL"), std::string::npos) << "dragging opens nothing";

    // A touch that moves a little is still a tap.
    EXPECT_TRUE(touch("touch-begin", linkX + 2, linkY));
    // Three pixels of movement, from linkX + 2 to linkX + 5, must neither scroll the page nor
    // cancel the tap.
    EXPECT_TRUE(touch("touch-move", linkX + 5, linkY));
    EXPECT_TRUE(touch("touch-end", linkX + 5, linkY));
    // The event carries the resolved path, so symbolic links in the temporary folder are resolved
    // here too. canonical() also drops the trailing slash, hence the one before more.html.
    EXPECT_EQ(lastEvent(), R"({"event":"openURL","url":"file:)" + std::filesystem::canonical(_folder).string() +
                               R"(/more.html"})");
    EXPECT_EQ(scroll(), 0);
}

TEST_F(WebViewTest, AScriptLinkIsNotFollowed)
{
    write("script.html", "<html><body><p><a href=\"javascript:alert(1)\">Play</a></p></body></html>");
    show(_folder + "script.html", 0, 0, 200, 200);
    runHost();
    const auto [x, y] = linkBlue();
    // The script link is still drawn in link blue, so the tap below really hits it; without this
    // check a miss would pass as a refusal.
    ASSERT_GE(x, 0);
    touch("touch-begin", x, y);
    touch("touch-end", x, y);
    EXPECT_EQ(events().find("openURL"), std::string::npos);
}

// A loopback HTTPS server with a throwaway CA, standing in for the game server.
class PageServer {
public:
    // Routes are set and the port is bound on the calling thread before the server thread starts,
    // so address() holds the real port once the constructor returns.
    explicit PageServer(const TestCertificates& certificates)
        : _server(certificates.certFile.c_str(), certificates.keyFile.c_str())
    {
        _server.Get("/news.html", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html><body><p>From the server</p><img src=\"/gem.png\">"
                            "<img src=\"https://example.invalid/other.png\"></body></html>",
                            "text/html; charset=utf-8");
        });
        // Runs on the server's threads, where it reads picture without a lock; a test has to fill
        // picture before it shows a page.
        _server.Get("/gem.png", [this](const httplib::Request&, httplib::Response& res) {
            ++pictures;
            res.set_content(picture, "image/png");
        });
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        // Waits up to 10 seconds for the server thread to be running, so that requests, or the
        // stop() in the destructor, do not come ahead of it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!_server.is_running() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    }
    ~PageServer()
    {
        // stop() makes listen_after_bind() return, which lets the join end; a std::thread
        // destroyed while still joinable would terminate the program.
        _server.stop();
        _thread.join();
    }
    std::string address() const { return "https://127.0.0.1:" + std::to_string(_port); }

    std::string picture;
    // Atomic because the server's threads count while the test's thread reads.
    std::atomic<int> pictures{0};

private:
    httplib::SSLServer _server;
    std::thread _thread;
    int _port = 0;
};

std::string bytesOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty string. The extra parentheses keep the line from
    // being read as a function declaration.
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool awaitFetches()
{
    bool done = false;
    JniBridge::callStaticBooleanMethod(done, kView, "awaitFetches", "(F)Z", 20.0f);
    return done;
}

TEST_F(WebViewTest, AGameServerPageIsFetchedWithTheCaFileAndItsPicturesFromTheSameServer)
{
    // Two unrelated authorities share the folder, kept apart by their file prefixes, such as
    // server-ca.pem and stranger-ca.pem. The server uses the first; the second serves as a CA file
    // that did not sign its certificate.
    const TestCertificates certificates = makeTestCertificates(_root, "server");
    const TestCertificates stranger = makeTestCertificates(_root, "stranger");
    ASSERT_FALSE(certificates.caFile.empty());
    ASSERT_FALSE(stranger.caFile.empty());
    writePicture(_root + "/gem.png", 200, 30, 30);
    PageServer server(certificates);
    server.picture = bytesOf(_root + "/gem.png");
    // The port is picked when the server binds, so the address can be set only after the server
    // exists.
    setting("server.address", server.address());
    setting("tls.caFile", certificates.caFile);

    show(server.address() + "/news.html");
    // A fetched page logs two events: this one at once, saying that fetching began, and
    // webPageFetched with the result once the fetch is over.
    EXPECT_EQ(lastEvent(), R"({"event":"updateURL","url":")" + server.address() +
                               R"(/news.html","flag":true,"fetching":true})");
    ASSERT_TRUE(awaitFetches());
    EXPECT_EQ(lastEvent(), R"({"event":"webPageFetched","url":")" + server.address() + R"(/news.html","loaded":true})");
    runHost();
    ASSERT_TRUE(HostOverlay::shared().isShown());
    EXPECT_GT(pixelsOf(200, 30, 30), 400) << "the server's picture";
    EXPECT_EQ(server.pictures.load(), 1) << "the other host's picture is never asked for";

    // A server the CA file does not vouch for shows nothing of its own.
    setting("tls.caFile", stranger.caFile);
    show(server.address() + "/news.html");
    ASSERT_TRUE(awaitFetches());
    EXPECT_NE(lastEvent().find(R"("loaded":false,"reason":"the page cannot be fetched)"), std::string::npos)
        << lastEvent();
    // The right CA file has to be back in place, or the connection would fail before the server
    // could answer 404.
    setting("tls.caFile", certificates.caFile);
    show(server.address() + "/missing.html");
    ASSERT_TRUE(awaitFetches());
    EXPECT_NE(lastEvent().find(R"("reason":"the server answered 404")"), std::string::npos) << lastEvent();
    // Still the one request from the first page: neither the refused page nor the missing one led
    // to a picture being fetched.
    EXPECT_EQ(server.pictures.load(), 1);
}

}  // namespace
