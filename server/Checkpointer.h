#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace gildmarch::server {

// Copies the write-ahead log back into the database file on a thread of its
// own, so no request waits for a checkpoint (and its disk flush) after its
// commit. Request connections turn automatic checkpoints off.
class Checkpointer {
public:
    explicit Checkpointer(std::string databaseFile, int intervalMillis = 200);
    ~Checkpointer();
    Checkpointer(const Checkpointer&) = delete;
    Checkpointer& operator=(const Checkpointer&) = delete;

    void start();
    // Stops the thread after a last checkpoint that empties the log.
    void stop();

private:
    void run();

    std::string _file;
    int _intervalMillis;
    std::mutex _mutex;
    std::condition_variable _wake;
    bool _stopping = false;
    std::thread _thread;
};

}  // namespace gildmarch::server
