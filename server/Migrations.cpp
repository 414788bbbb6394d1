/*
 * Copies the generated script array into one shared list, built on the first call and kept.
 */
#include "Migrations.h"

#include "MigrationScripts.h"  // generated from server/schema/*.sql

namespace gildmarch::server {

const std::vector<std::string>& Migrations::all() {
    static const std::vector<std::string> scripts(std::begin(kMigrationScripts), std::end(kMigrationScripts));
    return scripts;
}

}  // namespace gildmarch::server
