#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gildmarch::server {

// One whole HTTP/1.x request as the listener hands it to a handler.
struct HttpRequest {
    std::string method;
    std::string path;  // percent-decoded, without the query
    std::string query;
    std::vector<std::pair<std::string, std::string>> headers;  // names in lower case
    std::string body;
    std::string remoteAddress;  // the peer's IP address as text
    bool keepAlive = true;

    // The first header of that (lower-case) name, or null.
    const std::string* header(std::string_view name) const {
        for (const auto& [key, value] : headers)
            if (key == name) return &value;
        return nullptr;
    }
};

}  // namespace gildmarch::server
