/*
 * Keeps epoch seconds and their broken-down local time in step: the seconds are set first, then
 * the local copy that to_str formats is refreshed from them.
 */
#include "Core/CCDate.h"

#include "base/Clock.h"
#include "base/Log.h"

CCDate::CCDate() : _seconds(engine::Clock::now())
{
    refreshLocalTime();
}

CCDate::CCDate(long seconds) : _seconds(static_cast<time_t>(seconds))
{
    refreshLocalTime();
}

CCDate& CCDate::operator=(const CCDate& other)
{
    if (this != &other) {
        _local = other._local;
        _seconds = other._seconds;
    }
    return *this;
}

double CCDate::time_diff(const CCDate& other) const
{
    return std::difftime(_seconds, other._seconds);
}

void CCDate::add_seconds(double s)
{
    // Adding 2.9 moves the date by 2 seconds, adding -2.9 by -2.
    _seconds += static_cast<time_t>(s);  // the conversion truncates toward zero
    refreshLocalTime();
}

char* CCDate::to_str(char* buffer, int size) const
{
    // 19 characters plus the terminating zero need 20 bytes. The pointer is returned either way,
    // so null comes back as null.
    if (buffer && size >= 20) {
        std::strftime(buffer, 20, "%Y-%m-%d %H:%M:%S", &_local);
    }
    return buffer;
}

void CCDate::print_time() const
{
    char text[20] = {};
    engine::log("Time: %s", to_str(text, sizeof(text)));
}

void CCDate::refreshLocalTime()
{
    localtime_r(&_seconds, &_local);
}
