// The write-ahead log stays bounded however long writers keep the database
// busy: with passive checkpoints alone it grew by every commit until the stop.
// No sleeps: the test waits on the checkpointer itself.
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
    // The promise: a commit over the limit is followed by a restart, and the
    // next commit writes the log from its start, cut back to the limit. The
    // peak before a restart is the limit plus what writers add while the
    // checkpoint copies (more while a busy disk is slow to flush), so it is
    // not asserted.
    gildmarch::server::Checkpointer& checkpointer = *server.server().checkpointer();
    ASSERT_TRUE(checkpointer.waitWhileRestartDue(30000));
    EXPECT_GE(checkpointer.restarts(), 1);  // passive checkpoints alone never restart it
    // A restart postponed by a reader is asked for again by the next commit.
    const std::string wal = server.server().databaseFile() + "-wal";
    auto client = server.client();
    int probe = registerPlayer(client, "Probe");
    int probeLogins = 0;
    for (; probeLogins < 3 && std::filesystem::file_size(wal) > kLimit; ++probeLogins) {
        ASSERT_TRUE(checkpointer.waitWhileRestartDue(30000));
        ASSERT_EQ(client.send(probe, "gameLogin_login", "{}").actionKey(), "gameLogin_login");
    }
    // Without restarts it would hold all 50 MB.
    EXPECT_LE(std::filesystem::file_size(wal), kLimit);
    EXPECT_EQ(server.count("SELECT COUNT(*) FROM answer_log WHERE action_key = 'gameLogin_login'"),
              kClients * kLoginsEach + probeLogins);
}
