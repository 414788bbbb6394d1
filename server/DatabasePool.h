#pragma once

#include "Database.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace gildmarch::server {

// Connections shared by the worker threads: a request borrows one for its
// whole transaction and gives it back; new ones are opened on demand.
class DatabasePool {
public:
    class Lease {
    public:
        Lease(DatabasePool& pool, std::unique_ptr<Database> db) : _pool(pool), _db(std::move(db)) {}
        ~Lease() {
            if (_db) _pool.giveBack(std::move(_db));
        }
        Lease(Lease&&) = default;
        Database* operator->() const { return _db.get(); }
        Database& operator*() const { return *_db; }
        explicit operator bool() const { return _db != nullptr; }

    private:
        DatabasePool& _pool;
        std::unique_ptr<Database> _db;
    };

    // Every connection gets `onCommit` as its commit hook and the journal
    // limit `walLimitBytes` (see Database); 0 leaves both out.
    explicit DatabasePool(std::string path, int64_t walLimitBytes = 0, std::function<void(int walFrames)> onCommit = {})
        : _path(std::move(path)), _walLimitBytes(walLimitBytes), _onCommit(std::move(onCommit)) {}

    // A connection, or an empty lease (logged) when the file cannot be opened.
    Lease acquire();

    // One writer at a time inside this process: waiting here is a wake-up,
    // while SQLite's busy handler would sleep and poll.
    std::mutex& writer() { return _writer; }

private:
    void giveBack(std::unique_ptr<Database> db);
    std::string _path;
    int64_t _walLimitBytes;
    std::function<void(int)> _onCommit;
    std::mutex _writer;
    std::mutex _mutex;
    std::vector<std::unique_ptr<Database>> _idle;
};

}  // namespace gildmarch::server
