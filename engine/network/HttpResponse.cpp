/*
 * Finds a header's value in the raw header bytes by going through them line by line; names are
 * compared in lower case.
 */
#include "network/HttpResponse.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace engine {

namespace {
std::string lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}
}  // namespace

std::string HttpResponse::getHeaderValue(const std::string& name) const
{
    std::istringstream lines(std::string(_header.begin(), _header.end()));
    std::string line;
    const std::string wanted = lowered(name);
    while (std::getline(lines, line)) {
        size_t colon = line.find(':');
        if (colon == std::string::npos || lowered(line.substr(0, colon)) != wanted) {
            continue;
        }
        size_t start = line.find_first_not_of(" \t", colon + 1);
        size_t end = line.find_last_not_of(" \t\r");
        // In "Content-Type: text/html\r" the value runs from 14 to 22. For a blank value end falls
        // back to the colon, before start, which gives "".
        return start == std::string::npos || end < start ? "" : line.substr(start, end - start + 1);
    }
    return "";
}

}  // namespace engine
