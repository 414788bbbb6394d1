#include "Tools/ServerManager.h"

namespace {

std::string lastCharactersZeroPadded(const std::string& text, size_t width)
{
    std::string padded = std::string(width, '0') + text;
    return padded.substr(padded.size() - width);
}

}  // namespace

std::string ServerManager::getLeadingZeros32(const std::string& text)
{
    return lastCharactersZeroPadded(text, 32);
}

std::string ServerManager::getLeadingZeros16(const std::string& text)
{
    return lastCharactersZeroPadded(text, 16);
}
