#pragma once
#include <string>
#include <vector>

namespace engine {

// The game's application object: the host calls run() once at start-up and
// forwards moves to and from the background. Headless, run() only launches:
// the host drives the frames through Director::mainLoop.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The application alive now (the one made last), or null.
    static Application* getInstance();

    // Answers false when the game could not start.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}

    // Launches once; later calls answer the first launch's result without
    // launching again. 0 when the launch succeeded, 1 when it failed.
    int run();
    bool isLaunched() const { return _launched; }

    // Asks the host app to open an address (a store page, a web page): the
    // host's Ravelhold.openURL(String), which the desktop host records. Every
    // address asked for is also kept, in order, for tests.
    static void openURL(const std::string& url);
    static const std::vector<std::string>& getOpenedURLs();
    static void clearOpenedURLs();

private:
    Application* _previous;  // not owned: the instance that was current before this one
    bool _launched = false;
    int _launchResult = 0;
};

}  // namespace engine
