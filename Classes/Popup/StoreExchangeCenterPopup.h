#pragma once
#include "Popup/RewardItemObject.h"
#include "Tools/RequestEventHandler/ShopRequestEventHandler.h"
#include "UIElement/MZCurrencyBox.h"
#include "UIElement/MZPopup.h"
#include "base/Array.h"

class MenuItemSpriteSwitch;
class StoreExchangeCenterItem;
namespace engine {
class Menu;
}

// The exchange shop: magic gems for gold or friend points, on two tabs of
// six offers each. The offers are asked for once the popup has shown; a tab
// shows the first six of its currency when it has exactly 6 or 12, else
// none. An offer's tap opens its confirmation; a confirmed one sends the
// exchange, and its answer shows the reward and refreshes the balances here
// and on the hub. The popup leaves the server client's shop slot after each
// answer and when destroyed.
class StoreExchangeCenterPopup : public MZPopup, public ShopRequestEventHandler {
public:
    static constexpr int IDENTITY = 56;
    static constexpr int kGridSize = 6;
    // Auto-released; the caller shows it and is its delegate.
    static StoreExchangeCenterPopup* create(bool friendPointTab);
    StoreExchangeCenterPopup();
    ~StoreExchangeCenterPopup() override;

    void load() override;
    void showFinished() override;
    bool buttonPressed(engine::Ref* sender) override;
    void popupFinishHide(RQPopup* popup) override;

    virtual int getExchangeItemId() const { return _exchangeItemId; }
    virtual void setExchangeItemId(int id) { _exchangeItemId = id; }
    // Builds the current tab's grid from the stored offers.
    virtual void addItem();
    // Switches the tab: the banner fades out and in, the grid is rebuilt 0.2 s later.
    virtual void changeStore();
    void handleGetExchangeItemListCompleted(engine::Array* offers) override;
    void handleMakeExchangeCompleted(bool done) override;

    void showDetailPopup(int itemId, int price, int gold, int friendPoints, int position);
    void getExchangeItemList();
    void refreshUI();
    void sendPurchaseRequest();
    void removeItem();

    bool isFriendPointTab() const { return _friendPointTab; }
    engine::Sprite* getBanner() const { return _banner.get(); }
    MenuItemSpriteSwitch* getTabSwitch() const { return _tabSwitch.get(); }
    MZCurrencyBox* getGemBox() const { return _gemBox.get(); }
    MZCurrencyBox* getFriendPointBox() const { return _friendPointBox.get(); }
    MZCurrencyBox* getGoldBox() const { return _goldBox.get(); }
    RewardItemObject* getPendingReward() const { return _pendingReward.get(); }
    engine::Menu* getOffersMenu() const { return _offersMenu.get(); }
    engine::Array* getTabOffers() const { return _tabOffers.get(); }
    // The offer button at a grid place 1-6, or null.
    StoreExchangeCenterItem* getOfferButton(int index) const;

    static const char* bannerFrame(bool friendPointTab);

private:
    MZCurrencyBox* addBalanceBox(CurrencyType type, int value, float x, float y);
    void setBannerFrame();

    engine::RefPtr<engine::Sprite> _banner;
    engine::RefPtr<MenuItemSpriteSwitch> _tabSwitch;
    engine::RefPtr<MZCurrencyBox> _gemBox;
    engine::RefPtr<MZCurrencyBox> _friendPointBox;
    engine::RefPtr<MZCurrencyBox> _goldBox;
    engine::RefPtr<RewardItemObject> _pendingReward;
    engine::RefPtr<StoreExchangeCenterItem> _offerButtons[kGridSize];
    engine::RefPtr<engine::Menu> _offersMenu;
    engine::RefPtr<engine::Array> _offerList;
    engine::RefPtr<engine::Array> _tabOffers;
    bool _friendPointTab = false;
    int _exchangeItemId = 0;
};
