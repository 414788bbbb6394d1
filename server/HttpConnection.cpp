#include "HttpConnection.h"

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <climits>

namespace gildmarch::server {

namespace {
constexpr size_t kReadChunk = 16 * 1024;
}

HttpConnection::HttpConnection(int fd, SSL* ssl, std::string peerAddress, size_t maxBodyBytes)
    : _fd(fd), _ssl(ssl), _peer(std::move(peerAddress)), _parser(maxBodyBytes) {}

HttpConnection::~HttpConnection() {
    shutdownTls();
    SSL_free(_ssl);
    ::close(_fd);
}

HttpConnection::Wait HttpConnection::advance() {
    for (;;) {
        if (!_output.empty()) {
            if (auto wait = flush()) return *wait;
            if (_phase == Phase::Writing) afterAnswer();
        }
        switch (_phase) {
            case Phase::Handling:
                return Wait::Busy;
            case Phase::Closed:
                return Wait::Closed;
            case Phase::Lingering:
                return discard();
            default:
                break;
        }
        if (auto wait = handshake()) return *wait;
        if (parseBuffered()) {
            if (_phase == Phase::Handling) return Wait::RequestReady;
            continue;  // an answer or a "100 Continue" to write first
        }
        if (auto wait = receive()) return *wait;
    }
}

size_t HttpConnection::unsentBytes() const {
    int queued = 0;
    if (ioctl(_fd, SIOCOUTQ, &queued) != 0) queued = 0;
    return _output.size() - _outputSent + static_cast<size_t>(std::max(queued, 0));
}

HttpRequest HttpConnection::takeRequest() {
    HttpRequest request = _parser.take();
    request.remoteAddress = _peer;
    _keepAlive = request.keepAlive;
    return request;
}

void HttpConnection::respond(const HttpResponse& response) {
    _output = response.head(_keepAlive);
    _output += response.body;
    _outputSent = 0;
    _phase = Phase::Writing;
}

std::optional<HttpConnection::Wait> HttpConnection::handshake() {
    if (_handshakeDone) return std::nullopt;
    int result = SSL_accept(_ssl);
    if (result != 1) return tlsWait(result);
    _handshakeDone = true;
    return std::nullopt;
}

std::optional<HttpConnection::Wait> HttpConnection::receive() {
    char buffer[kReadChunk];
    int n = SSL_read(_ssl, buffer, sizeof buffer);
    if (n <= 0) return tlsWait(n);
    _input.append(buffer, static_cast<size_t>(n));
    return std::nullopt;
}

std::optional<HttpConnection::Wait> HttpConnection::flush() {
    while (_outputSent < _output.size()) {
        size_t left = std::min<size_t>(_output.size() - _outputSent, INT_MAX);
        int n = SSL_write(_ssl, _output.data() + _outputSent, static_cast<int>(left));
        if (n <= 0) return tlsWait(n);
        _outputSent += static_cast<size_t>(n);
    }
    _output.clear();
    _outputSent = 0;
    return std::nullopt;
}

// Feeds what was read to the parser; true when that gave something to do.
bool HttpConnection::parseBuffered() {
    if (_input.empty()) return false;
    size_t used = _parser.feed(_input);
    _input.erase(0, used);
    if (_parser.started() && _phase == Phase::Idle) _phase = Phase::Reading;
    switch (_parser.state()) {
        case HttpRequestParser::State::Complete:
            _phase = Phase::Handling;
            return true;
        case HttpRequestParser::State::Failed:
            refuse(_parser.failureStatus());
            return true;
        case HttpRequestParser::State::Incomplete:
            break;
    }
    if (!_parser.takeContinue()) return false;
    _output = "HTTP/1.1 100 Continue\r\n\r\n";
    _outputSent = 0;
    return true;
}

// A request the parser refused: answer it, then close without reading the rest.
void HttpConnection::refuse(int status) {
    HttpResponse response;
    response.status = status;
    response.setContent(std::string(HttpResponse::reason(status)) + "\n", "text/plain");
    _keepAlive = false;
    _lingerAfterAnswer = true;
    _input.clear();
    respond(response);
}

void HttpConnection::afterAnswer() {
    _answeredOnce = true;
    if (_keepAlive) {
        _phase = Phase::Idle;
        return;
    }
    if (!_lingerAfterAnswer) {
        _phase = Phase::Closed;
        return;
    }
    // The client may still be sending what we refused; closing with unread
    // bytes would reset the connection and could destroy the answer before
    // the client reads it, so read and drop until it stops (or time is up).
    shutdownTls();
    ::shutdown(_fd, SHUT_WR);
    _phase = Phase::Lingering;
}

HttpConnection::Wait HttpConnection::discard() {
    char buffer[kReadChunk];
    for (;;) {
        ssize_t n = ::recv(_fd, buffer, sizeof buffer, 0);
        if (n > 0) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return Wait::Readable;
        _phase = Phase::Closed;
        return Wait::Closed;
    }
}

HttpConnection::Wait HttpConnection::tlsWait(int result) {
    switch (SSL_get_error(_ssl, result)) {
        case SSL_ERROR_WANT_READ:
            return Wait::Readable;
        case SSL_ERROR_WANT_WRITE:
            return Wait::Writable;
        case SSL_ERROR_ZERO_RETURN:
            break;  // the peer's close alert
        default:
            _tlsOver = true;
            break;
    }
    // Keep this thread's error queue empty for the next connection's calls.
    ERR_clear_error();
    _phase = Phase::Closed;
    return Wait::Closed;
}

void HttpConnection::shutdownTls() {
    if (!_handshakeDone || _tlsOver) return;
    _tlsOver = true;  // once
    // One try at a close alert; a peer that is gone needs none.
    if (SSL_shutdown(_ssl) < 0) ERR_clear_error();
}

}  // namespace gildmarch::server
