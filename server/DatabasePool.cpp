/*
 * Lends connections and takes them back when a lease ends; it opens one when none is idle and
 * keeps the returned ones, so the pool grows to the peak number borrowed at once.
 */
#include "DatabasePool.h"

#include "ServerLog.h"

namespace gildmarch::server {

DatabasePool::Lease DatabasePool::acquire() {
    {
        std::lock_guard lock(_mutex);
        if (!_idle.empty()) {
            auto db = std::move(_idle.back());
            _idle.pop_back();
            return Lease(*this, std::move(db));
        }
    }
    std::string error;
    // Opened outside the lock, so a slow open holds up no other borrower.
    auto db = Database::open(_path, error);
    if (!db) {
        ServerLog::line("storage: cannot open database: %s", error.c_str());
        return Lease(*this, nullptr);
    }
    try {
        if (_walLimitBytes > 0) db->limitJournal(_walLimitBytes);
    } catch (const StorageError& e) {
        ServerLog::line("storage: cannot limit the write-ahead log: %s", e.what());
    }
    if (_onCommit) db->setCommitHook(_onCommit);
    return Lease(*this, std::move(db));
}

void DatabasePool::giveBack(std::unique_ptr<Database> db) {
    std::lock_guard lock(_mutex);
    _idle.push_back(std::move(db));
}

}  // namespace gildmarch::server
