// The server's property-list reader (its general data and patch lists).
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "PlistReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("gildmarch-fuzz-plist-" + std::to_string(getpid()) + ".plist"))
            .string();
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    rapidjson::Document document;
    std::string error;
    gildmarch::server::PlistReader::readFile(path, document, error);
    return 0;
}
