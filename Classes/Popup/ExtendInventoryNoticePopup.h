#pragma once
#include "Tools/RequestEventHandler/ShopRequestEventHandler.h"
#include "UIElement/MZConfirmationPopup.h"

// Asks whether to spend 5 magic gems on one more backpack row of five cards.
// "確定" with the gems sends the request and waits behind the network wait;
// the answer's rows and gems replace the local ones, a success notice is
// queued and the popup closes, so its owner shows the notice once it has
// hidden. Without the gems the not-enough-gems notice is queued instead.
class ExtendInventoryNoticePopup : public MZConfirmationPopup, public ShopRequestEventHandler {
public:
    static constexpr int IDENTITY = 19;
    static constexpr int kPrice = 5;
    static constexpr int kRowSize = 5;
    // Auto-released; the caller shows it and is its delegate.
    static ExtendInventoryNoticePopup* create();
    ExtendInventoryNoticePopup();

    void load() override;
    bool buttonPressed(engine::Ref* sender) override;
    MZMenuItem* initCloseItem() override;
    MZMenuItem* initConfirmItem() override;

    void handleExtendBagCompleted(int rows, int gems) override;
    void handleInsufficientGem() override;

    engine::LabelTTF* getSizeLabel() const { return _sizeLabel.get(); }

private:
    engine::RefPtr<engine::LabelTTF> _sizeLabel;
};
