// The listener under clients that are slow, idle, oversized or many at once:
// none of them may keep the server from answering everyone else.
#include "RawConnection.h"
#include "TestData.h"
#include "TestServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <thread>

using namespace gildmarch::testing;
using Clock = std::chrono::steady_clock;

namespace {

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Sends one more byte to each connection every 100 ms until destroyed.
class Trickler {
public:
    explicit Trickler(std::vector<RawConnection>& connections)
        : _thread([this, &connections] {
              std::unique_lock lock(_mutex);
              while (!_wake.wait_for(lock, std::chrono::milliseconds(100), [this] { return _stop; }))
                  for (RawConnection& c : connections) c.send("a");
          }) {}
    ~Trickler() {
        {
            std::lock_guard lock(_mutex);
            _stop = true;
        }
        _wake.notify_all();
        _thread.join();
    }

private:
    std::mutex _mutex;
    std::condition_variable _wake;
    bool _stop = false;
    std::thread _thread;
};

RawConnection tlsConnection(TestServer& server) {
    auto c = RawConnection::connect(server.server().port());
    if (!c || !c->startTls(server.server().caFile())) throw std::runtime_error("no TLS connection");
    return std::move(*c);
}

// A TLS client that has sent the start of a request and trickles the rest.
RawConnection tlsTrickler(TestServer& server) {
    RawConnection c = tlsConnection(server);
    c.send("POST /Game HTTP/1.1\r\nHost: localhost\r\nX-Slow: ");
    return c;
}

// A TLS client that got one answer and keeps the connection open.
RawConnection tlsIdler(TestServer& server) {
    RawConnection c = tlsConnection(server);
    c.send("GET /health HTTP/1.1\r\nHost: localhost\r\n\r\n");
    EXPECT_EQ(c.readStatus(5), 200);
    return c;
}

// Sends a byte every 100 ms until the server closes; false if it never does.
bool trickleUntilClosed(RawConnection& c, double seconds) {
    auto start = Clock::now();
    while (secondsSince(start) < seconds) {
        if (!c.send("a") || c.waitClosed(0.1)) return true;
    }
    return false;
}

// The start of a TLS record that announces 512 bytes and never brings them.
constexpr std::string_view kRecordStart("\x16\x03\x01\x02\x00", 5);

struct CrowdCase {
    const char* what;
    int tlsTricklers;
    int tlsIdlers;
    int tcpIdlers;     // connected, never a byte
    int tcpTricklers;  // a TLS record trickled in byte by byte
};

void PrintTo(const CrowdCase& c, std::ostream* os) {
    *os << c.what;
}

class Crowds : public ::testing::TestWithParam<CrowdCase> {};

TEST_P(Crowds, SlowAndIdleClientsLeaveOthersServedWithinASecond) {
    const CrowdCase& c = GetParam();
    TestServer server;
    int port = server.server().port();
    std::vector<RawConnection> trickling;
    std::vector<RawConnection> idle;
    for (int i = 0; i < c.tlsTricklers; ++i) trickling.push_back(tlsTrickler(server));
    for (int i = 0; i < c.tlsIdlers; ++i) idle.push_back(tlsIdler(server));
    for (RawConnection& raw : RawConnection::connectMany(port, c.tcpIdlers, 10)) idle.push_back(std::move(raw));
    for (RawConnection& raw : RawConnection::connectMany(port, c.tcpTricklers, 10)) {
        raw.send(kRecordStart);
        trickling.push_back(std::move(raw));
    }
    ASSERT_EQ(static_cast<int>(trickling.size() + idle.size()),
              c.tlsTricklers + c.tlsIdlers + c.tcpIdlers + c.tcpTricklers);
    Trickler trickler(trickling);
    for (int i = 0; i < 3; ++i) {
        auto start = Clock::now();
        auto client = server.client();  // a new connection each time
        EXPECT_EQ(client.send(0, "handshake", "{}").actionKey(), "handshake");
        EXPECT_LT(secondsSince(start), 1.0) << "request " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Clients, Crowds,
                         ::testing::Values(CrowdCase{"EightTricklingAndEightIdle", 8, 8, 0, 0},
                                           CrowdCase{"AThousandIdleOrTrickling", 8, 8, 492, 492}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(Deadlines, ARequestMustArriveWholeInTimeAndIdleConnectionsAreClosed) {
    TestServer server(R"("requestTimeoutSeconds": 1, "keepAliveSeconds": 1)");
    int port = server.server().port();
    RawConnection trickling = tlsTrickler(server);
    RawConnection idle = tlsIdler(server);
    auto silent = RawConnection::connect(port);
    ASSERT_TRUE(silent);
    auto start = Clock::now();
    // Bytes keep coming, so only a deadline for the whole request cuts it.
    EXPECT_TRUE(trickleUntilClosed(trickling, 4));
    EXPECT_GT(secondsSince(start), 0.5);
    EXPECT_TRUE(idle.waitClosed(3));
    EXPECT_TRUE(silent->waitClosed(3));
    EXPECT_EQ(server.client().send(0, "handshake", "{}").actionKey(), "handshake");
}

TEST(Deadlines, ALargeAnswerToASlowReaderGoesOutWhileItMoves) {
    TestServer server(
        R"("requestTimeoutSeconds": 1, "patches": [{"patchId": 2, "files": [{"fileName": "/big", "fileType": ".png"}]}])");
    auto folder = std::filesystem::path(server.dataDir()) / "patches/2/Default";
    std::filesystem::create_directories(folder);
    const std::string file(6 << 20, 'p');
    std::ofstream(folder / "big.png", std::ios::binary) << file;
    RawConnection c = tlsConnection(server);
    c.send("GET /patch/2/Default/big.png HTTP/1.1\r\nHost: localhost\r\n\r\n");
    auto start = Clock::now();
    std::string body;
    // About 3 MB a second, so the whole file takes twice the deadline.
    EXPECT_EQ(c.readStatus(10, &body, 0.005), 200);
    EXPECT_EQ(body.size(), file.size());
    EXPECT_GT(secondsSince(start), 1.0);
}

std::string chunk(size_t size) {
    char head[32];
    std::snprintf(head, sizeof head, "%zx\r\n", size);
    return head + std::string(size, 'x') + "\r\n";
}

TEST(BodyLimit, BodiesOverTheLimitAreRefusedWhileReadingWhateverTheirEncoding) {
    TestServer server;
    int port = server.server().port();
    const std::string& ca = server.server().caFile();

    auto chunked = RawConnection::connect(port);
    ASSERT_TRUE(chunked && chunked->startTls(ca));
    chunked->send("POST /Game HTTP/1.1\r\nHost: localhost\r\nTransfer-Encoding: chunked\r\n\r\n");
    const std::string piece = chunk(64 * 1024);
    size_t sent = 0;
    while (sent < (64u << 20) && !chunked->serverHasSpoken() && chunked->send(piece)) sent += piece.size();
    // What was sent past the limit sits in socket buffers; the server stopped reading.
    EXPECT_LT(sent, 16u << 20);
    EXPECT_EQ(chunked->readStatus(5), 413);

    auto declared = RawConnection::connect(port);
    ASSERT_TRUE(declared && declared->startTls(ca));
    declared->send("POST /Game HTTP/1.1\r\nHost: localhost\r\nContent-Length: 300000000\r\n\r\n");
    EXPECT_EQ(declared->readStatus(2), 413);  // at once, before any of the body

    EXPECT_EQ(server.client().send(0, "handshake", "{}").actionKey(), "handshake");
}

TEST(BodyLimit, AChunkedEnvelopeIsServedLikeAnyOther) {
    TestServer server;
    auto c = RawConnection::connect(server.server().port());
    ASSERT_TRUE(c && c->startTls(server.server().caFile()));
    std::string inner = ProtocolClient::innerText(0, "1.0.0", 0, "handshake", "{}");
    std::string body =
        "{ \"key\" : 1700000000, \"hashedStr\" : \"" + ProtocolClient::encipher(inner, "1700000000") + "\" }";
    std::string request = "POST /Game HTTP/1.1\r\nHost: localhost\r\nTransfer-Encoding: chunked\r\n\r\n";
    for (size_t at = 0; at < body.size(); at += 50) {
        std::string part = body.substr(at, 50);
        char head[16];
        std::snprintf(head, sizeof head, "%zx;ext=1\r\n", part.size());
        request += head + part + "\r\n";
    }
    request += "0\r\nX-Trailer: yes\r\n\r\n";
    ASSERT_TRUE(c->send(request));
    std::string answer;
    EXPECT_EQ(c->readStatus(5, &answer), 200);
    EXPECT_NE(answer.find("hashedStr"), std::string::npos);
}

// A NUL after "Transfer-Encoding" once read as a token character, so a
// request framed both by chunks and by a length was answered.
TEST(BodyLimit, AControlByteInAHeaderNameIsRefusedAsAmbiguousFraming) {
    TestServer server;
    auto c = RawConnection::connect(server.server().port());
    ASSERT_TRUE(c && c->startTls(server.server().caFile()));
    ASSERT_TRUE(c->send(readGzip("server-http-nul-in-header-name.http")));
    EXPECT_EQ(c->readStatus(5), 400);
}

TEST(Backlog, ABurstOfNewPlayersIsConnectedAtOnce) {
    TestServer server;
    auto start = Clock::now();
    auto burst = RawConnection::connectMany(server.server().port(), 200, 5);
    EXPECT_EQ(burst.size(), 200u);
    // A full accept queue drops connects, and each drop costs a second's retransmit.
    EXPECT_LT(secondsSince(start), 0.5);
    EXPECT_EQ(server.client().send(0, "handshake", "{}").actionKey(), "handshake");
}

}  // namespace
