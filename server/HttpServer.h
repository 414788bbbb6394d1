#pragma once

#include "HttpEventLoop.h"
#include "HttpRouter.h"
#include "WorkerPool.h"

#include <memory>
#include <string>
#include <vector>

typedef struct ssl_ctx_st SSL_CTX;

namespace gildmarch::server {

// The HTTPS listener: a few socket threads (HttpEventLoop) that hold any
// number of connections without a thread each, and a worker pool that runs
// the handlers. A slow or idle client costs a socket and a few kilobytes,
// never a thread, and no client can keep one longer than its deadline.
class HttpServer {
public:
    struct Options {
        int ioThreads = 2;
        int workerThreads = 8;
        int requestTimeoutMillis = 10000;  // TLS handshake, headers and body of one request
        int keepAliveMillis = 5000;        // an idle connection between requests
        size_t maxBodyBytes = 1 << 20;
        int maxConnections = 10000;
    };

    explicit HttpServer(Options options);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    HttpRouter& router() { return _router; }

    // Loads the certificate chain and key, binds `host`:`port` (0: any free
    // port) and listens with the largest backlog the system allows. False,
    // with `error`, when any of it fails.
    bool bind(const std::string& host, int port, const std::string& certFile, const std::string& keyFile,
              std::string& error);
    int port() const { return _port; }
    // Starts the socket threads and the workers; false with `error`.
    bool start(std::string& error);
    // Stops accepting and answering, waits for running handlers, closes
    // every connection.
    void stop();

private:
    bool loadCertificate(const std::string& certFile, const std::string& keyFile, std::string& error);
    size_t connectionLimit() const;

    Options _options;
    HttpRouter _router;
    SSL_CTX* _tls = nullptr;
    int _listenFd = -1;
    int _port = 0;
    std::unique_ptr<WorkerPool> _workers;
    std::vector<std::unique_ptr<HttpEventLoop>> _loops;
};

}  // namespace gildmarch::server
