/*
 * Sets up the TLS context and the listening socket and owns the threads that use them. bind must
 * come first; start then shares the socket, the context, the router and one worker pool among the
 * event loops, and stop takes the threads down again. Routes should be added before start, because
 * the loops read the router afterwards and it has no lock.
 */
#include "HttpServer.h"

#include <netdb.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <fstream>

namespace gildmarch::server {

namespace {

// Descriptors kept back for the database, files and the process itself.
constexpr rlim_t kReservedDescriptors = 128;

// The system's largest accept queue, so a burst of new players waits in the
// kernel instead of retransmitting their connects.
int listenBacklog() {
    std::ifstream in("/proc/sys/net/core/somaxconn");
    int most = 0;
    // Falls back to SOMAXCONN when the file cannot be read or holds no positive number.
    return in >> most && most > 0 ? most : SOMAXCONN;
}

// Every idle connection is a descriptor: use all the process may have.
rlim_t raiseDescriptorLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return 1024;
    if (limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
        // Read again because setrlimit may have failed; the answer is the limit really in force.
        getrlimit(RLIMIT_NOFILE, &limit);
    }
    return limit.rlim_cur;
}

// Reports the oldest queued error and clears the rest, so that a later failure does not show a
// stale one.
std::string tlsError() {
    unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (!code) return "unknown TLS error";
    char text[256];
    ERR_error_string_n(code, text, sizeof text);
    return text;
}

}  // namespace

HttpServer::HttpServer(Options options) : _options(options) {}

// The loops hold the socket and the TLS context, so they must be gone before either is released.
// SSL_CTX_free accepts null, which covers a server that was never bound.
HttpServer::~HttpServer() {
    stop();
    if (_listenFd >= 0) ::close(_listenFd);
    SSL_CTX_free(_tls);
}

bool HttpServer::loadCertificate(const std::string& certFile, const std::string& keyFile, std::string& error) {
    _tls = SSL_CTX_new(TLS_server_method());
    if (!_tls) {
        error = "cannot make a TLS context: " + tlsError();
        return false;
    }
    SSL_CTX_set_min_proto_version(_tls, TLS1_2_VERSION);
    // Partial writes on non-blocking sockets; buffers freed while a connection is idle.
    SSL_CTX_set_mode(_tls,
                     SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER | SSL_MODE_RELEASE_BUFFERS);
    if (SSL_CTX_use_certificate_chain_file(_tls, certFile.c_str()) != 1 ||
        SSL_CTX_use_PrivateKey_file(_tls, keyFile.c_str(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_check_private_key(_tls) != 1) {
        error = "cannot load the server certificate " + certFile + ": " + tlsError();
        return false;
    }
    return true;
}

bool HttpServer::bind(const std::string& host, int port, const std::string& certFile, const std::string& keyFile,
                      std::string& error) {
    if (!loadCertificate(certFile, keyFile, error)) return false;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    std::string service = std::to_string(port);
    if (getaddrinfo(host.c_str(), service.c_str(), &hints, &found) != 0 || !found) {
        error = "cannot resolve " + host;
        return false;
    }
    // Tries the resolved addresses in turn and keeps the first one that both binds and listens.
    for (addrinfo* a = found; a && _listenFd < 0; a = a->ai_next) {
        // Several loops accept from this socket. Non-blocking, a loop that finds the connection
        // already taken gets an error instead of hanging.
        int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) continue;
        int one = 1;
        // Lets a restarted server bind while old connections on the port are still in TIME_WAIT.
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        if (::bind(fd, a->ai_addr, a->ai_addrlen) == 0 && ::listen(fd, listenBacklog()) == 0)
            _listenFd = fd;
        else
            ::close(fd);
    }
    freeaddrinfo(found);
    if (_listenFd < 0) {
        error = "cannot bind " + host + ":" + std::to_string(port) + ": " + std::strerror(errno);
        return false;
    }
    sockaddr_storage bound{};
    socklen_t size = sizeof bound;
    // With port 0 the system picks the port, so the real one is read back from the socket.
    getsockname(_listenFd, reinterpret_cast<sockaddr*>(&bound), &size);
    _port = ntohs(bound.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6&>(bound).sin6_port
                                              : reinterpret_cast<sockaddr_in&>(bound).sin_port);
    return true;
}

size_t HttpServer::connectionLimit() const {
    rlim_t descriptors = raiseDescriptorLimit();
    // A limit of 1024 leaves 896 for connections. At 256 or below, half is used instead, so a
    // small limit is not eaten up by the reserve: 200 leaves 100.
    rlim_t usable = descriptors > 2 * kReservedDescriptors ? descriptors - kReservedDescriptors : descriptors / 2;
    return std::min<size_t>(static_cast<size_t>(_options.maxConnections), static_cast<size_t>(usable));
}

bool HttpServer::start(std::string& error) {
    if (_listenFd < 0) {
        error = "start before bind";
        return false;
    }
    // A peer that closes while we write must fail the write, not end the process.
    std::signal(SIGPIPE, SIG_IGN);
    HttpEventLoop::Limits limits;
    limits.requestMillis = _options.requestTimeoutMillis;
    limits.keepAliveMillis = _options.keepAliveMillis;
    limits.maxBodyBytes = _options.maxBodyBytes;
    int loops = std::max(1, _options.ioThreads);
    // The limit is split evenly: 10000 over two loops gives 5000 each, and never less than one.
    limits.maxConnections = std::max<size_t>(1, connectionLimit() / static_cast<size_t>(loops));
    // Made before the loops, since each keeps a reference to it.
    _workers = std::make_unique<WorkerPool>(std::max(1, _options.workerThreads));
    for (int i = 0; i < loops; ++i) {
        _loops.push_back(std::make_unique<HttpEventLoop>(_listenFd, _tls, _router, *_workers, limits));
        if (!_loops.back()->start(error)) {
            // Also stops the loops that had already started.
            stop();
            return false;
        }
    }
    return true;
}

// The order matters: handlers still running may post answers to their loop, so the loops are
// destroyed only after the pool has stopped. A second call finds no loops and no pool and does
// nothing.
void HttpServer::stop() {
    for (auto& loop : _loops) loop->stop();
    // No socket thread reads answers any more; wait for the handlers still running.
    if (_workers) _workers->stop();
    _loops.clear();
    _workers.reset();
}

}  // namespace gildmarch::server
