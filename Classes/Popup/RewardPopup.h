#pragma once
#include "base/RefPtr.h"
#include "Popup/RewardItemObject.h"
#include "UIElement/MZPopup.h"

// Shows a reward already granted: a chest with a pulsing glow and a
// twinkling star, the bundle's text and one banner per kind received.
class RewardPopup : public MZPopup {
public:
    static constexpr int IDENTITY = 11;
    // A null bundle shows an empty one. Auto-released; the caller shows it
    // and is its delegate.
    static RewardPopup* create(RewardItemObject* item);
    RewardPopup();
    ~RewardPopup() override;

    MZMenuItem* initCloseItem() override;
    void load() override;
    bool buttonPressed(engine::Ref* sender) override;

    virtual RewardItemObject* getRewardItem() const { return _rewardItem.get(); }
    virtual void setRewardItem(RewardItemObject* item) { _rewardItem = item; }
    // One amount banner: the box, the icon and the amount.
    engine::Sprite* initRewardBanner(const char* iconFrame, int amount);

    engine::Node* getBannerNode() const { return _bannerNode.get(); }
    engine::Sprite* getChest() const { return _chest.get(); }

private:
    void addChest();
    void addBanners();

    engine::RefPtr<RewardItemObject> _rewardItem;
    engine::RefPtr<engine::Sprite> _chest;
    engine::RefPtr<engine::Node> _bannerNode;
};
