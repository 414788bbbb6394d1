/*
 * Opens loopback sockets to the server, puts TLS on them when asked, and reads HTTP/1 answers
 * against deadlines on the steady clock. Sockets connect without blocking and are then switched to
 * blocking, with time limits on sending and receiving. Reading goes through receive(), whose
 * result tells data, a close and a timeout apart. Bytes that were read but not yet used wait in
 * _input, which readStatus() and serverHasSpoken() share.
 */
#include "RawConnection.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/err.h>
#include <openssl/x509v3.h>

#include <chrono>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace gildmarch::testing {

namespace {

using Clock = std::chrono::steady_clock;

int openSocket(int port) {
    // A server that closes while we write must fail the write, not end the test.
    static const bool ignored = std::signal(SIGPIPE, SIG_IGN) != SIG_ERR;
    (void)ignored;
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A non-blocking connect normally reports EINPROGRESS; the outcome is collected later by poll
    // and connected().
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 && errno != EINPROGRESS) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// poll also wakes for a refused connection, so only SO_ERROR tells whether the connect succeeded.
bool connected(int fd) {
    int error = 0;
    socklen_t size = sizeof error;
    return getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
}

void makeBlocking(int fd) {
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // Without Nagle's delay small writes leave at once, which byte-by-byte sending depends on.
    int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    timeval sendLimit{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &sendLimit, sizeof sendLimit);
}

Clock::time_point after(double seconds) {
    return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

double secondsLeft(Clock::time_point until) {
    return std::chrono::duration<double>(until - Clock::now()).count();
}

}  // namespace

std::vector<RawConnection> RawConnection::connectMany(int port, int count, double seconds) {
    std::vector<pollfd> pending;
    for (int i = 0; i < count; ++i) {
        int fd = openSocket(port);
        if (fd >= 0) pending.push_back({fd, POLLOUT, 0});
    }
    std::vector<RawConnection> done;
    auto until = after(seconds);
    // The added millisecond rounds the wait up; a rest of 0.4 ms would otherwise become 0 and make
    // the loop spin.
    while (!pending.empty() && secondsLeft(until) > 0) {
        ::poll(pending.data(), pending.size(), static_cast<int>(secondsLeft(until) * 1000) + 1);
        std::vector<pollfd> still;
        for (const pollfd& p : pending) {
            if (!p.revents) {
                still.push_back({p.fd, POLLOUT, 0});
            } else if (connected(p.fd)) {
                makeBlocking(p.fd);
                done.push_back(RawConnection(p.fd));
            } else {
                ::close(p.fd);
            }
        }
        pending = std::move(still);
    }
    for (const pollfd& p : pending) ::close(p.fd);
    return done;
}

std::optional<RawConnection> RawConnection::connect(int port) {
    auto one = connectMany(port, 1, 5);
    if (one.empty()) return std::nullopt;
    return std::move(one.front());
}

RawConnection::RawConnection(RawConnection&& other) noexcept
    : _fd(other._fd), _ctx(other._ctx), _ssl(other._ssl), _input(std::move(other._input)) {
    // The source must give up its handles, or its destructor would free them a second time.
    other._fd = -1;
    other._ctx = nullptr;
    other._ssl = nullptr;
}

RawConnection& RawConnection::operator=(RawConnection&& other) noexcept {
    if (this != &other) {
        // Releases the old handles and resets them, so the swaps leave other empty.
        close();
        std::swap(_fd, other._fd);
        std::swap(_ctx, other._ctx);
        std::swap(_ssl, other._ssl);
        _input = std::move(other._input);
    }
    return *this;
}

RawConnection::~RawConnection() {
    close();
}

void RawConnection::close() {
    // SSL_set_fd leaves the descriptor with its owner, so SSL_free does not close it. The resets
    // below make a second close() harmless.
    if (_ssl) SSL_free(_ssl);
    if (_ctx) SSL_CTX_free(_ctx);
    if (_fd >= 0) ::close(_fd);
    _ssl = nullptr;
    _ctx = nullptr;
    _fd = -1;
}

// Call it once, on a connected socket. After a failure the objects made so far stay in the members
// until close() frees them.
bool RawConnection::startTls(const std::string& caFile) {
    _ctx = SSL_CTX_new(TLS_client_method());
    if (!_ctx || SSL_CTX_load_verify_locations(_ctx, caFile.c_str(), nullptr) != 1) return false;
    SSL_CTX_set_verify(_ctx, SSL_VERIFY_PEER, nullptr);
    _ssl = SSL_new(_ctx);
    SSL_set_tlsext_host_name(_ssl, "localhost");
    // Chain verification alone would accept any certificate from this CA; this also ties it to the
    // host name.
    SSL_set1_host(_ssl, "localhost");
    SSL_set_fd(_ssl, _fd);
    timeval limit{5, 0};
    ::setsockopt(_fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    return SSL_connect(_ssl) == 1;
}

bool RawConnection::send(std::string_view bytes) {
    // A plain send may take only part of the bytes, so the rest is offered again until none is
    // left.
    while (!bytes.empty()) {
        int n = _ssl ? SSL_write(_ssl, bytes.data(), static_cast<int>(bytes.size()))
                     : static_cast<int>(::send(_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL));
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// More than 0: bytes read; 0: the server closed or reset; -1: nothing came in time.
int RawConnection::receive(char* buffer, int size, double seconds) {
    if (seconds <= 0) return -1;
    // Bytes OpenSSL has already decrypted no longer make the socket readable, so polling for them
    // could time out with data at hand.
    if (!_ssl || SSL_pending(_ssl) == 0) {
        pollfd p{_fd, POLLIN, 0};
        int ready = ::poll(&p, 1, static_cast<int>(seconds * 1000) + 1);
        if (ready == 0) return -1;
        if (ready < 0) return 0;
    }
    // A readable socket may hold just part of a TLS record, so the read needs its own limit: 1.5
    // seconds become 1 s and 500000 µs.
    auto micros = static_cast<long>(seconds * 1e6);
    timeval limit{micros / 1000000, micros % 1000000};
    ::setsockopt(_fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    if (_ssl) {
        int n = SSL_read(_ssl, buffer, size);
        if (n > 0) return n;
        return SSL_get_error(_ssl, n) == SSL_ERROR_WANT_READ ? -1 : 0;
    }
    auto n = ::recv(_fd, buffer, static_cast<size_t>(size), 0);
    if (n > 0) return static_cast<int>(n);
    return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) ? -1 : 0;
}

std::optional<int> RawConnection::readStatus(double seconds, std::string* body, double pauseSeconds) {
    auto until = after(seconds);
    char buffer[65536];
    size_t headEnd;
    while ((headEnd = _input.find("\r\n\r\n")) == std::string::npos) {
        int n = receive(buffer, sizeof buffer, secondsLeft(until));
        if (n <= 0) return std::nullopt;
        _input.append(buffer, static_cast<size_t>(n));
    }
    std::string head = _input.substr(0, headEnd);
    // "HTTP/1.1 " takes 9 characters and the status 3 more, hence the minimum of 12 and the offset
    // of 9.
    if (head.rfind("HTTP/1.", 0) != 0 || head.size() < 12) return std::nullopt;
    int status = std::atoi(head.c_str() + 9);
    size_t length = 0;
    size_t at = head.find("Content-Length: ");
    if (at != std::string::npos) length = std::strtoul(head.c_str() + at + 16, nullptr, 10);
    // The 4 is the blank line after the headers. Without a Content-Length, length stays 0 and no
    // body is awaited.
    while (_input.size() < headEnd + 4 + length) {
        int n = receive(buffer, sizeof buffer, secondsLeft(until));
        if (n <= 0) return std::nullopt;
        _input.append(buffer, static_cast<size_t>(n));
        // poll without descriptors just sleeps. The pauses count against the same deadline.
        if (pauseSeconds > 0) ::poll(nullptr, 0, static_cast<int>(pauseSeconds * 1000));
    }
    if (body) *body = _input.substr(headEnd + 4, length);
    // Bytes beyond this answer stay in _input for the next call.
    _input.erase(0, headEnd + 4 + length);
    return status;
}

bool RawConnection::waitClosed(double seconds) {
    auto until = after(seconds);
    char buffer[4096];
    // Arriving data is thrown away; the fixed deadline keeps a server that goes on sending from
    // extending the wait.
    for (;;) {
        int n = receive(buffer, sizeof buffer, secondsLeft(until));
        if (n == 0) return true;
        if (n < 0) return false;
    }
}

bool RawConnection::serverHasSpoken() {
    if (!_input.empty()) return true;
    // A short read, not a poll: TLS session tickets arrive unasked and are no answer.
    char buffer[16384];
    int n = receive(buffer, sizeof buffer, 0.001);
    // The bytes are kept so that a later readStatus() still finds the start of the answer.
    if (n > 0) _input.append(buffer, static_cast<size_t>(n));
    return n >= 0;
}

}  // namespace gildmarch::testing
