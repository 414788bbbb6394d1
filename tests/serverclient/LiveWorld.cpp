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
    engine::HttpClient::getInstance()->setMainThreadPoster(
        [this](std::function<void()> task) { _main.post(std::move(task)); });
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
    return _main.runUntil(done, kWaitLimit, [this] { clock.advanceFrames(1); });
}

bool LiveWorld::runUntilLogged(const std::string& line)
{
    return runUntil([&] { return logs.contains(line); });
}

}  // namespace clienttest
