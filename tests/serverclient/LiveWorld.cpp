#include "LiveWorld.h"

#include <chrono>

#include "Core/GameLayerFlowController.h"
#include "Register/RegisterLayer.h"
#include "jni/JniBridge.h"
#include "network/HttpClient.h"
#include "network/MainThreadPost.h"
#include "textures/ImageDecoder.h"

namespace clienttest {

namespace {
constexpr auto kWaitLimit = std::chrono::seconds(20);
const char* const kSettingsClass = "com/tarnwick/gildmarchapp/HostSettings";
const char* const kMainThreadClass = "com/tarnwick/gildmarchapp/MainThread";
}  // namespace

LiveWorld::LiveWorld(const std::string& serverSettings) : server(serverSettings)
{
    setHostSetting("server.address", "https://127.0.0.1:" + std::to_string(server.server().port()));
    setHostSetting("tls.caFile", server.server().caFile());
    // HTTP completions and decoded pictures both come back through the
    // world's own queue, which runUntil waits on.
    auto post = [this](std::function<void()> task) {
        _main.post([this, task = std::move(task)] {
            task();
            ++_completed;
        });
    };
    engine::HttpClient::getInstance()->setMainThreadPoster(post);
    engine::ImageDecoder::getInstance()->setMainThreadPoster(post);
    useRealTransport();
}

LiveWorld::~LiveWorld()
{
    runHostAnswers();  // none may reach the next world
    ServerManager::purgeSharedManager();
    engine::HttpClient::destroyInstance();  // no completion may outlive this world
    engine::ImageDecoder::destroyInstance();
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
    client()->setRequestSender([this](engine::HttpRequest* request) {
        ++_sent;
        engine::HttpClient::getInstance()->send(request);
    });
}

bool LiveWorld::finishRequests()
{
    return runUntil([this] { return _completed >= _sent; });
}

void LiveWorld::restartLiveClient()
{
    game()->loadRecords();
    useRealTransport();
}

int LiveWorld::runHostAnswers()
{
    int ran = 0;
    engine::JniBridge::callStaticIntMethod(ran, kMainThreadClass, "runPending", "()I");
    return ran;
}

bool LiveWorld::runUntil(const std::function<bool()>& done)
{
    while (!done()) {
        // The host answers only what the library asked on this thread, so
        // with none pending the next step is an HTTP completion.
        if (runHostAnswers() == 0 && !_main.runOne(kWaitLimit)) return false;
        clock.advanceFrames(1);
    }
    return true;
}

bool LiveWorld::runUntilLogged(const std::string& line)
{
    return runUntil([&] { return logs.contains(line); });
}

int LiveWorld::registerPlayer(const std::string& name, int heroType)
{
    GameLayerFlowController* flow = GameLayerFlowController::sharedManager();
    flow->_registerLayer = engine::createAutoreleased<RegisterLayer>();
    client()->registration_register(name.c_str(), heroType);
    const bool completed = runUntilLogged("RegisterLayer::onRegistrationCompleted()");
    flow->_registerLayer = nullptr;
    return completed ? game()->getPlayerData()->playerId : 0;
}

}  // namespace clienttest
