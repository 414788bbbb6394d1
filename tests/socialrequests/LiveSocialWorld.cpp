#include "LiveSocialWorld.h"

#include <cstdio>

#include "Core/FriendData.h"
#include "Core/GameLayerFlowController.h"
#include "Platform/FacebookManager.h"
#include "Register/RegisterLayer.h"
#include "base/RefPtr.h"
#include "platform/UserDefault.h"
#include "scene/Director.h"

namespace socialtest {

namespace {

// The comma goes in once the text is no longer empty: {"ben-net", "cid-net"} gives
// "ben-net,cid-net", and an empty list gives an empty text.
std::string joined(const std::vector<std::string>& parts)
{
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : ",") + part;
    return text;
}

// Eve is left out here but not in writeHostAccounts, and that difference is what makes her per-app
// id unknown to the network.
std::vector<SocialNetworkStandIn::Account> networkAccounts()
{
    std::vector<SocialNetworkStandIn::Account> known;
    for (const LiveSocialWorld::Account& a : LiveSocialWorld::accounts())
        if (a.knownToNetwork) known.push_back({a.networkId, a.name, {{"gildmarch", a.appId}}, a.friends});
    return known;
}

// Gives bare JSON members without braces; the separator is added only when there are further
// settings in front.
std::string serverSettingsWith(int networkPort, const std::string& extra)
{
    return (extra.empty() ? "" : extra + ", ") + "\"socialNetworkAddress\": \"https://127.0.0.1:" +
           std::to_string(networkPort) + "\"";
}

}  // namespace

const std::vector<LiveSocialWorld::Account>& LiveSocialWorld::accounts()
{
    // Per-app ids are long random texts, as the network hands them out.
    static const std::vector<Account> list = {
        {"Ana", "ana-net", "Rk3VqX9mT2pLw7ZcB4nY8sHd1JfQ6uEa", {"ben-net", "cid-net"}},
        {"Ben", "ben-net", "Mx5TbN8cQ1vWz4KjP7rLs2HyD9gFe3Ua", {"ana-net"}},
        {"Cid", "cid-net", "Wq2HnZ6kR9tYb3LmV8xCp1SdJ5gTf7Eo", {"ana-net"}},
        {"Eve", "ben-net", "Fg7Yt2KwQ9mZx4RvB1nLc8HsJ3dPe6Ua", {}, false},
    };
    return list;
}

// Delegates so that one chosen port reaches both the server settings and the network's start.
LiveSocialWorld::LiveSocialWorld(const std::string& serverSettings)
    : LiveSocialWorld(gildmarch::testing::TestServer::freeLoopbackPort(), serverSettings)
{
}

LiveSocialWorld::LiveSocialWorld(int networkPort, const std::string& serverSettings)
    : LiveWorld(serverSettingsWith(networkPort, serverSettings))
{
    // The base class has already been constructed, so the server's data directory can be asked for
    // here.
    network = std::make_unique<SocialNetworkStandIn>(networkAccounts(), server.dataDir() + "/server.crt",
                                                     server.dataDir() + "/server.key");
    network->start(networkPort);
    writeHostAccounts();
    useDevice("first");
}

// For Ana this writes "facebook.account.Ana.id" as "ana-net" and her ".friends" as
// "ben-net,cid-net".
void LiveSocialWorld::writeHostAccounts()
{
    for (const Account& a : accounts()) {
        const std::string key = "facebook.account." + a.name;
        setHostSetting((key + ".id").c_str(), a.networkId);
        setHostSetting((key + ".name").c_str(), a.name);
        setHostSetting((key + ".appIds").c_str(), "gildmarch:" + a.appId);
        setHostSetting((key + ".friends").c_str(), joined(a.friends));
    }
}

void LiveSocialWorld::useNetworkAccount(const std::string& name) { setHostSetting("facebook.account", name); }

void LiveSocialWorld::useDevice(const std::string& device)
{
    // The last device finishes what it asked before the next one starts, and
    // the next starts at the title, as after start-up.
    finishRequests();
    GameLayerFlowController* flow = GameLayerFlowController::sharedManager();
    flow->reset();
    engine::Director::getInstance()->runWithScene(flow->firstScene());
    clock.advanceFrames(1);
    // The records file is switched before the client restarts, so the new client begins with this
    // device's records.
    engine::UserDefault::resetForTests(folder() + "/device-" + device + ".xml");
    // The manager is a singleton and outlives the restart; "0" means no network id, so the last
    // device's login does not carry over.
    FacebookManager::sharedManager()->setFbid(engine::String::create("0"));
    FacebookManager::sharedManager()->setFbName(engine::String::create("0"));
    restartLiveClient();
}

int LiveSocialWorld::registerPlayer(const std::string& name, int hero)
{
    GameLayerFlowController* flow = GameLayerFlowController::sharedManager();
    // Held for the whole request: the frames drain the auto-release pool, and a
    // freed layer leaves the flow with no registration layer to tell.
    engine::RefPtr<RegisterLayer> layer(engine::createAutoreleased<RegisterLayer>());
    flow->_registerLayer = layer.get();
    game()->_curGameState = GameState_Register;
    const bool registered =
        step([&] { client()->registration_register(name.c_str(), hero); }, "RegisterLayer::onRegistrationCompleted()");
    // Cleared before the result is looked at, so a failed registration leaves no pointer to the
    // local layer either.
    flow->_registerLayer = nullptr;
    game()->_curGameState = GameState_GameMenu;
    if (!registered) return 0;
    const int id = game()->getPlayerData()->playerId;
    // Changes the server's row only; the client's own copy is not touched here.
    server.sql("UPDATE players SET tutorial_state = -1 WHERE player_id = " + std::to_string(id));
    return id;
}

bool LiveSocialWorld::logIn()
{
    return step([this] { client()->gameLogin_login(); }, "GameLayerFlowController::setLoginFinish()");
}

bool LiveSocialWorld::step(const std::function<void()>& action, const std::string& line)
{
    // An old copy of the awaited line would otherwise end the wait at once.
    logs.clear();
    action();
    if (runUntilLogged(line)) return true;
    // What the client did instead tells a failing test's reader the most.
    std::fprintf(stderr, "no \"%s\"; the client logged:\n", line.c_str());
    for (const std::string& logged : logs.lines()) std::fprintf(stderr, "  %s\n", logged.c_str());
    return false;
}

bool LiveSocialWorld::ask(SocialScreen& screen, const std::function<void(ServerManager*)>& request)
{
    // Counted before sending, so an answer that arrives inside the request call still counts as
    // new.
    const size_t heard = screen.calls.size();
    // Set for each request, since some completions empty the slot.
    client()->setSocialRequestEventHandler(&screen);
    request(client());
    return runUntil([&] { return screen.calls.size() > heard; });
}

bool LiveSocialWorld::isFriend(int playerId) const
{
    // The list may be null, which the loop condition treats as having no friends.
    engine::Array* list = game()->getFriendListData()->friendArray.get();
    for (unsigned i = 0; list && i < list->count(); ++i)
        if (static_cast<FriendData*>(list->objectAtIndex(i))->playerId == playerId) return true;
    return false;
}

// The column must hold a number, because the answer comes back through count.
long long LiveSocialWorld::playerColumn(int playerId, const std::string& column) const
{
    return server.count("SELECT " + column + " FROM players WHERE player_id = " + std::to_string(playerId));
}

}  // namespace socialtest
