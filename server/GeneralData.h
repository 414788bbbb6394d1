#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>

namespace gildmarch::server {

// The parts of the game's general data (the same files as the client's) that
// the server's rules read: the player's basic curve and the devil album.
class GeneralData {
public:
    // Reads PlayerGeneralData.plist and DevilGeneralData.plist from `folder`.
    static std::optional<GeneralData> load(const std::string& folder, std::string& error);

    int32_t startStamina() const { return _minSta; }
    int32_t startCost() const { return _minCost; }
    bool hasDevil(int32_t devilId) const { return _devilIds.count(devilId) > 0; }

    // File names the "/dlFile" request may ask for (without ".plist").
    static bool isDownloadable(const std::string& name);

private:
    int32_t _minSta = 0;
    int32_t _minCost = 0;
    std::set<int32_t> _devilIds;
};

}  // namespace gildmarch::server
