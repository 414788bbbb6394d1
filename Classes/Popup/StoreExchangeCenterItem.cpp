/*
 * Builds one offer button of the exchange grid. create() rejects a bad place or a null offer,
 * stores the offer and runs initItem(), which sets up the background and then has initLayout()
 * hang the icon, banner, amount and price on it. The layout reads everything from the stored
 * offer, so the offer has to be in place before the init starts.
 */
#include "Popup/StoreExchangeCenterItem.h"

#include "Core/GameConstants.h"
#include "UIElement/MZCurrencyBox.h"
#include "UIElement/MZMenuItem.h"
#include "base/Log.h"
#include "sprites/Sprite.h"

using namespace engine;

StoreExchangeCenterItem* StoreExchangeCenterItem::create(ExchangeCenterItem* offer, int index, Ref* target,
                                                         SEL_MenuHandler selector)
{
    if (index < 1 || index > 6 || !offer) return nullptr;
    auto* item = new StoreExchangeCenterItem();
    item->_offer = offer;
    if (!item->initItem(index, target, selector)) {
        // Not auto-released yet, so a failed init has to delete the item by hand.
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

StoreExchangeCenterItem::~StoreExchangeCenterItem()
{
    _offer = nullptr;
    _promotionBanner = nullptr;
}

std::string StoreExchangeCenterItem::iconFrame(int currencyType, int index)
{
    // Currency 1 at place 3 gives "exchange/shop_exchange_icon_coin_03.png"; other currencies take
    // the hp picture.
    return formatString(currencyType == 1 ? "exchange/shop_exchange_icon_coin_%02d.png" : "exchange/shop_exchange_icon_hp_%02d.png",
                        index);
}

const char* StoreExchangeCenterItem::promotionFrame(int promotion)
{
    switch (promotion) {
    case ExchangePromotion_BestValue: return "shop_item_banner_economic.png";
    case ExchangePromotion_Popular: return "shop_item_banner_popular.png";
    default: return nullptr;
    }
}

bool StoreExchangeCenterItem::initItem(int index, Ref* target, SEL_MenuHandler selector)
{
    _indexID = index;
    Sprite* background = Sprite::createWithSpriteFrameName("shop_item_background.png");
    // A missing background frame is replaced by an empty sprite, so the init still gets a node to
    // work with.
    if (!initWithNormalSprite(background ? background : Sprite::create(), nullptr, nullptr, target, selector)) return false;
    initLayout(index);
    return true;
}

void StoreExchangeCenterItem::initLayout(int index)
{
    // The parts below are placed relative to this container, not to the button's corner.
    Node* container = Node::create();
    container->setPosition(Vec2(42, 75));
    addChild(container, 1);
    const float height = getContentSize().height;
    if (Sprite* icon = Sprite::createWithSpriteFrameName(iconFrame(_offer->currencyType, index))) {
        icon->setAnchorPoint(Vec2(0.5f, 0));
        icon->setPosition(Vec2(0, -10));
        container->addChild(icon);
    }
    if (const char* frame = promotionFrame(_offer->promotion)) {
        // Stays null when the frame can't be found, and the offer is then shown without a banner.
        _promotionBanner = Sprite::createWithSpriteFrameName(frame);
        if (_promotionBanner) {
            _promotionBanner->setPosition(Vec2(0, height / 2 - 25));
            container->addChild(_promotionBanner.get());
        }
    }
    MZCurrencyBox* amount = MZCurrencyBox::create(static_cast<CurrencyType>(_offer->currencyType), 65);
    amount->setValue(_offer->unit);
    amount->setValueColor(Color3B::BLACK);
    if (LabelTTF* label = amount->getLabel()) label->setFontSize(10);
    amount->setPosition(Vec2(0, -30));
    container->addChild(amount);

    // The price: a long green button without a callback, at half size.
    MZMenuItem* price = MZMenuItem::create(MZMenuItemType_LongGreen, nullptr, nullptr);
    price->setLabelText(formatString("%d", _offer->price).c_str(), 20);
    const Size button = price->getContentSize();
    if (LabelTTF* label = price->getItemLabel()) {
        label->setColor(Color3B::BLACK);
        // Anchored at its right end, so a longer price grows to the left, towards the gem.
        label->setAnchorPoint(Vec2(1, 0.5f));
        label->setPosition(Vec2(button.width - 20, button.height / 2));
    }
    if (Sprite* gem = Sprite::createWithSpriteFrameName("common_currency_gem_s.png")) {
        gem->setPosition(Vec2(20, button.height / 2));
        price->addChild(gem, 2);
    }
    // The scale covers the label and the gem as children: the price's size 20 shows as 10, like
    // the amount above.
    price->setScale(0.5f);
    price->setPosition(Vec2(0, -height / 2 + 20));
    container->addChild(price);
}
