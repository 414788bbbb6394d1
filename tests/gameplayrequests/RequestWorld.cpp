/*
 * Sets up and tears down the game state around a request test. The constructor points files and
 * preferences at a private folder, initialises the game and gives a new client a sender that only
 * notes the action key and body. The tests then call the client and read those notes, or place an
 * answer in it by hand. Game manager and client are shared singletons, so the order of resets
 * matters.
 */
#include "RequestWorld.h"

#include <cstdlib>
#include <filesystem>

#include "Core/GameLayerFlowController.h"
#include "network/HttpRequest.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"

using namespace engine;

namespace requesttest {

RequestWorld::RequestWorld()
{
    // mkdtemp writes the final name into this array, so it cannot be a string literal. If it
    // fails, _folder stays empty and the destructor removes nothing.
    char pattern[] = "/tmp/gildmarch-requests-XXXXXX";
    if (mkdtemp(pattern)) _folder = pattern;
    FileUtils* files = FileUtils::getInstance();
    std::vector<std::string> paths = files->getSearchPaths();
    paths.push_back(std::string(GILDMARCH_ASSETS_DIR) + "/Common/GeneralData");
    paths.push_back(std::string(GILDMARCH_ASSETS_DIR) + "/Common/LanguageData");
    files->setSearchPaths(paths);
    files->setWritablePath(_folder + "/");
    UserDefault::resetForTests(_folder + "/UserDefault.xml");
    game()->init();
    game()->getGameData()->tutorialStartState = 102;
    game()->_isDungeonGame = false;
    ServerManager::purgeSharedManager();
    // The sender keeps a pointer to this object, so it goes on a client created after the purge,
    // and the destructor purges that client again before _sent is gone.
    client()->setRequestSender([this](HttpRequest*) {
        _sent.push_back({client()->curActionKeyText(), client()->getCurReqBodyStr()->getString()});
    });
}

RequestWorld::~RequestWorld()
{
    ServerManager::purgeSharedManager();
    GameLayerFlowController::sharedManager()->reset();
    if (!_folder.empty()) std::filesystem::remove_all(_folder);
}

void RequestWorld::answer(const std::string& actionKey, const std::string& resBody)
{
    const int id = game()->getPlayerData()->playerId;
    // The envelope carries the current player's id, and resBody is inserted unquoted, so it must
    // be valid JSON itself.
    client()->setResBodyStr(String::create("{\"playerId\":" + std::to_string(id) + ",\"actionKey\":\"" + actionKey +
                                           "\",\"resBody\":" + resBody + ",\"gameLogId\":77}"));
}

void RequestWorld::reloadRecords()
{
    UserDefault::resetForTests(_folder + "/UserDefault.xml");
    game()->loadRecords();
}

Item* RequestWorld::own(int devilId, int level)
{
    Item* card = Item::createItemDevilCardFromDevil(devilId, level);
    card->setUniqueID();
    game()->addPlayerItem(card);
    return card;
}

Item* RequestWorld::ownElement(int elementId)
{
    Item* card = Item::createItemElementCard(elementId);
    card->setUniqueID();
    game()->addPlayerItem(card);
    return card;
}

}  // namespace requesttest
