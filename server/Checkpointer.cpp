#include "Checkpointer.h"

#include "Database.h"
#include "ServerLog.h"
#include "Statement.h"

#include <algorithm>
#include <chrono>

namespace gildmarch::server {

namespace {

// A restart waits for running readers while every writer waits for it; a
// reader that takes longer than this only postpones the restart.
constexpr int kRestartWaitMillis = 500;

// A log frame is one page and its 24-byte header.
int framesIn(int64_t bytes, int pageSize) {
    return static_cast<int>(std::max<int64_t>(1, bytes / (pageSize + 24)));
}

// True when the checkpoint ran to its end: its first column is 1 when a
// reader or writer kept it from finishing.
bool checkpoint(Database& db, const char* sql) {
    try {
        Statement result = db.prepare(sql);
        return result.step() && result.int32(0) == 0;
    } catch (const StorageError& e) {
        ServerLog::line("storage: checkpoint failed: %s", e.what());
        return false;
    }
}

}  // namespace

Checkpointer::Checkpointer(std::string databaseFile, std::mutex& writer, int64_t walLimitBytes, int intervalMillis)
    : _file(std::move(databaseFile)),
      _writer(writer),
      _walLimitBytes(walLimitBytes),
      _limitFrames(framesIn(walLimitBytes, 4096)),
      _intervalMillis(intervalMillis) {}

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

void Checkpointer::noteCommit(int walFrames) {
    if (walFrames < _limitFrames.load() || _restartDue.exchange(true)) return;
    // Taking the lock orders the flag before a waiter's check of it.
    { std::lock_guard lock(_mutex); }
    _wake.notify_one();
}

bool Checkpointer::waitWhileRestartDue(int timeoutMillis) {
    std::unique_lock lock(_mutex);
    return _restartRun.wait_for(lock, std::chrono::milliseconds(timeoutMillis), [this] { return !_restartDue.load(); });
}

void Checkpointer::run() {
    std::string error;
    auto db = Database::open(_file, error);
    if (!db) {
        ServerLog::line("storage: checkpoints off, cannot open database: %s", error.c_str());
        return;
    }
    db->setBusyWait(kRestartWaitMillis);
    _limitFrames = framesIn(_walLimitBytes, db->pageSize());
    std::unique_lock lock(_mutex);
    while (!_stopping) {
        _wake.wait_for(lock, std::chrono::milliseconds(_intervalMillis),
                       [this] { return _stopping || _restartDue.load(); });
        bool last = _stopping;
        bool restart = _restartDue.load();
        lock.unlock();
        // Passive: never blocks a writer, and leaves little for the restart.
        checkpoint(*db, "PRAGMA wal_checkpoint(PASSIVE)");
        if (restart || last) {
            std::lock_guard writers(_writer);
            if (checkpoint(*db, last ? "PRAGMA wal_checkpoint(TRUNCATE)" : "PRAGMA wal_checkpoint(RESTART)")) ++_restarts;
            // Cleared only now: commits during this checkpoint need no second one.
            _restartDue = false;
        }
        lock.lock();
        _restartRun.notify_all();
    }
}

}  // namespace gildmarch::server
