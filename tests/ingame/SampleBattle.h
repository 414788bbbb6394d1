#pragma once
// The sample battle shared by the battle tests and the benchmark: a fresh
// profile on the sample general data (a Royal Warrior with devil cards 1, 2
// and 3 in team slots 0 to 2, the tutorial finished) at level 9, and the
// server's devil lists for it.
#include <string>
#include <vector>

class InGameLayer;
namespace engine {
class Array;
class Scene;
class TestClock;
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

// For the benchmarks: a 320 × 568 stage on the sample assets with the profile
// and the level in that writable folder, requests kept from the network.
engine::Scene* buildBenchStage(const std::string& folder);
// The battle layer built as the flow builds it for the battle state, on the
// stage and started up with the level's own devils; null when it cannot be read.
InGameLayer* startBattle(engine::Scene* stage, engine::TestClock& clock);

}  // namespace samplebattle
