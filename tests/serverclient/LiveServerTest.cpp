// The game's server client against the real game server on loopback, with
// the host's classes in a JVM: the login road, checkpoints, the version gate,
// a patch run across a restart, maintenance and the server's refusals.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "Core/GameLayerFlowController.h"
#include "Core/RecordStoreManager.h"
#include "LiveWorld.h"
#include "Popup/InsufficientGemNoticePopup.h"
#include "Register/RegisterLayer.h"
#include "Tools/RequestEventHandler/TestHelperEventHandler.h"
#include "Core/SHA256.h"
#include "Core/SHA512.h"
#include "Platform/CStringAESCrypt.h"
#include "scene/Application.h"
#include "scene/Director.h"

using namespace clienttest;

namespace {

// Puts a file where the server looks for patch files: patch 1 with fileName "/patch/one" and
// fileType ".png" is served from 1/Default/patch/one.png. The relative path must not start with a
// slash, as the path operator would then drop the data folder in front of it.
void writeServerFile(const LiveWorld& world, const std::string& relative, const std::string& bytes)
{
    std::filesystem::path path = std::filesystem::path(world.server.dataDir()) / "patches" / relative;
    // An output stream does not create folders, so the parents have to exist first.
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of the statement, so the bytes are written before the
    // caller sends its next request.
    std::ofstream(path, std::ios::binary) << bytes;
}

int countLogged(const engine::LogCapture& logs, const std::string& line) { return logs.count(line); }

}  // namespace

// Runs the whole road twice, first with no player and then from the saved records. The server
// keeps running across the client's restart, so its player row and the local save have to agree.
TEST(LiveServer, ANewPlayerRegistersLogsInAndComesBackAfterARestart)
{
    LiveWorld world;
    world.client()->system_checkUpdate("mainMenu");
    ASSERT_TRUE(world.runUntilLogged("id <= 0, go register"));

    RegisterLayer* layer = engine::createAutoreleased<RegisterLayer>();
    // The flow controller passes the finished registration on to its register layer, so one must
    // be in place before the answer runs. It is taken out again afterwards so that later steps do
    // not find this layer.
    GameLayerFlowController::sharedManager()->_registerLayer = layer;
    world.client()->registration_register("Mira", 2);
    ASSERT_TRUE(world.runUntilLogged("RegisterLayer::onRegistrationCompleted()"));
    GameLayerFlowController::sharedManager()->_registerLayer = nullptr;
    const int id = world.game()->getPlayerData()->playerId;
    EXPECT_GT(id, 0);
    // Asks the database itself, so the id is known to belong to a stored player and not just to
    // the client's record.
    EXPECT_EQ(world.server.count("SELECT COUNT(*) FROM players WHERE player_id = " + std::to_string(id)), 1);

    world.client()->gameLogin_login();
    ASSERT_TRUE(world.runUntilLogged("GameLayerFlowController::setLoginFinish()"));
    EXPECT_EQ(world.top(), nullptr) << world.topTitle() << ": " << world.topBody();
    EXPECT_EQ(world.game()->getPlayerData()->getPlayerItemArray()->count(), 3u);
    EXPECT_EQ(world.game()->getFriendListData()->friendArray->count(), 1u);
    EXPECT_EQ(world.game()->getGameData()->tutorialStartState, 1);
    EXPECT_EQ(world.game()->getGameData()->magicGem, 100);

    // The app starts again: the saved player logs in from the update check.
    world.restartLiveClient();
    // No request has gone out since the restart, so these values can come from the saved records
    // alone.
    EXPECT_EQ(world.game()->getPlayerData()->playerId, id);
    EXPECT_EQ(world.game()->getPlayerData()->getPlayerName()->getString(), "Mira");
    EXPECT_EQ(world.game()->getPlayerData()->getPlayerItemArray()->count(), 3u);
    // The first login has already logged the line waited for below; without clearing, the wait
    // would end at once.
    world.logs.clear();
    world.client()->system_checkUpdate("mainMenu");
    ASSERT_TRUE(world.runUntilLogged("GameLayerFlowController::setLoginFinish()"));
    EXPECT_TRUE(world.logs.contains("id > 0"));
    // The player has logged in twice by now, so a reward paid at each login would give a different
    // sum.
    EXPECT_EQ(world.game()->getGameData()->gold, 1100) << "the day's login reward, once";
}

TEST(LiveServer, APlayerFromBeforeSecretsGetsOneAtItsNextLoginAndOthersCannotActForIt)
{
    LiveWorld world;
    const int id = world.registerPlayer("Old", 1);
    ASSERT_GT(id, 0);
    ASSERT_EQ(world.game()->getPlayerData()->playerSecret.size(), 32u);
    // As a player and a record from before the change: no secret on either side.
    world.server.sql("DELETE FROM player_secrets");
    world.game()->getPlayerData()->playerSecret.clear();
    RecordStoreManager::sharedManager()->save();
    world.restartLiveClient();
    // The test starts with the update check and not with the login, as the app does; with a saved
    // player id the check leads on to the login, whose answer brings the new secret.
    world.client()->system_checkUpdate("mainMenu");
    ASSERT_TRUE(world.runUntilLogged("GameLayerFlowController::setLoginFinish()"));
    const std::string secret = world.game()->getPlayerData()->playerSecret;
    EXPECT_EQ(secret.size(), 32u);
    // Compares memory with the store, since a secret that was not saved would be lost at the next
    // start.
    EXPECT_EQ(RecordStoreManager::sharedManager()->loadPlayerData()->playerSecret, secret);
    EXPECT_EQ(world.server.count("SELECT COUNT(*) FROM player_secrets WHERE player_id = " + std::to_string(id)), 1);
    // The first count shows that a row exists for the player, this one that its hash column does
    // not hold the plain text.
    EXPECT_EQ(world.server.count("SELECT COUNT(*) FROM player_secrets WHERE secret_hash = '" + secret + "'"), 0)
        << "the server keeps only its hash";
    for (const std::string& line : world.server.logLines())
        EXPECT_EQ(line.find(secret), std::string::npos) << line;

    // The next request is the player's own; another client without it is refused.
    world.logs.clear();
    world.client()->tutorial_updateTutorialStartState(3);
    ASSERT_TRUE(world.runUntilLogged("ServerManager::tutorial_updateTutoialStartStateCompleted()"));
    // A separate client that knows the player's id but sends an empty secret.
    auto stranger = world.server.client();
    EXPECT_EQ(stranger.sendAs(id, "", "gameLogin_login", "{}").reason(), "PlayerStatusIncorrect");
}

TEST(LiveServer, CheckpointsAreStoredByTheServersAnswerAndNeverGoBack)
{
    LiveWorld world;
    world.client()->registration_register("Pip", 1);
    ASSERT_TRUE(world.runUntil([&] { return world.game()->getPlayerData()->playerId > 0; }));
    // The second 3 arrives after 14, like a late request. Each round clears the log because all
    // three wait for the same line, whose spelling must match what the client logs.
    for (int checkpoint : {3, 14, 3}) {
        world.logs.clear();
        world.client()->tutorial_updateTutorialStartState(checkpoint);
        ASSERT_TRUE(world.runUntilLogged("ServerManager::tutorial_updateTutoialStartStateCompleted()"));
    }
    EXPECT_EQ(world.game()->getGameData()->tutorialStartState, 14) << "the late 3 is answered with the stored 14";
    // The finished tutorial crosses the wire as -1: the client turns 102 into -1, the server
    // stores and answers -1, and the client turns it back into 102. That is why the two checks
    // below expect different numbers.
    world.client()->tutorial_updateTutorialStartState(102);
    ASSERT_TRUE(world.runUntil([&] { return world.game()->getGameData()->tutorialStartState == 102; }));
    const int id = world.game()->getPlayerData()->playerId;
    EXPECT_EQ(world.server.count("SELECT tutorial_state FROM players WHERE player_id = " + std::to_string(id)), -1);
}

TEST(LiveServer, AnOldVersionGetsTheVersionNoticeAndTheStorePage)
{
    // The server asks for 2.0.0 at least, which is above the version the client sends.
    LiveWorld world(R"("minClientVersion": "2.0.0")");
    LiveWorld::setHostSetting("store.address", "https://store.test/gildmarch");
    // Settings are read when the server client is built, so the store address set above reaches it
    // through a new client. The world's destructor sets the settings back to their defaults.
    world.restartLiveClient();
    world.client()->system_checkUpdate("mainMenu");
    ASSERT_TRUE(world.runUntilLogged("ServerManager::showVersionUpdatePopUp()"));
    world.settle();
    EXPECT_EQ(world.topTitle(), ClientWorld::text(MessageKey_VersionUpdateTitle));
    world.closeTop();
    // The store page opens when the notice is closed, so the popup has to be closed before this
    // check.
    EXPECT_EQ(engine::Application::getOpenedURLs(), std::vector<std::string>{"https://store.test/gildmarch"});
    EXPECT_FALSE(world.logs.contains("GameLayerFlowController::checkUpdateCompleted()"));
}

TEST(LiveServer, ATwoPatchRunStoppedAfterOneFileResumesAfterARestart)
{
    // Two patches with one file each, so the stop falls between patches. The client saves a file
    // under the last part of its name: "/patch/one" with ".png" becomes one.png in its folder.
    LiveWorld world(R"("patches": [{"patchId": 1, "files": [{"fileName": "/patch/one", "fileType": ".png"}]},
                                    {"patchId": 2, "files": [{"fileName": "/two", "fileType": ".png"}]}])");
    writeServerFile(world, "1/Default/patch/one.png", "first picture");
    world.client()->system_checkUpdate("mainMenu");
    // The second file is not there yet: the run stops after the first.
    ASSERT_TRUE(world.runUntilLogged("ServerManager::patchUpdate_fileNotFound()"));
    // The record keeps how far the run came, and the restart below reads it back to find the
    // second file.
    EXPECT_EQ(RecordStoreManager::convertPatchData(world.game()->getPatchData()), "0;0;1;1");
    EXPECT_TRUE(std::filesystem::exists(world.folder() + "/one.png"));

    world.restartLiveClient();
    writeServerFile(world, "2/Default/two.png", "second picture");
    // Leaves just the second run in the log, which the counts of saved files below depend on.
    world.logs.clear();
    world.client()->system_checkUpdate("mainMenu");
    ASSERT_TRUE(world.runUntilLogged("id <= 0, go register")) << "the interrupted request goes again at the end";
    EXPECT_EQ(countLogged(world.logs, "file save completed : one.png"), 0) << "resumed at the second file";
    EXPECT_EQ(countLogged(world.logs, "file save completed : two.png"), 1);
    // Both patches are in, and the numbers that marked the place within the run are zero again.
    EXPECT_EQ(RecordStoreManager::convertPatchData(world.game()->getPatchData()), "2;0;0;0");
    EXPECT_EQ(world.popups()->getPatchUpdatePopup(), nullptr);
}

TEST(LiveServer, MaintenanceEndsTheApp)
{
    LiveWorld world(R"("maintenance": true)");
    world.client()->system_checkUpdate("mainMenu");
    ASSERT_TRUE(world.runUntilLogged("ServerManager::showServerInMaintainPopup()"));
    // Closing the popup is what ends the app; showing it does not.
    world.closeTop();
    EXPECT_TRUE(engine::Director::getInstance()->isEnded());
}

TEST(LiveServer, TheServersRefusalsShowTheirPopups)
{
    LiveWorld world;
    world.game()->getPlayerData()->playerId = 4242;  // a player the server does not know
    world.client()->gameLogin_login();
    ASSERT_TRUE(world.runUntilLogged("Error, check with server"));
    world.settle();
    EXPECT_EQ(world.topTitle(), ClientWorld::text(MessageKey_SorryTitle));
    // The player id is shown with zeros in front, nine digits wide: 4242 becomes 000004242.
    EXPECT_NE(world.topBody().find("我的ID: 000004242"), std::string::npos);
    world.closeTop();

    // Back to an unregistered player, so that the next steps run under an id the server has given
    // out itself.
    world.game()->getPlayerData()->playerId = 0;
    world.client()->registration_register("Rook", 3);
    ASSERT_TRUE(world.runUntil([&] { return world.game()->getPlayerData()->playerId > 0; }));
    // Sets action name and body by hand, since no method of the client sends this action. The
    // envelope around them is built as for any other request.
    world.client()->setCurrentRequest("noSuchAction", "{}");
    world.client()->doHttpAction();
    // Removes the same line left by the first refusal. Clearing after the request has gone out
    // loses nothing: completions wait in the world's queue until runUntil runs them.
    world.logs.clear();
    ASSERT_TRUE(world.runUntilLogged("Error, check with server"));
    world.settle();
    EXPECT_EQ(world.topBody(), world.client()->referenceBody(ClientWorld::text(MessageKey_ErrorType_ApiNotReady)));
    world.closeTop();

    // A short balance: the notice, and the server's balance replaces the local one.
    const int id = world.game()->getPlayerData()->playerId;
    // Changes the server's side alone; the next check shows that the client still believes in its
    // 100 gems, so the 2 at the end can only come from the answer.
    world.server.sql("UPDATE players SET gem = 2 WHERE player_id = " + std::to_string(id));
    EXPECT_EQ(world.game()->getMagicGem(), 100);
    world.client()->setCurrentRequest("shop_extendBag", "{}");
    world.client()->doHttpAction();
    world.logs.clear();
    ASSERT_TRUE(world.runUntilLogged("Error, check with server"));
    world.settle();
    // Stops here when no popup is up, as the next check goes through the pointer.
    ASSERT_NE(world.top(), nullptr);
    EXPECT_EQ(world.top()->getIdentity(), InsufficientGemNoticePopup::IDENTITY);
    EXPECT_EQ(world.game()->getMagicGem(), 2);
}

namespace {

// The eleven files the test helper fetches, as the server serves them from
// its general-data folder (the sample data and texts).
std::string servedGeneralData(const std::vector<std::string>& without = {})
{
    namespace fs = std::filesystem;
    // The process id keeps test runs that go on at the same time out of each other's folder.
    const fs::path folder = fs::path(::testing::TempDir()) / ("served-general-data-" + std::to_string(::getpid()));
    // Two tests of one process share this path. A file left by the first would be served although
    // the second leaves it out, and copy_file fails when its target already exists.
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const std::string& name : ServerManager::testHelperFileNames()) {
        if (std::find(without.begin(), without.end(), name) != without.end()) continue;
        // The texts lie in a source folder of their own, but the server serves all the files from
        // one folder.
        const char* source = name == "LanguageChineseData.plist" ? "LanguageData" : "GeneralData";
        fs::copy_file(fs::path(GILDMARCH_SOURCE_DIR "/assets/Common") / source / name, folder / name);
    }
    return folder.string();
}

std::string bytesOf(const std::string& path)
{
    // Read in binary, so that the comparison covers the exact bytes; a file that cannot be opened
    // gives an empty text.
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A general-data file as a data patch carries it: enciphered under the build's pass phrase.
std::string enciphered(const std::string& plain)
{
    // Key and IV are derived as for the request envelope, with the pass phrase in place of the
    // time stamp.
    const std::string passPhrase = GILDMARCH_GENERAL_DATA_PASSPHRASE;
    return CStringAESCrypt::AES256EncryptWithKey(plain, ServerManager::getLeadingZeros32(sha256(passPhrase)),
                                                 ServerManager::getLeadingZeros16(sha512(passPhrase)));
}

// Counts the calls, so a test can tell a finished refresh from one that never reported.
struct RefreshHeard : TestHelperEventHandler {
    int completed = 0;
    void refreshGeneralDataCompleted() override { ++completed; }
};

}  // namespace

// The test helper's chain, though no control of the game starts it: the
// eleven files come from the server's "/dlFile" one after the other, are
// written as served, and the general data is read again once.
TEST(LiveServer, TheTestHelperFetchesTheElevenGeneralDataFilesAndReloadsThem)
{
    const std::string served = servedGeneralData();
    LiveWorld world("\"generalDataDir\": \"" + served + "\"");
    // The texts come enciphered, as a data patch brings them: the reload shows the new title.
    std::string texts = bytesOf(served + "/LanguageChineseData.plist");
    // The length is counted in bytes, 12 for the four characters in UTF-8. If the title were no
    // longer in the file, replace would throw and the test would fail here.
    texts.replace(texts.find("連線中斷"), std::string("連線中斷").size(), "連線又中斷了");
    std::ofstream(served + "/LanguageChineseData.plist", std::ios::binary | std::ios::trunc) << enciphered(texts);
    // The old title must be in use before the refresh, or the check after it would prove nothing.
    ASSERT_EQ(ClientWorld::text(MessageKey_ReConnectTitle), "連線中斷");

    RefreshHeard heard;
    world.client()->setTestHelperEventHandler(&heard);
    world.client()->testHelper_refreshGeneralData();
    ASSERT_TRUE(world.runUntil([&] { return heard.completed > 0; }));
    // The saved files must equal the served ones byte for byte, so the texts lie enciphered on
    // disk too and are deciphered when they are read.
    for (const std::string& name : ServerManager::testHelperFileNames())
        EXPECT_EQ(bytesOf(world.folder() + "/" + name), bytesOf(served + "/" + name)) << name;
    EXPECT_EQ(world.logs.count("ServerManager::testHelper_boardcastRefreshGeneralDataCompleted()"), 1);
    EXPECT_EQ(ClientWorld::text(MessageKey_ReConnectTitle), "連線又中斷了") << "the general data is read again";
    EXPECT_EQ(world.top(), nullptr) << "no popup on the way";
    // The handler is a local declared after the world and is destroyed before it, so the client
    // must let go of the pointer first.
    world.client()->setTestHelperEventHandler(nullptr);
}

// A file the server does not have: the reconnect popup, and the chain stops there.
TEST(LiveServer, TheTestHelperStopsAtAFileTheServerLacks)
{
    const std::string served = servedGeneralData({"LevelGeneralData.plist"});
    LiveWorld world("\"generalDataDir\": \"" + served + "\"");
    RefreshHeard heard;
    world.client()->setTestHelperEventHandler(&heard);
    world.client()->testHelper_refreshGeneralData();
    ASSERT_TRUE(world.runUntilLogged("ServerManager::showReConnectPopUp()"));
    // Waits for every request already sent, so that a further file fetched by mistake would be on
    // disk before the check below.
    ASSERT_TRUE(world.finishRequests());
    const std::vector<std::string>& names = ServerManager::testHelperFileNames();
    // The file left out stands at index 3 of the list. The three before it are saved; neither it
    // nor any after it may exist.
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(std::filesystem::exists(world.folder() + "/" + names[i]), i < 3) << names[i];
    EXPECT_EQ(heard.completed, 0);
    world.client()->setTestHelperEventHandler(nullptr);
}
