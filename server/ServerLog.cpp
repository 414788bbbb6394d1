/*
 * Formats a line and passes it to the installed sink or stderr. Both public methods hold the same
 * mutex, so a sink is never swapped while it runs, and a sink must not call back into ServerLog.
 */
#include "ServerLog.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace gildmarch::server {

namespace {
// Created on first use, so logging also works during static initialisation.
std::mutex& logMutex() {
    static std::mutex mutex;
    return mutex;
}
ServerLog::Sink& currentSink() {
    static ServerLog::Sink sink;
    return sink;
}
}  // namespace

void ServerLog::line(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    // The measuring pass uses up the copy; args stays fresh for the second pass.
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::vector<char> buffer(static_cast<size_t>(length > 0 ? length : 0) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    va_end(args);
    std::string text(buffer.data());
    std::lock_guard lock(logMutex());
    if (currentSink())
        currentSink()(text);
    else
        std::fprintf(stderr, "%s\n", text.c_str());
}

ServerLog::Sink ServerLog::setSink(Sink sink) {
    std::lock_guard lock(logMutex());
    Sink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

}  // namespace gildmarch::server
