/*
 * Worker threads wait on one condition variable and take jobs from a queue guarded by one mutex,
 * which also guards the stop flag.
 */
#include "WorkerPool.h"

namespace gildmarch::server {

WorkerPool::WorkerPool(int threads) {
    for (int i = 0; i < threads; ++i) _threads.emplace_back([this] { run(); });
}

WorkerPool::~WorkerPool() {
    stop();
}

void WorkerPool::post(std::function<void()> job) {
    {
        std::lock_guard lock(_mutex);
        if (_stopping) return;
        _jobs.push_back(std::move(job));
    }
    _wake.notify_one();
}

// Must not be called from a job, since a thread cannot join itself. A second call finds nothing
// left to join, so the destructor may follow an explicit stop.
void WorkerPool::stop() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
        _jobs.clear();
    }
    _wake.notify_all();
    for (auto& thread : _threads)
        if (thread.joinable()) thread.join();
}

void WorkerPool::run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _stopping || !_jobs.empty(); });
        if (_stopping) return;
        auto job = std::move(_jobs.front());
        _jobs.pop_front();
        // Unlocked while the job runs, so other workers can take jobs and the job itself may post
        // more.
        lock.unlock();
        job();
        lock.lock();
    }
}

}  // namespace gildmarch::server
