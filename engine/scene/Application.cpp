#include "scene/Application.h"

namespace engine {

namespace {
Application* currentApplication = nullptr;
}  // namespace

Application::Application() : _previous(currentApplication)
{
    currentApplication = this;
}

Application::~Application()
{
    if (currentApplication == this) currentApplication = _previous;
}

Application* Application::getInstance()
{
    return currentApplication;
}

int Application::run()
{
    if (_launched) return _launchResult;
    _launched = true;
    _launchResult = applicationDidFinishLaunching() ? 0 : 1;
    return _launchResult;
}

}  // namespace engine
