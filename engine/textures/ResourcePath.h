#pragma once
#include <string>
#include <vector>

namespace engine {

class Dictionary;

// How the visual nodes find their files: a name goes through the engine's
// search paths; an absolute path is used as it is.
class ResourcePath {
public:
    // The full path of a file name, "" when it is not found.
    static std::string fullPathFor(const std::string& name);
    // A file named relative to another file (a sheet's texture beside its sheet).
    static std::string relativeTo(const std::string& name, const std::string& otherFile);
    // The whole file, or false when it cannot be read.
    static bool readFile(const std::string& fullPath, std::vector<unsigned char>& bytes);
    // An XML property list's root dictionary (auto-released), null when the
    // file is missing, malformed or its root is not a dictionary.
    static Dictionary* readPropertyList(const std::string& fullPath);
};

}  // namespace engine
