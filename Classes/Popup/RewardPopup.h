#pragma once
#include "Popup/RewardItemObject.h"
#include "UIElement/MZPopup.h"

// Shows a reward bundle that has already been granted, with one "確定"
// button. This first form shows the bundle's text; the chest and the amount
// banners come with the rewards.
class RewardPopup : public MZPopup {
public:
    static constexpr int IDENTITY = 11;
    // A null item shows an empty bundle. Auto-released; the caller shows it
    // and is its delegate.
    static RewardPopup* create(RewardItemObject* item);
    RewardPopup();
    ~RewardPopup() override;

    MZMenuItem* initCloseItem() override;
    void load() override;
    bool buttonPressed(engine::Ref* sender) override;

    virtual RewardItemObject* getRewardItem() const { return _rewardItem.get(); }
    virtual void setRewardItem(RewardItemObject* item) { _rewardItem = item; }

private:
    engine::RefPtr<RewardItemObject> _rewardItem;
};
