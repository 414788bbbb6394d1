// The server's HTTP request reader on a stream of pipelined requests. The
// first byte picks a piece size (1 to 16 bytes); the rest is read whole and
// again in pieces of that size: both readings must agree request by request
// (state, refusal status, bytes used, method, path, query, headers, body),
// and what is read stays within the reader's limits.
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "HttpRequestParser.h"

namespace {

using gildmarch::server::HttpRequest;
using gildmarch::server::HttpRequestParser;

constexpr size_t kBodyLimit = 4096;
constexpr int kMostRequests = 8;

struct Reading {
    HttpRequestParser::State state;
    int status;
    size_t used;
    HttpRequest request;
};

bool same(const Reading& a, const Reading& b)
{
    const HttpRequest &x = a.request, &y = b.request;
    return a.state == b.state && a.status == b.status && a.used == b.used && x.method == y.method &&
           x.path == y.path && x.query == y.query && x.headers == y.headers && x.body == y.body &&
           x.keepAlive == y.keepAlive;
}

// One request from the front of `stream`, fed `piece` bytes at a time (0: whole).
Reading readOne(std::string_view stream, size_t piece)
{
    HttpRequestParser parser(kBodyLimit);
    size_t used = 0;
    if (piece == 0) {
        used = parser.feed(stream);
    } else {
        while (used < stream.size() && parser.state() == HttpRequestParser::State::Incomplete)
            used += parser.feed(stream.substr(used, piece));
    }
    Reading reading{parser.state(), parser.failureStatus(), used, {}};
    if (reading.state == HttpRequestParser::State::Complete) reading.request = parser.take();
    return reading;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    fuzz::InputClock clock;
    const size_t piece = 1 + data[0] % 16;
    std::string_view stream(reinterpret_cast<const char*>(data + 1), size - 1);
    for (int n = 0; n < kMostRequests && !stream.empty(); ++n) {
        const Reading whole = readOne(stream, 0);
        const Reading pieces = readOne(stream, piece);
        fuzz::require(same(whole, pieces), "a stream read whole and in pieces gives the same request");
        fuzz::require(whole.used <= stream.size(), "the reader uses no more bytes than it was given");
        if (whole.state != HttpRequestParser::State::Complete) break;
        const HttpRequest& request = whole.request;
        fuzz::require(request.body.size() <= kBodyLimit, "a body within the limit");
        fuzz::require(request.headers.size() <= HttpRequestParser::kMaxHeaders, "headers within the limit");
        for (const auto& [name, value] : request.headers) {
            for (char c : name)
                fuzz::require(static_cast<unsigned char>(c) > 0x20 && c != 0x7f && c != ':', "header names are tokens");
        }
        for (char c : request.method)
            fuzz::require(static_cast<unsigned char>(c) > 0x20 && c != 0x7f, "the method is a token");
        stream.remove_prefix(whole.used);
    }
    return 0;
}
