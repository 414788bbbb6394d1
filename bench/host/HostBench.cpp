// Round trip of a 2 KB POST through the HTTP client over loopback HTTPS with
// keep-alive, and one JNI static string call into the host's Java side.
#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#include <httplib.h>

#include <benchmark/benchmark.h>
#include <jni.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>

#include "../../tests/host/TestCertificates.h"
#include "base/AutoreleasePool.h"
#include "jni/JniBridge.h"
#include "network/HttpClient.h"
#include "network/HttpRequest.h"
#include "network/HttpResponse.h"

namespace {

// Measures two kinds of call: a POST to a local echo server and a static Java method reached
// through JNI. For the POST, the client hands its completion to a queue, and the benchmark thread
// takes it from there and runs it, so an iteration ends only after the response callback has run.
// The JNI half starts its JVM once per process and shares it between runs.
class CompletionQueue {
public:
    void post(std::function<void()> task)
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _tasks.push_back(std::move(task));
        _posted.notify_one();
    }
    // Blocks with no timeout until a task is there, so each call needs a matching post(). The task
    // is moved out and run after the lock is released; a task that posts again would otherwise
    // deadlock on the mutex.
    void runOne()
    {
        std::function<void()> task;
        {
            std::unique_lock<std::mutex> lock(_mutex);
            _posted.wait(lock, [this] { return !_tasks.empty(); });
            task = std::move(_tasks.front());
            _tasks.pop_front();
        }
        task();
    }

private:
    std::mutex _mutex;
    std::condition_variable _posted;
    std::deque<std::function<void()>> _tasks;
};

void BM_HttpsPost2KbRoundTrip(benchmark::State& state)
{
    // mkdtemp replaces the X characters in place, so from here on the array holds the real folder
    // name, which the final remove_all needs.
    char pattern[] = "/tmp/gildmarch-bench-XXXXXX";
    if (!mkdtemp(pattern)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    TestCertificates certificates = makeTestCertificates(pattern, "bench");
    httplib::SSLServer server(certificates.certFile.c_str(), certificates.keyFile.c_str());
    server.Post("/Game", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.body, "text/plain");
    });
    server.set_tcp_nodelay(true);
    server.set_keep_alive_max_count(1000000);  // one connection for the whole run
    // The system picks a free port, and binding before the thread starts makes the number
    // available for the URL.
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread listener([&] { server.listen_after_bind(); });
    while (!server.is_running()) {
        std::this_thread::yield();  // stop() before the accept loop starts would hang the join
    }

    CompletionQueue main;
    engine::HttpClient* client = engine::HttpClient::getInstance();
    client->setCaFile(certificates.caFile);
    client->setMainThreadPoster([&](std::function<void()> task) { main.post(std::move(task)); });
    const std::string url = "https://127.0.0.1:" + std::to_string(port) + "/Game";
    const std::string body(2048, 'k');
    bool ok = true;
    for (auto _ : state) {
        // Lives for one iteration, so objects autoreleased in it go at its end instead of piling
        // up over the run.
        engine::AutoreleasePool pool;
        engine::HttpRequest* request = engine::HttpRequest::create();
        request->setUrl(url);
        request->setRequestType(engine::HttpRequest::Type::POST);
        request->setRequestData(body.data(), body.size());
        // Once false, ok stays false, so a single failed or short echo marks the whole run.
        request->setResponseCallback([&](engine::HttpClient*, engine::HttpResponse* response) {
            ok = ok && response->isSucceed() && response->getResponseData()->size() == body.size();
        });
        client->send(request);
        main.runOne();
    }
    if (!ok) {
        state.SkipWithError("a transfer failed");
    }
    // The poster holds a reference to the local queue, so the client goes before that queue leaves
    // scope.
    engine::HttpClient::destroyInstance();
    server.stop();
    listener.join();
    std::filesystem::remove_all(pattern);
}
BENCHMARK(BM_HttpsPost2KbRoundTrip)->Unit(benchmark::kMicrosecond);

JavaVM* startJvm()
{
    // The benchmark library may call a benchmark function several times, and a process can't
    // create a second JVM, so later calls return this one.
    static JavaVM* vm = nullptr;
    if (vm) {
        return vm;
    }
    std::string classPath = std::string("-Djava.class.path=") + GILDMARCH_HOST_JAR;
    // The option only points into classPath, which therefore has to outlive JNI_CreateJavaVM.
    JavaVMOption options[] = {{const_cast<char*>(classPath.c_str()), nullptr}};
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = 1;
    args.options = options;
    void* env = nullptr;
    if (JNI_CreateJavaVM(&vm, &env, &args) != JNI_OK) {
        std::abort();
    }
    engine::JniBridge::setJavaVM(vm);
    return vm;
}

void BM_JniStaticStringCall(benchmark::State& state)
{
    // Done ahead of the loop to keep JVM start-up out of the measured time.
    startJvm();
    std::string version;
    for (auto _ : state) {
        engine::JniBridge::callStaticStringMethod(version, "com/tarnwick/gildmarchapp/Ravelhold", "getVersion",
                                                  "()Ljava/lang/String;");
        benchmark::DoNotOptimize(version);
    }
    if (version.empty()) {
        state.SkipWithError("the host answered no version");
    }
}
BENCHMARK(BM_JniStaticStringCall);

}  // namespace

BENCHMARK_MAIN();
