/*
 * Answers with the system time or a frozen test time; two atomics choose between them, so threads
 * can read the clock without a lock.
 */
#include "base/Clock.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<bool> fixed{false};
std::atomic<long long> fixedTime{0};
}  // namespace

time_t Clock::now()
{
    if (fixed.load()) return static_cast<time_t>(fixedTime.load());
    return std::time(nullptr);
}

void Clock::setFixedTime(time_t seconds)
{
    // The time is stored before the flag, so a reader that sees the clock turn fixed also sees
    // this time.
    fixedTime.store(static_cast<long long>(seconds));
    fixed.store(true);
}

void Clock::advance(long seconds)
{
    if (!fixed.load()) setFixedTime(std::time(nullptr));
    fixedTime.fetch_add(seconds);
}

void Clock::useSystemTime()
{
    fixed.store(false);
}

bool Clock::isFixed()
{
    return fixed.load();
}

std::string Clock::formatLocal(time_t seconds, const char* format)
{
    std::tm local{};
    if (!format || !::localtime_r(&seconds, &local)) return "";
    char buffer[256];
    size_t length = std::strftime(buffer, sizeof buffer, format, &local);
    return std::string(buffer, length);
}

}  // namespace engine
