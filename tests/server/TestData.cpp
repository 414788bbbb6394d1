/*
 * Reads a test data file into memory through zlib, whose gzread passes files that are not gzipped
 * through unchanged.
 */
#include "TestData.h"

#include <zlib.h>

#include <stdexcept>

namespace gildmarch::testing {

std::string readGzip(const std::string& name) {
    std::string path = GILDMARCH_SOURCE_DIR "/tests/server/data/" + name;
    gzFile file = gzopen(path.c_str(), "rb");
    if (!file) throw std::runtime_error("cannot open " + path);
    std::string bytes;
    char chunk[65536];
    int n = 0;
    while ((n = gzread(file, chunk, sizeof chunk)) > 0) bytes.append(chunk, static_cast<size_t>(n));
    // gzread returns 0 at the end and -1 on an error, so the last n tells them apart.
    bool failed = n < 0;
    gzclose(file);
    if (failed) throw std::runtime_error("cannot unpack " + path);
    return bytes;
}

}  // namespace gildmarch::testing
