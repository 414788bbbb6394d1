/*
 * Declares a popup that ends in a yes or no answer, which stays false unless the confirm button
 * was the last one pressed.
 */
#pragma once
#include "UIElement/MZPopup.h"

// OK and cancel buttons; the owner reads getConfirmed() once it has hidden.
class MZConfirmationPopup : public MZPopup {
public:
    static MZConfirmationPopup* create();
    // Set during construction, so the value is in place before load() can run.
    MZConfirmationPopup() { _bgType = 1; }
    ~MZConfirmationPopup() override;

    void load() override;
    bool buttonPressed(engine::Ref* sender) override;
    MZMenuItem* initCloseItem() override;
    virtual bool getConfirmed() const { return _confirmed; }
    // An override may return null; load() then leaves the confirm button out.
    virtual MZMenuItem* initConfirmItem();

    MZMenuItem* getConfirmItem() const { return _confirmItem.get(); }

protected:
    engine::RefPtr<MZMenuItem> _confirmItem;
    bool _confirmed = false;
};
