// The server's property-list reader (its general data and patch lists).
// Invariant: the reader answers a document or a reason, never both and
// never neither.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "FuzzCheck.h"
#include "PlistReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::InputClock clock;
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("gildmarch-fuzz-plist-" + std::to_string(getpid()) + ".plist"))
            .string();
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    rapidjson::Document document;
    std::string error;
    const bool read = gildmarch::server::PlistReader::readFile(path, document, error);
    fuzz::require(read == error.empty(), "a list is read, or refused with a reason");
    fuzz::require(!read || document.IsObject() || document.IsArray(), "a read list is a dictionary or an array");
    return 0;
}
