// The server client's costs:
//   1. applying a login answer with 1,000 owned cards, 100 friends and 100
//      mails (check, apply, one save), in-process;
//   2. the update check (a scene the flow does not act on) and the login as
//      the game makes them: envelope,
//      the host's Java cipher, the engine's HTTP client, the real server on
//      loopback, and the completion on the main thread.
//   serverclient_bench [rounds, default 200]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "Core/GameManager.h"
#include "GameServer.h"
#include "JavaVmFixture.h"
#include "MainThreadQueue.h"
#include "ServerLog.h"
#include "Tools/ServerManager.h"
#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "jni/JniBridge.h"
#include "network/HttpClient.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"
#include "scene/Director.h"

using Clock = std::chrono::steady_clock;

namespace {

// Times the game's server client in two parts: the completion of a prepared login answer called
// directly, and whole update checks and logins against a server in the same process. main brings
// up the Java VM, the engine's paths and GameManager, takes the first samples, then starts the
// server, points the host settings at it and renews the ServerManager. In the second part
// completions arrive through a MainThreadQueue, from which roundTrip runs one task for each
// request. An unanswered check or login is recorded as -1 and turns the exit status to 1.
double millisSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// In milliseconds; all three stay 0 when there are no samples.
struct Summary {
    double p50 = 0;
    double p90 = 0;
    double mean = 0;
};

// Takes its own copy because it sorts, which leaves the caller's samples in the order they were
// measured.
Summary summarise(std::vector<double> samples)
{
    Summary s;
    if (samples.empty()) return s;
    std::sort(samples.begin(), samples.end());
    s.p50 = samples[samples.size() / 2];
    // With 200 samples p50 is element 100 and p90 is element 180; with the 20 samples of the first
    // part they are elements 10 and 18.
    s.p90 = samples[samples.size() * 9 / 10];
    for (double v : samples) s.mean += v;
    s.mean /= static_cast<double>(samples.size());
    return s;
}

// Builds the complete envelope as text, with the lists joined by a comma before every entry but
// the first. Everything in it is fixed, so each run applies the same answer.
std::string bigLoginAnswer()
{
    std::string cards, friends, mails;
    // Item ids cycle through 1 to 24 while unique ids run from 1 to 1000: card 24 has itemId 1
    // again but itemUniqueId 25. The first five cards take the selected positions 0 to 4, the
    // others -1.
    for (int i = 0; i < 1000; ++i)
        cards += (i ? "," : "") + engine::formatString("{\"itemId\":%d,\"itemUniqueId\":%d,\"itemType\":1,\"itemCurLevel\":3,"
                                                       "\"itemCurExp\":10,\"itemSelectedPos\":%d}",
                                                       i % 24 + 1, i + 1, i < 5 ? i : -1);
    // Players 100 to 199. The body carries this list twice, as friendInfo and as
    // randomPlayerArray, so 200 such entries are in the answer.
    for (int i = 0; i < 100; ++i)
        friends += (i ? "," : "") +
                   engine::formatString("{\"playerId\":%d,\"facebookId\":\"0\",\"playerName\":\"friend %d\",\"playerLevel\":9,"
                                        "\"playerProgress\":8,\"selectedHeroCard\":1,\"selectedHeroCardLevel\":3,"
                                        "\"masterDevilId\":2,\"masterDevilLevel\":4,\"playerTitle\":\"t\",\"playerQuote\":\"q\","
                                        "\"lastseen\":1699999000,\"todayFriendPoint\":10,\"isTodaySpecial\":false,"
                                        "\"nextdayFriendPoint\":5,\"isNextdaySpecial\":false}",
                                        i + 100, i);
    for (int i = 0; i < 100; ++i)
        mails += (i ? "," : "") + engine::formatString("{\"mVersion\":\"1.4.0\",\"msgId\":%d,\"senderPid\":3,\"mType\":\"Reward\","
                                                       "\"mTitle\":\"gift %d\",\"mContent\":\"for you\",\"mValue\":{\"Gold\":50}}",
                                                       i + 1, i);
    const std::string body =
        "{\"playerLevel\":30,\"playerExp\":4000,\"facebookId\":\"0\",\"playerName\":\"Bench\",\"playerSta\":18,"
        "\"playerCurMaxSta\":40,\"playerCurMaxCost\":60,\"hasInitGemGiveAway\":true,\"playerStartStaRegenTime\":1699990000,"
        "\"heroCardData\":[{\"heroCardType\":1,\"heroCardCurLevel\":9,\"isHeroCardUnlocked\":true}],"
        "\"devilCardData\":[" + cards + "],\"selectedHero\":1,\"curGold\":9000,\"curGem\":90,\"curBackpackSlotRowCnt\":210,"
        "\"playerProgress\":40,\"tutorialStartState\":-1,\"curFriendPoint\":500,\"friendPointBuffA\":0,\"friendPointBuffB\":0,"
        "\"loginRowRewards\":{\"goldReward\":0,\"friendPointReward\":0,\"gemReward\":0},\"curLoginRow\":3,\"totalLoginDays\":40,"
        "\"unreadMsgs\":[" + mails + "],\"friendInfo\":[" + friends + "],\"randomPlayerArray\":[" + friends + "],"
        "\"activeDungeons\":[],\"activeBattleBoosters\":[],\"activeLuckyDrawBoosters\":[],\"activeUpgradeBoosters\":[],"
        "\"isFBShared\":false,\"maxProgress\":136,\"loginType\":\"guest\",\"secretCode\":1,\"fbShareProgressReward\":500,"
        "\"news\":[]}";
    return "{\"playerId\":1,\"actionKey\":\"gameLogin_login\",\"resBody\":" + body + ",\"gameLogId\":1}";
}


// Calls a static Java method that takes two strings and returns nothing, so the Java VM must be
// running first.
void setHostSetting(const char* key, const std::string& value)
{
    engine::JniBridge::callStaticVoidMethod("com/tarnwick/gildmarchapp/HostSettings", "set",
                                            "(Ljava/lang/String;Ljava/lang/String;)V", key, value);
}

}  // namespace

int main(int argc, char** argv)
{
    // Text that is no number makes atoi return 0, which becomes 1, so at least one check and one
    // login are sampled.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    const auto dir = std::filesystem::temp_directory_path() / ("gildmarch-client-bench-" + std::to_string(getpid()));
    // The client's files and the server's data get separate subdirectories, and one remove_all of
    // the parent clears both at the end.
    std::filesystem::create_directories(dir / "files");
    startTestJavaVm(GILDMARCH_HOST_JAR_PATH);
    engine::Director::getInstance()->resetToStage({320, 568});
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoot(GILDMARCH_ASSETS_DIR);
    files->setSearchPaths({std::string(GILDMARCH_ASSETS_DIR) + "/Common/GeneralData",
                           std::string(GILDMARCH_ASSETS_DIR) + "/Common/LanguageData"});
    files->setWritablePath((dir / "files").string() + "/");
    engine::UserDefault::resetForTests((dir / "files" / "UserDefault.xml").string());
    engine::LogCapture quiet;
    GameManager* game = GameManager::sharedManager();
    game->init();
    game->loadRecords();
    // A player already in the hub logging in again: the flow's switch at the
    // end of the login is then a no-op, and only the server client is timed.
    game->_curGameState = GameState_GameMenu;

    // 1. Applying the big login answer.
    const std::string answer = bigLoginAnswer();
    ServerManager* client = ServerManager::sharedManager();
    std::vector<double> applying;
    // The same playerId as in the envelope of the prepared answer.
    game->getPlayerData()->playerId = 1;
    // Always 20 samples; the rounds argument counts only for the round trips.
    for (int i = 0; i < 20; ++i) {
        game->getInboxData()->messageArray = nullptr;  // the mail is new each time
        // The text is handed over before the clock starts, so building the string is not in the
        // sample.
        client->setResBodyStr(engine::String::create(answer));
        const auto start = Clock::now();
        client->gameLogin_loginCompleted();
        applying.push_back(millisSince(start));
        // Clearing the pool after the sample is taken keeps temporary objects from piling up over
        // the rounds without timing their release.
        engine::AutoreleasePool::getInstance()->clear();
    }

    // 2. Round trips through the real server.
    std::string error;
    auto settings = gildmarch::server::ServerSettings::parse(
        "{\"port\": 0, \"workerThreads\": 2, \"dataDir\": \"" + (dir / "server").string() + "\", \"generalDataDir\": \"" +
            GILDMARCH_SOURCE_DIR "/tests/server/fixtures/GeneralData\"}",
        dir.string(), error);
    gildmarch::server::ServerLog::setSink([](const std::string&) {});
    gildmarch::server::GameServer server(*settings);
    if (!server.start(error)) {
        std::fprintf(stderr, "bench: %s\n", error.c_str());
        return 1;
    }
    // Set only now because the port and the certificate file are asked from the started server.
    setHostSetting("server.address", "https://127.0.0.1:" + std::to_string(server.port()));
    setHostSetting("tls.caFile", server.caFile());
    MainThreadQueue main;
    // Finished requests are queued in main rather than run on the thread that posts them. The
    // lambda refers to that local queue, so the HTTP client is destroyed at the end while the
    // queue still exists.
    engine::HttpClient::getInstance()->setMainThreadPoster([&](std::function<void()> task) { main.post(std::move(task)); });
    // The instance of the first part is dropped, so the pointer must be fetched again. The lambdas
    // below capture client by reference and use the new one.
    ServerManager::purgeSharedManager();
    client = ServerManager::sharedManager();
    // Sends one request and runs one queued task, its completion. Unlike in the first part,
    // clearing the pool is inside the measured time. -1 marks a missing answer, a value no
    // measured time can have.
    auto roundTrip = [&](const std::function<void()>& send) {
        const auto start = Clock::now();
        send();
        bool answered = main.runOne();
        engine::AutoreleasePool::getInstance()->clear();
        double ms = millisSince(start);
        return answered ? ms : -1.0;
    };
    std::vector<double> checks, logins;
    // Takes back the id 1 set for the first part; the server in its new directory has no such
    // player until the registration below.
    game->getPlayerData()->playerId = 0;
    game->getPatchData()->patchCnt = 0;
    for (int i = 0; i < rounds; ++i) checks.push_back(roundTrip([&] { client->system_checkUpdate("benchScene"); }));
    // Needed before the logins but not measured: the returned time is dropped.
    roundTrip([&] { client->registration_register("bench", 1); });
    // A player past the tutorial, so each login ends in the hub it is in.
    roundTrip([&] { client->tutorial_updateTutorialStartState(102); });
    for (int i = 0; i < rounds; ++i) logins.push_back(roundTrip([&] { client->gameLogin_login(); }));

    const Summary a = summarise(applying), c = summarise(checks), l = summarise(logins);
    std::printf("login answer, 1000 cards / 100 friends / 100 mails: p50 %.2f ms  p90 %.2f ms  mean %.2f ms\n", a.p50,
                a.p90, a.mean);
    std::printf("update check round trip (%d):  p50 %.2f ms  p90 %.2f ms\n", rounds, c.p50, c.p90);
    std::printf("login round trip (%d):         p50 %.2f ms  p90 %.2f ms\n", rounds, l.p50, l.p90);
    // Comparing doubles exactly works here because -1.0 is stored as it is and never computed.
    const bool failed = std::find(checks.begin(), checks.end(), -1.0) != checks.end() ||
                        std::find(logins.begin(), logins.end(), -1.0) != logins.end();
    // The client and its HTTP layer go before the server they talk to.
    ServerManager::purgeSharedManager();
    engine::HttpClient::destroyInstance();
    server.stop();
    gildmarch::server::ServerLog::setSink({});
    std::filesystem::remove_all(dir);
    return failed ? 1 : 0;
}
