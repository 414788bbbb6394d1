#pragma once
#include "UIElement/MZConfirmationPopup.h"

// The battle's pause dialog, titled with the level's name: cancel goes back
// to the battle, confirm gives the battle up (the result "GameResult_GiveUp"
// goes to the server, whose answer leaves the battle).
class PausePopup : public MZConfirmationPopup {
public:
    static constexpr int IDENTITY = 0;
    static PausePopup* create(const char* title);

    void load() override;
    bool buttonPressed(engine::Ref* sender) override;
    void backToBattle();
    void cacelBattle();
};
