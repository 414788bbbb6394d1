#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

namespace gildmarch::server {

// The server's one source of game randomness (devil rolls, draw boards),
// from OpenSSL's generator; tests script the next numbers.
class ServerRandom {
public:
    uint32_t next();
    // A number in 0 .. count - 1 (0 when count is 0).
    uint32_t below(uint32_t count) { return count == 0 ? 0 : next() % count; }
    // The next numbers answered, in order, before the generator again.
    void script(const std::vector<uint32_t>& numbers);

private:
    std::mutex _mutex;
    std::deque<uint32_t> _scripted;
};

}  // namespace gildmarch::server
