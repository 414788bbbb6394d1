/*
 * Keeps track of the current application object, launches it once, and passes web addresses to the
 * host while recording them.
 */
#include "scene/Application.h"

#include "base/Log.h"
#include "jni/JniBridge.h"

namespace engine {

namespace {
Application* currentApplication = nullptr;
std::vector<std::string>& openedURLs()
{
    // Built on first use, so the list is ready however early it is asked for.
    static std::vector<std::string> urls;
    return urls;
}
}  // namespace

Application::Application() : _previous(currentApplication)
{
    currentApplication = this;
}

Application::~Application()
{
    // An instance that is no longer the current one leaves the pointer alone when it goes.
    if (currentApplication == this) currentApplication = _previous;
}

Application* Application::getInstance()
{
    return currentApplication;
}

int Application::run()
{
    if (_launched) return _launchResult;
    // Set before the launch, so a run() called from inside it answers 0 instead of launching
    // again.
    _launched = true;
    _launchResult = applicationDidFinishLaunching() ? 0 : 1;
    return _launchResult;
}

void Application::openURL(const std::string& url)
{
    log("open URL: %s", url.c_str());
    openedURLs().push_back(url);
    JniBridge::callStaticVoidMethod("com/tarnwick/gildmarchapp/Ravelhold", "openURL", "(Ljava/lang/String;)V", url);
}

const std::vector<std::string>& Application::getOpenedURLs() { return openedURLs(); }

void Application::clearOpenedURLs() { openedURLs().clear(); }

}  // namespace engine
