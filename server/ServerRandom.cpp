/*
 * Hands out scripted numbers in order until they run out, then random bytes from OpenSSL.
 */
#include "ServerRandom.h"

#include <openssl/rand.h>

namespace gildmarch::server {

uint32_t ServerRandom::next() {
    {
        std::lock_guard lock(_mutex);
        if (!_scripted.empty()) {
            uint32_t value = _scripted.front();
            _scripted.pop_front();
            return value;
        }
    }
    uint32_t value = 0;
    RAND_bytes(reinterpret_cast<unsigned char*>(&value), sizeof value);
    return value;
}

void ServerRandom::script(const std::vector<uint32_t>& numbers) {
    std::lock_guard lock(_mutex);
    // Replaces numbers still waiting rather than adding to them; an empty list goes straight back
    // to the generator.
    _scripted.assign(numbers.begin(), numbers.end());
}

}  // namespace gildmarch::server
