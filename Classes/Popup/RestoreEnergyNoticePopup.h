#pragma once
#include "Tools/RequestEventHandler/ShopRequestEventHandler.h"
#include "UIElement/MZConfirmationPopup.h"

class MZCurrencyBox;

// The offer to refill stamina for 5 magic gems, in its shop form (stamina
// below the maximum) or its too-low form (a battle lacks stamina). "確定"
// with the gems sends the refill and waits behind the network wait; the
// answer's stamina, maximum and gems replace the local ones, a success
// notice is queued and the popup closes. Without the gems the
// not-enough-gems notice is queued instead.
class RestoreEnergyNoticePopup : public MZConfirmationPopup, public ShopRequestEventHandler {
public:
    static constexpr int IDENTITY = 20;
    static constexpr int kPrice = 5;
    // fromShop false: offered because stamina is too low for a battle.
    // Auto-released; the caller shows it.
    static RestoreEnergyNoticePopup* create(bool fromShop);
    RestoreEnergyNoticePopup();
    ~RestoreEnergyNoticePopup() override;

    void load() override;
    bool buttonPressed(engine::Ref* sender) override;
    MZMenuItem* initCloseItem() override;
    MZMenuItem* initConfirmItem() override;

    void handleRecoverStaCompleted(int sta, int maxSta, int gems) override;
    void handleInsufficientGem() override;

    bool isFromShop() const { return _fromShop; }
    engine::LabelTTF* getQuestionLabel() const { return _questionLabel.get(); }
    engine::LabelTTF* getStaminaLabel() const { return _staminaLabel.get(); }
    MZCurrencyBox* getPriceBox() const { return _priceBox.get(); }

protected:
    // Builds the popup as the identity; the flag is stored before load reads it.
    template <class Popup>
    static Popup* build(bool fromShop, int identity)
    {
        auto* popup = new Popup();
        popup->_fromShop = fromShop;
        popup->init(identity);
        popup->autorelease();
        return popup;
    }

    bool _fromShop = false;
    engine::RefPtr<engine::LabelTTF> _questionLabel;
    engine::RefPtr<engine::LabelTTF> _staminaLabel;
    engine::RefPtr<MZCurrencyBox> _priceBox;
};
