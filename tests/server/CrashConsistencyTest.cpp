// The server program killed outright in the middle of a write load: after a
// restart the database is intact and every registration it acknowledged is
// there, whole.
#include "ProtocolHelpers.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <thread>

using namespace gildmarch::testing;

namespace {

// gildmarch-server as its own process, started on a settings file.
class ServerProcess {
public:
    // Starts the server with its standard output in a pipe, then reads that output until the port
    // line arrives. When the constructor returns, the port is known and a client can be pointed at
    // it.
    explicit ServerProcess(const std::string& settingsFile) {
        int out[2];
        if (pipe(out) != 0) throw std::runtime_error("pipe");
        _pid = fork();
        if (_pid == 0) {
            dup2(out[1], STDOUT_FILENO);
            // Standard error goes to the null device, since no one reads it here.
            int quiet = ::open("/dev/null", O_WRONLY);  // one log line per request
            dup2(quiet, STDERR_FILENO);
            ::close(out[0]);
            ::close(out[1]);
            // execl returns only when it fails. The child then leaves through _exit, which skips
            // the exit handlers and buffer flushes it inherited from the test process.
            execl(GILDMARCH_SERVER_PROGRAM, GILDMARCH_SERVER_PROGRAM, settingsFile.c_str(), nullptr);
            _exit(127);
        }
        ::close(out[1]);
        // The parent has given up its copy of the write end. If the server dies before printing a
        // port, the read meets end of file and readLine returns at once instead of waiting out its
        // timeout.
        _stdout = out[0];
        // The port line ends this loop, so the CA file line has to be printed before it to be
        // picked up. The offsets 9 and 6 are the lengths of the two prefixes: "port: 8443" gives
        // 8443.
        while (port == 0) {
            std::string line = readLine(20);
            // readLine answers an empty string for a timeout, for end of file and for a blank line
            // alike, so each of them counts as a failed start.
            if (line.empty()) throw std::runtime_error("the server printed no port");
            if (line.rfind("CA file: ", 0) == 0) caFile = line.substr(9);
            if (line.rfind("port: ", 0) == 0) port = std::stoi(line.substr(6));
        }
    }
    // After signalAndWait the pid is -1, so a server that was already stopped is not signalled
    // again.
    ~ServerProcess() {
        if (_pid > 0) signalAndWait(SIGKILL);
        ::close(_stdout);
    }
    // Sends the signal, reaps the child and returns the raw wait status: 0 means a normal exit
    // with code 0, while a death by signal leaves the signal number in it. Call it only while _pid
    // is positive, because kill with -1 addresses every process the user may signal.
    int signalAndWait(int signal) {
        kill(_pid, signal);
        int status = 0;
        waitpid(_pid, &status, 0);
        _pid = -1;
        return status;
    }

    int port = 0;
    std::string caFile;

private:
    // Reads one byte at a time so nothing past the newline is taken. The timeout covers the wait
    // for each byte, not for the whole line, and an unfinished line is dropped.
    std::string readLine(int seconds) {
        std::string line;
        char c;
        pollfd p{_stdout, POLLIN, 0};
        while (poll(&p, 1, seconds * 1000) > 0 && ::read(_stdout, &c, 1) == 1) {
            if (c == '\n') return line;
            line += c;
        }
        return "";
    }

    pid_t _pid = -1;
    int _stdout = -1;
};

struct Registered {
    int id;
    std::string name;
};

// Answers -1 when the query can't be prepared or gives no row, so a missing table is not mistaken
// for a count of zero.
long long countOf(sqlite3* db, const std::string& query, int id) {
    sqlite3_stmt* stmt = nullptr;
    long long value = -1;
    if (sqlite3_prepare_v2(db, query.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
        sqlite3_bind_int(stmt, 1, id);
        if (sqlite3_step(stmt) == SQLITE_ROW) value = sqlite3_column_int64(stmt, 0);
    }
    sqlite3_finalize(stmt);
    return value;
}

// Answers an empty string for no row, a NULL or a failed query. The integrity check has no
// parameter to bind; SQLite then reports a range error from the bind, which is ignored.
std::string textOf(sqlite3* db, const std::string& query, int id = 0) {
    sqlite3_stmt* stmt = nullptr;
    std::string value;
    if (sqlite3_prepare_v2(db, query.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
        sqlite3_bind_int(stmt, 1, id);
        if (sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_text(stmt, 0))
            value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    }
    sqlite3_finalize(stmt);
    return value;
}

TEST(CrashConsistency, EveryAcknowledgedRegistrationSurvivesAKillDuringWrites) {
    // The writers are still sending when the server dies.
    std::signal(SIGPIPE, SIG_IGN);
    // The process id in the name keeps test processes running side by side out of each other's
    // directories.
    std::filesystem::path dir =
        std::filesystem::path(GILDMARCH_BINARY_DIR) / "test-tmp" / ("crash-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::string settings = (dir / "settings.json").string();
    // Port 0 lets the system choose a free port, which is why ServerProcess reads the real one
    // from the output.
    std::ofstream(settings) << R"({"port": 0, "dataDir": ")" << (dir / "data").string()
                            << R"(", "generalDataDir": ")" GILDMARCH_SOURCE_DIR "/tests/server/fixtures/GeneralData\"}";

    std::vector<Registered> acknowledged;
    {
        ServerProcess server(settings);
        std::mutex mutex;
        std::condition_variable enough;
        std::atomic<bool> killed{false};
        std::vector<std::thread> writers;
        for (int t = 0; t < 8; ++t) {
            // The index t is copied because the loop moves on while the thread runs. Everything
            // else is shared by reference and outlives the threads, which are joined before this
            // block ends.
            writers.emplace_back([&, t] {
                ProtocolClient client(server.port, server.caFile);
                for (int i = 0; !killed; ++i) {
                    std::string name = "P" + std::to_string(t) + "n" + std::to_string(i);
                    int id = registerPlayer(client, name);
                    if (id <= 0) return;  // the server is gone
                    std::lock_guard lock(mutex);
                    // A name is recorded only once its id has come back. A registration that was
                    // stored but never answered is therefore not in the list, and the checks below
                    // ask nothing about it.
                    acknowledged.push_back({id, name});
                    enough.notify_all();
                }
            });
        }
        {
            std::unique_lock lock(mutex);
            // The wait can also end by its 20 second limit; the size check after the block then
            // fails the test.
            enough.wait_for(lock, std::chrono::seconds(20), [&] { return acknowledged.size() >= 300; });
        }
        killed = true;
        server.signalAndWait(SIGKILL);
        // After the joins no thread touches the list, so the rest of the test reads it without the
        // mutex.
        for (auto& w : writers) w.join();
    }
    ASSERT_GE(acknowledged.size(), 300u);

    sqlite3* db = nullptr;
    // The database is opened before the server is started again, so the checks see what the kill
    // left behind, after SQLite's own recovery and with no startup work by the server.
    ASSERT_EQ(sqlite3_open((dir / "data" / "gildmarch.sqlite").c_str(), &db), SQLITE_OK);
    EXPECT_EQ(textOf(db, "PRAGMA integrity_check"), "ok");
    for (const Registered& r : acknowledged) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(textOf(db, "SELECT name FROM players WHERE player_id = ?", r.id), r.name);
        EXPECT_EQ(countOf(db, "SELECT COUNT(*) FROM hero_cards WHERE player_id = ?", r.id), 4);
        EXPECT_EQ(countOf(db, "SELECT COUNT(*) FROM owned_cards WHERE player_id = ?", r.id), 3);
        // One damaged player is enough to fail; stopping here avoids a flood of messages for
        // hundreds of others.
        if (HasFailure()) break;
    }
    sqlite3_close(db);

    ServerProcess restarted(settings);
    ProtocolClient client(restarted.port, restarted.caFile);
    EXPECT_EQ(client.send(acknowledged.back().id, "gameLogin_login", "{}").actionKey(), "gameLogin_login");
    // A status of 0 shows that the server handled SIGTERM and exited with code 0; had the signal
    // killed it, the status would not be 0.
    EXPECT_EQ(restarted.signalAndWait(SIGTERM), 0);
    std::filesystem::remove_all(dir);
}

}  // namespace
