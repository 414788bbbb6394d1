#pragma once
#include <string>

#include "Core/DungeonsControllerData.h"
#include "base/RefPtr.h"
#include "widgets/TableViewCell.h"

namespace engine {
class LabelTTF;
class Sprite;
}  // namespace engine

// One row of the dungeon list: the event's banner, the time it has left and,
// when a battle booster runs for one of its difficulties, a blinking icon of
// the booster's kind. A reused cell keeps its label and icon and gets a new banner.
class DungeonListTableCell : public engine::TableViewCell {
public:
    static DungeonListTableCell* create();
    ~DungeonListTableCell() override;

    // Shows the event; null empties the cell's data and shows nothing new.
    void reload(DungeonsControllerData* data);
    DungeonsControllerData* getDungeonData() const { return _dungeonData.get(); }

    engine::Sprite* getBanner() const { return _banner.get(); }
    engine::LabelTTF* getTimeLabel() const { return _timeLabel.get(); }
    engine::Sprite* getBoosterIcon() const { return _boosterIcon.get(); }

    // The banner's file name for a dungeon key: "dungeon_banner_%04d.png" for
    // "dungeon<number>", "dungeonBannerTeam.png" for "joined", "" otherwise.
    static std::string bannerNameForKey(const std::string& key);
    // "%d日", "%d小時", "%d分鐘" or "0分鐘" for the seconds left.
    static std::string timeLeftText(long seconds);
    // The booster icon's frame for a BoosterType; null for kinds without one.
    static const char* boosterFrame(int type);

    static constexpr float kWidth = 271;
    static constexpr float kHeight = 128;

private:
    void showBanner();
    void showTimeLeft();
    void showBooster();

    engine::RefPtr<DungeonsControllerData> _dungeonData;
    engine::RefPtr<engine::Sprite> _banner;
    engine::RefPtr<engine::LabelTTF> _timeLabel;
    engine::RefPtr<engine::Sprite> _boosterIcon;
};
