#pragma once

#include "Statement.h"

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

    // Write transactions take the write lock at once, so two requests never
    // deadlock upgrading from a read.
    void begin() { exec("BEGIN IMMEDIATE"); }
    void commit() { exec("COMMIT"); }
    void rollback();

private:
    explicit Database(sqlite3* db) : _db(db) {}
    sqlite3* _db;
    std::unordered_map<std::string, sqlite3_stmt*> _statements;
};

}  // namespace gildmarch::server
