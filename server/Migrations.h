#pragma once

#include <string>
#include <vector>

namespace gildmarch::server {

// The schema's migrations in order; migration N brings the file to version N.
class Migrations {
public:
    static const std::vector<std::string>& all();
};

}  // namespace gildmarch::server
