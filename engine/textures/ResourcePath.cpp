#include "textures/ResourcePath.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {

std::string ResourcePath::fullPathFor(const std::string& name)
{
    if (name.empty()) return "";
    std::error_code error;
    if (std::filesystem::is_regular_file(name, error)) return name;
    return "";
}

std::string ResourcePath::relativeTo(const std::string& name, const std::string& otherFile)
{
    const auto slash = otherFile.find_last_of('/');
    if (slash == std::string::npos) return name;
    return otherFile.substr(0, slash + 1) + name;
}

bool ResourcePath::readFile(const std::string& fullPath, std::vector<unsigned char>& bytes)
{
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

}  // namespace engine
