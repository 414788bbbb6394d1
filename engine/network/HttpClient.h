#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

class HttpRequest;
class HttpResponse;

// Transfers requests one after the other on one worker thread (libcurl),
// normal priority before low, first in first out within each, and hands each
// completion to the main thread in the order the transfers finished.
//
// TLS is always verified against the certificate-authority file setting; with
// no readable CA file every HTTPS transfer fails before connecting. Plain
// http is refused unless allowed (test servers only). A time-out is a failed
// transfer.
class HttpClient {
public:
    static HttpClient* getInstance();
    // Stops the worker (an ongoing transfer is aborted, queued ones dropped
    // without completions) and joins it.
    static void destroyInstance();

    // Queue a request (retained until its completion has run). Call on the
    // main thread.
    void send(HttpRequest* request);
    void sendLowPriority(HttpRequest* request);

    void setCaFile(const std::string& path);
    std::string getCaFile() const;
    // Seconds; zero or less keeps the previous value.
    void setConnectTimeout(double seconds);
    void setTransferTimeout(double seconds);
    double getConnectTimeout() const;
    double getTransferTimeout() const;
    void setAllowPlainHttp(bool allowed);

    // Where completions go; the default hands them to the director's
    // scheduler, which runs them in the frame loop.
    using MainThreadPoster = std::function<void(std::function<void()>)>;
    void setMainThreadPoster(MainThreadPoster poster);

    // True once shutdown has begun (read by the worker's progress check).
    bool isShuttingDown() const;

    // Waits up to `seconds` until every request sent so far has its
    // completion handed to the main thread (run or not), so a headless run
    // sees the server answer between two frames. True when none is awaited
    // (also when no client exists); false when the time ran out.
    static bool waitForCompletionsPosted(double seconds);

    ~HttpClient();

private:
    struct Settings {
        std::string caFile;
        double connectTimeout = 10;
        double transferTimeout = 30;
        bool allowPlainHttp = false;
    };
    enum class Priority { Normal, Low };

    HttpClient();
    void enqueue(HttpRequest* request, Priority priority);
    void workerLoop();
    HttpRequest* nextRequest(Settings& settings);
    void transfer(void* curl, HttpRequest* request, const Settings& settings, HttpResponse* response);
    void deliver(HttpRequest* request, HttpResponse* response);

    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _posted;
    int _awaited = 0;  // sent, completion not yet posted
    std::deque<HttpRequest*> _normal;  // retained by send, released on the main thread
    std::deque<HttpRequest*> _low;
    Settings _settings;
    MainThreadPoster _poster;
    bool _stop = false;
    std::thread _worker;
};

}  // namespace engine
