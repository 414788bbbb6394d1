/*
 * Builds the text that goes out before a response body: the status line, the headers that frame
 * the body and the blank line.
 */
#include "HttpResponse.h"

namespace gildmarch::server {

const char* HttpResponse::reason(int status) {
    switch (status) {
        case 100:
            return "Continue";
        case 200:
            return "OK";
        case 400:
            return "Bad Request";
        case 404:
            return "Not Found";
        case 413:
            return "Content Too Large";
        case 417:
            return "Expectation Failed";
        case 431:
            return "Request Header Fields Too Large";
        case 500:
            return "Internal Server Error";
        case 501:
            return "Not Implemented";
        case 505:
            return "HTTP Version Not Supported";
        // A handler may set a status outside this list; the status line still gets a phrase.
        default:
            return "Unknown";
    }
}

std::string HttpResponse::head(bool keepAlive) const {
    std::string text = "HTTP/1.1 " + std::to_string(status) + " " + reason(status) + "\r\n";
    if (!contentType.empty()) text += "Content-Type: " + contentType + "\r\n";
    // Sent even for an empty body, as 0, because on a kept-alive connection the client needs it to
    // tell where the answer ends.
    text += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    text += keepAlive ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
    return text;
}

}  // namespace gildmarch::server
