#pragma once
// The sample battle shared by the battle tests and the benchmark: a fresh
// profile on the sample general data (a Royal Warrior with devil cards 1, 2
// and 3 in team slots 0 to 2, the tutorial finished) at level 9, and the
// server's devil lists for it.
#include <string>
#include <vector>

namespace engine {
class Array;
}

namespace samplebattle {

// The search paths of the sample assets (the SD set).
void useSampleAssets();
// Loads the sample data into the writable folder already set and makes the profile and the level.
void setUpProfileAndLevel();
// The server's devils for the battle: basic ids in fighting order, then bosses.
void setServerDevils(const std::vector<std::string>& basics, const std::vector<std::string>& bosses);
// The level's own lists: three basic devils and two bosses.
void setLevelsServerDevils();

}  // namespace samplebattle
