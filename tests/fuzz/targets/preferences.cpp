// The preference store's file ("UserDefault.xml", which holds the record
// store a player can edit). A file is loaded and flushed, and the flushed
// file loaded and flushed again: the two flushed files must be the same
// bytes (what is saved loads back into the same store).
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "FuzzSupport.h"
#include "platform/UserDefault.h"

namespace {

std::string fileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Loads the store from `path` as a restart would, and flushes it there.
std::string loadAndFlush(const std::string& path)
{
    engine::UserDefault::resetForTests(path);
    engine::UserDefault::getInstance()->flush();
    return fileText(path);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::OneInput input;
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("gildmarch-fuzz-preferences-" + std::to_string(getpid()) + ".xml"))
            .string();
    std::filesystem::remove(path + ".corrupt");
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    const std::string first = loadAndFlush(path);
    fuzz::require(loadAndFlush(path) == first, "a flushed store loads and flushes into the same file");
    return 0;
}
