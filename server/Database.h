#pragma once

#include "Statement.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace gildmarch::server {

// One SQLite connection: write-ahead log, a busy timeout so concurrent
// writers wait for each other, and a cache of prepared statements.
class Database {
public:
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens (creating when missing) the file; nullptr and `error` on failure.
    static std::unique_ptr<Database> open(const std::string& path, std::string& error);

    // Applies the migrations numbered above the file's schema version, each
    // in its own transaction. Returns false with `error` when one fails.
    bool migrate(const std::vector<std::string>& migrations, std::string& error);
    int schemaVersion();

    Statement prepare(const std::string& sql);
    void exec(const char* sql);
    int64_t lastInsertId() const;
    int changes() const;
    // Waits up to `millis` for a lock in steps of 0.1 ms, where SQLite's own
    // busy handler sleeps one to a hundred milliseconds a step.
    void setBusyWait(int millis);
    // Called after every commit with the pages now in the write-ahead log.
    void setCommitHook(std::function<void(int walFrames)> hook);
    // A write-ahead log that restarts while longer than this is cut back to it.
    void limitJournal(int64_t bytes);
    int pageSize();

    // Write transactions take the write lock at once, so two requests never
    // deadlock upgrading from a read.
    void begin() { exec("BEGIN IMMEDIATE"); }
    void commit() { exec("COMMIT"); }
    void rollback();

private:
    explicit Database(sqlite3* db) : _db(db) {}
    sqlite3* _db;
    std::function<void(int)> _commitHook;
    int _busySteps = 0;
    std::unordered_map<std::string, sqlite3_stmt*> _statements;
};

}  // namespace gildmarch::server
