#pragma once
#include <ctime>

// A point in time: seconds since the epoch with their local broken-down time.
// A plain value; every change of the seconds refreshes the local time.
class CCDate {
public:
    // Now, read through the engine's clock seam.
    CCDate();
    explicit CCDate(long seconds);
    CCDate(const CCDate& other) = default;
    CCDate& operator=(const CCDate& other);

    bool operator==(const CCDate& other) const { return _seconds == other._seconds; }

    time_t get_time() const { return _seconds; }
    const struct tm& getLocalTime() const { return _local; }
    // This date's seconds minus the other's.
    double time_diff(const CCDate& other) const;
    // Adds s truncated toward zero to whole seconds.
    void add_seconds(double s);
    // "%Y-%m-%d %H:%M:%S" (19 characters) when size is at least 20; a smaller
    // buffer is left untouched.
    char* to_str(char* buffer, int size) const;
    // Logs "Time: %s".
    void print_time() const;

private:
    void refreshLocalTime();

    struct tm _local {};
    time_t _seconds = 0;
};
