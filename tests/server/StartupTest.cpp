/*
 * Checks how the server gets from its settings to a running state. One test compares the shipped
 * settings file with what an empty JSON object parses to. Another starts a server for each of
 * several broken settings and looks for the reason in the error text. The last loads the real game
 * data when it is present.
 */
#include "GameServer.h"
#include "GeneralData.h"
#include "ServerSettings.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace gildmarch::server;

namespace {

TEST(Startup, TheShippedSettingsFileHoldsTheDefaults) {
    std::string error;
    auto shipped = ServerSettings::load(GILDMARCH_SOURCE_DIR "/server/gildmarch-server.json", error);
    ASSERT_TRUE(shipped) << error;
    auto defaults = ServerSettings::parse("{}", GILDMARCH_SOURCE_DIR "/server", error);
    EXPECT_EQ(shipped->port, defaults->port);
    EXPECT_EQ(shipped->minClientVersion, defaults->minClientVersion);
    EXPECT_EQ(shipped->repeatWindowSeconds, defaults->repeatWindowSeconds);
    EXPECT_EQ(shipped->starter.devilIds, defaults->starter.devilIds);
    EXPECT_EQ(shipped->generalDataDir, std::string(GILDMARCH_SOURCE_DIR "/assets/Common/GeneralData"));
}

TEST(Startup, RefusesToStartWithAClearReason) {
    auto dir = std::filesystem::path(GILDMARCH_BINARY_DIR) / "test-tmp" / "startup";
    struct Case {
        std::string settings;
        const char* reason;
    } cases[] = {
        {R"({"generalDataDir": "/nonexistent"})", "PlayerGeneralData"},
        {R"({"starter": {"devilIds": [1, 9]}})", "starter devil 9"},
        {R"({"certFile": "/nonexistent/c.pem", "keyFile": "/nonexistent/k.pem"})", "certificate"},
    };
    // Cutting off the last character reopens the case's JSON object so that the shared members can
    // follow. The first case thus names generalDataDir twice, and /nonexistent wins over the
    // fixture folder.
    for (const Case& c : cases) {
        // The first of two equal members counts: the case's own come first.
        std::string text = c.settings.substr(0, c.settings.size() - 1) + ", \"port\": 0, \"dataDir\": \"" +
                           dir.string() +
                           "\", \"generalDataDir\": \"" GILDMARCH_SOURCE_DIR "/tests/server/fixtures/GeneralData\"}";
        std::string error;
        auto settings = ServerSettings::parse(text, dir.string(), error);
        // Parsing has to succeed, so that the refusal checked below comes from start() and not
        // from the parser.
        ASSERT_TRUE(settings) << error;
        GameServer server(*settings);
        EXPECT_FALSE(server.start(error)) << c.settings;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    std::filesystem::remove_all(dir);
}

TEST(Startup, ReadsTheGamesOwnGeneralData) {
    std::string folder = GILDMARCH_ASSETS_DIR "/Common/GeneralData";
    if (!std::filesystem::exists(folder + "/PlayerGeneralData.plist")) GTEST_SKIP() << "no general data in assets/ yet";
    std::string error;
    auto data = GeneralData::load(folder, error);
    ASSERT_TRUE(data) << error;
    EXPECT_GT(data->startStamina(), 0);
    // The ids come from default-constructed settings, so the real data must know every starter
    // devil a server hands out by default.
    for (int32_t id : ServerSettings().starter.devilIds) EXPECT_TRUE(data->hasDevil(id)) << id;
}

}  // namespace
