// The social screens' heavy cases, headless: the mailbox with 500 messages
// built and switched to another tab, the friend list with 200 friends, a
// 20-row leaderboard answer, and 1,000
// overlapping network waits begun and ended.
#include <benchmark/benchmark.h>

#include <string>

#include "base/AutoreleasePool.h"
#include "base/String.h"
#include "Core/GameManager.h"
#include "Core/MessageData.h"
#include "GamePopupManager.h"
#include "KTLeaderboardPaginatorC.h"
#include "platform/FileUtils.h"
#include "Core/FriendData.h"
#include "Popup/FriendListPopup.h"
#include "Popup/LeaderBoardPopup.h"
#include "Popup/MailPopup.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "sprites/SpriteFrameCache.h"

namespace {

// Benchmarks the social popups and the network wait counter without a window. Each case sets up
// the engine here, puts its data into the GameManager singleton or a local page, runs its timed
// loop and tears everything down with stopWorld, so no case depends on another. The popup cases
// clear the autorelease pool inside the loop, so the release of what an iteration made is part of
// the figure.
void startWorld()
{
    using namespace engine;
    Director* director = Director::getInstance();
    director->resetToStage({320, 480});
    const std::string assets = GILDMARCH_ASSETS_DIR;
    FileUtils::getInstance()->setSearchPaths({assets + "/SD", assets + "/SD/output/sprite_sheet",
                                              assets + "/Common/GeneralData", assets + "/Common/LanguageData"});
    // The friend cells show each friend's hero card from the general data.
    GameManager::sharedManager()->reloadGeneralDict();
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("button.plist");
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("common_images.plist");
    director->mainLoop(1.0f / 30);
}

// The popup manager goes first, then the pool, then the director, so objects let go by the first
// two steps are freed while the director is still set up.
void stopWorld()
{
    GamePopupManager::purgeSharedInstance();
    engine::AutoreleasePool::getInstance()->clear();
    engine::Director::getInstance()->reset();
}

// 500 messages of every kind, a third of them unread.
void fillInbox()
{
    engine::Array* inbox = engine::Array::create();
    // i % 4 gives 125 messages of each listed kind, and i % 3 leaves 167 unread (0, 3, ..., 498).
    // As 3 and 4 share no factor, each kind has read and unread messages.
    const int kinds[] = {1, 2, 3, 5};
    for (int i = 0; i < 500; ++i) {
        MessageData* message = MessageData::data();
        message->msgId = i;
        message->mType = kinds[i % 4];
        message->isRead = i % 3 != 0;
        message->setMTitle(engine::String::create("Message " + std::to_string(i)));
        inbox->addObject(message);
    }
    // The inbox now holds the array, which lets it outlast the pool clears in the timed loop.
    GameManager::sharedManager()->getInboxData()->messageArray = inbox;
}

void BM_MailboxWith500MessagesAndATabSwitch(benchmark::State& state)
{
    startWorld();
    fillInbox();
    for (auto _ : state) {
        MailPopup* mailbox = MailPopup::create();
        engine::Director::getInstance()->getRunningScene()->addChild(mailbox);
        mailbox->switchMenuType(MailMenuType_Gift);
        // Drops the scene's hold on the popup; the pool clear that follows drops the remaining
        // temporary one, so each iteration builds its mailbox from nothing.
        mailbox->removeFromParent();
        engine::AutoreleasePool::getInstance()->clear();
    }
    stopWorld();
}
BENCHMARK(BM_MailboxWith500MessagesAndATabSwitch)->Unit(benchmark::kMillisecond);

void BM_FriendListWith200Friends(benchmark::State& state)
{
    startWorld();
    engine::Array* friends = engine::Array::create();
    for (int i = 0; i < 200; ++i) {
        FriendData* player = FriendData::data();
        player->playerId = 1000 + i;
        player->setFriendName(engine::String::create("Friend " + std::to_string(i)));
        friends->addObject(player);
    }
    // Set once before the loop: the iterations all show the same 200 friends, with ids 1000 to
    // 1199.
    GameManager::sharedManager()->getFriendListData()->friendArray = friends;
    for (auto _ : state) {
        FriendListPopup* list = FriendListPopup::create(PlayerCellType_FriendList);
        engine::Director::getInstance()->getRunningScene()->addChild(list);
        list->removeFromParent();
        engine::AutoreleasePool::getInstance()->clear();
    }
    stopWorld();
}
BENCHMARK(BM_FriendListWith200Friends)->Unit(benchmark::kMillisecond);

void BM_LeaderboardAnswerOf20Rows(benchmark::State& state)
{
    startWorld();
    // The board opens over the KTPlay control popup, which holds the rows' sheet.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ktplay.plist");
    // Held by a RefPtr because the board must survive the pool clear in each iteration. The
    // callback is static and is not given the board, so a live one has to exist when it is called.
    engine::RefPtr<LeaderBoardPopup> board = LeaderBoardPopup::create(LeaderboardType_Level);
    KTLeaderboardPaginatorC page;
    // The third value falls from 100 to 81, so the rows are already in descending order.
    for (int i = 0; i < 20; ++i)
        page.users.push_back({"u" + std::to_string(i), "Player " + std::to_string(i), std::to_string(100 - i), "1"});
    // Kept equal to the number of rows added above.
    page.itemCount = 20;
    for (auto _ : state) {
        LeaderBoardPopup::leaderboardCallback(true, "lbid_lv", &page, nullptr);
        engine::AutoreleasePool::getInstance()->clear();
    }
    // Released before stopWorld, so the board does not outlive the director's scene.
    board = nullptr;
    stopWorld();
}
BENCHMARK(BM_LeaderboardAnswerOf20Rows)->Unit(benchmark::kMicrosecond);

void BM_ThousandOverlappingNetworkWaits(benchmark::State& state)
{
    startWorld();
    GamePopupManager* popups = GamePopupManager::sharedInstance();
    for (auto _ : state) {
        // All begins come before the first end, so 1,000 waits are open at once. The equal number
        // of ends brings the count back, and each iteration starts from the same state.
        for (int i = 0; i < 1000; ++i) popups->networkLoadingBegin();
        for (int i = 0; i < 1000; ++i) popups->networkLoadingEnd();
        // One frame of a thirtieth of a second, timed together with the 2,000 calls.
        engine::Director::getInstance()->mainLoop(1.0f / 30);
    }
    stopWorld();
}
BENCHMARK(BM_ThousandOverlappingNetworkWaits)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
