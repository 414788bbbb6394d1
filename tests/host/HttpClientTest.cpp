// The HTTP client against a loopback HTTPS server with a throwaway CA: queue
// order, outcomes, TLS refusals, time-outs and main-thread completions.
#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#include <httplib.h>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "MainThreadQueue.h"
#include "TestCertificates.h"
#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "network/HttpClient.h"
#include "network/HttpRequest.h"
#include "network/HttpResponse.h"
#include "scene/Director.h"

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using namespace std::chrono_literals;

namespace {

// An upper bound for waits that should end much sooner. It is not a delay: a passing test goes on
// as soon as its condition holds.
constexpr auto kWaitLimit = 10s;

// A gate that handlers wait on; opening it lets them answer.
class Gate {
public:
    // Opening is one-way, as nothing sets the flag back: handlers already waiting are released,
    // and those that come later pass at once.
    void open()
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _open = true;
        _changed.notify_all();
    }
    // Waits until opened or the limit passes.
    void pass(std::chrono::milliseconds limit)
    {
        std::unique_lock<std::mutex> lock(_mutex);
        // Counted and announced before the wait starts, so waitForVisitor can see that a handler
        // has arrived. Both kinds of waiter share one condition variable, so notify_all is used;
        // waking just one could pick the wrong kind.
        _waiting++;
        _changed.notify_all();
        // The predicate is checked before sleeping, so a gate that is already open does not block.
        // The result is not used: after the limit the handler answers as well.
        _changed.wait_for(lock, limit, [this] { return _open; });
    }
    // The count is never lowered, so this stays true once a handler has come by, even if that
    // handler has left.
    bool waitForVisitor(std::chrono::seconds limit)
    {
        std::unique_lock<std::mutex> lock(_mutex);
        return _changed.wait_for(lock, limit, [this] { return _waiting > 0; });
    }

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    bool _open = false;
    int _waiting = 0;
};

class LoopbackServer {
public:
    LoopbackServer(const TestCertificates& certificates, Gate& gate)
        : _server(certificates.certFile.c_str(), certificates.keyFile.c_str()), _gate(gate)
    {
        route();
        // Binding happens on the constructing thread, so the port is already known when url() is
        // used, whatever the listening thread has done so far.
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        // Stopping a server whose accept loop has not begun would leave that loop waiting forever.
        auto deadline = std::chrono::steady_clock::now() + kWaitLimit;
        while (!_server.is_running() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::yield();
        }
    }
    ~LoopbackServer()
    {
        // The gate is opened first because a handler still waiting in it would hold up the
        // shutdown for as long as 10 seconds.
        _gate.open();
        _server.stop();
        _thread.join();
    }
    std::string url(const std::string& path) const { return "https://127.0.0.1:" + std::to_string(_port) + path; }
    int requestsSeen() const { return _seen.load(); }
    int port() const { return _port; }

private:
    void route()
    {
        // Runs for each request before a route is looked up, so unknown paths count too. Answering
        // Unhandled lets the normal routing go on.
        _server.set_pre_routing_handler([this](const httplib::Request&, httplib::Response&) {
            _seen++;
            return httplib::Server::HandlerResponse::Unhandled;
        });
        _server.Get("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
        _server.Get("/created", [](const httplib::Request&, httplib::Response& res) {
            res.status = 201;
            res.set_content("made", "text/plain");
        });
        _server.Get("/refused", [](const httplib::Request&, httplib::Response& res) {
            res.status = 403;
            res.set_content("no", "text/plain");
        });
        _server.Get("/broken", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
        _server.Get("/binary", [](const httplib::Request&, httplib::Response& res) {
            // The length 8 is given because the bytes contain zeros; read as a C string, the body
            // would end after its first 4 bytes.
            res.set_content(std::string("\x89PNG\0\xff\xfe\0", 8), "application/octet-stream");
        });
        _server.Get("/cut", [](const httplib::Request&, httplib::Response& res) {
            // The answer announces 1000 bytes. The provider is called first with offset 0 and
            // writes 3, then with offset 3, where it returns false.
            res.set_content_provider(1000, "text/plain", [](size_t offset, size_t, httplib::DataSink& sink) {
                if (offset == 0) {
                    sink.write("abc", 3);
                    return true;
                }
                return false;  // closes the connection 3 bytes into a 1000-byte answer
            });
        });
        _server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            // The tag goes back under another header name, so a test that finds it knows that the
            // header made the trip to the server and back. The fixture asks for it in lower case,
            // so the lookup must ignore case.
            res.set_header("X-Echo-Tag", req.get_header_value("X-Tag"));
            res.set_content(req.body, "application/octet-stream");
        });
        _server.Get("/gate", [this](const httplib::Request&, httplib::Response& res) {
            // Held until the test opens the gate or 10 seconds pass, which keeps the client's
            // worker busy for as long as a test needs.
            _gate.pass(10s);
            res.set_content("gate", "text/plain");
        });
        for (const char* path : {"/n1", "/n2", "/l1", "/l2"}) {
            // The path is captured by value, because the loop variable is gone by the time a
            // request arrives.
            _server.Get(path, [path](const httplib::Request&, httplib::Response& res) { res.set_content(path, "text/plain"); });
        }
    }

    httplib::SSLServer _server;
    Gate& _gate;
    int _port = 0;
    // Raised on the server's threads and read on the test's thread, hence atomic.
    std::atomic<int> _seen{0};
    std::thread _thread;
};


// Made once for the suite; the TLS cases name them.
std::string certFolder;
std::string garbageCaFile;
// The server of each test uses "good". "other" supplies a CA file that did not sign that server's
// certificate, and "misnamed" is made for the name wrong.invalid instead of the loopback address.
TestCertificates good, other, misnamed;

// What a completion saw, copied out of the response while the callback runs, so that tests can
// look at it later without holding on to the response.
struct Outcome {
    std::string tag;
    bool succeeded = false;
    long status = 0;
    std::string error;
    std::string body;
    std::string echoTag;
    void* userData = nullptr;
    bool onMainThread = false;
};

// Finds a port with no listener: the socket is bound to port 0, the system picks a free port,
// getsockname reads it back and the socket is closed without ever listening.
int closedPort()
{
    int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t length = sizeof(address);
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);
    return ntohs(address.sin_port);
}

class HttpClientTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // mkdtemp replaces the X characters in place, so the pattern must be a writable array and
        // not a pointer to a literal.
        char pattern[] = "/tmp/gildmarch-http-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        certFolder = pattern;
        good = makeTestCertificates(certFolder, "good");
        other = makeTestCertificates(certFolder, "other");
        misnamed = makeTestCertificates(certFolder, "misnamed", "wrong.invalid");
        ASSERT_FALSE(good.caFile.empty());
        ASSERT_FALSE(other.caFile.empty());
        ASSERT_FALSE(misnamed.caFile.empty());
        garbageCaFile = certFolder + "/garbage-ca.pem";
        // The file can be read and has the frame of a PEM certificate, but its content is not one.
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a test uses it.
        std::ofstream(garbageCaFile) << "-----BEGIN CERTIFICATE-----\nnot a certificate\n-----END CERTIFICATE-----\n";
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(certFolder); }

    void SetUp() override
    {
        _server = std::make_unique<LoopbackServer>(good, _gate);
        // TearDown destroys the client, so each test gets a new one here, and time-outs set by one
        // test do not reach the next.
        _client = HttpClient::getInstance();
        // Completions go into the fixture's own queue instead of the frame loop, so a test decides
        // when they run, and they run on its thread.
        _client->setMainThreadPoster([this](std::function<void()> task) { _main.post(std::move(task)); });
        _client->setCaFile(good.caFile);
    }

    void TearDown() override
    {
        // The order matters: the client goes first, so its worker has ended before the queue is
        // emptied and the server is taken down. Tasks still queued then run while the fixture they
        // refer to is alive.
        HttpClient::destroyInstance();
        _main.runAll();
        _server.reset();
    }

    HttpRequest* request(const std::string& url, const std::string& tag)
    {
        HttpRequest* made = HttpRequest::create();
        made->setUrl(url);
        made->setTag(tag);
        // The callback captures the fixture, so it may only run during the test's lifetime, which
        // the order in TearDown takes care of.
        made->setResponseCallback([this](HttpClient*, HttpResponse* response) { record(response); });
        return made;
    }

    void record(HttpResponse* response)
    {
        Outcome outcome;
        outcome.tag = response->getHttpRequest()->getTag();
        outcome.succeeded = response->isSucceed();
        outcome.status = response->getResponseCode();
        outcome.error = response->getErrorBuffer();
        outcome.body = response->getResponseDataString();
        outcome.echoTag = response->getHeaderValue("x-echo-tag");
        outcome.userData = response->getHttpRequest()->getUserData();
        // Compared with the id taken when the fixture was built, which is the thread that runs the
        // test body.
        outcome.onMainThread = std::this_thread::get_id() == _mainThread;
        _outcomes.push_back(outcome);
    }

    // Runs queued completions on the calling thread until at least this many outcomes are
    // recorded. False means that the queue gave up waiting, so the tests assert the result before
    // they index into the list.
    bool waitForOutcomes(size_t count)
    {
        return _main.runUntil([&] { return _outcomes.size() >= count; });
    }

    // Members are destroyed in reverse order, so the pool, declared first, outlives the others.
    // The gate likewise stands before the server, which refers to it.
    engine::AutoreleasePool _pool;
    Gate _gate;
    std::unique_ptr<LoopbackServer> _server;
    HttpClient* _client = nullptr;
    MainThreadQueue _main;
    std::vector<Outcome> _outcomes;
    std::thread::id _mainThread = std::this_thread::get_id();
};


TEST_F(HttpClientTest, NormalPriorityGoesFirstAndEachQueueKeepsItsOrder)
{
    _client->send(request(_server->url("/gate"), "gate"));
    // Without this wait the worker might not have taken the first request yet, and the order of
    // the rest would depend on timing.
    ASSERT_TRUE(_gate.waitForVisitor(kWaitLimit)) << "the worker must be busy before the rest is queued";
    _client->sendLowPriority(request(_server->url("/l1"), "l1"));
    _client->send(request(_server->url("/n1"), "n1"));
    _client->sendLowPriority(request(_server->url("/l2"), "l2"));
    _client->send(request(_server->url("/n2"), "n2"));
    // The queued order is l1, n1, l2, n2. With the worker free again, both normal requests go
    // first and then both low ones: n1, n2, l1, l2.
    _gate.open();
    ASSERT_TRUE(waitForOutcomes(5));
    std::vector<std::string> order;
    for (const Outcome& outcome : _outcomes) {
        order.push_back(outcome.tag);
        EXPECT_TRUE(outcome.succeeded) << outcome.tag << ": " << outcome.error;
        EXPECT_TRUE(outcome.onMainThread) << outcome.tag;
    }
    EXPECT_EQ(order, (std::vector<std::string>{"gate", "n1", "n2", "l1", "l2"}));
}

struct OutcomeCase {
    const char* name;
    std::string path;  // "" means a port where nothing listens
    bool succeeded;
    long status;
    std::string body;
};

// GoogleTest uses this to print the parameter; otherwise it would show the raw bytes of the
// struct.
void PrintTo(const OutcomeCase& c, std::ostream* out)
{
    *out << c.name;
}

class HttpOutcomeTest : public HttpClientTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(HttpOutcomeTest, SuccessMeansACompleteTransferWithA2xxStatus)
{
    const OutcomeCase& c = GetParam();
    std::string url = c.path.empty() ? "https://127.0.0.1:" + std::to_string(closedPort()) + "/ok" : _server->url(c.path);
    engine::LogCapture capture;
    _client->send(request(url, c.name));
    ASSERT_TRUE(waitForOutcomes(1));
    const Outcome& outcome = _outcomes[0];
    EXPECT_EQ(outcome.succeeded, c.succeeded) << outcome.error;
    // The status is checked for failures too: 403, 404 and 500 are kept although the transfer
    // counts as failed, the cut answer keeps its 200, and -1 stands for no HTTP answer at all.
    EXPECT_EQ(outcome.status, c.status);
    // The body is compared only on success. On failure the test asks for an error text and a log
    // line that carries the request's tag, which is the case name here.
    if (c.succeeded) {
        EXPECT_EQ(outcome.body, c.body);
        EXPECT_EQ(capture.lines().size(), 0u);
    } else {
        EXPECT_FALSE(outcome.error.empty());
        EXPECT_TRUE(capture.containsSubstring(std::string("HttpClient: transfer \"") + c.name + "\" failed"));
    }
}

// The last argument turns each case name into the test's name, so names must be unique and hold
// only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, HttpOutcomeTest,
    ::testing::Values(OutcomeCase{"Ok", "/ok", true, 200, "hello"},
                      OutcomeCase{"Created", "/created", true, 201, "made"},
                      OutcomeCase{"BinaryBodyKeptByteForByte", "/binary", true, 200, std::string("\x89PNG\0\xff\xfe\0", 8)},
                      OutcomeCase{"Forbidden", "/refused", false, 403, ""},
                      OutcomeCase{"ServerError", "/broken", false, 500, ""},
                      OutcomeCase{"NotFound", "/nowhere", false, 404, ""},
                      OutcomeCase{"ClosedMidTransferKeepsItsStatus", "/cut", false, 200, ""},
                      OutcomeCase{"NoConnection", "", false, -1, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HttpClientTest, PostCarriesHeadersBodyTagAndUserData)
{
    std::string body(2048, 'x');
    // A zero byte in the middle shows that the given length is used: handled as a C string, the
    // body would shrink from 2048 bytes to 100.
    body[100] = '\0';
    int marker = 0;
    HttpRequest* post = request(_server->url("/echo"), "echo");
    post->setRequestType(HttpRequest::Type::POST);
    post->setHeaders({"X-Tag: seven", "Content-Type: application/octet-stream"});
    post->setRequestData(body.data(), body.size());
    // Only the address matters. The client must hand back the same pointer, and the local variable
    // outlives the transfer because the test waits for the outcome.
    post->setUserData(&marker);
    _client->send(post);
    ASSERT_TRUE(waitForOutcomes(1));
    EXPECT_TRUE(_outcomes[0].succeeded) << _outcomes[0].error;
    EXPECT_EQ(_outcomes[0].body, body);
    EXPECT_EQ(_outcomes[0].echoTag, "seven");
    EXPECT_EQ(_outcomes[0].userData, &marker);
}

struct TlsCase {
    const char* name;
    // A function rather than a string, because GoogleTest builds the parameters before
    // SetUpTestSuite fills in the certificate files. The path is read only when the test runs.
    std::function<std::string()> caFile;
    bool useMisnamedServer;
    bool reachesServer;
    std::string errorPart;
};

void PrintTo(const TlsCase& c, std::ostream* out)
{
    *out << c.name;
}

class HttpTlsTest : public HttpClientTest, public ::testing::WithParamInterface<TlsCase> {};

TEST_P(HttpTlsTest, TransfersFailClosedWithoutATrustedServer)
{
    const TlsCase& c = GetParam();
    std::unique_ptr<LoopbackServer> misnamedServer;
    LoopbackServer* target = _server.get();
    // This second server has a certificate from its own authority, made for another name. The
    // regular server stays up but is not asked.
    if (c.useMisnamedServer) {
        misnamedServer = std::make_unique<LoopbackServer>(misnamed, _gate);
        target = misnamedServer.get();
    }
    // Replaces the file chosen in SetUp, and must come before the send so that this transfer
    // already uses it.
    _client->setCaFile(c.caFile());
    _client->send(request(target->url("/ok"), c.name));
    ASSERT_TRUE(waitForOutcomes(1));
    EXPECT_FALSE(_outcomes[0].succeeded);
    EXPECT_EQ(_outcomes[0].status, -1);
    EXPECT_NE(_outcomes[0].error.find(c.errorPart), std::string::npos) << _outcomes[0].error;
    // The server counts requests before routing, so zero means that the connection failed before
    // any HTTP request was handed over.
    EXPECT_EQ(target->requestsSeen(), 0) << "no request may reach an untrusted peer";
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, HttpTlsTest,
    ::testing::Values(
        TlsCase{"CertificateFromAnotherAuthority", [] { return other.caFile; }, false, false, ""},
        TlsCase{"CertificateForAnotherName", [] { return good.caFile; }, true, false, ""},
        TlsCase{"MissingCaFile", [] { return std::string("/nonexistent/ca-bundle.crt"); }, false, false,
                "certificate-authority file \"/nonexistent/ca-bundle.crt\" cannot be read"},
        TlsCase{"NoCaFileSet", [] { return std::string(); }, false, false, "cannot be read"},
        TlsCase{"CaFileThatDoesNotParse", [] { return garbageCaFile; }, false, false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HttpClientTest, PlainHttpIsRefusedUnlessAllowed)
{
    // The address points at the port of the TLS server, so a plain request could not succeed there
    // in any case. The exact error text below is what shows that the client itself refused.
    _client->send(request("http://127.0.0.1:" + std::to_string(_server->port()) + "/ok", "plain"));
    ASSERT_TRUE(waitForOutcomes(1));
    EXPECT_FALSE(_outcomes[0].succeeded);
    EXPECT_EQ(_outcomes[0].error, "plain http is refused");
    EXPECT_EQ(_server->requestsSeen(), 0);
}

TEST_F(HttpClientTest, ATimeOutIsAFailedTransfer)
{
    // 0.3 seconds is far below the 10 seconds for which the gate holds its handler, so the
    // client's limit is the one that ends the transfer.
    _client->setTransferTimeout(0.3);
    _client->send(request(_server->url("/gate"), "slow"));
    ASSERT_TRUE(waitForOutcomes(1));
    EXPECT_FALSE(_outcomes[0].succeeded);
    EXPECT_NE(_outcomes[0].error.find("timed out"), std::string::npos) << _outcomes[0].error;
    // The gate is opened and the usual limit put back before the next request, so that it is not
    // judged by the short one.
    _gate.open();
    _client->setTransferTimeout(30);
    _client->send(request(_server->url("/ok"), "after"));
    ASSERT_TRUE(waitForOutcomes(2));
    EXPECT_TRUE(_outcomes[1].succeeded) << "the worker goes on after a time-out";
}

TEST_F(HttpClientTest, TimeOutsDefaultToTenAndThirtySecondsAndIgnoreNonsense)
{
    EXPECT_EQ(_client->getConnectTimeout(), 10);
    EXPECT_EQ(_client->getTransferTimeout(), 30);
    // A negative value and zero are both ignored, and the limits in force stay as they were.
    _client->setConnectTimeout(-1);
    _client->setTransferTimeout(0);
    EXPECT_EQ(_client->getConnectTimeout(), 10);
    EXPECT_EQ(_client->getTransferTimeout(), 30);
}

TEST_F(HttpClientTest, CompletionsWaitForTheMainThread)
{
    _client->send(request(_server->url("/ok"), "ok"));
    // Returns once the worker has posted a completion, without running it. The outcome list can
    // then be read without a lock, as it is only changed on this thread.
    ASSERT_TRUE(_main.waitForPost());
    EXPECT_TRUE(_outcomes.empty()) << "nothing runs until the main thread takes it";
    ASSERT_TRUE(waitForOutcomes(1));
    EXPECT_TRUE(_outcomes[0].onMainThread);
}

TEST_F(HttpClientTest, ByDefaultCompletionsRunInTheFrameLoop)
{
    engine::Director* director = engine::Director::getInstance();
    // A null poster puts the client back on its default path, where completions are run by the
    // Director's main loop.
    _client->setMainThreadPoster(nullptr);
    _client->send(request(_server->url("/ok"), "framed"));
    auto deadline = std::chrono::steady_clock::now() + kWaitLimit;
    // Each turn runs one frame, and the deadline keeps a completion that never arrives from
    // hanging the test.
    while (_outcomes.empty() && std::chrono::steady_clock::now() < deadline) {
        director->mainLoop(1.0f / 30);
    }
    ASSERT_EQ(_outcomes.size(), 1u);
    EXPECT_TRUE(_outcomes[0].succeeded);
    EXPECT_TRUE(_outcomes[0].onMainThread);
    // The Director is shared by the process, so what these frames left in it is cleared for later
    // tests.
    director->reset();
}

TEST_F(HttpClientTest, ACompletionMaySendTheNextRequest)
{
    HttpRequest* first = request(_server->url("/n1"), "first");
    // This replaces the callback set by request(), so it has to call record itself. The second
    // request keeps the usual callback, which ends the chain after two outcomes.
    first->setResponseCallback([this](HttpClient* client, HttpResponse* response) {
        record(response);
        client->send(request(_server->url("/n2"), "second"));
    });
    _client->send(first);
    ASSERT_TRUE(waitForOutcomes(2));
    EXPECT_EQ(_outcomes[1].tag, "second");
    EXPECT_TRUE(_outcomes[1].succeeded);
}

// A headless host waits on this before each frame, so an answer lands on the
// same frame however fast the machine runs.
TEST_F(HttpClientTest, AWaitForAnswersEndsWhenEveryCompletionIsPosted)
{
    // A limit of 0 only asks for the current state and does not block.
    EXPECT_TRUE(HttpClient::waitForCompletionsPosted(0)) << "nothing sent, nothing to wait for";
    _client->send(request(_server->url("/gate"), "held"));
    _client->sendLowPriority(request(_server->url("/ok"), "after"));
    ASSERT_TRUE(_gate.waitForVisitor(kWaitLimit));
    // One request is held at the gate and another is queued behind it, so the wait must run out
    // after 0.05 seconds and answer false.
    EXPECT_FALSE(HttpClient::waitForCompletionsPosted(0.05)) << "the server has not answered yet";
    _gate.open();
    ASSERT_TRUE(HttpClient::waitForCompletionsPosted(10));
    // Posted is not the same as run: both completions lie in the queue until runAll takes them on
    // this thread.
    EXPECT_TRUE(_outcomes.empty()) << "waiting runs no completion";
    _main.runAll();
    ASSERT_EQ(_outcomes.size(), 2u);
    EXPECT_TRUE(HttpClient::waitForCompletionsPosted(0));
    // TearDown calls this once more, so destroying must also work when there is no client.
    HttpClient::destroyInstance();
    EXPECT_TRUE(HttpClient::waitForCompletionsPosted(0)) << "no client, nothing awaited";
}

TEST_F(HttpClientTest, ShutdownAbortsATransferInProgressAndJoins)
{
    _client->send(request(_server->url("/gate"), "stuck"));
    _client->send(request(_server->url("/ok"), "queued"));
    // Makes sure that the first transfer is really in progress, so the shutdown meets one running
    // and one queued request.
    ASSERT_TRUE(_gate.waitForVisitor(kWaitLimit));
    auto started = std::chrono::steady_clock::now();
    HttpClient::destroyInstance();
    // The gate would hold the handler for 10 seconds, so staying under 5 proves that the transfer
    // was cut off and not waited for.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
    // Anything that had been posted would run here, so the empty list shows that neither the
    // aborted nor the queued request completes after shutdown.
    _main.runAll();
    EXPECT_TRUE(_outcomes.empty()) << "no completion after shutdown";
}

}  // namespace
