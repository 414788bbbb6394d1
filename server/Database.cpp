/*
 * Wraps one SQLite connection, from opening and schema migration to cached statements,
 * transactions and commit notices. Failures in prepare and exec are thrown as StorageError, which
 * open and migrate turn into an error text. The connection is opened without SQLite's own mutex,
 * so one thread at a time may use it.
 */
#include "Database.h"

#include <sqlite3.h>
#include <unistd.h>

namespace gildmarch::server {

Database::~Database() {
    // Cached statements go first: sqlite3_close_v2 keeps the connection alive until its last
    // statement is finalized.
    for (auto& [sql, stmt] : _statements) sqlite3_finalize(stmt);
    sqlite3_close_v2(_db);
}

std::unique_ptr<Database> Database::open(const std::string& path, std::string& error) {
    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        error = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close_v2(db);
        return nullptr;
    }
    std::unique_ptr<Database> database(new Database(db));
    sqlite3_busy_timeout(db, 10000);
    try {
        database->exec("PRAGMA journal_mode=WAL");
        database->exec("PRAGMA synchronous=NORMAL");
        // Foreign keys are a per-connection setting, so each open has to turn them on again.
        database->exec("PRAGMA foreign_keys=ON");
        // The server's checkpointer thread does this work, off the request path.
        database->exec("PRAGMA wal_autocheckpoint=0");
    } catch (const StorageError& e) {
        error = e.what();
        return nullptr;
    }
    return database;
}

bool Database::migrate(const std::vector<std::string>& migrations, std::string& error) {
    try {
        // The stored version is also the index of the next migration: at 2 of 4, entries 2 and 3
        // run and leave 3, then 4. Applied entries must keep their places in the list.
        for (size_t version = static_cast<size_t>(schemaVersion()); version < migrations.size(); ++version) {
            begin();
            // Another process may have migrated while we waited for the lock.
            if (static_cast<size_t>(schemaVersion()) > version) {
                commit();
                continue;
            }
            char* message = nullptr;
            if (sqlite3_exec(_db, migrations[version].c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
                error = "migration " + std::to_string(version + 1) + ": " + (message ? message : "failed");
                sqlite3_free(message);
                rollback();
                return false;
            }
            // Set inside the transaction, so script and number land together or not at all.
            exec(("PRAGMA user_version=" + std::to_string(version + 1)).c_str());
            commit();
        }
    } catch (const StorageError& e) {
        error = e.what();
        rollback();
        return false;
    }
    return true;
}

int Database::schemaVersion() {
    Statement s = prepare("PRAGMA user_version");
    return s.step() ? s.int32(0) : 0;
}

Statement Database::prepare(const std::string& sql) {
    auto it = _statements.find(sql);
    // Two Statements for the same text share one sqlite3_stmt, cursor and bindings included, so
    // use them one after the other. Nothing is evicted: bind values instead of writing them into
    // the text.
    if (it != _statements.end()) return Statement(it->second);
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(_db, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) !=
        SQLITE_OK)
        throw StorageError(sqlite3_errmsg(_db));
    _statements.emplace(sql, stmt);
    return Statement(stmt);
}

void Database::exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(_db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        std::string text = message ? message : sqlite3_errmsg(_db);
        sqlite3_free(message);
        throw StorageError(text);
    }
}

void Database::setBusyWait(int millis) {
    // 500 ms gives 5000 sleeps of at least 100 microseconds. The handler replaces the timeout set
    // in open, as a connection has one.
    _busySteps = millis * 10;
    sqlite3_busy_handler(
        _db,
        [](void* self, int count) {
            usleep(100);
            return count < static_cast<Database*>(self)->_busySteps ? 1 : 0;
        },
        this);
}

void Database::setCommitHook(std::function<void(int walFrames)> hook) {
    _commitHook = std::move(hook);
    sqlite3_wal_hook(
        _db,
        [](void* self, sqlite3*, const char*, int frames) {
            auto& hook = static_cast<Database*>(self)->_commitHook;
            if (hook) hook(frames);
            return SQLITE_OK;
        },
        this);
}

void Database::limitJournal(int64_t bytes) {
    exec(("PRAGMA journal_size_limit=" + std::to_string(bytes)).c_str());
}

int Database::pageSize() {
    Statement s = prepare("PRAGMA page_size");
    return s.step() ? s.int32(0) : 4096;
}

int64_t Database::lastInsertId() const {
    return sqlite3_last_insert_rowid(_db);
}
int Database::changes() const {
    return sqlite3_changes(_db);
}

void Database::rollback() {
    // Does nothing outside a transaction, so migrate can call it even when begin itself failed.
    if (!sqlite3_get_autocommit(_db)) sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

}  // namespace gildmarch::server
