#pragma once

#include <string>

namespace gildmarch::testing {

// The bytes of tests/server/data/<name>, unpacked when it is gzipped; throws when
// the file cannot be read.
std::string readGzip(const std::string& name);

}  // namespace gildmarch::testing
