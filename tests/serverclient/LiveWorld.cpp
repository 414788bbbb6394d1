#include "LiveWorld.h"

#include <chrono>

#include "jni/JniBridge.h"
#include "network/HttpClient.h"
#include "network/MainThreadPost.h"

namespace clienttest {

namespace {
constexpr auto kWaitLimit = std::chrono::seconds(20);
const char* const kSettingsClass = "com/tarnwick/gildmarchapp/HostSettings";
}  // namespace

LiveWorld::LiveWorld(const std::string& serverSettings) : server(serverSettings)
{
    setHostSetting("server.address", "https://127.0.0.1:" + std::to_string(server.server().port()));
    setHostSetting("tls.caFile", server.server().caFile());
    engine::HttpClient::getInstance()->setMainThreadPoster([this](std::function<void()> task) {
        std::lock_guard<std::mutex> lock(_mutex);
        _tasks.push_back(std::move(task));
        _posted.notify_all();
    });
    useRealTransport();
}

LiveWorld::~LiveWorld()
{
    ServerManager::purgeSharedManager();
    engine::HttpClient::destroyInstance();  // no completion may outlive this world
    engine::JniBridge::callStaticVoidMethod(kSettingsClass, "resetToDefaults", "()V");
}

void LiveWorld::setHostSetting(const char* key, const std::string& value)
{
    engine::JniBridge::callStaticVoidMethod(kSettingsClass, "set", "(Ljava/lang/String;Ljava/lang/String;)V", key,
                                            value);
}

void LiveWorld::useRealTransport()
{
    // A fresh server client reads the host settings at its construction.
    ServerManager::purgeSharedManager();
    client();
}

void LiveWorld::restartLiveClient()
{
    ServerManager::purgeSharedManager();
    game()->loadRecords();
    client();
}

bool LiveWorld::runUntil(const std::function<bool()>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + kWaitLimit;
    while (!done()) {
        std::function<void()> task;
        {
            std::unique_lock<std::mutex> lock(_mutex);
            if (!_posted.wait_until(lock, deadline, [this] { return !_tasks.empty(); })) return false;
            task = std::move(_tasks.front());
            _tasks.pop_front();
        }
        task();
        clock.advanceFrames(1);
    }
    return true;
}

bool LiveWorld::runUntilLogged(const std::string& line)
{
    return runUntil([&] { return logs.contains(line); });
}

}  // namespace clienttest
