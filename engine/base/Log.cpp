/*
 * Turns printf-style calls into whole lines and sends them to the newest capture and to stderr.
 * log() first asks whether anyone listens and formats without the lock; logText() then records and
 * prints under it. Captures form a chain through _previous, with currentCapture pointing at the
 * one that records.
 */
#include "base/Log.h"

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace engine {

namespace {
std::mutex& logMutex()
{
    // Built at first use, so code that logs while static objects are still being constructed finds
    // a ready mutex.
    static std::mutex mutex;
    return mutex;
}
// Read without the lock to decide whether a line is worth formatting; changed under it.
std::atomic<LogCapture*> currentCapture{nullptr};
std::atomic<bool> printing{true};
}  // namespace

bool isLogListening()
{
    return printing.load(std::memory_order_relaxed) || currentCapture.load(std::memory_order_relaxed);
}

void setLogPrinting(bool print)
{
    printing.store(print);
}

void logText(const std::string& text)
{
    std::lock_guard<std::mutex> lock(logMutex());
    bool quiet = !printing.load();
    if (LogCapture* capture = currentCapture.load()) {
        capture->_lines.push_back(text);
        // Either the global switch or the newest capture can silence printing; the line is
        // recorded in both cases.
        quiet = quiet || capture->_quiet;
    }
    if (!quiet) std::fprintf(stderr, "%s\n", text.c_str());
}

std::string formatText(const char* format, va_list args)
{
    va_list copy;
    va_copy(copy, args);
    // This pass only measures, and it uses up its argument list, hence the copy; the second pass
    // writes. For "%d" with 42 the length is 2, and the size passed below is 3 to fit the ending
    // zero. A formatting error gives a negative length and so an empty text.
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    if (length > 0) std::vsnprintf(text.data(), text.size() + 1, format, args);
    return text;
}

std::string formatString(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = formatText(format, args);
    va_end(args);
    return text;
}

void log(const char* format, ...)
{
    if (!isLogListening()) return;
    va_list args;
    va_start(args, format);
    std::string text = formatText(format, args);
    va_end(args);
    logText(text);
}

LogCapture::LogCapture(bool quiet) : _quiet(quiet)
{
    std::lock_guard<std::mutex> lock(logMutex());
    _previous = currentCapture.load();
    currentCapture.store(this);
}

LogCapture::~LogCapture()
{
    std::lock_guard<std::mutex> lock(logMutex());
    if (currentCapture.load() == this) currentCapture.store(_previous);
}

bool LogCapture::contains(const std::string& line) const
{
    return std::find(_lines.begin(), _lines.end(), line) != _lines.end();
}

bool LogCapture::containsSubstring(const std::string& text) const
{
    return std::any_of(_lines.begin(), _lines.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

int LogCapture::count(const std::string& line) const
{
    return static_cast<int>(std::count(_lines.begin(), _lines.end(), line));
}

}  // namespace engine
