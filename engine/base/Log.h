#pragma once
#include <cstdarg>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// printf-style log line to stderr (a line end is added). Every line also goes
// to the installed capture, if any, so tests can read what was logged. When
// nobody listens (printing off and no capture) the line is not even formatted.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Whether a logged line reaches anyone: callers that build costly texts for a
// line can ask first.
bool isLogListening();
// Printing to stderr, on by default; a capture still records with it off.
void setLogPrinting(bool print);
// printf-style formatting into a string (the engine's texts and logs share it).
std::string formatText(const char* format, va_list args);
std::string formatString(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The same with an already formatted text.
void logText(const std::string& text);

// While alive, records every logged line (lines are still printed unless quiet).
// Captures nest: the newest one records.
class LogCapture {
public:
    explicit LogCapture(bool quiet = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return _lines; }
    // True when some line equals the text exactly.
    bool contains(const std::string& line) const;
    // True when some line contains the text.
    bool containsSubstring(const std::string& text) const;
    int count(const std::string& line) const;
    void clear() { _lines.clear(); }

private:
    friend void logText(const std::string& text);
    std::vector<std::string> _lines;
    bool _quiet;
    LogCapture* _previous;
};

}  // namespace engine
