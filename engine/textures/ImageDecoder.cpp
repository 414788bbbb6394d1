/*
 * Moves picture decoding off the main thread: decode() queues a job, the one worker decodes jobs
 * in order, and a poster carries each picture and its callback back. _mutex guards the queue, the
 * stop flag, the poster and the count of awaited results; decoding and posting run with it
 * released. _wake tells the worker of a new job or of stopping, and _posted tells a waiter that
 * the count has dropped.
 */
#include "textures/ImageDecoder.h"

#include <chrono>

#include "network/MainThreadPost.h"

namespace engine {

namespace {
ImageDecoder* sharedDecoder = nullptr;
}  // namespace

ImageDecoder* ImageDecoder::getInstance()
{
    if (!sharedDecoder) sharedDecoder = new ImageDecoder();
    return sharedDecoder;
}

void ImageDecoder::destroyInstance()
{
    delete sharedDecoder;
    sharedDecoder = nullptr;
}

// _worker is declared last in the class, so the mutex, conditions, queue and flags exist before
// the thread enters workerLoop().
ImageDecoder::ImageDecoder() : _poster(defaultMainThreadPoster()), _worker([this] { workerLoop(); }) {}

ImageDecoder::~ImageDecoder()
{
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stop = true;
    }
    _wake.notify_all();
    _worker.join();
}

void ImageDecoder::setMainThreadPoster(MainThreadPoster poster)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _poster = poster ? std::move(poster) : defaultMainThreadPoster();
}

void ImageDecoder::decode(std::vector<unsigned char> bytes, const std::string& nameForLog, const ImageLimits& limits,
                          Done done)
{
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _jobs.push_back(Job{std::move(bytes), nameForLog, limits, std::move(done)});
        ++_awaited;
    }
    _wake.notify_one();
}

bool ImageDecoder::waitForResultsPosted(double seconds)
{
    ImageDecoder* decoder = sharedDecoder;
    if (!decoder) return true;
    std::unique_lock<std::mutex> lock(decoder->_mutex);
    return decoder->_posted.wait_for(lock, std::chrono::duration<double>(seconds > 0 ? seconds : 0),
                                     [decoder] { return decoder->_awaited == 0; });
}

void ImageDecoder::workerLoop()
{
    while (true) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(_mutex);
            _wake.wait(lock, [this] { return _stop || !_jobs.empty(); });
            // Stop is tested before the queue is used, so pictures still queued are dropped and
            // their callbacks never run.
            if (_stop) return;
            job = std::move(_jobs.front());
            _jobs.pop_front();
        }
        // Not auto-released here: the pool belongs to the main thread. The
        // picture is touched by one thread at a time, this one until posted.
        Image* image = new Image();
        if (!image->initWithImageData(job.bytes.data(), job.bytes.size(), job.nameForLog, job.limits)) {
            image->release();
            image = nullptr;
        }
        MainThreadPoster poster;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            poster = _poster;
        }
        poster([image, done = std::move(job.done)] {
            if (image) image->autorelease();
            if (done) done(image);
        });
        {
            // Counted down only after the poster has returned: a count of 0 means the results were
            // handed over, not that their callbacks have run.
            std::lock_guard<std::mutex> lock(_mutex);
            --_awaited;
        }
        _posted.notify_all();
    }
}

}  // namespace engine
