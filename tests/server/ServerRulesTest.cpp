/*
 * Checks the server's rules that can be called as plain functions, with no server running: stamina
 * regained over time, the order of client versions, valid player names and the reading of
 * settings. Most tests walk a table of inputs and wanted results, so a new edge case is usually
 * one more row. The settings tests parse JSON text against a base folder and look at either the
 * values or the reason for a refusal.
 */
#include "GameActions.h"
#include "GameEndpoint.h"
#include "ServerSettings.h"
#include "Stamina.h"

#include <gtest/gtest.h>

using namespace gildmarch::server;

namespace {

// A point takes 600 seconds, and the start moves on by whole points only. From 1000 to 2250 is
// 1250 seconds: two points, with 50 seconds kept by setting the start to 2200. At the maximum of
// 20 nothing is saved up, so the start becomes the present time, as in the row that ends at 61000.
TEST(Stamina, OnePointPerTenMinutesFromTheStart) {
    struct Case {
        int32_t sta;
        int64_t start;
        int64_t now;
        int32_t wantSta;
        int64_t wantStart;
    } cases[] = {
        {5, 1000, 1000, 5, 1000},                // nothing earned yet
        {5, 1000, 1599, 5, 1000},                // a second short of a point
        {5, 1000, 1600, 6, 1600},                // one point
        {5, 1000, 2250, 7, 2200},                // the earned part of the next point stays
        {5, 1000, 1000 + 600 * 100, 20, 61000},  // capped at the maximum; the clock restarts
        {20, 1000, 5000, 20, 5000},              // full: nothing runs
        {5, 5000, 1000, 5, 5000},                // a clock set back earns nothing
    };
    for (const Case& c : cases) {
        Stamina::State s = Stamina::regenerate({c.sta, c.start}, 20, c.now);
        EXPECT_EQ(s.sta, c.wantSta) << c.now;
        EXPECT_EQ(s.regenStart, c.wantStart) << c.now;
    }
}

// Parts are compared as numbers, so 1.10.0 is newer than 1.9.2. A part that is absent or not a
// number counts as 0, which makes 1.0 equal to 1.0.0 and 1.x.1 equal to 1.0.1. The result must be
// exactly -1, 0 or 1.
TEST(ClientVersion, ComparesDottedNumbers) {
    struct Case {
        const char* a;
        const char* b;
        int want;
    } cases[] = {{"1.0.0", "1.0.0", 0}, {"1.0", "1.0.0", 0}, {"0.9.9", "1.0.0", -1}, {"1.10.0", "1.9.2", 1},
                 {"0", "1.0.0", -1},    {"2", "1.9.9", 1},   {"", "0", 0},           {"1.x.1", "1.0.1", 0}};
    for (const Case& c : cases) EXPECT_EQ(GameEndpoint::compareVersions(c.a, c.b), c.want) << c.a << " vs " << c.b;
}

// The Chinese name has 15 characters in 45 bytes, so a limit counted in bytes would refuse it. The
// name with a zero byte is built with an explicit length, because a plain literal would end at
// that byte.
TEST(PlayerName, OneToFifteenCharactersWithoutControls) {
    struct Case {
        std::string name;
        bool valid;
    } cases[] = {
        {"Mira", true},
        {"", false},
        {"fifteen-chars-x", true},
        {"sixteen-chars-xx", false},
        {"十五個字十五個字十五個字十五個", true},  // counted in characters, not bytes
        {"tab\there", false},
        {"line\nbreak", false},
        {std::string("nul\0x", 5), false},
        {"\x7f", false},
        {"\xc3\x28", false},  // broken UTF-8
        {"\xc0\xaf", false},  // overlong form
        {"quote\"back\\", true},
    };
    for (const Case& c : cases) EXPECT_EQ(GameActions::isValidPlayerName(c.name), c.valid) << c.name;
}

TEST(Settings, DefaultsAndResolvedPaths) {
    std::string error;
    // An empty object leaves every setting at its default, and relative paths are joined to the
    // folder given as the second argument.
    auto s = ServerSettings::parse("{}", "/srv/gm", error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->host, "127.0.0.1");
    EXPECT_EQ(s->port, 8443);
    EXPECT_EQ(s->dataDir, "/srv/gm/gildmarch-server-data");
    EXPECT_EQ(s->generalDataDir, "/srv/gm/assets/Common/GeneralData");
    EXPECT_EQ(s->minClientVersion, "1.0.0");
    EXPECT_FALSE(s->maintenance);
    EXPECT_EQ(s->repeatWindowSeconds, 60);
    // With no patches configured the latest id is 0, which is why a patch may not use 0 as its own
    // id.
    EXPECT_EQ(s->latestPatchId(), 0);
}

TEST(Settings, AWholeByteOrderMarkInFrontIsRead) {
    std::string error;
    auto s = ServerSettings::parse("\xef\xbb\xbf{\"port\":9000}", "/", error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->port, 9000);
}

// The text lists patch 5 before patch 3. After parsing, 3 must come first and 5 must be the
// latest.
TEST(Settings, PatchesAreOrderedByIdAndChecked) {
    std::string error;
    auto s = ServerSettings::parse(
        R"({"patches":[{"patchId":5,"files":[{"fileName":"/a","fileType":".png"}]},{"patchId":3,"files":[]}]})", "/",
        error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->patches.front().patchId, 3);
    EXPECT_EQ(s->latestPatchId(), 5);
}

// Each text has one thing wrong, such as port 70000, which is above 65535, or a port given as a
// string, which is not converted. Neighbouring literals join into one text, so a comma left out
// between two rows would merge them into a single case.
TEST(Settings, RefusesBadValuesWithAReason) {
    const char* cases[] = {
        "[]",
        // texts that would go out in answers as broken UTF-8
        "{\"boosters\":[{\"kind\":\"battle\",\"boosterType\":\"playerExp\",\"levelKey\":\"level3\xe3\",\"adjustRate\":1.5,"
        "\"periodSeconds\":86400,\"openSeconds\":86400}]}",
        "{\"news\":[{\"title\":\"\xc0\xaf\",\"content\":\"overlong slash\"}]}",
        "\xef\xbb{}",  // a byte-order mark cut short
        R"({"port":"8443"})",
        R"({"port":70000})",
        R"({"maintenance":1})",
        R"({"workerThreads":0})",
        R"({"certFile":"a.pem"})",
        R"({"patches":[{"patchId":0}]})",
        R"({"patches":[{"patchId":1,"files":[{"fileName":"/../../etc/passwd","fileType":".png"}]}]})",
        R"({"starter":{"devilIds":[0]}})",
        R"({"firstClearReward":{"itemKey":"Card","amount":5}})",
        R"({"allClearReward":{"itemKey":"Gem","amount":-1}})",
        R"({"draws":{"GoldDraw":{"currency":"silver","single":1,"ten":9}}})",
        R"({"draws":{"GoldDraw":{"currency":"gold","single":1.5,"ten":9}}})",
        R"({"drawPool":[{"itemType":3,"itemId":1,"itemLv":1}]})",
        R"({"exchangeOffers":[{"exchangeItemId":1,"title":"a","descriptions":"b","currencyType":1,"unit":1,"price":1}]})",
        // six of gold but one of friend points: that tab could show nothing
        R"({"exchangeOffers":[{"exchangeItemId":1,"title":"a","descriptions":"b","currencyType":1,"unit":1,"price":1},{"exchangeItemId":2,"title":"a","descriptions":"b","currencyType":1,"unit":1,"price":1},{"exchangeItemId":3,"title":"a","descriptions":"b","currencyType":1,"unit":1,"price":1},{"exchangeItemId":4,"title":"a","descriptions":"b","currencyType":1,"unit":1,"price":1},{"exchangeItemId":5,"title":"a","descriptions":"b","currencyType":1,"unit":1,"price":1},{"exchangeItemId":6,"title":"a","descriptions":"b","currencyType":1,"unit":1,"price":1},)"
        R"({"exchangeItemId":7,"title":"a","descriptions":"b","currencyType":2,"unit":1,"price":1}]})",
    };
    for (const char* text : cases) {
        // Declared inside the loop, so a reason left by one case cannot pass for the reason of the
        // next.
        std::string error;
        EXPECT_FALSE(ServerSettings::parse(text, "/", error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

}  // namespace
