#pragma once
#include "Tools/ExchangeCenterItem.h"
#include "base/RefPtr.h"
#include "menus/MenuItemSprite.h"
#include "sprites/Sprite.h"

// One offer button of the exchange centre: the icon of its grid place (1-6),
// its promotion banner, the amount it gives and its price in gems.
class StoreExchangeCenterItem : public engine::MenuItemSprite {
public:
    // Null when the index is outside 1-6 or there is no offer.
    static StoreExchangeCenterItem* create(ExchangeCenterItem* offer, int index, engine::Ref* target,
                                           engine::SEL_MenuHandler selector);
    ~StoreExchangeCenterItem() override;

    virtual int getIndexID() const { return _indexID; }
    virtual void setIndexID(int index) { _indexID = index; }
    virtual bool initItem(int index, engine::Ref* target, engine::SEL_MenuHandler selector);
    virtual void initLayout(int index);
    virtual void setPackageEnabled(bool) {}
    ExchangeCenterItem* getProduct() const { return _offer.get(); }

    // The offer icon of a currency (1 gold, else friend points) at a grid place.
    static std::string iconFrame(int currencyType, int index);
    // The promotion banner's frame, or null for none and on-sale.
    static const char* promotionFrame(int promotion);
    engine::Sprite* getPromotionBanner() const { return _promotionBanner.get(); }

private:
    engine::RefPtr<ExchangeCenterItem> _offer;
    engine::RefPtr<engine::Sprite> _promotionBanner;
    int _indexID = 0;
};
