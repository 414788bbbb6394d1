/*
 * Runs HTTP transfers on one worker thread and hands their completions to the main thread. enqueue
 * puts a retained request into one of two queues and wakes workerLoop, which takes it with
 * nextRequest, performs it in transfer and passes the result to deliver. _mutex guards the queues,
 * settings, poster, stop flag and the count of awaited completions; it is not held during a
 * transfer or while posting. Shutdown sets _stop, which ends both the wait for work and a running
 * transfer.
 */
#include "network/HttpClient.h"

#include <curl/curl.h>

#include <strings.h>

#include <chrono>
#include <cstdio>

#include "base/Log.h"
#include "network/HttpRequest.h"
#include "network/HttpResponse.h"
#include "network/MainThreadPost.h"

namespace engine {
namespace {

HttpClient* sharedClient = nullptr;

// Serves as both body and header callback. libcurl takes a return value other than the number of
// bytes offered as an error and ends the transfer.
size_t appendBytes(char* data, size_t size, size_t count, void* into)
{
    auto* bytes = static_cast<std::vector<char>*>(into);
    bytes->insert(bytes->end(), data, data + size * count);
    return size * count;
}

// libcurl calls this from inside curl_easy_perform, and a non-zero result aborts the transfer. It
// locks _mutex through isShuttingDown, so the transfer must not run with that mutex held.
int abortWhenStopping(void* client, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<const HttpClient*>(client)->isShuttingDown() ? 1 : 0;
}

bool startsWith(const std::string& text, const char* prefix)
{
    return text.rfind(prefix, 0) == 0;
}

bool readableFile(const std::string& path)
{
    if (path.empty()) {
        return false;
    }
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        return false;
    }
    std::fclose(file);
    return true;
}

const char* methodName(HttpRequest::Type type)
{
    switch (type) {
    case HttpRequest::Type::GET: return "GET";
    case HttpRequest::Type::POST: return "POST";
    case HttpRequest::Type::PUT: return "PUT";
    case HttpRequest::Type::DELETE: return "DELETE";
    }
    return "GET";
}

// Why a request may not go out at all, or "" when it may.
std::string refusal(const HttpRequest* request, const std::string& caFile, bool allowPlainHttp)
{
    const std::string& url = request->getUrl();
    if (startsWith(url, "https://")) {
        return readableFile(caFile) ? "" : "the certificate-authority file \"" + caFile + "\" cannot be read";
    }
    if (startsWith(url, "http://")) {
        return allowPlainHttp ? "" : "plain http is refused";
    }
    return "only https addresses are supported";
}

curl_slist* headerList(const HttpRequest* request)
{
    curl_slist* headers = nullptr;
    bool asksForContinue = false;
    for (const std::string& line : request->getHeaders()) {
        headers = curl_slist_append(headers, line.c_str());
        // Seven characters are compared, the length of "Expect:", so the name matches in any case
        // and with whatever value follows; a caller's own line then stays as it is.
        asksForContinue = asksForContinue || strncasecmp(line.c_str(), "Expect:", 7) == 0;
    }
    // libcurl reads a header line without a value as an order to leave that header out.
    if (!asksForContinue) {
        // Bodies are small; waiting for "100 Continue" would cost a round trip.
        headers = curl_slist_append(headers, "Expect:");
    }
    return headers;
}

// Peer and host name are always verified, against the configured authorities only.
void applyTlsAndTimeouts(CURL* curl, const std::string& caFile, double connectSeconds, double transferSeconds)
{
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.c_str());
    // Clears the default certificate folder, which libcurl may have been built with and would
    // consult besides the file.
    curl_easy_setopt(curl, CURLOPT_CAPATH, nullptr);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectSeconds * 1000));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(transferSeconds * 1000));
}

}  // namespace

HttpClient* HttpClient::getInstance()
{
    if (!sharedClient) {
        // The static makes the global set-up run once per process, even when the client is
        // destroyed and created again.
        static bool curlReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
        if (!curlReady) {
            log("HttpClient: libcurl did not initialise");
        }
        sharedClient = new HttpClient();
    }
    return sharedClient;
}

void HttpClient::destroyInstance()
{
    delete sharedClient;
    sharedClient = nullptr;
}

HttpClient::HttpClient() : _poster(defaultMainThreadPoster())
{
    _worker = std::thread([this] { workerLoop(); });
}

HttpClient::~HttpClient()
{
    {
        // The lock ends before the join: the worker needs _mutex to see _stop, so joining with it
        // held would never return.
        std::lock_guard<std::mutex> lock(_mutex);
        _stop = true;
    }
    _wake.notify_all();
    // Once this returns, the worker no longer touches the queues, so the loop below needs no lock.
    // A request whose transfer was cut short is among them.
    _worker.join();
    // Called on the main thread: queued requests lose the reference send took.
    for (auto* queue : {&_normal, &_low}) {
        for (HttpRequest* request : *queue) {
            request->release();
        }
        queue->clear();
    }
}

void HttpClient::send(HttpRequest* request)
{
    enqueue(request, Priority::Normal);
}

void HttpClient::sendLowPriority(HttpRequest* request)
{
    enqueue(request, Priority::Low);
}

void HttpClient::enqueue(HttpRequest* request, Priority priority)
{
    if (!request) {
        log("HttpClient: no request to send");
        return;
    }
    request->retain();  // the worker never touches reference counts
    {
        std::lock_guard<std::mutex> lock(_mutex);
        (priority == Priority::Normal ? _normal : _low).push_back(request);
        ++_awaited;
    }
    _wake.notify_one();
}

// Like the other settings, this reaches a request when nextRequest copies them for it; a transfer
// already running keeps its old values.
void HttpClient::setCaFile(const std::string& path)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _settings.caFile = path;
}

std::string HttpClient::getCaFile() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _settings.caFile;
}

void HttpClient::setConnectTimeout(double seconds)
{
    std::lock_guard<std::mutex> lock(_mutex);
    if (seconds > 0) {
        _settings.connectTimeout = seconds;
    }
}

void HttpClient::setTransferTimeout(double seconds)
{
    std::lock_guard<std::mutex> lock(_mutex);
    if (seconds > 0) {
        _settings.transferTimeout = seconds;
    }
}

double HttpClient::getConnectTimeout() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _settings.connectTimeout;
}

double HttpClient::getTransferTimeout() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _settings.transferTimeout;
}

void HttpClient::setAllowPlainHttp(bool allowed)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _settings.allowPlainHttp = allowed;
}

void HttpClient::setMainThreadPoster(MainThreadPoster poster)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _poster = poster ? std::move(poster) : defaultMainThreadPoster();
}

bool HttpClient::isShuttingDown() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _stop;
}

bool HttpClient::waitForCompletionsPosted(double seconds)
{
    HttpClient* client = sharedClient;
    if (!client) {
        return true;
    }
    std::unique_lock<std::mutex> lock(client->_mutex);
    // The predicate is tested before any waiting, so zero or negative seconds just report the
    // present state.
    return client->_posted.wait_for(lock, std::chrono::duration<double>(seconds > 0 ? seconds : 0),
                                    [client] { return client->_awaited == 0; });
}

// Blocks until there is work or shutdown; null tells workerLoop to end. Shutdown goes first, so
// requests still queued stay there for the destructor to release. The settings are copied under
// the same lock, which gives the transfer one consistent set.
HttpRequest* HttpClient::nextRequest(Settings& settings)
{
    std::unique_lock<std::mutex> lock(_mutex);
    _wake.wait(lock, [this] { return _stop || !_normal.empty() || !_low.empty(); });
    if (_stop) {
        return nullptr;
    }
    auto& queue = _normal.empty() ? _low : _normal;
    HttpRequest* request = queue.front();
    queue.pop_front();
    settings = _settings;
    return request;
}

void HttpClient::workerLoop()
{
    // One handle for the worker's life, so connections are kept alive
    // between transfers to the same server.
    CURL* curl = curl_easy_init();
    Settings settings;
    while (HttpRequest* request = nextRequest(settings)) {
        auto* response = new HttpResponse();
        if (!curl) {
            response->setErrorBuffer("libcurl is not available");
        } else {
            transfer(curl, request, settings, response);
        }
        // Putting the request back lets the destructor release it on its own thread.
        if (isShuttingDown()) {
            // Too late for a completion; the main thread's shutdown drops the rest.
            std::lock_guard<std::mutex> lock(_mutex);
            _normal.push_front(request);
            delete response;
            break;
        }
        deliver(request, response);
    }
    if (curl) {
        curl_easy_cleanup(curl);
    }
}

// Fills the response in each case: refused before connecting, failed on the way, or answered.
// Redirects are not followed, as libcurl's default stands, so a 302 ends as an unsuccessful
// answer.
void HttpClient::transfer(void* handle, HttpRequest* request, const Settings& settings, HttpResponse* response)
{
    std::string refused = refusal(request, settings.caFile, settings.allowPlainHttp);
    if (!refused.empty()) {
        response->setErrorBuffer(refused);
        return;
    }
    CURL* curl = static_cast<CURL*>(handle);
    // Drops the options left by the previous request but keeps open connections for reuse.
    curl_easy_reset(curl);
    char errorText[CURL_ERROR_SIZE] = {0};
    curl_slist* headers = headerList(request);
    const std::vector<char>& body = request->getRequestData();
    curl_easy_setopt(curl, CURLOPT_URL, request->getUrl().c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    applyTlsAndTimeouts(curl, settings.caFile, settings.connectTimeout, settings.transferTimeout);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    // Names the method outright, because setting POSTFIELDS below would otherwise turn the request
    // into a POST.
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, methodName(request->getRequestType()));
    if (request->getRequestType() != HttpRequest::Type::GET || !body.empty()) {
        // A GET may carry a body too (sent as the request data).
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
        // The size is given because the body may contain zero bytes; without it libcurl would
        // measure the data with strlen.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    }
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBytes);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response->responseData());
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, appendBytes);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &response->responseHeader());
    // Progress reports are off by default, and without them abortWhenStopping would not be called.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, abortWhenStopping);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);

    CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_slist_free_all(headers);

    // A status of 0 means no answer arrived. A body that times out after a 200 keeps status 200,
    // yet counts as failed because code is not CURLE_OK.
    response->setResponseCode(status == 0 ? -1 : status);
    response->setSucceed(code == CURLE_OK && status >= 200 && status < 300);
    if (code != CURLE_OK) {
        response->setErrorBuffer(errorText[0] ? errorText : curl_easy_strerror(code));
    } else if (!response->isSucceed()) {
        response->setErrorBuffer("HTTP status " + std::to_string(status));
    }
}

void HttpClient::deliver(HttpRequest* request, HttpResponse* response)
{
    MainThreadPoster poster;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Copied so that it is called without the lock; a poster running the task at once could
        // otherwise deadlock when the completion calls send.
        poster = _poster;
    }
    // The response takes its own reference before the one from send is dropped, so the request
    // lives through its callback. The task uses sharedClient instead of this because it may run
    // after the client is gone; the callback then gets null or a newer client.
    poster([request, response] {
        // Reference counts change on the main thread only.
        response->setHttpRequest(request);
        request->release();
        if (!response->isSucceed()) {
            log("HttpClient: transfer \"%s\" failed (status %ld): %s", request->getTag().c_str(),
                response->getResponseCode(), response->getErrorBuffer().c_str());
        }
        request->runCallback(sharedClient, response);
        response->release();
    });
    {
        // Counted down after posting, so a zero seen by waitForCompletionsPosted means the poster
        // has been called for each request.
        std::lock_guard<std::mutex> lock(_mutex);
        --_awaited;
    }
    _posted.notify_all();
}

}  // namespace engine
