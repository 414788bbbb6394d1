#pragma once

#include "ServerSettings.h"

#include <string>
#include <vector>

namespace gildmarch::server {

// Gives every patch file its fileKey: the lower-case SHA-256 hex of its
// bytes under <dataDir>/patches/<id>/, so the client can check what it
// downloaded. A file whose two resolution copies differ, or that is missing,
// gets no key (logged); the client then refuses a ".plist" without one.
void computePatchKeys(std::vector<PatchEntry>& patches, const std::string& dataDir);

}  // namespace gildmarch::server
