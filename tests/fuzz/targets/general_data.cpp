// The general-data loader: the first byte picks one of the twelve lists, the
// rest replaces its file; the game then loads all twelve (a list without its
// key falls back as the loader says), checks them and reads a few values
// from them. The host's Java cipher in front of patched copies is not in this
// process; what it deciphers reaches the same property-list reader.
// Invariant: loading the same lists twice gives the same numbers (nothing
// of one load leaks into the next).
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include <vector>

#include "Core/GameManager.h"
#include "Core/GeneralDataCheck.h"
#include "FuzzSupport.h"
#include "platform/FileUtils.h"

namespace {

const char* const kLists[] = {
    "CardTrickData.plist", "DevilCardAttackSkillGeneralData.plist", "DevilCardTalentSkillGeneralData.plist",
    "DevilGeneralData.plist", "DungeonGeneralData.plist", "ElementCardGeneralData.plist", "GameGeneralData.plist",
    "LevelGeneralData.plist", "PlayerGeneralData.plist", "RewardSetGeneralData.plist", "TutorialGeneralData.plist",
    "LanguageChineseData.plist"};

// A private copy of the sample lists, one folder as the only search path.
std::filesystem::path sampleFolder()
{
    static std::filesystem::path folder = [] {
        auto dir = std::filesystem::temp_directory_path() / ("gildmarch-fuzz-general-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir / "writable");
        for (const char* list : kLists) {
            for (const char* from : {"Common/GeneralData/", "Common/LanguageData/"}) {
                auto source = std::filesystem::path(GILDMARCH_ASSETS_DIR) / from / list;
                if (std::filesystem::exists(source)) {
                    std::filesystem::copy_file(source, dir / list, std::filesystem::copy_options::overwrite_existing);
                }
            }
        }
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setResourceRoot(dir.string());
        files->setSearchPaths({"."});
        files->setWritablePath((dir / "writable/").string());
        return dir;
    }();
    return folder;
}

}  // namespace

// Set-up before the first input, so no input's clock counts it.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    sampleFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    fuzz::OneInput input;
    const std::filesystem::path list = sampleFolder() / kLists[data[0] % std::size(kLists)];
    std::string original;
    {
        std::ifstream in(list, std::ios::binary);
        original.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::ofstream(list, std::ios::binary).write(reinterpret_cast<const char*>(data + 1), std::streamsize(size - 1));
    GameManager* game = GameManager::sharedManager();
    auto numbers = [game] {
        game->reloadGeneralDict();
        GeneralDataCheck::check(*game);
        game->setLevelKey("level1");
        return std::vector<long>{game->getLevelRequireSTA(), game->getPlayerSTAByCaculation(10),
                                 long(GameManager::getPlayerLevelUpEXP(10)),
                                 long(game->getHeroCardLevelUpRequireFriendPoint(40))};
    };
    fuzz::require(numbers() == numbers(), "the same lists load into the same numbers");
    std::ofstream(list, std::ios::binary) << original;
    return 0;
}
