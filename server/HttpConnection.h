#pragma once

#include "HttpRequest.h"
#include "HttpRequestParser.h"
#include "HttpResponse.h"

#include <optional>
#include <string>

typedef struct ssl_st SSL;

namespace gildmarch::server {

// One accepted TLS connection on a non-blocking socket: the handshake, the
// requests read one at a time through the parser, and the answers written
// back. It never blocks; advance() does what the socket allows and says what
// to wait for. The event loop that owns it keeps the time limits by phase.
class HttpConnection {
public:
    enum class Phase {
        Idle,       // kept alive, no byte of a next request yet
        Reading,    // the handshake or a request in progress
        Handling,   // a whole request is with its handler
        Writing,    // the answer is going out
        Lingering,  // refused: the answer is out, the rest of the upload is discarded
        Closed,
    };
    enum class Wait { Readable, Writable, RequestReady, Busy, Closed };

    // Takes ownership of the socket and the TLS object (set up on it).
    HttpConnection(int fd, SSL* ssl, std::string peerAddress, size_t maxBodyBytes);
    ~HttpConnection();
    HttpConnection(const HttpConnection&) = delete;
    HttpConnection& operator=(const HttpConnection&) = delete;

    Wait advance();
    Phase phase() const { return _phase; }
    // True once an answer went out: a player's connection, not one still opening.
    bool answeredOnce() const { return _answeredOnce; }
    // Answer bytes not yet taken by the client: ours and the socket's queue.
    // The event loop cuts an answer when this stops going down, so a large
    // answer to a slow client is not cut for its length.
    size_t unsentBytes() const;
    int fd() const { return _fd; }

    // After Wait::RequestReady: the request, which stays in Handling until respond().
    HttpRequest takeRequest();
    // Queues the answer to the request taken; advance() writes it.
    void respond(const HttpResponse& response);

private:
    std::optional<Wait> handshake();
    std::optional<Wait> receive();
    std::optional<Wait> flush();
    bool parseBuffered();
    void refuse(int status);
    void afterAnswer();
    Wait discard();
    Wait tlsWait(int result);
    void shutdownTls();

    int _fd;
    SSL* _ssl;
    std::string _peer;
    HttpRequestParser _parser;
    Phase _phase = Phase::Reading;
    bool _handshakeDone = false;
    bool _tlsOver = false;  // after a fatal TLS error or our close alert: no more TLS output
    bool _keepAlive = true;
    bool _lingerAfterAnswer = false;
    bool _answeredOnce = false;
    std::string _input;  // read but not yet parsed
    std::string _output;
    size_t _outputSent = 0;
};

}  // namespace gildmarch::server
