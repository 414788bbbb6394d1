/*
 * Runs one thread that accepts TLS connections, moves each along as its socket allows, and closes
 * those that exceed their time. Epoll events carry an id that leads to a slot; the connection's
 * advance() says what to wait for, and settle() turns that into the next epoll interest or a call
 * to the handler. Handlers run on this thread or on a worker, whose answer comes back through a
 * locked queue and an eventfd. Slots and phase lists belong to the socket thread alone while it
 * runs; workers touch only the queue and the eventfd.
 */
#include "HttpEventLoop.h"

#include "ServerLog.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/ssl.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>

namespace gildmarch::server {

namespace {

// These two ids share the epoll data field with connection ids, so no connection may be numbered 0
// or 1.
constexpr uint64_t kListenId = 0;
constexpr uint64_t kWakeId = 1;
// The listening socket is level-triggered, so connections left in its queue are reported again.
constexpr int kAcceptsPerWake = 64;  // then the other loops get their turn
constexpr int kEventsPerWait = 256;

// An address that is neither IPv4 nor IPv6 gives an empty string.
std::string peerAddress(const sockaddr_storage& address) {
    char text[INET6_ADDRSTRLEN] = "";
    if (address.ss_family == AF_INET)
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(address).sin_addr, text, sizeof text);
    else if (address.ss_family == AF_INET6)
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6&>(address).sin6_addr, text, sizeof text);
    return text;
}

}  // namespace

HttpEventLoop::HttpEventLoop(int listenFd, SSL_CTX* tls, const HttpRouter& router, WorkerPool& workers, Limits limits)
    : _listenFd(listenFd), _tls(tls), _router(router), _workers(workers), _limits(limits) {}

HttpEventLoop::~HttpEventLoop() {
    // The thread must be gone before the slots are cleared, since it uses them without a lock. The
    // descriptors go last because the thread waits on them.
    stop();
    _slots.clear();
    for (int fd : {_epoll, _wakeFd, _spareFd})
        if (fd >= 0) ::close(fd);
}

bool HttpEventLoop::start(std::string& error) {
    _epoll = epoll_create1(EPOLL_CLOEXEC);
    _wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    _spareFd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    // Every loop waits on the listening socket; the kernel wakes only one of them per connection.
    epoll_event listen{EPOLLIN | EPOLLEXCLUSIVE, {.u64 = kListenId}};
    epoll_event wake{EPOLLIN, {.u64 = kWakeId}};
    // The checks run left to right, so errno still belongs to the first call that failed when the
    // message is built.
    if (_epoll < 0 || _wakeFd < 0 || epoll_ctl(_epoll, EPOLL_CTL_ADD, _listenFd, &listen) != 0 ||
        epoll_ctl(_epoll, EPOLL_CTL_ADD, _wakeFd, &wake) != 0) {
        error = std::string("cannot set up the socket thread: ") + std::strerror(errno);
        return false;
    }
    // Started last, so the thread finds every descriptor in place.
    _thread = std::thread([this] { run(); });
    return true;
}

void HttpEventLoop::stop() {
    // Makes a second call, or a call without a successful start(), do nothing.
    if (!_thread.joinable()) return;
    _stopping = true;
    // The flag alone would not be seen until epoll_wait() times out; the write ends the wait at
    // once. The flag is set first so that the woken thread finds it.
    uint64_t one = 1;
    (void)!::write(_wakeFd, &one, sizeof one);
    _thread.join();
}

void HttpEventLoop::run() {
    epoll_event events[kEventsPerWait];
    while (!_stopping) {
        // An interrupted wait returns -1, which skips the event loop below and goes straight on to
        // the time limits.
        int count = epoll_wait(_epoll, events, kEventsPerWait, waitMillis(Clock::now()));
        for (int i = 0; i < count && !_stopping; ++i) {
            uint64_t id = events[i].data.u64;
            if (id == kListenId)
                acceptAll();
            else if (id == kWakeId)
                takeAnswers();
            else
                onEvent(id, events[i].events);
        }
        // Runs after every wake, so a steady flow of events cannot put off the time limits.
        expire(Clock::now());
    }
}

void HttpEventLoop::acceptAll() {
    for (int i = 0; i < kAcceptsPerWake; ++i) {
        sockaddr_storage address{};
        socklen_t size = sizeof address;
        int fd = accept4(_listenFd, reinterpret_cast<sockaddr*>(&address), &size, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EMFILE || errno == ENFILE) {
                // Closing a connection frees a descriptor, and the next round tries the accept
                // again with it.
                if (!evictOne()) shedOne();
                continue;
            }
            // These concern a single connection or a signal, so the next one in the queue is still
            // worth trying.
            if (errno == ECONNABORTED || errno == EPROTO || errno == EINTR) continue;
            return;  // EAGAIN: another loop took it, or nothing is left
        }
        // At the limit a new client takes the place of an existing one, and is turned away only
        // when nothing can be evicted.
        if (_slots.size() >= _limits.maxConnections && !evictOne()) {
            ::close(fd);  // every connection here is being answered
            continue;
        }
        // Small answers must not wait for delayed acknowledgements.
        int one = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        adopt(fd, peerAddress(address));
    }
}

void HttpEventLoop::adopt(int fd, std::string peer) {
    SSL* ssl = SSL_new(_tls);
    // Until the connection object exists, both the TLS object and the socket have to be released
    // by hand. SSL_free() accepts null.
    if (!ssl || SSL_set_fd(ssl, fd) != 1) {
        SSL_free(ssl);
        ::close(fd);
        return;
    }
    // Ids count up and are not reused, unlike descriptors. A late event or a worker's answer for a
    // closed connection therefore finds no slot, and cannot reach a newer client.
    uint64_t id = _nextId++;
    Slot& slot = _slots[id];
    // From here the connection owns the socket and the TLS object, so failures below go through
    // close(id), which destroys it.
    slot.connection = std::make_unique<HttpConnection>(fd, ssl, std::move(peer), _limits.maxBodyBytes);
    slot.since = Clock::now();
    slot.listed = kOpening;
    auto& list = _byPhase[kOpening];
    // The iterator is kept so that track() and close() can remove the entry without searching the
    // list.
    slot.place = list.insert(list.end(), id);
    epoll_event event{EPOLLIN, {.u64 = id}};
    if (epoll_ctl(_epoll, EPOLL_CTL_ADD, fd, &event) != 0) {
        close(id);
        return;
    }
    slot.events = EPOLLIN;
}

// Makes room (the order is the class comment's). False when every
// connection is with a handler.
bool HttpEventLoop::evictOne() {
    for (int index : {static_cast<int>(Phase::Lingering), kOpening, static_cast<int>(Phase::Idle),
                      static_cast<int>(Phase::Reading), static_cast<int>(Phase::Writing)}) {
        auto& list = _byPhase[index];
        if (!list.empty()) {
            // Lists are filled at the back, so the front is the connection whose current period
            // began first.
            close(list.front());
            return true;
        }
    }
    return false;
}

// Out of descriptors with nothing to close: accept and drop one connection
// with the spare descriptor, so the waiting connect fails at once instead of
// the listening socket waking every loop forever.
void HttpEventLoop::shedOne() {
    if (_spareFd < 0) return;
    ::close(_spareFd);
    int fd = accept4(_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd >= 0) ::close(fd);
    _spareFd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
}

void HttpEventLoop::onEvent(uint64_t id, uint32_t events) {
    auto it = _slots.find(id);
    // An earlier event of the same batch may have closed this connection.
    if (it == _slots.end()) return;
    Slot& slot = it->second;
    // A connection reset while its handler runs: its answer has nowhere to go.
    if ((events & (EPOLLHUP | EPOLLERR)) && slot.connection->phase() == Phase::Handling) {
        close(id);
        return;
    }
    settle(id, slot, slot.connection->advance());
}

void HttpEventLoop::settle(uint64_t id, Slot& slot, HttpConnection::Wait wait) {
    using Wait = HttpConnection::Wait;
    // A loop, not recursion: a client may pipeline any number of requests.
    for (;;) {
        if (wait == Wait::Closed) {
            // This destroys the slot, so the reference must not be used afterwards.
            close(id);
            return;
        }
        track(id, slot);
        // While a handler has the request the interest is 0. Otherwise unread pipelined bytes
        // would wake the level-triggered epoll again and again; hang-ups and errors are reported
        // even so.
        uint32_t events = wait == Wait::Readable ? EPOLLIN : wait == Wait::Writable ? EPOLLOUT : 0u;
        watch(id, slot, events);
        if (wait != Wait::RequestReady) return;
        std::optional<HttpResponse> now = dispatch(id, slot);
        // A worker has the request now; takeAnswers() will carry on from here.
        if (!now) return;
        slot.connection->respond(*now);
        wait = slot.connection->advance();
    }
}

// Hands the request to its handler; answers at once when it runs on this
// thread (or has no handler), else later through postAnswer().
std::optional<HttpResponse> HttpEventLoop::dispatch(uint64_t id, Slot& slot) {
    HttpRequest request = slot.connection->takeRequest();
    const HttpRouter::Route* route = _router.find(request.method, request.path);
    // Such a handler runs inside the event loop, so while it works every other connection of this
    // loop waits.
    if (!route || route->onSocketThread) {
        HttpResponse response;
        if (route)
            route->handler(request, response);
        else
            response.status = 404;
        return response;
    }
    // The job holds the id and not the slot, since the connection may close first. It also holds
    // this loop and a pointer to the route, so both must outlive it.
    _workers.post([this, id, route, request = std::move(request)] {
        HttpResponse response;
        try {
            route->handler(request, response);
        } catch (const std::exception& e) {
            ServerLog::line("http: handler for %s failed: %s", route->path.c_str(), e.what());
            // Replaces whatever the handler had filled in before it threw, so no half-built answer
            // goes out.
            response = HttpResponse{500, "", ""};
        }
        postAnswer(id, std::move(response));
    });
    return std::nullopt;
}

// Called by workers: the answer waits for the socket thread.
void HttpEventLoop::postAnswer(uint64_t id, HttpResponse response) {
    {
        std::lock_guard lock(_answersMutex);
        _answers.push_back({id, std::move(response)});
    }
    // Written after the answer is queued, so the woken thread is sure to find it.
    uint64_t one = 1;
    (void)!::write(_wakeFd, &one, sizeof one);
}

void HttpEventLoop::takeAnswers() {
    // The read resets the counter and has to come before the swap. An answer posted after the swap
    // then raises it again; in the other order that wake could be lost.
    uint64_t count = 0;
    (void)!::read(_wakeFd, &count, sizeof count);
    std::vector<Answer> answers;
    {
        std::lock_guard lock(_answersMutex);
        // Takes the whole batch in one step, so workers are not held up while the answers are
        // written.
        answers.swap(_answers);
    }
    for (Answer& a : answers) {
        auto it = _slots.find(a.id);
        if (it == _slots.end()) continue;  // closed meanwhile
        it->second.connection->respond(a.response);
        settle(a.id, it->second, it->second.connection->advance());
    }
}

// Keeps the connection in the list of its phase; a new phase starts its clock.
int HttpEventLoop::listOf(const HttpConnection& connection) {
    Phase phase = connection.phase();
    // Until the first answer, reading counts as opening: the handshake and the first request share
    // one period, and such connections are evicted before idle ones.
    return phase == Phase::Reading && !connection.answeredOnce() ? kOpening : static_cast<int>(phase);
}

void HttpEventLoop::track(uint64_t id, Slot& slot) {
    int now = listOf(*slot.connection);
    // Staying in the same phase doesn't restart the clock, so a client sending a byte now and then
    // still runs out of time.
    if (now == slot.listed) return;
    _byPhase[slot.listed].erase(slot.place);
    auto& list = _byPhase[now];
    // Appending with a fresh time keeps each list sorted, oldest first, which expire() and
    // waitMillis() rely on when they look only at the front.
    slot.place = list.insert(list.end(), id);
    slot.listed = now;
    slot.since = Clock::now();
    // The starting mark against which expire() measures the client's progress.
    if (now == static_cast<int>(Phase::Writing)) slot.unsent = slot.connection->unsentBytes();
}

void HttpEventLoop::watch(uint64_t id, Slot& slot, uint32_t events) {
    // Saves a system call when the interest is unchanged.
    if (events == slot.events) return;
    epoll_event event{events, {.u64 = id}};
    epoll_ctl(_epoll, EPOLL_CTL_MOD, slot.connection->fd(), &event);
    slot.events = events;
}

void HttpEventLoop::close(uint64_t id) {
    auto it = _slots.find(id);
    if (it == _slots.end()) return;
    Slot& slot = it->second;
    _byPhase[slot.listed].erase(slot.place);
    // Must come before the erase, which destroys the connection and with it closes the descriptor.
    epoll_ctl(_epoll, EPOLL_CTL_DEL, slot.connection->fd(), nullptr);
    _slots.erase(it);
}

std::chrono::milliseconds HttpEventLoop::limit(int list) const {
    if (list == kOpening) return std::chrono::milliseconds(_limits.requestMillis);
    switch (static_cast<Phase>(list)) {
        case Phase::Idle:
            return std::chrono::milliseconds(_limits.keepAliveMillis);
        case Phase::Reading:
        case Phase::Writing:
            return std::chrono::milliseconds(_limits.requestMillis);
        case Phase::Lingering:
            return std::chrono::milliseconds(_limits.lingerMillis);
        default:
            // Stands for no limit. It is far too large to add to a time point, so a list with this
            // value must stay out of waitMillis().
            return std::chrono::milliseconds::max();
    }
}

void HttpEventLoop::expire(Clock::time_point now) {
    for (int index : kTimedLists) {
        auto& list = _byPhase[index];
        const bool writing = index == static_cast<int>(Phase::Writing);
        // Stops at the first entry still within its time, since those behind it started later.
        while (!list.empty() && now - _slots.at(list.front()).since >= limit(index)) {
            uint64_t id = list.front();
            Slot& slot = _slots.at(id);
            size_t unsent = writing ? slot.connection->unsentBytes() : 0;
            // Only an answer being written can earn more time. If 500000 bytes were left at the
            // last look and 420000 are now, it gets a new period; if 420000 are still left after
            // that, it is closed.
            if (unsent >= slot.unsent || !writing) {
                close(id);
                continue;
            }
            // The client took some of the answer since the last look: a new period.
            slot.unsent = unsent;
            slot.since = now;
            // With its new start time the entry belongs at the back. Splicing moves the node
            // itself, so slot.place stays valid.
            list.splice(list.end(), list, slot.place);
        }
    }
}

int HttpEventLoop::waitMillis(Clock::time_point now) const {
    // With no nearer deadline the thread wakes once a second.
    auto soonest = std::chrono::milliseconds(1000);
    for (int index : kTimedLists) {
        const auto& list = _byPhase[index];
        if (list.empty()) continue;
        auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(_slots.at(list.front()).since + limit(index) - now);
        // The cast drops fractions, so 2.7 ms left would become 2 and wake the loop too early,
        // with nothing yet due. The extra millisecond makes it 3.
        soonest = std::min(soonest, left + std::chrono::milliseconds(1));
    }
    // A deadline already past gives 0, a poll that returns at once; a negative timeout would make
    // epoll_wait() wait without end.
    return static_cast<int>(std::max<int64_t>(0, soonest.count()));
}

}  // namespace gildmarch::server
