// The client's handling of server answers: the input is a deciphered inner
// answer (the host's cipher runs in the JVM, not here), dispatched as the
// game does for a registered player 7 with sample records, whatever action
// key it names. Invariant: once handled, a save and a reload give the same
// records (what the game holds is what it will find after a restart).
//
// Built a second time as the patch run (FUZZ_PATCH_RUN): every file download
// the answer starts is answered with a few bytes, and the invariant is that
// every file written lands in the writable folder, never beside or above it.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "../../popups/PopupWorld.h"
#include "Core/GameLayerFlowController.h"
#include "Core/GameManager.h"
#include "Core/RecordStoreManager.h"
#include "FuzzSupport.h"
#include "Tools/ServerManager.h"
#include "base/Clock.h"
#include "base/String.h"
#include "network/HttpRequest.h"
#include "network/HttpResponse.h"
#include "platform/UserDefault.h"

namespace {

constexpr int kPlayerId = 7;
constexpr int kMostDownloads = 8;

struct World {
    std::filesystem::path root;      // holds the writable folder and nothing else
    std::filesystem::path writable;  // the game's writable folder
    std::string baselineStore;       // the preference file of the sample player
    std::vector<engine::RefPtr<engine::HttpRequest>> sent;
    popuptest::PopupWorld* ui = nullptr;

    World()
    {
        root = std::filesystem::temp_directory_path() / ("gildmarch-fuzz-answers-" + std::to_string(getpid()));
        writable = root / "app" / "writable";
        std::filesystem::create_directories(writable);
        ui = new popuptest::PopupWorld();  // kept for the whole run
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setResourceRoot(GILDMARCH_ASSETS_DIR);
        std::vector<std::string> paths = files->getSearchPaths();
        paths.push_back(std::string(GILDMARCH_ASSETS_DIR) + "/Common/GeneralData");
        paths.push_back(std::string(GILDMARCH_ASSETS_DIR) + "/Common/LanguageData");
        files->setSearchPaths(paths);
        files->setWritablePath(writable.string() + "/");
        engine::Clock::setFixedTime(1700000000);
        const std::string store = (writable / "UserDefault.xml").string();
        engine::UserDefault::resetForTests(store);
        GameManager* game = GameManager::sharedManager();
        game->init();
        game->loadRecords();
        game->getPlayerData()->playerId = kPlayerId;
        game->getGameData()->tutorialStartState = 102;
        RecordStoreManager::sharedManager()->save();
        std::ifstream in(store, std::ios::binary);
        baselineStore.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // The sample player as a fresh start finds it, on a fresh stage.
    void restart()
    {
        const std::string store = (writable / "UserDefault.xml").string();
        std::filesystem::remove_all(writable);
        std::filesystem::create_directories(writable);
        std::ofstream(store, std::ios::binary) << baselineStore;
        engine::UserDefault::resetForTests(store);
        GamePopupManager::purgeSharedInstance();
        ui->scene = engine::Director::getInstance()->resetToStage({320, 480});
        GameLayerFlowController::sharedManager()->reset();
        ServerManager::purgeSharedManager();
        GameManager::sharedManager()->loadRecords();
        sent.clear();
        ServerManager* client = ServerManager::sharedManager();
        client->setBaseAddress("https://127.0.0.1:8443");  // the seeds' patch files lie there
        client->setRequestSender([this](engine::HttpRequest* r) { sent.push_back(r); });
    }

    // Every record as text, in the store's own formats. The system record is
    // left out: its events and boosters are dropped on loading by design (the
    // next login sends them again).
    static std::string records()
    {
        GameManager* game = GameManager::sharedManager();
        using RS = RecordStoreManager;
        return RS::convertPlayerData(game->getPlayerData()) + "\n" + RS::convertGameData(game->getGameData()) + "\n" +
               RS::convertFriendListData(game->getFriendListData()) + "\n" +
               RS::convertInboxData_1_4_0(game->getInboxData()) + "\n" +
               RS::convertDungeonData(game->getDungeonData()) + "\n" + RS::convertPatchData(game->getPatchData());
    }

    // Answers the downloads the run asks for, one after the other.
    void answerDownloads()
    {
        for (int n = 0; n < kMostDownloads && !sent.empty(); ++n) {
            engine::RefPtr<engine::HttpRequest> request = sent.front();
            sent.erase(sent.begin());
            if (request->getRequestType() != engine::HttpRequest::Type::GET) continue;
            engine::RefPtr<engine::HttpResponse> response(new engine::HttpResponse());
            response->release();
            response->setHttpRequest(request.get());
            response->setSucceed(true);
            response->setResponseCode(200);
            response->responseData().assign({'f', 'i', 'l', 'e'});
            request->runCallback(nullptr, response.get());
        }
    }

    // No file anywhere under the root but in the writable folder.
    bool onlyWritableWritten() const
    {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            const std::string path = entry.path().string();
            if (path.rfind(writable.string(), 0) != 0 && entry.path() != writable.parent_path()) return false;
        }
        return true;
    }
};

World& world()
{
    static World* shared = new World();  // kept for the whole run
    return *shared;
}

}  // namespace

// Set-up before the first input, so no input's clock counts it.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    world();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::OneInput input;
    World& w = world();
    w.restart();
    ServerManager::sharedManager()->dispatchPlainAnswer("fuzz", engine::String::create(fuzz::text(data, size)));
    w.ui->clock.advanceFrames(2);
#ifdef FUZZ_PATCH_RUN
    w.answerDownloads();
    w.ui->clock.advanceFrames(2);
    fuzz::require(w.onlyWritableWritten(), "downloaded files land in the writable folder");
#else
    RecordStoreManager::sharedManager()->save();
    const std::string held = World::records();
    GameManager::sharedManager()->loadRecords();
    fuzz::require(World::records() == held, "a save and a reload give the records the answer left");
#endif
    return 0;
}
