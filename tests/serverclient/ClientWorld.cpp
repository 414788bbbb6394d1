/*
 * Sets up a whole game for one test and takes the place of the network below its server client.
 * Every request the client sends is noted in _sent, which keeps the full record, and in _pending,
 * which holds it until it is answered. The answering methods all end in deliver, which serves the
 * oldest pending request first and runs its callback at once. The game objects are process-wide
 * singletons, so the constructor brings them to a known state in order and the destructor lets go
 * of them again.
 */
#include "ClientWorld.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <rapidjson/document.h>

#include "Core/GameLayerFlowController.h"
#include "Core/LanguageManager.h"
#include "Core/SHA256.h"
#include "Core/SHA512.h"
#include "JavaVmFixture.h"
#include "Platform/CStringAESCrypt.h"
#include "Platform/HostCallbacks.h"
#include "base/Clock.h"
#include "network/HttpResponse.h"
#include "platform/UserDefault.h"
#include "scene/Application.h"

using namespace engine;

namespace clienttest {

namespace {
// A file that does not exist reads as an empty text, with no error raised.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Both cipher arguments come from the key text alone, one through SHA-256 and one through SHA-512.
// innerOf derives them the same way, so the two must change together.
std::string encipher(const std::string& plain, const std::string& keyText)
{
    return CStringAESCrypt::AES256EncryptWithKey(plain, ServerManager::getLeadingZeros32(sha256(keyText)),
                                                 ServerManager::getLeadingZeros16(sha512(keyText)));
}
}  // namespace

ClientWorld::ClientWorld()
{
    // The host's answers reach the library's callbacks, as in the app.
    gildmarchRegisterHostCallbacks(startTestJavaVm(GILDMARCH_HOST_JAR_PATH));
    char pattern[] = "/tmp/gildmarch-client-XXXXXX";
    // mkdtemp writes the final name into pattern. If it fails, _folder stays empty and the
    // destructor removes nothing.
    if (mkdtemp(pattern)) _folder = pattern;
    FileUtils* files = FileUtils::getInstance();
    files->setResourceRoot(GILDMARCH_ASSETS_DIR);
    std::vector<std::string> paths = files->getSearchPaths();
    paths.push_back(std::string(GILDMARCH_ASSETS_DIR) + "/Common/GeneralData");
    paths.push_back(std::string(GILDMARCH_ASSETS_DIR) + "/Common/LanguageData");
    files->setSearchPaths(paths);
    files->setWritablePath(_folder + "/");
    UserDefault::resetForTests(_folder + "/UserDefault.xml");
    // From here time moves only when a test moves it, so time stamps in requests can be predicted.
    Clock::setFixedTime(kRequestTime);
    Application::clearOpenedURLs();
    game()->init();
    game()->loadRecords();
    game()->getGameData()->tutorialStartState = 102;
    // A case before this one may have reached the server, which enables the friend code.
    game()->setEnableFriendCode(false);
    // The game runs from its title scene, as after start-up: the flow's
    // switches (to registration, to the hub) start from there.
    GameLayerFlowController* flow = GameLayerFlowController::sharedManager();
    flow->reset();
    Director::getInstance()->runWithScene(flow->firstScene());
    clock.advanceFrames(1);
    // Start-up may already have used a server client, so it is dropped and the transport goes into
    // the new one.
    ServerManager::purgeSharedManager();
    installTransport();
    // Lines logged during start-up are dropped, so a test finds only what its own steps logged.
    logs.clear();
}

void ClientWorld::installTransport()
{
    // The sender captures this, so the client holding it must not outlive the world.
    client()->setRequestSender([this](HttpRequest* request) {
        SentRequest sent;
        sent.request = request;
        sent.url = request->getUrl();
        sent.tag = request->getTag();
        sent.body.assign(request->getRequestData().begin(), request->getRequestData().end());
        sent.headers = request->getHeaders();
        sent.isGet = request->getRequestType() == HttpRequest::Type::GET;
        _sent.push_back(sent);
        _pending.push_back(request);
    });
}

// The transport belongs to the client object, so the new client needs its own. _sent and _pending
// are left as they were, which lets a test answer a request from before the restart.
void ClientWorld::restartClient()
{
    ServerManager::purgeSharedManager();
    game()->loadRecords();
    installTransport();
}

ClientWorld::~ClientWorld()
{
    // The client goes first, because its sender still points at this world and its lists.
    ServerManager::purgeSharedManager();
    GameLayerFlowController::sharedManager()->reset();
    TouchDispatcher::getInstance()->setDispatchEvents(true);
    _pending.clear();
    _sent.clear();
    Clock::useSystemTime();
    if (!_folder.empty()) std::filesystem::remove_all(_folder);
}

// A posted envelope carries its key as a JSON number, while answer() writes the key as a text.
// Only the number form opens here; a text key, a body that is not JSON or a missing hashedStr
// gives "".
std::string ClientWorld::innerOf(const SentRequest& request)
{
    rapidjson::Document outer;
    outer.Parse(request.body.c_str(), request.body.size());
    if (!outer.IsObject() || !outer.HasMember("key") || !outer["key"].IsInt64() || !outer.HasMember("hashedStr") ||
        !outer["hashedStr"].IsString())
        return "";
    const std::string key = std::to_string(outer["key"].GetInt64());
    return CStringAESCrypt::AES256DecryptWithKey(outer["hashedStr"].GetString(),
                                                 ServerManager::getLeadingZeros32(sha256(key)),
                                                 ServerManager::getLeadingZeros16(sha512(key)));
}

void ClientWorld::deliver(HttpResponse* response)
{
    if (_pending.empty()) {
        ADD_FAILURE() << "no request is waiting for an answer";
        return;
    }
    // The local reference keeps the request alive once it has left the list. It leaves before its
    // callback runs, so a request sent from inside the callback simply joins the end of the queue.
    RefPtr<HttpRequest> request = _pending.front();
    _pending.erase(_pending.begin());
    if (response) response->setHttpRequest(request.get());
    request->runCallback(nullptr, response);
    clock.advanceFrames(1);
}

void ClientWorld::answer(const std::string& inner)
{
    answerOuter(std::string("{\"key\":\"") + kAnswerKey + "\",\"hashedStr\":\"" + encipher(inner, kAnswerKey) + "\"}");
}

void ClientWorld::answerOuter(const std::string& outerBody) { answerFile(200, outerBody); }

void ClientWorld::answerFile(long status, const std::string& bytes)
{
    RefPtr<HttpResponse> response(new HttpResponse());
    response->release();  // the RefPtr keeps the one reference
    // Success follows the status: 200 to 299 succeed, while a 404 still carries its bytes but
    // counts as failed.
    response->setSucceed(status >= 200 && status < 300);
    response->setResponseCode(status);
    response->responseData().assign(bytes.begin(), bytes.end());
    deliver(response.get());
}

void ClientWorld::failTransfer(long status, const std::string& error)
{
    RefPtr<HttpResponse> response(new HttpResponse());
    response->release();
    response->setSucceed(false);
    response->setResponseCode(status);
    response->setErrorBuffer(error);
    deliver(response.get());
}

void ClientWorld::noResponse() { deliver(nullptr); }

std::string ClientWorld::topBody() const
{
    // An empty stack or another kind of popup gives "", so a wrong popup shows up as a failed
    // comparison and not as a crash.
    auto* notice = dynamic_cast<MZNoticePopup*>(top());
    return notice && notice->getBodyLabel() ? notice->getBodyLabel()->getString() : "";
}

std::string ClientWorld::topTitle() const
{
    auto* popup = dynamic_cast<MZPopup*>(top());
    return popup && popup->getTitleLabel() ? popup->getTitleLabel()->getString() : "";
}

void ClientWorld::closeTop()
{
    // The popup gets half a second to finish opening before the tap, and the same again afterwards
    // to hide and let a following popup appear.
    settle();
    auto* popup = dynamic_cast<MZPopup*>(top());
    if (!popup || !popup->getCloseItem()) {
        ADD_FAILURE() << "no popup with a close button on top";
        return;
    }
    popup->buttonPressed(popup->getCloseItem());
    settle();
}

std::string ClientWorld::storedBytes() const
{
    return readFile(_folder + "/UserDefault.xml") + "\n--\n" + readFile(_folder + "/patchInfo.fp");
}

std::string ClientWorld::text(MessageKey key)
{
    return LanguageManager::sharedManager()->getLocalizedStringByKey(key)->getString();
}

std::string innerAnswer(const std::string& actionKey, const std::string& resBody, int playerId, int gameLogId)
{
    // resBody goes in unquoted, so it must be a complete JSON value such as {}. Nothing is escaped
    // in either text.
    return "{\"playerId\":" + std::to_string(playerId) + ",\"actionKey\":\"" + actionKey + "\",\"resBody\":" + resBody +
           ",\"gameLogId\":" + std::to_string(gameLogId) + "}";
}

std::string refusal(const std::string& reason, const std::string& resBody, int playerId)
{
    // The log id is always 12 here, which tests see again as "Ref: 000000012" in the reference
    // body.
    return "{\"playerId\":" + std::to_string(playerId) + ",\"actionKey\":\"error\",\"reason\":\"" + reason +
           "\",\"resBody\":" + resBody + ",\"gameLogId\":12}";
}

}  // namespace clienttest
