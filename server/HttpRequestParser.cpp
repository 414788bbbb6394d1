/*
 * Turns bytes that arrive in pieces of whatever size into one request at a time. feed drives a
 * phase machine: the head is gathered up to its blank line and parsed in one go, chooseFraming
 * picks how the body is read, and the body phases run until the state is Complete or Failed. _head
 * is shared: it buffers the head first, then each chunk-size or trailer line. Once the state
 * leaves Incomplete, feed uses no more bytes until take resets the parser.
 */
#include "HttpRequestParser.h"

#include <algorithm>
#include <cstring>

namespace gildmarch::server {

namespace {

// A chunk-size line with its extensions.
constexpr size_t kMaxChunkLine = 1024;

// Letters, digits and the punctuation a token may hold; no control byte
// (strchr alone would match NUL, the list's own terminator).
bool isTokenChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           (c != '\0' && std::strchr("!#$%&'*+-.^_`|~", c) != nullptr);
}

// The empty test is needed because all_of is true for an empty range.
bool isToken(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), isTokenChar);
}

// Changes ASCII letters only, so the result does not depend on the locale.
std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// -1 marks a character that is no hex digit; callers test the sign.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Percent-decodes a path; false for a broken escape or a decoded NUL.
bool decodePath(std::string_view raw, std::string& out) {
    out.clear();
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '%') {
            out += raw[i];
            continue;
        }
        // Both digits must lie inside the path: "%4" at the end fails, "%41" gives "A". Decoding
        // runs once, so "%2541" becomes "%41".
        if (i + 2 >= raw.size()) return false;
        int high = hexValue(raw[i + 1]), low = hexValue(raw[i + 2]);
        if (high < 0 || low < 0 || (high == 0 && low == 0)) return false;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return true;
}

}  // namespace

size_t HttpRequestParser::feed(std::string_view data) {
    size_t used = 0;
    while (_state == State::Incomplete && used < data.size()) {
        std::string_view rest = data.substr(used);
        switch (_phase) {
            case Phase::Head:
                used += feedHead(rest);
                break;
            case Phase::Body:
            case Phase::ChunkData:
                used += feedBody(rest);
                break;
            // ChunkSize, ChunkEnd and Trailer are read line by line. Done is not met here, because
            // the state is no longer Incomplete by then.
            default:
                used += feedLine(rest);
                break;
        }
    }
    return used;
}

bool HttpRequestParser::takeContinue() {
    bool due = _continue;
    _continue = false;
    return due;
}

// Meant for a Complete request; earlier it would hand out a partial one and drop the buffered
// head. Without the resets the next request would inherit headers, sizes or the keep-alive choice.
HttpRequest HttpRequestParser::take() {
    HttpRequest request = std::move(_request);
    _request = HttpRequest{};
    _state = State::Incomplete;
    _phase = Phase::Head;
    _started = _continue = false;
    _head.clear();
    _headBytes = _remaining = 0;
    return request;
}

// Returns false so that a parse step can end with `return fail(400)`. Callers that ignore the
// result rely on the state, which ends feed's loop.
bool HttpRequestParser::fail(int status) {
    _failure = status;
    _state = State::Failed;
    return false;
}

size_t HttpRequestParser::feedHead(std::string_view data) {
    size_t used = 0;
    // Empty lines before a request line are allowed.
    while (_head.empty() && used < data.size() && (data[used] == '\r' || data[used] == '\n')) ++used;
    _started = _started || used > 0;
    data.remove_prefix(used);
    if (data.empty()) return used;
    _started = true;
    // The blank line may be split between two calls, so the search starts three bytes before the
    // new data. If CR LF CR is buffered and LF plus "abc" arrives, the end is found and one byte
    // counts as used.
    size_t searchFrom = _head.size() >= 3 ? _head.size() - 3 : 0;
    // An unfinished head that has not failed is at most kMaxHeadBytes long, so the subtraction
    // cannot wrap and leaves room for at least four bytes.
    size_t take = std::min(data.size(), kMaxHeadBytes + 4 - _head.size());
    _head.append(data.substr(0, take));
    size_t end = _head.find("\r\n\r\n", searchFrom);
    if (end == std::string::npos) {
        if (_head.size() > kMaxHeadBytes) fail(431);
        return used + take;
    }
    size_t past = _head.size() - (end + 4);  // bytes that belong to the body
    _head.resize(end + 4);
    // end + 2 keeps the last line's CR LF, so parseHead finds an end for every line.
    if (parseHead(std::string_view(_head).substr(0, end + 2))) finishHead();
    return used + take - past;
}

bool HttpRequestParser::parseHead(std::string_view head) {
    size_t lineEnd = head.find("\r\n");
    if (!parseRequestLine(head.substr(0, lineEnd))) return false;
    for (size_t at = lineEnd + 2; at < head.size();) {
        size_t end = head.find("\r\n", at);
        if (!parseHeader(head.substr(at, end - at))) return false;
        at = end + 2;
    }
    return chooseFraming();
}

bool HttpRequestParser::parseRequestLine(std::string_view line) {
    size_t first = line.find(' ');
    // Exactly two spaces are allowed. Without the npos test, first + 1 would wrap to 0 and the
    // search would start over.
    size_t second = first == std::string_view::npos ? first : line.find(' ', first + 1);
    if (second == std::string_view::npos || line.find(' ', second + 1) != std::string_view::npos) return fail(400);
    std::string_view method = line.substr(0, first);
    std::string_view target = line.substr(first + 1, second - first - 1);
    std::string_view version = line.substr(second + 1);
    if (!isToken(method)) return fail(400);
    if (version == "HTTP/1.1")
        _request.keepAlive = true;
    else if (version == "HTTP/1.0")
        _request.keepAlive = false;
    else
        return fail(version.substr(0, 5) == "HTTP/" ? 505 : 400);
    if (target.empty() || target.front() != '/') return fail(400);
    for (char c : target)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return fail(400);
    // The query is split off before decoding, so an escaped "%3F" stays part of the path. The
    // query itself is stored undecoded.
    size_t question = target.find('?');
    if (question != std::string_view::npos) _request.query = std::string(target.substr(question + 1));
    if (!decodePath(target.substr(0, question), _request.path)) return fail(400);
    _request.method = std::string(method);
    return true;
}

bool HttpRequestParser::parseHeader(std::string_view line) {
    if (_request.headers.size() >= kMaxHeaders) return fail(431);
    // A line starting with white space continues the previous one (obsolete folding).
    if (line.empty() || line.front() == ' ' || line.front() == '\t') return fail(400);
    size_t colon = line.find(':');
    // The name must reach right up to the colon: "Host :" fails, because a space is no token
    // character.
    if (colon == std::string_view::npos || !isToken(line.substr(0, colon))) return fail(400);
    std::string_view value = trim(line.substr(colon + 1));
    for (char c : value)
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7f) return fail(400);
    _request.headers.emplace_back(lower(line.substr(0, colon)), std::string(value));
    return true;
}

bool HttpRequestParser::chooseFraming() {
    const std::string* coding = nullptr;
    const std::string* length = nullptr;
    for (const auto& [name, value] : _request.headers) {
        if (name == "transfer-encoding") {
            if (coding) return fail(501);
            coding = &value;
        } else if (name == "content-length") {
            // Values are compared as text: "5" twice passes, "5" and "05" fail.
            if (length && *length != value) return fail(400);
            length = &value;
        } else if (name == "connection") {
            std::string tokens = lower(value);
            // Without a further comma, comma becomes the size and the next step ends the loop.
            // Later tokens win: "close, keep-alive" leaves keepAlive true.
            for (size_t at = 0; at <= tokens.size();) {
                size_t comma = std::min(tokens.find(',', at), tokens.size());
                std::string_view token = trim(std::string_view(tokens).substr(at, comma - at));
                if (token == "close") _request.keepAlive = false;
                if (token == "keep-alive") _request.keepAlive = true;
                at = comma + 1;
            }
        }
    }
    if (coding) {
        if (length) return fail(400);
        if (lower(*coding) != "chunked") return fail(501);
        _phase = Phase::ChunkSize;
    } else if (length) {
        // Eighteen digits fit in 64 bits, so stoull cannot overflow; the digit test also keeps out
        // signs and spaces.
        if (length->empty() || length->size() > 18 ||
            !std::all_of(length->begin(), length->end(), [](char c) { return c >= '0' && c <= '9'; }))
            return fail(400);
        _remaining = std::stoull(*length);
        if (_remaining > _maxBody) return fail(413);
        _request.body.reserve(_remaining);
        _phase = _remaining > 0 ? Phase::Body : Phase::Done;
    } else {
        _phase = Phase::Done;
    }
    if (const std::string* expect = _request.header("expect")) {
        if (lower(*expect) != "100-continue") return fail(417);
        // A Content-Length of 0 leaves nothing to wait for, so no interim answer is due.
        _continue = _phase != Phase::Done;
    }
    return true;
}

// The head's size is kept because trailers count against the same limit.
void HttpRequestParser::finishHead() {
    _headBytes = _head.size();
    _head.clear();
    if (_phase == Phase::Done) _state = State::Complete;
}

size_t HttpRequestParser::feedBody(std::string_view data) {
    size_t take = std::min(data.size(), _remaining);
    _request.body.append(data.substr(0, take));
    _remaining -= take;
    if (_remaining == 0) {
        // A sized body ends the request; a chunk must still be followed by its own CR LF.
        if (_phase == Phase::Body) {
            _phase = Phase::Done;
            _state = State::Complete;
        } else {
            _phase = Phase::ChunkEnd;
        }
    }
    return take;
}

size_t HttpRequestParser::feedLine(std::string_view data) {
    size_t newline = data.find('\n');
    size_t take = newline == std::string_view::npos ? data.size() : newline + 1;
    bool trailer = _phase == Phase::Trailer;
    // Checked before appending, so a line without an end cannot grow the buffer past its limit.
    if (trailer ? _headBytes + _head.size() + take > kMaxHeadBytes : _head.size() + take > kMaxChunkLine) {
        fail(trailer ? 431 : 400);
        return take;
    }
    _head.append(data.substr(0, take));
    if (newline == std::string_view::npos) return take;
    if (_head.size() < 2 || _head[_head.size() - 2] != '\r') {
        fail(400);
        return take;
    }
    onLine(std::string_view(_head).substr(0, _head.size() - 2));
    _head.clear();
    return take;
}

bool HttpRequestParser::onLine(std::string_view line) {
    if (_phase == Phase::ChunkEnd) {
        if (!line.empty()) return fail(400);
        _phase = Phase::ChunkSize;
        return true;
    }
    if (_phase == Phase::Trailer) {
        // Trailer fields are read and dropped; none of them changes a request.
        _headBytes += line.size() + 2;
        if (line.empty()) {
            _phase = Phase::Done;
            _state = State::Complete;
        }
        return true;
    }
    size_t digits = 0;
    size_t size = 0;
    for (; digits < line.size() && hexValue(line[digits]) >= 0; ++digits) {
        // Fifteen hex digits are 60 bits, so size cannot overflow. A sixteenth is refused even
        // when the digits are zeros.
        if (digits == 15) return fail(413);
        size = size * 16 + static_cast<size_t>(hexValue(line[digits]));
    }
    std::string_view rest = trim(line.substr(digits));
    if (digits == 0 || !(rest.empty() || rest.front() == ';')) return fail(400);
    if (size == 0) {
        _phase = Phase::Trailer;
        return true;
    }
    // The body never exceeds _maxBody, so subtracting cannot wrap, as an addition might. With a
    // limit of 100 and 90 bytes read, a chunk of "b" (11) fails.
    if (size > _maxBody - _request.body.size()) return fail(413);
    _remaining = size;
    _phase = Phase::ChunkData;
    return true;
}

}  // namespace gildmarch::server
