/*
 * Runs a real game server inside the test process, on a temporary folder that lives as long as the
 * fixture. The constructor builds the settings, hooks the log and starts the server; a restart
 * replaces the server object but keeps settings, folder and collected lines. Tests reach it over
 * the network through client(), or go round it by opening its SQLite file on a connection of their
 * own.
 */
#include "TestServer.h"

#include "ServerLog.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace gildmarch::testing {

namespace {
// mkdtemp creates only the last folder of the path, so the base must exist first. It writes the
// chosen name over the X's in place, which is why pattern is also the result.
std::string makeTempDir() {
    std::filesystem::path base = std::filesystem::path(GILDMARCH_BINARY_DIR) / "test-tmp";
    std::filesystem::create_directories(base);
    std::string pattern = (base / "server-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    return pattern;
}
}  // namespace

TestServer::TestServer(const std::string& extraSettings) : _dir(makeTempDir()) {
    // The extra settings come first: the first of two equal members counts, so they override the defaults.
    std::string text = "{ " + (extraSettings.empty() ? "" : extraSettings + ", ") +
                       "\"port\": 0, \"workerThreads\": 8, \"dungeonEvents\": [], \"boosters\": [], \"dataDir\": \"" + _dir +
                       "\", \"generalDataDir\": \"" GILDMARCH_SOURCE_DIR "/tests/server/fixtures/GeneralData\" }";
    std::string error;
    auto settings = server::ServerSettings::parse(text, _dir, error);
    if (!settings) throw std::runtime_error("test settings: " + error);
    _settings = *settings;
    // Set before start() so that lines logged during startup are kept too. The lock lets server
    // threads add lines while a test reads them.
    server::ServerLog::setSink([this](const std::string& line) {
        std::lock_guard lock(_mutex);
        _lines.push_back(line);
    });
    start();
}

TestServer::~TestServer() {
    // The server goes first, so its closing lines still reach the sink. The sink holds this and
    // must be detached before the members die.
    _server.reset();
    server::ServerLog::setSink({});
    // A failing test shows what the server said.
    if (::testing::Test::HasFailure())
        for (const auto& line : _lines) std::fprintf(stderr, "server log: %s\n", line.c_str());
    // With an error code remove_all reports a failure instead of throwing, which a destructor must
    // not do.
    std::error_code ec;
    std::filesystem::remove_all(_dir, ec);
}

// The zeroed address asks for port 0, so the system picks a free port and getsockname reads it
// back. Closing the socket releases the port, so it is not reserved for the caller.
int TestServer::freeLoopbackPort() {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t size = sizeof address;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(s);
    return ntohs(address.sin_port);
}

void TestServer::start() {
    _server = std::make_unique<server::GameServer>(_settings);
    // Fixed before the server starts, so startup work already sees kStartTime.
    _server->clock().fix(kStartTime);
    std::string error;
    if (!_server->start(error)) throw std::runtime_error("server start: " + error);
}

void TestServer::restart() {
    // start() sets the clock back to kStartTime, so the current time is saved here and restored
    // afterwards. A clock at 1700000500 reads 1700000000 during the start and 1700000500 again
    // after it.
    int64_t now = _server->clock().now();
    _server.reset();
    start();
    _server->clock().fix(now);
}

ProtocolClient TestServer::client() const {
    return ProtocolClient(_server->port(), _server->caFile());
}

std::vector<std::string> TestServer::logLines() const {
    std::lock_guard lock(_mutex);
    return _lines;
}

bool TestServer::logContains(const std::string& text) const {
    std::lock_guard lock(_mutex);
    for (const auto& line : _lines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

void TestServer::sql(const std::string& statement) const {
    sqlite3* db = nullptr;
    sqlite3_open(_server->databaseFile().c_str(), &db);
    // Waits up to five seconds for a lock the running server holds, instead of failing at once
    // with a busy error.
    sqlite3_busy_timeout(db, 5000);
    char* message = nullptr;
    int rc = sqlite3_exec(db, statement.c_str(), nullptr, nullptr, &message);
    // The message belongs to SQLite and is null on success, so it is copied before being freed.
    std::string text = message ? message : "";
    sqlite3_free(message);
    sqlite3_close(db);
    if (rc != SQLITE_OK) throw std::runtime_error("sql: " + text);
}

long long TestServer::count(const std::string& query) const { return countIn(_server->databaseFile(), query); }

long long TestServer::countIn(const std::string& databaseFile, const std::string& query) {
    sqlite3* db = nullptr;
    sqlite3_open(databaseFile.c_str(), &db);
    sqlite3_busy_timeout(db, 5000);
    sqlite3_stmt* stmt = nullptr;
    // A query that fails to prepare or step leaves -1 as well, so a mistyped query looks the same
    // as one without rows.
    long long value = -1;
    if (sqlite3_prepare_v2(db, query.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        value = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return value;
}

std::string TestServer::text(const std::string& query) const {
    sqlite3* db = nullptr;
    sqlite3_open(_server->databaseFile().c_str(), &db);
    sqlite3_busy_timeout(db, 5000);
    sqlite3_stmt* stmt = nullptr;
    // Stays empty for a failed query too. The null check below is needed because a std::string
    // cannot be built from the null pointer SQLite gives for NULL.
    std::string value;
    if (sqlite3_prepare_v2(db, query.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW &&
        sqlite3_column_text(stmt, 0))
        value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return value;
}

}  // namespace gildmarch::testing
