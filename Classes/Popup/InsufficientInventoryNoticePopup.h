#pragma once
#include "UIElement/MZPopup.h"

// The backpack-full notice with its three ways out. "升級魔神" and "賣出魔神"
// open the card room in its upgrade or sell mode once the notice has hidden
// (ifDismiss stays true: the player left for the room); "加大背包" queues the
// backpack extension before the owner hears of the hide, so an owner that
// takes the next popup from the queue shows it at once; the close button
// opens nothing. Either of the last two leaves ifDismiss false.
class InsufficientInventoryNoticePopup : public MZPopup {
public:
    static constexpr int IDENTITY = 17;
    // Auto-released; the caller shows or queues it.
    static InsufficientInventoryNoticePopup* create();
    InsufficientInventoryNoticePopup();
    ~InsufficientInventoryNoticePopup() override;

    void load() override;
    bool buttonPressed(engine::Ref* sender) override;
    void hideFinished() override;

    // Read by the owner in its popupFinishHide.
    bool ifDismiss() const { return _dismiss; }

    MZMenuItem* getLevelUpButton() const { return _levelUpButton.get(); }
    MZMenuItem* getEnlargeButton() const { return _enlargeButton.get(); }
    MZMenuItem* getSellButton() const { return _sellButton.get(); }

private:
    MZMenuItem* addChoice(const char* label, float x);
    // Switches the hub to the card room, then the room to the mode.
    static void openCardRoom(int mode);

    engine::RefPtr<MZMenuItem> _levelUpButton;
    engine::RefPtr<MZMenuItem> _enlargeButton;
    engine::RefPtr<MZMenuItem> _sellButton;
    engine::RefPtr<engine::Ref> _pressedButton;
    bool _dismiss = true;
};
