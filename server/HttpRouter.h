#pragma once

#include "HttpRequest.h"
#include "HttpResponse.h"

#include <functional>
#include <string>
#include <vector>

namespace gildmarch::server {

// The listener's handlers by method and path. A handler runs on a worker
// thread, unless it is marked as running on the socket thread (only for
// answers that take no time and touch nothing shared).
class HttpRouter {
public:
    using Handler = std::function<void(const HttpRequest&, HttpResponse&)>;
    struct Route {
        std::string method;
        std::string path;
        bool prefix = false;  // matches every path that starts with `path`
        bool onSocketThread = false;
        Handler handler;
    };

    void add(Route route) { _routes.push_back(std::move(route)); }
    // The first route that matches, or null.
    const Route* find(const std::string& method, const std::string& path) const;

private:
    std::vector<Route> _routes;
};

}  // namespace gildmarch::server
