#pragma once

#include <string>

namespace gildmarch::server {

// A handler's answer; the listener adds the framing headers.
struct HttpResponse {
    int status = 200;
    std::string contentType;
    std::string body;

    void setContent(std::string content, std::string type) {
        body = std::move(content);
        contentType = std::move(type);
    }

    // The status line and headers, with the body's length and whether the
    // connection stays open.
    std::string head(bool keepAlive) const;
    static const char* reason(int status);
};

}  // namespace gildmarch::server
