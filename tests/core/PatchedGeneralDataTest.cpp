/*
 * Puts an enciphered level list into the writable folder and checks that the game manager prefers
 * it to the asset list, returns to the asset list when the patch is unusable or gone, and keeps
 * the pass phrase out of the log. A patch takes effect in three steps: the file is written, the
 * FileUtils cache is purged and the general data is loaded again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "CoreTestSupport.h"
#include "Core/SHA256.h"
#include "Core/SHA512.h"
#include "JavaVmFixture.h"
#include "Platform/CStringAESCrypt.h"
#include "Tools/ServerManager.h"
#include "base/Log.h"

namespace {

// Holds level1 alone with a required STA of 42. The asset list gives 3 for that level, so the
// number tells which list was read.
const char* const patchedLevels =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>Level</key><dict>"
    "<key>level1</key><dict><key>levelRequireSTA</key><string>42</string></dict></dict></dict></plist>";

// Enciphers the way the patch tool does: the host's cipher under the build's pass phrase.
std::string encipher(const std::string& plain)
{
    const std::string passPhrase = GILDMARCH_GENERAL_DATA_PASSPHRASE;
    // Both cipher arguments come from the one pass phrase through different digests, and the
    // loader has to arrive at the same pair or the text does not decipher.
    return CStringAESCrypt::AES256EncryptWithKey(plain, ServerManager::getLeadingZeros32(sha256(passPhrase)),
                                                 ServerManager::getLeadingZeros16(sha512(passPhrase)));
}

class PatchedCopy : public ::testing::Test {
protected:
    static void SetUpTestSuite() { startTestJavaVm(GILDMARCH_HOST_JAR_PATH); }
    void SetUp() override
    {
        writable = coretest::freshFolder("patched-copy");
        game = coretest::loadSampleGame(writable);
        game->setLevelKey("level1");
    }
    void TearDown() override
    {
        removePatch();
        // The game manager is shared, so it must read the asset list again before later tests use
        // it.
        game->reloadGeneralDict();
        engine::AutoreleasePool::getInstance()->clear();
    }
    // As the patch run does, and written outside FileUtils, which must forget
    // what it found before.
    void writePatch(const std::string& content)
    {
        // The unnamed stream closes at the end of this statement, so the content is on disk before
        // the cache is purged.
        std::ofstream(writable + "LevelGeneralData.plist") << content;
        engine::FileUtils::getInstance()->purgeCachedEntries();
    }
    void removePatch()
    {
        std::filesystem::remove(writable + "LevelGeneralData.plist");
        engine::FileUtils::getInstance()->purgeCachedEntries();
    }

    std::string writable;
    GameManager* game = nullptr;
};

}  // namespace

TEST_F(PatchedCopy, AReadablePatchReplacesTheAssetListUntilItIsDeleted)
{
    std::string cipherText = encipher(patchedLevels);
    // Stops here if enciphering failed, since the loader would then quietly fall back and the
    // later checks would mislead.
    ASSERT_NE(cipherText, "0");
    ASSERT_FALSE(cipherText.empty());
    writePatch(cipherText);
    game->reloadGeneralDict();
    EXPECT_EQ(game->getLevelRequireSTA(), 42);
    // Merging the two lists would give more than one level.
    EXPECT_EQ(game->getLevelGeneralDict()->count(), 1u) << "the asset list is not read";

    removePatch();
    game->reloadGeneralDict();
    EXPECT_EQ(game->getLevelRequireSTA(), 3);
}

TEST_F(PatchedCopy, AnUnusablePatchFallsBackToTheAssetListAndSaysSo)
{
    // The rows fail at successive stages: deciphering, parsing as a property list, and finding
    // Level inside it. Each stage has its own log text.
    struct Case {
        const char* name;
        std::string content;
        const char* logged;
    } cases[] = {
        {"not cipher text", "not base64 at all!", "patched copy of LevelGeneralData.plist does not decipher, using the asset copy"},
        {"empty file", "", "patched copy of LevelGeneralData.plist does not decipher, using the asset copy"},
        {"not a property list", encipher("just some words"),
         "patched copy of LevelGeneralData.plist is not a property list, using the asset copy"},
        {"lacks its list", encipher("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>Other</key><dict/></dict></plist>"),
         "patched copy of LevelGeneralData.plist lacks Level, using the asset copy"},
    };
    for (const Case& c : cases) {
        writePatch(c.content);
        engine::LogCapture log;
        engine::Dictionary* levels = GameManager::loadLevelGeneralDict();
        ASSERT_NE(levels, nullptr) << c.name;
        // The patches hold no level30, so finding it proves that the asset list was returned.
        EXPECT_NE(levels->objectForKey("level30"), nullptr) << c.name;
        EXPECT_TRUE(log.contains(c.logged)) << c.name;
    }
}

TEST_F(PatchedCopy, ThePassPhraseNeverReachesTheLog)
{
    // A patch that deciphers takes the load through the pass phrase and on to the end.
    writePatch(encipher(patchedLevels));
    engine::LogCapture log;
    game->reloadGeneralDict();
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find(GILDMARCH_GENERAL_DATA_PASSPHRASE), std::string::npos) << line;
    }
}
