/*
 * Checks what the server hands out as files and how it sets up its TLS identity. The download
 * tests ask for one file that must arrive byte for byte, then for names that are unlisted, absent
 * or badly formed, and expect an error status for each. The certificate tests restart a server to
 * see that its CA file stays the same, and point a client holding one server's CA at another
 * server. Each test starts its own TestServer, so no state passes between them.
 */
#include "ProtocolHelpers.h"
#include "TestServer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace gildmarch::testing;

namespace {

// Opened in binary mode so the comparison is byte for byte. A file that can't be opened gives an
// empty string, not an error.
std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(GeneralDataDownload, ServesAllowedFilesByNameOnly) {
    TestServer server;
    auto client = server.client();
    auto [status, body] = client.post("/dlFile", R"({"reqFile":"/PlayerGeneralData", "fileType":".plist"})");
    EXPECT_EQ(status, 200);
    EXPECT_EQ(body, fileBytes(GILDMARCH_SOURCE_DIR "/tests/server/fixtures/GeneralData/PlayerGeneralData.plist"));
    // 404 stands for a well-formed request whose file is not served, and 400 for a body that is
    // not JSON or a name without its leading slash.
    struct Case {
        const char* body;
        int status;
    } cases[] = {
        {R"({"reqFile":"/CardTrickData", "fileType":".plist"})", 404},  // not on the list
        {R"({"reqFile":"/../GeneralData/PlayerGeneralData", "fileType":".plist"})", 404},
        {R"({"reqFile":"/PlayerGeneralData", "fileType":".png"})", 404},
        {R"({"reqFile":"/LevelGeneralData", "fileType":".plist"})", 404},  // listed but absent
        {R"({"reqFile":"PlayerGeneralData", "fileType":".plist"})", 400},
        {R"(not json)", 400},
    };
    for (const Case& c : cases) EXPECT_EQ(client.post("/dlFile", c.body).first, c.status) << c.body;
}

TEST(PatchFiles, ServesCatalogueFilesFromEitherResolutionFolder) {
    TestServer server(
        R"("patches": [{"patchId": 2, "files": [{"fileName": "/output/worldmap", "fileType": ".png"}]}])");
    // Only the Retina folder gets the file, so the same listed name under Default has to answer
    // 404.
    auto folder = std::filesystem::path(server.dataDir()) / "patches/2/Retina/output";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "worldmap.png", std::ios::binary) << "PNGDATA";
    auto client = server.client();
    // The expected pair is in parentheses because the macro would otherwise split it at the comma
    // in its template arguments.
    EXPECT_EQ(client.get("/patch/2/Retina/output/worldmap.png"), (std::pair<int, std::string>{200, "PNGDATA"}));
    for (const char* path : {"/patch/2/Default/output/worldmap.png",  // listed, but no such file
                             "/patch/2/Retina/output/../../../gildmarch.sqlite", "/patch/2/Retina/server.key",
                             "/patch/3/Retina/output/worldmap.png"})
        EXPECT_EQ(client.get(path).first, 404) << path;
}

TEST(Certificates, MadeAtFirstStartAndKeptAfterwards) {
    TestServer server;
    std::string ca = server.server().caFile();
    ASSERT_TRUE(std::filesystem::exists(ca));
    auto perms = std::filesystem::status(server.dataDir() + "/server.key").permissions();
    // The mask keeps only the group and other bits, so the private key may be accessible to its
    // owner alone.
    EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);
    // Clients verify the server against this file, so a CA made anew at restart would shut out
    // those still holding the old one.
    std::string before = fileBytes(ca);
    server.restart();
    EXPECT_EQ(fileBytes(ca), before);
    auto client = server.client();  // verifies the server against the kept CA
    EXPECT_EQ(client.send(0, "handshake", "{}").actionKey(), "handshake");
}

TEST(Certificates, AClientWithAnotherCaIsRefusedTheConnection) {
    TestServer a;
    TestServer b;
    // The port belongs to one server and the CA file to the other, so verification fails during
    // the TLS handshake. No HTTP answer arrives, and the status stays 0.
    ProtocolClient stranger(a.server().port(), b.server().caFile());
    EXPECT_EQ(stranger.get("/health").first, 0);
}

}  // namespace
