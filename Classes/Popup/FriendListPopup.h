#pragma once
#include "UIElement/MZPlayerCell.h"
#include "UIElement/MZPopup.h"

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

private:
    PlayerCellType _mode = PlayerCellType_FriendList;
};
