#pragma once
#include "Core/DungeonsControllerData.h"
#include "Core/GameConstants.h"
#include "UIElement/MZPopup.h"
#include "base/RefPtr.h"

// One timed dungeon event before the player enters it, opened on a
// difficulty. This first form keeps the event and the difficulty in the
// framed popup with its close button.
class DungeonDetailPopup : public MZPopup {
public:
    static constexpr int IDENTITY = 52;
    // Auto-released; the caller shows it. The event may be null.
    static DungeonDetailPopup* create(DungeonsControllerData* dungeon, DungeonDifficulty difficulty);
    DungeonDetailPopup();
    // The body slides in from the right and back out there.
    void load() override;

    DungeonsControllerData* getDungeonData() const { return _dungeon.get(); }
    DungeonDifficulty getDifficulty() const { return _difficulty; }

private:
    engine::RefPtr<DungeonsControllerData> _dungeon;
    DungeonDifficulty _difficulty = DungeonDifficulty_C;
};
