#pragma once
#include "Core/DungeonsControllerData.h"
#include "Core/GameConstants.h"
#include "UIElement/MZPlayerCell.h"
#include "UIElement/MZPopup.h"
#include "base/RefPtr.h"

// The list of players: the friends, or the partners to choose before a
// battle. This first form keeps its mode in the framed popup with its close
// button.
class FriendListPopup : public MZPopup {
public:
    static constexpr int IDENTITY = 5;
    // Auto-released; the caller shows it.
    static FriendListPopup* create(PlayerCellType mode);
    FriendListPopup() { _bgType = 3; }

    PlayerCellType getMode() const { return _mode; }
    // The dungeon (null: a level battle) and difficulty passed on to the
    // battle confirmation once a partner is chosen.
    void setDungeonData(DungeonsControllerData* dungeon) { _dungeonData = dungeon; }
    DungeonsControllerData* getDungeonData() const { return _dungeonData.get(); }
    void setDifficulty(DungeonDifficulty difficulty) { _difficulty = difficulty; }
    DungeonDifficulty getDifficulty() const { return _difficulty; }

private:
    PlayerCellType _mode = PlayerCellType_FriendList;
    engine::RefPtr<DungeonsControllerData> _dungeonData;
    DungeonDifficulty _difficulty = DungeonDifficulty_C;
};
