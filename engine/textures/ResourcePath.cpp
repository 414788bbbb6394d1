/*
 * Turns file names into full paths and reads files, leaving the search and the property list
 * parsing to FileUtils and reading raw bytes itself.
 */
#include "textures/ResourcePath.h"

#include <fstream>
#include <iterator>

#include "platform/FileUtils.h"

namespace engine {

std::string ResourcePath::fullPathFor(const std::string& name)
{
    if (name.empty()) return "";
    FileUtils* files = FileUtils::getInstance();
    const std::string full = files->fullPathForFilename(name);
    // A path that is not a regular file, such as a directory, counts as not found.
    return files->isRegularFile(full) ? full : "";
}

std::string ResourcePath::relativeTo(const std::string& name, const std::string& otherFile)
{
    return FileUtils::getInstance()->fullPathFromRelativeFile(name, otherFile);
}

bool ResourcePath::readFile(const std::string& fullPath, std::vector<unsigned char>& bytes)
{
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) return false;
    // Replaces what the vector held; an empty file gives no bytes and still answers true.
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

Dictionary* ResourcePath::readPropertyList(const std::string& fullPath)
{
    if (fullPath.empty()) return nullptr;
    return FileUtils::getInstance()->createDictionaryWithContentsOfFile(fullPath);
}

}  // namespace engine
