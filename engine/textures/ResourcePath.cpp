#include "textures/ResourcePath.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/FileUtils.h"

namespace engine {

std::string ResourcePath::fullPathFor(const std::string& name)
{
    if (name.empty()) return "";
    const std::string full = FileUtils::getInstance()->fullPathForFilename(name);
    std::error_code error;
    return std::filesystem::is_regular_file(full, error) ? full : "";
}

std::string ResourcePath::relativeTo(const std::string& name, const std::string& otherFile)
{
    return FileUtils::getInstance()->fullPathFromRelativeFile(name, otherFile);
}

bool ResourcePath::readFile(const std::string& fullPath, std::vector<unsigned char>& bytes)
{
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

Dictionary* ResourcePath::readPropertyList(const std::string& fullPath)
{
    if (fullPath.empty()) return nullptr;
    return FileUtils::getInstance()->createDictionaryWithContentsOfFile(fullPath);
}

}  // namespace engine
