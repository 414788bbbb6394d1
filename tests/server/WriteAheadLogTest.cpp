// The write-ahead log stays bounded however long writers keep the database
// busy: with passive checkpoints alone it grew by every commit until the stop.
#include "ProtocolHelpers.h"
#include "TestServer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>
#include <vector>

using namespace gildmarch::testing;

TEST(WriteAheadLog, StaysBoundedUnderASustainedWriteLoad) {
    constexpr uintmax_t kLimit = 4 << 20;
    TestServer server(R"("walLimitMegabytes": 4)");
    constexpr int kClients = 8;
    constexpr int kLoginsEach = 400;  // about 50 MB of log pages in all, without a bound
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c) {
        clients.emplace_back([&server, c] {
            auto client = server.client();
            int id = registerPlayer(client, "Writer" + std::to_string(c));
            for (int i = 0; i < kLoginsEach; ++i)
                ASSERT_EQ(client.send(id, "gameLogin_login", "{}").actionKey(), "gameLogin_login");
        });
    }
    for (auto& t : clients) t.join();
    auto walBytes = std::filesystem::file_size(server.server().databaseFile() + "-wal");
    // The limit, plus the commits that land while the checkpoint runs (more
    // on a busy machine's disk); without a bound it is all 50 MB.
    EXPECT_LT(walBytes, kLimit * 4) << walBytes;
    EXPECT_EQ(server.count("SELECT COUNT(*) FROM answer_log WHERE action_key = 'gameLogin_login'"),
              kClients * kLoginsEach);
}
