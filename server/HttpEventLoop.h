#pragma once

#include "HttpConnection.h"
#include "HttpRouter.h"
#include "WorkerPool.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

typedef struct ssl_ctx_st SSL_CTX;

namespace gildmarch::server {

// One socket thread of the listener: it accepts from the shared listening
// socket, runs every connection it accepted with epoll, hands whole requests
// to the worker pool and writes the answers the workers send back.
//
// No connection can hold it: every phase but Handling has a deadline (the
// handshake and the whole request from their first byte, an idle kept-alive
// connection, an answer the client stops reading, the linger after a
// refusal). At its share of the connection limit it makes room for a new
// connection by closing, in this order, a refused one still lingering, the
// one that has been opening longest (handshake or first request, never
// answered: a flood's), the longest-idle kept-alive one, the request that
// has been reading longest, else the answer that has stood still longest.
// Players' connections in use keep their place while others can go.
class HttpEventLoop {
public:
    struct Limits {
        int requestMillis = 10000;
        int keepAliveMillis = 5000;
        int lingerMillis = 2000;
        size_t maxBodyBytes = 1 << 20;
        size_t maxConnections = 5000;
    };

    HttpEventLoop(int listenFd, SSL_CTX* tls, const HttpRouter& router, WorkerPool& workers, Limits limits);
    ~HttpEventLoop();
    HttpEventLoop(const HttpEventLoop&) = delete;
    HttpEventLoop& operator=(const HttpEventLoop&) = delete;

    // False (with `error`) when epoll or its wake-up cannot be set up.
    bool start(std::string& error);
    // Stops the thread; connections close when the loop is destroyed.
    void stop();

private:
    using Clock = std::chrono::steady_clock;
    using Phase = HttpConnection::Phase;
    static constexpr int kPhases = static_cast<int>(Phase::Closed);
    // The lists: one per phase, and one for connections reading that were
    // never answered yet (opening).
    static constexpr int kOpening = kPhases;
    static constexpr int kLists = kPhases + 1;
    // The lists whose connections have a deadline (Handling has none).
    static constexpr int kTimedLists[] = {static_cast<int>(Phase::Idle), kOpening, static_cast<int>(Phase::Reading),
                                          static_cast<int>(Phase::Writing), static_cast<int>(Phase::Lingering)};

    struct Slot {
        std::unique_ptr<HttpConnection> connection;
        int listed = kOpening;
        Clock::time_point since;
        std::list<uint64_t>::iterator place;
        uint32_t events = 0;
        size_t unsent = 0;  // while Writing: the answer bytes left at the last look
    };
    struct Answer {
        uint64_t id;
        HttpResponse response;
    };

    void run();
    void acceptAll();
    void adopt(int fd, std::string peer);
    bool evictOne();
    void shedOne();
    void onEvent(uint64_t id, uint32_t events);
    void settle(uint64_t id, Slot& slot, HttpConnection::Wait wait);
    std::optional<HttpResponse> dispatch(uint64_t id, Slot& slot);
    void postAnswer(uint64_t id, HttpResponse response);
    void takeAnswers();
    void track(uint64_t id, Slot& slot);
    void watch(uint64_t id, Slot& slot, uint32_t events);
    void close(uint64_t id);
    void expire(Clock::time_point now);
    int waitMillis(Clock::time_point now) const;
    std::chrono::milliseconds limit(int list) const;
    static int listOf(const HttpConnection& connection);

    int _listenFd;
    SSL_CTX* _tls;
    const HttpRouter& _router;
    WorkerPool& _workers;
    Limits _limits;
    int _epoll = -1;
    int _wakeFd = -1;
    int _spareFd = -1;  // given up to refuse a connection when no descriptor is left
    std::atomic<bool> _stopping{false};
    std::thread _thread;
    uint64_t _nextId = 2;  // 0 and 1 stand for the listening socket and the wake-up
    std::unordered_map<uint64_t, Slot> _slots;
    std::list<uint64_t> _byPhase[kLists];  // oldest first
    std::mutex _answersMutex;
    std::vector<Answer> _answers;
};

}  // namespace gildmarch::server
