/*
 * Answers the app's version text and compares it with another by splitting both at the dots into
 * integers, so 1.10 counts as later than 1.9.
 */
#include "Platform/VersionManager.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "Platform/CCVersionManager.h"

VersionManager* VersionManager::sharedManager()
{
    static VersionManager* instance = new VersionManager();  // lives for the run
    return instance;
}

std::string VersionManager::getCurrentVersion() const { return CCVersionManager::getVersionNumber(); }

namespace {
std::vector<long> versionParts(const std::string& text)
{
    std::vector<long> parts;
    size_t start = 0;
    // The bound includes the text's end, so a trailing dot or an empty text still yields one last
    // part.
    while (start <= text.size()) {
        const size_t dot = text.find('.', start);
        // Without a further dot the length is huge and substr stops at the end; a part with no
        // leading digits reads as 0.
        parts.push_back(std::strtol(text.substr(start, dot - start).c_str(), nullptr, 10));
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return parts;
}
}  // namespace

bool VersionManager::isLaterThan(const std::string& version) const
{
    const std::vector<long> mine = versionParts(getCurrentVersion());
    const std::vector<long> theirs = versionParts(version);
    for (size_t i = 0; i < std::max(mine.size(), theirs.size()); ++i) {
        const long a = i < mine.size() ? mine[i] : 0;
        const long b = i < theirs.size() ? theirs[i] : 0;
        if (a != b) return a > b;
    }
    return false;
}
