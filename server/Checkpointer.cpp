#include "Checkpointer.h"

#include "Database.h"
#include "ServerLog.h"

#include <chrono>

namespace gildmarch::server {

Checkpointer::Checkpointer(std::string databaseFile, int intervalMillis)
    : _file(std::move(databaseFile)), _intervalMillis(intervalMillis) {}

Checkpointer::~Checkpointer() {
    stop();
}

void Checkpointer::start() {
    if (_thread.joinable()) return;
    _stopping = false;
    _thread = std::thread([this] { run(); });
}

void Checkpointer::stop() {
    if (!_thread.joinable()) return;
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    _thread.join();
}

void Checkpointer::run() {
    std::string error;
    auto db = Database::open(_file, error);
    if (!db) {
        ServerLog::line("storage: checkpoints off, cannot open database: %s", error.c_str());
        return;
    }
    std::unique_lock lock(_mutex);
    while (!_stopping) {
        _wake.wait_for(lock, std::chrono::milliseconds(_intervalMillis), [this] { return _stopping; });
        bool last = _stopping;
        lock.unlock();
        try {
            // Passive: never blocks a writer; the last one empties the log.
            db->exec(last ? "PRAGMA wal_checkpoint(TRUNCATE)" : "PRAGMA wal_checkpoint(PASSIVE)");
        } catch (const StorageError& e) {
            ServerLog::line("storage: checkpoint failed: %s", e.what());
        }
        lock.lock();
    }
}

}  // namespace gildmarch::server
