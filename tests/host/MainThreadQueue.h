#pragma once
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

// The main thread's side of the HTTP client in tests: the client posts its
// completions here (HttpClient::setMainThreadPoster) and the test runs them
// on its own thread, as the frame loop would, waiting for each without sleeps.
class MainThreadQueue {
public:
    void post(std::function<void()> task)
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _tasks.push_back(std::move(task));
        _posted.notify_all();
    }
    // Runs posted tasks until done() holds, calling afterEach after every
    // task; false when the limit passes first.
    bool runUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(10),
                  const std::function<void()>& afterEach = nullptr)
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            std::function<void()> task;
            {
                std::unique_lock<std::mutex> lock(_mutex);
                if (!_posted.wait_until(lock, deadline, [this] { return !_tasks.empty(); })) return false;
                task = std::move(_tasks.front());
                _tasks.pop_front();
            }
            task();
            if (afterEach) afterEach();
        }
        return true;
    }
    // Runs the next task, waiting for it up to the limit.
    bool runOne(std::chrono::seconds limit = std::chrono::seconds(10))
    {
        bool ran = false;
        return runUntil([&] { return ran; }, limit, [&] { ran = true; });
    }
    bool waitForPost(std::chrono::seconds limit = std::chrono::seconds(10))
    {
        std::unique_lock<std::mutex> lock(_mutex);
        return _posted.wait_for(lock, limit, [this] { return !_tasks.empty(); });
    }
    void runAll()
    {
        while (true) {
            std::function<void()> task;
            {
                std::lock_guard<std::mutex> lock(_mutex);
                if (_tasks.empty()) return;
                task = std::move(_tasks.front());
                _tasks.pop_front();
            }
            task();
        }
    }

private:
    std::mutex _mutex;
    std::condition_variable _posted;
    std::deque<std::function<void()>> _tasks;
};
