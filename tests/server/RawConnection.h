#pragma once

#include <openssl/ssl.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gildmarch::testing {

// One loopback connection to the server driven byte by byte, for clients no
// HTTP library would be: tricklers, idlers, oversized and chunked bodies. It
// speaks plain TCP until startTls(), then verified TLS.
class RawConnection {
public:
    // Connects `count` sockets at once (non-blocking) and waits up to
    // `seconds` for all of them; the ones not connected by then are closed
    // and left out.
    static std::vector<RawConnection> connectMany(int port, int count, double seconds);
    static std::optional<RawConnection> connect(int port);

    RawConnection(RawConnection&& other) noexcept;
    RawConnection& operator=(RawConnection&& other) noexcept;
    ~RawConnection();

    // A TLS handshake verified against `caFile` for "localhost".
    bool startTls(const std::string& caFile);
    // Sends every byte; false once the server has closed or reset.
    bool send(std::string_view bytes);
    // Reads one answer (status line, headers, a Content-Length body) within
    // `seconds`; the status, or nothing when none came. A slow client pauses
    // `pauseSeconds` after every read of the body (a TLS record, 16 KB at most).
    std::optional<int> readStatus(double seconds, std::string* body = nullptr, double pauseSeconds = 0);
    // Waits up to `seconds` for the server to close the connection.
    bool waitClosed(double seconds);
    // Whether answer bytes or a close have arrived (waits a millisecond at most).
    bool serverHasSpoken();

private:
    explicit RawConnection(int fd) : _fd(fd) {}
    int receive(char* buffer, int size, double seconds);
    void close();

    int _fd = -1;
    SSL_CTX* _ctx = nullptr;
    SSL* _ssl = nullptr;
    std::string _input;
};

}  // namespace gildmarch::testing
