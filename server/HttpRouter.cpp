/*
 * Looks routes up in the order they were added, so an early prefix route hides later, more exact
 * ones.
 */
#include "HttpRouter.h"

namespace gildmarch::server {

const HttpRouter::Route* HttpRouter::find(const std::string& method, const std::string& path) const {
    for (const Route& route : _routes) {
        if (route.method != method) continue;
        if (route.prefix ? path.compare(0, route.path.size(), route.path) == 0 : path == route.path) return &route;
    }
    return nullptr;
}

}  // namespace gildmarch::server
