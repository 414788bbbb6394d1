/*
 * Loads the general data from property-list files into one object and decides which of those files
 * clients may download. Loading checks the player basics first, then the devil album, and hands
 * the parsed parts to the reading methods that fill the remaining tables. The result is returned
 * only when both required files pass; otherwise it is empty and `error` says why.
 */
#include "GeneralData.h"

#include "GeneralDataRead.h"
#include "PlistReader.h"

#include <array>
#include <cstdlib>

namespace gildmarch::server {

using plistread::child;
using plistread::number;

std::optional<GeneralData> GeneralData::load(const std::string& folder, std::string& error) {
    GeneralData data;
    rapidjson::Document player;
    if (!PlistReader::readFile(folder + "/PlayerGeneralData.plist", player, error)) return std::nullopt;
    const rapidjson::Value* basic = child(player, "Player");
    // Each step passes a null on, so a missing level anywhere in the path ends in the one check
    // below. `basic` points into `player`, which must stay alive until readPlayerCurves has run.
    basic = basic ? child(*basic, "playerBasic") : nullptr;
    auto minSta = basic ? number(*basic, "minSTA") : std::nullopt;
    auto minCost = basic ? number(*basic, "minCost") : std::nullopt;
    // Starting stamina must be above zero, while the starting cost only has to be present.
    if (!minSta || !minCost || *minSta <= 0) {
        error = "PlayerGeneralData: Player.playerBasic needs minSTA and minCost";
        return std::nullopt;
    }
    data._minSta = *minSta;
    data._minCost = *minCost;

    rapidjson::Document devil;
    if (!PlistReader::readFile(folder + "/DevilGeneralData.plist", devil, error)) return std::nullopt;
    const rapidjson::Value* album = child(devil, "Devil");
    album = album ? child(*album, "DevilAlbum") : nullptr;
    if (!album || !album->IsObject()) {
        error = "DevilGeneralData: Devil.DevilAlbum is missing";
        return std::nullopt;
    }
    for (auto& m : album->GetObject()) {
        std::string key = m.name.GetString();
        // The number after "devil" is read as decimal, so "devil0012" gives id 12. Keys with
        // another beginning, or with nothing after it, are skipped.
        if (key.rfind("devil", 0) == 0 && key.size() > 5) data._devilIds.insert(std::atoi(key.c_str() + 5));
    }
    // Needs no null check: the album found above is a child of this same "Devil" value.
    data.readDevils(*child(devil, "Devil"));
    data.readPlayerCurves(*basic);
    // Returns no result, so a problem with these optional lists cannot make the load fail.
    data.readGameplayLists(folder);
    return data;
}

// The match is exact and case-sensitive, on the bare name without folder or extension. The
// download handler builds a file path from a name that passes, so each entry added here exposes
// one more file.
bool GeneralData::isDownloadable(const std::string& name) {
    static const std::array<const char*, 11> names = {"DevilGeneralData",
                                                      "DungeonGeneralData",
                                                      "ElementCardGeneralData",
                                                      "LevelGeneralData",
                                                      "PlayerGeneralData",
                                                      "TutorialGeneralData",
                                                      "GameGeneralData",
                                                      "DevilCardAttackSkillGeneralData",
                                                      "DevilCardTalentSkillGeneralData",
                                                      "RewardSetGeneralData",
                                                      "LanguageChineseData"};
    for (const char* n : names)
        if (name == n) return true;
    return false;
}

}  // namespace gildmarch::server
