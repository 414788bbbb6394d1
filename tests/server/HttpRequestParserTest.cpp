// The listener's request reader on its own: framing, limits and refusals,
// with every input also fed one byte at a time.
#include "HttpRequestParser.h"

#include <gtest/gtest.h>

using gildmarch::server::HttpRequest;
using gildmarch::server::HttpRequestParser;
using State = HttpRequestParser::State;

namespace {

// Small enough for the table to reach from both sides: a body of 1000 bytes passes and a declared
// length of 1001 is refused with 413.
constexpr size_t kBodyLimit = 1000;

struct Fed {
    State state;
    int status;
    size_t used;
    HttpRequest request;
};

// Gives the text to a fresh parser, whole or one byte per call. The byte loop stops as soon as the
// request is complete or refused, so used shows how far the parser got.
Fed feed(const std::string& text, bool byteByByte) {
    HttpRequestParser parser(kBodyLimit);
    size_t used = 0;
    if (byteByByte) {
        while (used < text.size() && parser.state() == State::Incomplete)
            used += parser.feed(std::string_view(text).substr(used, 1));
    } else {
        used = parser.feed(text);
    }
    // State and failure status are read before take, which hands the request over and readies the
    // parser for the next one.
    Fed fed{parser.state(), parser.failureStatus(), used, {}};
    if (fed.state == State::Complete) fed.request = parser.take();
    return fed;
}

struct Case {
    const char* what;
    std::string text;
    int status;        // 0: a complete request
    std::string body;  // of a complete one
};

// Defined ahead of kCases, whose initialisers use it; variables in one source file are initialised
// in the order they appear.
const std::string kChunkedHead = "POST /Game HTTP/1.1\r\nHost: h\r\nTransfer-Encoding: chunked\r\n\r\n";

// Texts with a NUL inside are built with an explicit length, since a plain literal would end at
// the NUL. The DEL case splits its literal because the hex escape would otherwise swallow the E
// that follows. In the chunked case the sizes 3 and A give 3 + 10 = 13 bytes, and in the one over
// the limit two chunks of hex 200 make 1024 bytes.
const Case kCases[] = {
    {"a plain request", "GET /health HTTP/1.1\r\nHost: h\r\n\r\n", 0, ""},
    {"empty lines before it", "\r\n\r\nGET /health HTTP/1.1\r\n\r\n", 0, ""},
    {"a sized body", "POST /Game HTTP/1.1\r\nContent-Length: 5\r\n\r\nhello", 0, "hello"},
    {"the same length twice", "POST / HTTP/1.1\r\nContent-Length: 2\r\nContent-Length: 2\r\n\r\nhi", 0, "hi"},
    {"chunks with extensions and a trailer", kChunkedHead + "3;a=b\r\nabc\r\nA \r\n0123456789\r\n0\r\nT: x\r\n\r\n", 0,
     "abc0123456789"},
    {"a body exactly at the limit", "POST / HTTP/1.1\r\nContent-Length: 1000\r\n\r\n" + std::string(1000, 'b'), 0,
     std::string(1000, 'b')},
    {"HTTP/2 framing", "GET / HTTP/2.0\r\n\r\n", 505, ""},
    {"not HTTP at all", std::string("\x16\x03\x01\x02\x00 junk\r\n\r\n", 14), 400, ""},
    {"an absolute target", "GET http://h/ HTTP/1.1\r\n\r\n", 400, ""},
    {"a space in the target", "GET /a b HTTP/1.1\r\n\r\n", 400, ""},
    {"a broken escape in the path", "GET /a%zz HTTP/1.1\r\n\r\n", 400, ""},
    {"an escaped NUL in the path", "GET /a%00 HTTP/1.1\r\n\r\n", 400, ""},
    {"a header name with a space", "GET / HTTP/1.1\r\nBad Name: x\r\n\r\n", 400, ""},
    {"a NUL in the method", std::string("GET\0 /health HTTP/1.1\r\n\r\n", 25), 400, ""},
    {"a DEL in the method", "G\x7f" "ET / HTTP/1.1\r\n\r\n", 400, ""},
    // Read as "Transfer-Encoding", the NUL would hide chunks beside the length.
    {"a NUL in a header name beside a length",
     std::string("POST / HTTP/1.1\r\nTransfer-Encoding\0: chunked\r\nContent-Length: 5\r\n\r\nhello", 72), 400, ""},
    {"a control byte in a header name", "GET / HTTP/1.1\r\nX-\x01Name: x\r\n\r\n", 400, ""},
    {"a tab in the target", "GET /a\tb HTTP/1.1\r\n\r\n", 400, ""},
    {"a folded header", "GET / HTTP/1.1\r\nA: x\r\n  y\r\n\r\n", 400, ""},
    {"a length and chunks together", "POST / HTTP/1.1\r\nContent-Length: 3\r\nTransfer-Encoding: chunked\r\n\r\n", 400,
     ""},
    {"two different lengths", "POST / HTTP/1.1\r\nContent-Length: 3\r\nContent-Length: 4\r\n\r\n", 400, ""},
    {"a length that is no number", "POST / HTTP/1.1\r\nContent-Length: 3a\r\n\r\n", 400, ""},
    {"a length over the limit", "POST / HTTP/1.1\r\nContent-Length: 1001\r\n\r\n", 413, ""},
    {"a huge length", "POST / HTTP/1.1\r\nContent-Length: 99999999999999999999\r\n\r\n", 400, ""},
    {"an unknown coding", "POST / HTTP/1.1\r\nTransfer-Encoding: gzip, chunked\r\n\r\n", 501, ""},
    {"chunks over the limit", kChunkedHead + "200\r\n" + std::string(512, 'c') + "\r\n200\r\n", 413, ""},
    {"a huge chunk size", kChunkedHead + "ffffffffffffffff\r\n", 413, ""},
    {"a chunk size that is no number", kChunkedHead + "zz\r\n", 400, ""},
    {"chunk data longer than its size", kChunkedHead + "3\r\nabcd\r\n", 400, ""},
    {"a chunk line without its CR", kChunkedHead + "3\nabc\r\n", 400, ""},
    {"a head over 16 KB", "GET / HTTP/1.1\r\nA: " + std::string(17000, 'a') + "\r\n\r\n", 431, ""},
    {"a hundred and one headers",
     [] {
         // The whole head comes to about 800 bytes, far below 16 KB, so it is the number of
         // headers that is refused and not their size.
         std::string text = "GET / HTTP/1.1\r\n";
         for (int i = 0; i < 101; ++i) text += "H" + std::to_string(i) + ": v\r\n";
         return text + "\r\n";
     }(),
     431, ""},
    {"trailers over 16 KB", kChunkedHead + "0\r\nT: " + std::string(17000, 't') + "\r\n\r\n", 431, ""},
    {"an expectation we cannot meet", "POST / HTTP/1.1\r\nExpect: teapot\r\nContent-Length: 1\r\n\r\nx", 417, ""},
};

TEST(HttpRequestParser, ReadsOrRefusesEachRequestTheSameWayInOnePieceOrByteByByte) {
    for (const Case& c : kCases) {
        for (bool byteByByte : {false, true}) {
            Fed fed = feed(c.text, byteByByte);
            SCOPED_TRACE(std::string(c.what) + (byteByByte ? " (byte by byte)" : ""));
            if (c.status == 0) {
                EXPECT_EQ(fed.state, State::Complete);
                // The whole text has to be consumed, including empty lines in front and the
                // trailer after the last chunk. For refused input only the state and status are
                // compared.
                EXPECT_EQ(fed.used, c.text.size());
                EXPECT_EQ(fed.request.body, c.body);
            } else {
                EXPECT_EQ(fed.state, State::Failed);
                EXPECT_EQ(fed.status, c.status);
            }
        }
    }
}

TEST(HttpRequestParser, KeepsPathQueryHeadersAndConnectionChoice) {
    // The request covers several conversions at once: the escaped space is decoded in the path,
    // the query is split off, and the spaces around a header value are trimmed while its case is
    // kept.
    Fed fed =
        feed("GET /patch/3/Default%20x.png?v=2 HTTP/1.1\r\nX-Name:  Mixed Case \r\nConnection: Close\r\n\r\n", false);
    ASSERT_EQ(fed.state, State::Complete);
    EXPECT_EQ(fed.request.method, "GET");
    EXPECT_EQ(fed.request.path, "/patch/3/Default x.png");
    EXPECT_EQ(fed.request.query, "v=2");
    // The header was sent as X-Name and is looked up in lower case.
    ASSERT_NE(fed.request.header("x-name"), nullptr);
    EXPECT_EQ(*fed.request.header("x-name"), "Mixed Case");
    EXPECT_FALSE(fed.request.keepAlive);
    // Without a Connection header, HTTP/1.0 closes after the answer and HTTP/1.1 stays open.
    EXPECT_FALSE(feed("GET / HTTP/1.0\r\n\r\n", false).request.keepAlive);
    EXPECT_TRUE(feed("GET / HTTP/1.0\r\nConnection: keep-alive\r\n\r\n", false).request.keepAlive);
    EXPECT_TRUE(feed("GET / HTTP/1.1\r\n\r\n", false).request.keepAlive);
}

TEST(HttpRequestParser, PipelinedRequestsAreReadOneAtATime) {
    std::string two = "POST /a HTTP/1.1\r\nContent-Length: 1\r\n\r\nxGET /b HTTP/1.1\r\n\r\n";
    HttpRequestParser parser(kBodyLimit);
    // The parser stops at the end of the first request, 40 bytes in, and leaves the rest for the
    // caller to feed again.
    size_t used = parser.feed(two);
    ASSERT_EQ(parser.state(), State::Complete);
    // Taking the request has to come before the next feed, as it makes the same parser ready for
    // the second one.
    EXPECT_EQ(parser.take().path, "/a");
    parser.feed(std::string_view(two).substr(used));
    ASSERT_EQ(parser.state(), State::Complete);
    EXPECT_EQ(parser.take().path, "/b");
}

// The question whether to send "100 Continue" is answered with yes a single time, so a caller that
// asks again doesn't send it twice.
TEST(HttpRequestParser, AsksForContinueOnceWhenABodyIsExpected) {
    HttpRequestParser parser(kBodyLimit);
    EXPECT_FALSE(parser.started());
    parser.feed("POST / HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: 2\r\n\r\n");
    EXPECT_TRUE(parser.started());
    EXPECT_TRUE(parser.takeContinue());
    EXPECT_FALSE(parser.takeContinue());
    parser.feed("ok");
    EXPECT_EQ(parser.state(), State::Complete);

    // No body is announced here, so the client is waiting for nothing and the expectation is
    // passed over.
    HttpRequestParser bodiless(kBodyLimit);
    bodiless.feed("GET / HTTP/1.1\r\nExpect: 100-continue\r\n\r\n");
    EXPECT_FALSE(bodiless.takeContinue());
}

}  // namespace
