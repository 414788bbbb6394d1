#include "base/Assert.h"

#include <cstdio>
#include <string>

#include "base/MessageBox.h"

namespace engine {

void assertFailed(const char* source, const char* function, int line)
{
    // Formatted without counted objects: an assert may fire off the main thread.
    const char* format = "%s function:%s line:%d";
    source = source ? source : "";
    function = function ? function : "";
    int length = std::snprintf(nullptr, 0, format, source, function, line);
    std::string text(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    if (length > 0) std::snprintf(text.data(), text.size() + 1, format, source, function, line);
    MessageBox::show(text.c_str(), "Assert error");
}

}  // namespace engine
