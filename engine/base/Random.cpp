/*
 * Answers draws under a single mutex: next() takes the scripted queue first, then the seeded
 * generator if the source is deterministic, else the C library.
 */
#include "base/Random.h"

#include <cstdlib>
#include <deque>
#include <mutex>
#include <random>

namespace engine {

namespace {
struct RandomState {
    std::mutex mutex;
    bool deterministic = false;
    std::deque<uint32_t> scripted;
    std::mt19937 generator;
};

RandomState& state()
{
    static RandomState instance;
    return instance;
}
}  // namespace

uint32_t Random::next()
{
    RandomState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!s.scripted.empty()) {
        uint32_t value = s.scripted.front();
        s.scripted.pop_front();
        return value;
    }
    if (s.deterministic) return static_cast<uint32_t>(s.generator());
    // The leading :: picks the C library's function; the plain name would find engine::arc4random,
    // which calls next() again and would lock the mutex already held.
    return ::arc4random();
}

void Random::script(const std::vector<uint32_t>& values, uint64_t seedAfter)
{
    RandomState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.scripted.assign(values.begin(), values.end());
    s.deterministic = true;
    // Both halves of the seed count: 0x100000002 mixed with its upper half 1 gives 0x100000003, of
    // which the generator keeps the low 32 bits, 3.
    s.generator.seed(static_cast<std::mt19937::result_type>(seedAfter ^ (seedAfter >> 32)));
}

void Random::seed(uint64_t seed)
{
    // No lock here: script() takes it, and one thread must not lock a std::mutex twice.
    script({}, seed);
}

void Random::useSystemRandom()
{
    RandomState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.scripted.clear();
    s.deterministic = false;
}

uint32_t Random::drawSeed()
{
    RandomState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Passes over the scripted queue, so taking a seed uses up no value meant for next(), though
    // it does advance the generator.
    if (s.deterministic) return static_cast<uint32_t>(s.generator());
    return ::arc4random();
}

void Random::reseed(uint64_t seed)
{
    RandomState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.deterministic = true;
    s.generator.seed(static_cast<std::mt19937::result_type>(seed ^ (seed >> 32)));
}

std::size_t Random::scriptedLeft()
{
    RandomState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.scripted.size();
}

uint32_t arc4random()
{
    return Random::next();
}

long lrand48()
{
    // The mask clears the top bit: 0xFFFFFFFF becomes 2147483647.
    return static_cast<long>(Random::next() & 0x7FFFFFFFu);
}

}  // namespace engine
