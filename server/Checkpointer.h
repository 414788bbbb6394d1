#pragma once

#include <atomic>
#include <cstdint>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace gildmarch::server {

// Copies the write-ahead log back into the database file on a thread of its
// own, so no request waits for a checkpoint (and its disk flush) after its
// commit. Request connections turn automatic checkpoints off.
//
// The log stays bounded under any load: a commit that leaves it above its
// limit wakes the thread, which checkpoints the whole log
// while holding the in-process writer lock (RESTART), so the next commit
// writes the log from its start again and cuts the file back to the limit.
// Passive checkpoints alone never catch up with a steady stream of writers,
// and the log would grow until the stop. Between a commit over the limit and
// the restart, writers go on (the copy before the locked part blocks nobody),
// so the file's peak is the limit plus what they add meanwhile: more when the
// disk is slow to flush.
class Checkpointer {
public:
    // `writer` is the lock every writer of this process holds (DatabasePool::writer).
    Checkpointer(std::string databaseFile, std::mutex& writer, int64_t walLimitBytes, int intervalMillis = 200);
    ~Checkpointer();
    Checkpointer(const Checkpointer&) = delete;
    Checkpointer& operator=(const Checkpointer&) = delete;

    void start();
    // Stops the thread after a last checkpoint that empties the log.
    void stop();

    // A commit hook: `walFrames` pages are now in the log. Cheap; any thread.
    void noteCommit(int walFrames);

    // Waits while a restart is due (asked for by a commit over the limit and
    // not yet run), at most `timeoutMillis`; false when one still is.
    bool waitWhileRestartDue(int timeoutMillis);
    // Restarts run to their end so far (a reader can postpone one).
    int restarts() const { return _restarts.load(); }

private:
    void run();

    std::string _file;
    std::mutex& _writer;
    int64_t _walLimitBytes;
    std::atomic<int> _limitFrames;  // the limit in log frames of a page and its header
    int _intervalMillis;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _restartRun;
    bool _stopping = false;
    std::atomic<bool> _restartDue{false};
    std::atomic<int> _restarts{0};
    std::thread _thread;
};

}  // namespace gildmarch::server
