/*
 * Reads whole files and derives each patch file's key from the copies on disk. computePatchKeys()
 * goes through the patches, and keyOf() compares the resolution copies of a file and settles on
 * one key or none. A file without a key is logged and does not stop the others.
 */
#include "PatchFiles.h"

#include "ServerLog.h"
#include "WireCipher.h"

#include <fstream>
#include <sstream>

namespace gildmarch::server {

std::optional<std::string> readFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream bytes;
    // For an empty file this sets the fail state of the string stream, yet the result is still
    // empty bytes, not nothing.
    bytes << in.rdbuf();
    return bytes.str();
}

namespace {

// One key serves both folders: the copies must hold the same bytes.
std::optional<std::string> keyOf(const std::string& folder, const PatchFile& file) {
    std::optional<std::string> key;
    for (const char* resolution : {"Default", "Retina"}) {
        // No separator is put after the resolution, so fileName has to bring its own.
        auto bytes = readFileBytes(folder + resolution + file.fileName + file.fileType);
        // One absent copy is passed over without a log line, and the other copy alone gives the
        // key.
        if (!bytes) continue;
        std::string digest = WireCipher::sha256Hex(*bytes);
        if (key && *key != digest) {
            ServerLog::line("patch: the two copies of %s%s differ; it is listed without a key", file.fileName.c_str(),
                            file.fileType.c_str());
            return std::nullopt;
        }
        key = digest;
    }
    if (!key)
        ServerLog::line("patch: %s%s is missing; it is listed without a key", file.fileName.c_str(),
                        file.fileType.c_str());
    return key;
}

}  // namespace

void computePatchKeys(std::vector<PatchEntry>& patches, const std::string& dataDir) {
    for (PatchEntry& patch : patches) {
        const std::string folder = dataDir + "/patches/" + std::to_string(patch.patchId) + "/";
        for (PatchFile& file : patch.files) file.fileKey = keyOf(folder, file).value_or("");
    }
}

}  // namespace gildmarch::server
