// Saving every record and loading them again for a large player: the
// argument is the number of owned cards; friends and mails grow with it
// (1,000 cards, 100 friends and 200 mails at the top size).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "Battle/Item.h"
#include "Core/FriendData.h"
#include "Core/GameManager.h"
#include "Core/MessageData.h"
#include "Core/RecordStoreManager.h"
#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "base/Number.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"

namespace {

// Benchmarks the player's records at several sizes: saving them, loading them, and only reading
// the stored texts. Each case points the engine at a store of its own in the temporary directory,
// fills the GameManager singleton with a player of the requested size and then runs its loop. The
// two reading cases save once before they start, since they read back from that store. The player
// lives in singletons that outlast a case, so fillPlayer empties each list before filling it.
void useSampleAssetsAndPrivateStore()
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoot(GILDMARCH_ASSETS_DIR);
    files->setSearchPaths({"Common/GeneralData", "Common/LanguageData"});
    std::filesystem::path writable = std::filesystem::temp_directory_path() / "gildmarch-state-bench";
    std::filesystem::create_directories(writable);
    files->setWritablePath(writable.string() + "/");
    engine::UserDefault::resetForTests((writable / "UserDefault.xml").string());
    GameManager::sharedManager()->reloadGeneralDict();
}

// Loading first puts the game data in place, but may also bring in what an earlier case saved
// under the same directory; hence the removeAllObjects calls.
void fillPlayer(int cards)
{
    GameManager* game = GameManager::sharedManager();
    game->loadRecords();
    engine::Array* owned = game->getPlayerData()->getPlayerItemArray();
    owned->removeAllObjects();
    for (int i = 0; i < cards; ++i) {
        // Cards 2, 5, 8 and so on are element cards, the others devil cards: of 1,000 cards 333
        // are element and 667 devil cards. The remainders spread them over 5 elements, 20 devils
        // and 30 values of the second argument.
        Item* card = i % 3 == 2 ? Item::createItemElementCard(1 + i % 5) : Item::createItemDevilCardFromDevil(1 + i % 20, 1 + i % 30);
        card->setUniqueID();
        owned->addObject(card);
        game->setItemUnlocked(card->itemID, card->isElementCard() ? -1 : 1);
    }
    engine::Array* friends = game->getFriendListData()->friendArray.get();
    friends->removeAllObjects();
    // 1,000 cards bring 100 friends and 200 mails, 100 cards bring 10 and 20.
    for (int i = 0; i < cards / 10; ++i) {
        FriendData* f = FriendData::data();
        f->playerId = 1000 + i;
        f->setFriendName(engine::String::createWithFormat("Friend;%d", i));
        friends->addObject(f);
    }
    engine::Array* mails = game->getInboxData()->messageArray.get();
    mails->removeAllObjects();
    for (int i = 0; i < cards / 5; ++i) {
        // The two factories take turns, so half of the mails are of each form.
        MessageData* m = i % 2 ? MessageData::data_1_4_0() : MessageData::data();
        m->msgId = i;
        m->setMTitle(engine::String::create("A reward for you"));
        m->setMContent(engine::String::create("Thanks for playing | see you soon"));
        m->getMValueDict()->setObject(engine::String::create("Gold"), "itemKey");
        m->getMValueDict()->setObject(engine::Integer::create(100), "amount");
        mails->addObject(m);
    }
}

void BM_SaveAllRecords(benchmark::State& state)
{
    engine::LogCapture quiet;
    useSampleAssetsAndPrivateStore();
    fillPlayer(static_cast<int>(state.range(0)));
    for (auto _ : state) RecordStoreManager::sharedManager()->save();
    // Cleared after the loop, so the release of temporaries is not in the time of a save.
    engine::AutoreleasePool::getInstance()->clear();
}
BENCHMARK(BM_SaveAllRecords)->Arg(100)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_LoadAllRecords(benchmark::State& state)
{
    engine::LogCapture quiet;
    useSampleAssetsAndPrivateStore();
    fillPlayer(static_cast<int>(state.range(0)));
    // Gives the loop something to load that matches the requested size.
    RecordStoreManager::sharedManager()->save();
    for (auto _ : state) {
        GameManager::sharedManager()->loadRecords();
        engine::AutoreleasePool::getInstance()->clear();
        // Throws away the log lines captured during this load, which would otherwise pile up over
        // the iterations.
        quiet.clear();
    }
}
BENCHMARK(BM_LoadAllRecords)->Arg(100)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

// The floor of a load: the stored texts read and decoded, nothing parsed.
void BM_ReadStoredRecordTexts(benchmark::State& state)
{
    engine::LogCapture quiet;
    useSampleAssetsAndPrivateStore();
    fillPlayer(static_cast<int>(state.range(0)));
    RecordStoreManager* records = RecordStoreManager::sharedManager();
    records->save();
    const char* const keys[] = {"playerData_Key", "gameData_Key", "inboxData_Key", "inboxData_1_4_0_Key",
                                "friendListData_Key", "dungeonData_key", "systemData_Key"};
    size_t bytes = 0;
    for (const char* key : keys) bytes += records->loadEncrypedString(key).size();
    // Asks for at least 10 bytes for each card, 10,000 for 1,000 cards. Without this check an
    // empty store would give a very fast and meaningless result.
    if (bytes < static_cast<size_t>(state.range(0)) * 10) state.SkipWithError("the records were not stored");
    for (auto _ : state) {
        // The texts are not used, so DoNotOptimize keeps the compiler from dropping the reads.
        for (const char* key : keys) benchmark::DoNotOptimize(records->loadEncrypedString(key));
    }
    // The size of all seven texts together, which is what one iteration reads.
    state.counters["bytes"] = static_cast<double>(bytes);
    engine::AutoreleasePool::getInstance()->clear();
}
BENCHMARK(BM_ReadStoredRecordTexts)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
