#pragma once

#include <string>

namespace gildmarch::testing {

// The unpacked bytes of tests/server/data/<name> (a gzip file); throws when
// the file cannot be read.
std::string readGzip(const std::string& name);

}  // namespace gildmarch::testing
