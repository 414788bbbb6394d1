// The patch run over canned answers: file order and addresses, the saved
// position and the resume after a restart, the resend at the end, and the
// checks on names, addresses and keys that end a run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ClientWorld.h"
#include "Core/RecordStoreManager.h"
#include "Core/SHA256.h"
#include "jni/JniBridge.h"
#include "platform/FileUtils.h"

using namespace clienttest;

namespace {

const std::string kBase = "https://127.0.0.1:8443";

std::string fileEntry(const std::string& name, const std::string& type, const std::string& key = "")
{
    return "{\"fileName\":\"" + name + "\",\"fileType\":\"" + type + "\"" +
           (key.empty() ? "" : ",\"fileKey\":\"" + key + "\"") + "}";
}

std::string patch(int id, const std::vector<std::string>& files, const std::string& url = "")
{
    std::string list;
    for (const std::string& f : files) list += (list.empty() ? "" : ",") + f;
    return "{\"patchId\":" + std::to_string(id) + ",\"pFileUrl\":\"" +
           (url.empty() ? kBase + "/patch/" + std::to_string(id) + "/" : url) + "\",\"pFileInfo\":[" + list + "]}";
}

std::string patchUpdate(const std::vector<std::string>& patches, int playerId = 7)
{
    std::string list;
    for (const std::string& p : patches) list += (list.empty() ? "" : ",") + p;
    return innerAnswer("patchUpdate", "{\"patchesData\":[" + list + "]}", playerId);
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

bool screenKeptOn()
{
    bool on = false;
    engine::JniBridge::callStaticBooleanMethod(on, "com/tarnwick/gildmarchapp/GUIHelper", "isScreenAlwaysOn", "()Z");
    return on;
}

std::string position(GameManager* game) { return RecordStoreManager::convertPatchData(game->getPatchData()); }

// A registered player whose login was answered with a patch list.
void loginAnsweredWith(ClientWorld& world, const std::string& answer)
{
    world.game()->getPlayerData()->playerId = 7;
    world.client()->gameLogin_login();
    world.answer(answer);
}

const std::string kPng = "\x89PNG picture bytes";
const std::string kPlist = "enciphered list bytes";

}  // namespace

TEST(PatchRun, FilesComeInOrderTheirPositionIsSavedAndTheRequestGoesAgain)
{
    ClientWorld world;
    loginAnsweredWith(world, patchUpdate({patch(3, {fileEntry("/output/sprite_sheet/worldmap", ".png")}),
                                          patch(5, {fileEntry("/a/b/c", ".png"),
                                                    fileEntry("/LevelGeneralData", ".plist", sha256(kPlist))})}));
    ASSERT_EQ(world.sent().size(), 2u);
    EXPECT_TRUE(world.sent()[1].isGet);
    EXPECT_EQ(world.sent()[1].url, kBase + "/patch/3/Default/output/sprite_sheet/worldmap.png");
    EXPECT_EQ(world.sent()[1].tag, "download file");
    EXPECT_EQ(world.sent()[1].headers, (std::vector<std::string>{"Content-Type: application/json; charset=utf-8",
                                                                 "Content-Type: image/png;"}));
    EXPECT_TRUE(screenKeptOn());
    ASSERT_NE(world.popups()->getPatchUpdatePopup(), nullptr);
    EXPECT_EQ(world.popups()->getPatchUpdatePopup()->getCountText(), "0 / 3");

    // Missing before its download, the patched picture is found at once after it.
    engine::FileUtils* files = engine::FileUtils::getInstance();
    EXPECT_FALSE(files->isFileExist(world.folder() + "/worldmap.png"));
    world.answerFile(200, kPng);
    EXPECT_EQ(readFile(world.folder() + "/worldmap.png"), kPng);
    EXPECT_TRUE(files->isFileExist(world.folder() + "/worldmap.png"));
    EXPECT_EQ(position(world.game()), "0;0;1;1") << "patch 1, file 0, one file done";
    EXPECT_EQ(world.sent()[2].url, kBase + "/patch/5/Default/a/b/c.png");

    world.answerFile(200, "");
    EXPECT_TRUE(std::filesystem::exists(world.folder() + "/c.png")) << "an empty file counts as downloaded";
    EXPECT_EQ(position(world.game()), "0;1;1;2");
    EXPECT_EQ(world.sent()[3].headers.size(), 1u) << "only .png adds the picture header";

    world.answerFile(200, kPlist);
    EXPECT_EQ(readFile(world.folder() + "/LevelGeneralData.plist"), kPlist);
    EXPECT_TRUE(world.logs.contains("general data reloaded with the patched lists"));
    EXPECT_EQ(position(world.game()), "5;0;0;0");
    EXPECT_FALSE(screenKeptOn());
    EXPECT_EQ(world.popups()->getPatchUpdatePopup(), nullptr);
    ASSERT_EQ(world.sent().size(), 5u);
    EXPECT_EQ(world.sent()[4].tag, "gameLogin_login");
    EXPECT_NE(ClientWorld::innerOf(world.sent()[4]).find("\"patchCnt\" : 5,"), std::string::npos);
    EXPECT_FALSE(world.client()->isPatchUpdating());
    std::filesystem::remove(world.folder() + "/LevelGeneralData.plist");
    world.game()->reloadGeneralDict();
}

TEST(PatchRun, AStoppedRunResumesAfterARestartAndCountsOn)
{
    ClientWorld world;
    const std::string answer = patchUpdate(
        {patch(3, {fileEntry("/one", ".png")}), patch(4, {fileEntry("/two", ".png"), fileEntry("/three", ".png")})});
    loginAnsweredWith(world, answer);
    world.answerFile(200, kPng);
    world.answerFile(200, kPng);
    world.failTransfer(-1, "cut");
    EXPECT_EQ(world.topTitle(), ClientWorld::text(MessageKey_ReConnectTitle));
    EXPECT_EQ(position(world.game()), "0;1;1;2");

    // The app closes and starts again: a new server client over the saved records.
    world.restartClient();
    EXPECT_EQ(world.game()->getPlayerData()->playerId, 7);
    world.client()->gameLogin_login();
    world.answer(answer);
    EXPECT_EQ(world.sent().back().url, kBase + "/patch/4/Default/three.png") << "patch 1, file 1";
    EXPECT_EQ(world.popups()->getPatchUpdatePopup()->getCountText(), "2 / 3");
    world.answerFile(200, kPng);
    EXPECT_EQ(position(world.game()), "4;0;0;0");
    EXPECT_EQ(world.sent().back().tag, "gameLogin_login");
    EXPECT_NE(ClientWorld::innerOf(world.sent().back()).find("\"patchCnt\" : 4,"), std::string::npos);
}

TEST(PatchRun, AFailedDownloadIsResentThroughTheReconnectPopup)
{
    struct Case {
        const char* name;
        long status;
        bool response;
        const char* log;
    } cases[] = {
        {"no response", 0, false, "no response"},
        {"no connection", -1, true, "debug response code: -1"},
        {"not found", 404, true, "ServerManager::patchUpdate_fileNotFound()"},
        {"forbidden", 403, true, "status 403"},
        {"server error", 500, true, "response failed"},
    };
    for (const Case& c : cases) {
        ClientWorld world;
        const std::string answer = patchUpdate({patch(3, {fileEntry("/one", ".png"), fileEntry("/two", ".png")})});
        loginAnsweredWith(world, answer);
        world.answerFile(200, kPng);
        if (c.response)
            world.answerFile(c.status, "");
        else
            world.noResponse();
        EXPECT_TRUE(world.logs.contains(c.log)) << c.name;
        EXPECT_EQ(world.topTitle(), ClientWorld::text(MessageKey_ReConnectTitle)) << c.name;
        world.closeTop();
        EXPECT_EQ(world.sent().back().tag, "gameLogin_login") << c.name << ": the request the patch list answered";
        world.answer(answer);
        EXPECT_EQ(world.sent().back().url, kBase + "/patch/3/Default/two.png") << c.name << ": on at the saved file";
    }
}

TEST(PatchRun, UnsafeNamesAreRefused)
{
    struct Case {
        const char* fileName;
        const char* fileType;
        const char* saved;  // "" refused
    } cases[] = {
        {"/ok/name_1-x", ".png", "name_1-x.png"},
        {"plain", ".ccbi", "plain.ccbi"},
        {"/font", ".fnt", "font.fnt"},
        {"/a/", ".png", ""},
        {"/a/..", ".png", ""},
        {"/a/b c", ".png", ""},
        {"/picture", ".png", ""},
        {"/patchInfo", ".fp", ""},
        {"/notices", ".html", ""},
        {"/UserDefault", ".xml", ""},
        {"/x", ".exe", ""},
        {"/x", "/../y", ""},
        {"/x", ".PNG", ""},
        {"/a\\b", ".png", ""},
        {"/名前", ".png", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ServerManager::downloadedFileName(c.fileName, c.fileType), c.saved) << c.fileName << c.fileType;
}

TEST(PatchRun, OnlyTheGameServersHttpsAddressesAreTrusted)
{
    ClientWorld world;
    world.client()->setBaseAddress("https://127.0.0.1:8443");
    const std::pair<const char*, bool> cases[] = {
        {"https://127.0.0.1:8443/patch/3/", true},
        {"HTTPS://127.0.0.1:8443/patch/3/", true},
        {"http://127.0.0.1:8443/patch/3/", false},
        {"https://127.0.0.1:9443/patch/3/", false},
        {"https://127.0.0.1/patch/3/", false},
        {"https://evil.example:8443/patch/3/", false},
        {"https://127.0.0.1:8443@evil.example/patch/", false},
        {"https://127.0.0.1:8443/patch/../../x/", false},
        {"file:///etc/", false},
        {"", false},
    };
    for (const auto& [address, trusted] : cases)
        EXPECT_EQ(world.client()->isTrustedPatchAddress(address), trusted) << address;
}

TEST(PatchRun, ARefusedEntryEndsTheRunAndKeepsThePosition)
{
    struct Case {
        const char* name;
        std::string answer;
    } cases[] = {
        {"another host", patchUpdate({patch(3, {fileEntry("/two", ".png")}, "https://evil.example:8443/p/")})},
        {"an unsafe name", patchUpdate({patch(3, {fileEntry("/a/..", ".png")})})},
        {"a list without fileKey", patchUpdate({patch(3, {fileEntry("/DevilGeneralData", ".plist")})})},
        {"a null file", innerAnswer("patchUpdate", "{\"patchesData\":[{\"patchId\":3,\"pFileUrl\":\"" + kBase +
                                                       "/p/\",\"pFileInfo\":[null]}]}", 7)},
        {"a patch without its id", innerAnswer("patchUpdate", "{\"patchesData\":[{\"pFileUrl\":\"x\",\"pFileInfo\":[]}]}", 7)},
        {"a list that is no list", innerAnswer("patchUpdate", "{\"patchesData\":{}}", 7)},
        {"files that are no list", innerAnswer("patchUpdate", "{\"patchesData\":[{\"patchId\":3,\"pFileInfo\":{}}]}", 7)},
    };
    for (const Case& c : cases) {
        ClientWorld world;
        const std::string before = world.storedBytes();
        loginAnsweredWith(world, c.answer);
        EXPECT_EQ(world.topTitle(), ClientWorld::text(MessageKey_UnExpectedErrorTitle)) << c.name;
        EXPECT_EQ(world.sent().size(), 1u) << c.name << ": nothing downloaded";
        EXPECT_EQ(world.popups()->getPatchUpdatePopup(), nullptr) << c.name;
        EXPECT_FALSE(screenKeptOn()) << c.name;
        EXPECT_EQ(world.storedBytes(), before) << c.name;
        EXPECT_FALSE(world.client()->isPatchUpdating()) << c.name;
    }
}

TEST(PatchRun, AFileThatFailsItsKeyOrCannotBeWrittenEndsTheRun)
{
    {
        ClientWorld world;
        loginAnsweredWith(world, patchUpdate({patch(3, {fileEntry("/one", ".png"),
                                                        fileEntry("/LevelGeneralData", ".plist", sha256("other"))})}));
        world.answerFile(200, kPng);
        world.answerFile(200, kPlist);
        EXPECT_TRUE(world.logs.contains("patch file /LevelGeneralData.plist does not match its key"));
        EXPECT_FALSE(std::filesystem::exists(world.folder() + "/LevelGeneralData.plist"));
        EXPECT_EQ(world.topTitle(), ClientWorld::text(MessageKey_UnExpectedErrorTitle));
        EXPECT_EQ(position(world.game()), "0;1;0;1") << "kept at the file that failed";
        EXPECT_EQ(world.popups()->getPatchUpdatePopup(), nullptr);
    }
    {
        ClientWorld world;
        std::filesystem::create_directory(world.folder() + "/one.png");  // a name that cannot be a file
        loginAnsweredWith(world, patchUpdate({patch(3, {fileEntry("/one", ".png")})}));
        world.answerFile(200, kPng);
        EXPECT_TRUE(world.logs.containsSubstring("debug can not create file"));
        EXPECT_EQ(world.topTitle(), ClientWorld::text(MessageKey_UnExpectedErrorTitle));
        EXPECT_FALSE(screenKeptOn());
        EXPECT_EQ(position(world.game()), "0;0;0;0");
    }
    {
        ClientWorld world;
        loginAnsweredWith(world, patchUpdate({patch(3, {fileEntry("/one", ".png", "not-a-digest")})}));
        world.answerFile(200, kPng);
        EXPECT_EQ(position(world.game()), "3;0;0;0") << "a key that is no digest is only kept";
    }
}

TEST(PatchRun, ChangedListsEmptyPatchesAndTheLastPatchsNumber)
{
    {
        ClientWorld world;
        loginAnsweredWith(world, patchUpdate({patch(5, {fileEntry("/one", ".png")}), patch(6, {}),
                                              patch(3, {fileEntry("/two", ".png")}), patch(8, {})}));
        world.answerFile(200, kPng);
        EXPECT_EQ(world.sent().back().url, kBase + "/patch/3/Default/two.png") << "the empty patch is skipped";
        world.answerFile(200, kPng);
        EXPECT_EQ(position(world.game()), "8;0;0;0") << "the last patch's id, files or not";
        EXPECT_FALSE(world.logs.contains("general data reloaded with the patched lists")) << "pictures only";
    }
    {
        ClientWorld world;
        world.game()->getPatchData()->patchCnt = 4;
        loginAnsweredWith(world, patchUpdate({patch(5, {fileEntry("/one", ".png")}), patch(3, {fileEntry("/two", ".png")})}));
        world.answerFile(200, kPng);
        world.answerFile(200, kPng);
        EXPECT_EQ(position(world.game()), "4;0;0;0") << "compared with the last patch only";
    }
    {
        ClientWorld world;
        PatchData* saved = world.game()->getPatchData();
        saved->patchIndex = 3;
        saved->patchFileIndex = 2;
        saved->patchSavedFileCount = 9;
        loginAnsweredWith(world, patchUpdate({patch(3, {fileEntry("/one", ".png")})}));
        EXPECT_EQ(world.sent().back().url, kBase + "/patch/3/Default/one.png") << "outside the new list: from the start";
        EXPECT_EQ(world.popups()->getPatchUpdatePopup()->getCountText(), "0 / 1");
    }
}

TEST(PatchRun, HdScreensTakeTheRetinaFolderAndAnEmptyListEndsAtOnce)
{
    {
        ClientWorld world;
        world.game()->getSystemData()->setCurResolution(2);
        loginAnsweredWith(world, patchUpdate({patch(3, {fileEntry("/one", ".png")})}));
        EXPECT_EQ(world.sent().back().url, kBase + "/patch/3/Retina/one.png");
    }
    {
        ClientWorld world;
        loginAnsweredWith(world, patchUpdate({}));
        EXPECT_EQ(world.sent().back().tag, "gameLogin_login") << "nothing to fetch: the request goes again";
        EXPECT_TRUE(world.asserts().empty()) << "no progress popup was shown, none is closed";
        EXPECT_EQ(world.top(), nullptr);
    }
}
