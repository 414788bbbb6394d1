#pragma once

#include "ServerSettings.h"

#include <optional>
#include <string>
#include <vector>

namespace gildmarch::server {

// The whole file as bytes, or nothing when it cannot be read.
std::optional<std::string> readFileBytes(const std::string& path);

// Gives every patch file its fileKey: the lower-case SHA-256 hex of its
// bytes under <dataDir>/patches/<id>/, so the client can check what it
// downloaded. A file whose two resolution copies differ, or that is missing,
// gets no key (logged); the client then refuses a ".plist" without one.
void computePatchKeys(std::vector<PatchEntry>& patches, const std::string& dataDir);

}  // namespace gildmarch::server
