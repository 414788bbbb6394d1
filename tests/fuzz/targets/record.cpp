// One record text of the store, chosen at build time by FUZZ_RECORD. A text
// is read, written and read again: from then on the writes must not change
// (a save followed by a load gives back what was loaded). The profile is also
// loaded into the game state, whose derived numbers must stay defined.
#include <filesystem>
#include <string>

#include "Battle/Item.h"
#include "Core/DungeonData.h"
#include "Core/FriendListData.h"
#include "Core/GameData.h"
#include "Core/GameManager.h"
#include "Core/HeroCard.h"
#include "Core/InboxData.h"
#include "Core/PatchData.h"
#include "Core/PlayerData.h"
#include "Core/RecordStoreManager.h"
#include "Core/SystemData.h"
#include "FuzzSupport.h"
#include "platform/FileUtils.h"

namespace {

using RS = RecordStoreManager;

template <class Record>
void requireStableWrites(const std::string& text, Record* (*read)(const std::string&), std::string (*write)(Record*),
                         int roundsToSettle = 1)
{
    Record* record = read(text);
    if (!record) return;
    std::string saved = write(record);
    // The system text drops its server lists on the way (its writer stores
    // version 2), so it settles one round later.
    for (int round = 1; round < roundsToSettle; ++round) saved = write(read(saved));
    Record* again = read(saved);
    fuzz::require(again && write(again) == saved, "a saved record loads back into the same text");
}

GameManager* sampleGame()
{
    static GameManager* game = [] {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setResourceRoot(GILDMARCH_ASSETS_DIR);
        files->setSearchPaths({"Common/GeneralData", "Common/LanguageData"});
        std::string writable = (std::filesystem::temp_directory_path() / "gildmarch-fuzz-record/").string();
        std::filesystem::create_directories(writable);
        files->setWritablePath(writable);
        GameManager* g = GameManager::sharedManager();
        g->init();
        return g;
    }();
    return game;
}

// What the menus and the card room show of a loaded profile.
void showProfile(const std::string& text)
{
    GameManager* game = sampleGame();
    RS::sharedManager()->addEncrypedString(text.c_str(), "playerData_Key");
    game->reloadPlayerData();
    PlayerData* profile = game->getPlayerData();
    game->getPlayerSTA();
    game->getPlayerRegenSTASecond();
    game->getPlayerSTAPercentage();
    game->getPlayerSTAByCaculation(profile->playerLevel);
    game->getPlayerCostByCaculation(profile->playerLevel);
    GameManager::getPlayerLevelUpEXP(profile->playerLevel);
    for (engine::Ref* object : *profile->getPlayerHeroCardArray()) {
        auto* hero = dynamic_cast<HeroCard*>(object);
        game->getHeroCardLevelUpRequireFriendPoint(hero->heroCardCurLevel);
        game->getPlayerHP(hero->heroCardType, hero->heroCardCurLevel);
        game->getPlayerBaseATK(hero->heroCardType, hero->heroCardCurLevel);
    }
    for (engine::Ref* object : *profile->getPlayerItemArray()) {
        auto* card = dynamic_cast<Item*>(object);
        game->getDevilCardCost(card);
        game->getDevilCardHP(card);
    }
}

}  // namespace

// Set-up before the first input, so no input's clock counts it.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (std::string(FUZZ_RECORD) == "profile") sampleGame();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::OneInput input;
    const std::string text = fuzz::text(data, size);
    const std::string record = FUZZ_RECORD;
    if (record == "profile") {
        requireStableWrites(text, &RS::readPlayerData, &RS::convertPlayerData);
        showProfile(text);
    } else if (record == "game") {
        requireStableWrites(text, &RS::readGameData, &RS::convertGameData);
    } else if (record == "friends") {
        requireStableWrites(text, &RS::readFriendListData, &RS::convertFriendListData);
    } else if (record == "dungeon") {
        requireStableWrites(text, &RS::readDungeonData, &RS::convertDungeonData);
    } else if (record == "patch") {
        requireStableWrites(text, &RS::readPatchData, &RS::convertPatchData);
    } else if (record == "system") {
        requireStableWrites(text, &RS::readSystemData, &RS::convertSystemData, 2);
    } else if (record == "mail") {
        requireStableWrites(text, &RS::readInboxData, &RS::convertInboxData);
        requireStableWrites(text, &RS::readInboxData_1_4_0, &RS::convertInboxData_1_4_0);
    }
    return 0;
}
