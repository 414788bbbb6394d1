#pragma once

#include <functional>
#include <string>

namespace gildmarch::server {

// Thread-safe line log of the server. Lines go to stderr unless a sink is set
// (tests read them); printf-style like the engine's log.
class ServerLog {
public:
    using Sink = std::function<void(const std::string&)>;

    static void line(const char* format, ...) __attribute__((format(printf, 1, 2)));
    // Replaces the sink; an empty sink restores stderr. Returns the previous one.
    static Sink setSink(Sink sink);
};

}  // namespace gildmarch::server
