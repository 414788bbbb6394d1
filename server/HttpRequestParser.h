#pragma once

#include "HttpRequest.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace gildmarch::server {

// Reads HTTP/1.0 and 1.1 requests from a byte stream, one at a time, with
// every limit checked while reading: the head (request line, headers,
// trailers) may not pass kMaxHeadBytes, and the body may not pass the body
// limit, whether it comes with a Content-Length or chunked; a declared length
// over the limit is refused before any of the body arrives. Framing that
// two readers could understand differently (a length and chunks together,
// differing lengths, unknown codings) is refused.
class HttpRequestParser {
public:
    enum class State { Incomplete, Complete, Failed };
    static constexpr size_t kMaxHeadBytes = 16 * 1024;
    static constexpr size_t kMaxHeaders = 100;

    explicit HttpRequestParser(size_t maxBodyBytes) : _maxBody(maxBodyBytes) {}

    // Reads from the front of `data` until the request is complete or fails;
    // answers how many bytes it used (the rest belongs to the next request).
    size_t feed(std::string_view data);
    State state() const { return _state; }
    // Whether any byte of the current request has arrived.
    bool started() const { return _started; }
    // True once, after a head with "Expect: 100-continue" and a body to come.
    bool takeContinue();
    // The status that answers a failed request (400, 413, 417, 431, 501, 505).
    int failureStatus() const { return _failure; }
    // The complete request; the parser then waits for the next one.
    HttpRequest take();

private:
    enum class Phase { Head, Body, ChunkSize, ChunkData, ChunkEnd, Trailer, Done };

    size_t feedHead(std::string_view data);
    size_t feedBody(std::string_view data);
    size_t feedLine(std::string_view data);
    bool parseHead(std::string_view head);
    bool parseRequestLine(std::string_view line);
    bool parseHeader(std::string_view line);
    bool chooseFraming();
    bool onLine(std::string_view line);
    bool fail(int status);
    void finishHead();

    size_t _maxBody;
    State _state = State::Incomplete;
    Phase _phase = Phase::Head;
    bool _started = false;
    bool _continue = false;
    int _failure = 0;
    std::string _head;  // the head so far, or the current chunk line
    size_t _headBytes = 0;
    size_t _remaining = 0;  // body bytes still to come (of the length or the chunk)
    HttpRequest _request;
};

}  // namespace gildmarch::server
