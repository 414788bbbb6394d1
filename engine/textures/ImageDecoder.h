#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "textures/Image.h"

namespace engine {

// Decodes downloaded pictures on a worker thread of its own, one after the
// other, so a slow picture never holds a frame; each result is handed to the
// main thread (through the director's scheduler, in the frame loop), where
// the caller makes its texture. Textures are only ever made on the main thread.
class ImageDecoder {
public:
    // Called on the main thread with the decoded picture (auto-released), or
    // null when it was refused (the decoder has logged why).
    using Done = std::function<void(Image*)>;
    using MainThreadPoster = std::function<void(std::function<void()>)>;

    static ImageDecoder* getInstance();
    // Stops the worker (decodings not yet handed over are dropped) and joins it.
    static void destroyInstance();

    // Queues one picture. Call on the main thread.
    void decode(std::vector<unsigned char> bytes, const std::string& nameForLog, const ImageLimits& limits, Done done);
    // Where results go; the default hands them to the director's scheduler.
    void setMainThreadPoster(MainThreadPoster poster);

    // Waits up to `seconds` until every picture queued so far has its result
    // handed to the main thread, so a headless run or a test sees it on the
    // next frame. True when none is awaited (also when no decoder exists).
    static bool waitForResultsPosted(double seconds);

    ~ImageDecoder();

private:
    struct Job {
        std::vector<unsigned char> bytes;
        std::string nameForLog;
        ImageLimits limits;
        Done done;
    };

    ImageDecoder();
    void workerLoop();

    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _posted;
    std::deque<Job> _jobs;
    int _awaited = 0;  // queued, result not yet posted
    MainThreadPoster _poster;
    bool _stop = false;
    std::thread _worker;
};

}  // namespace engine
