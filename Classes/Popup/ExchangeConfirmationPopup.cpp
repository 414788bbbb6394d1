/*
 * Puts an exchange offer as a yes/no question. The factory stores the offer's four numbers before
 * init; load then derives the banner, the icon frame and the question text from them. The gold
 * amount alone picks between the gold and the honour-point variant of all three.
 */
#include "Popup/ExchangeConfirmationPopup.h"

#include "Popup/ShopHelpers.h"
#include "Popup/StoreExchangeCenterItem.h"
#include "Tools/Popup/RQPopupAnimationPop.h"
#include "base/Log.h"

using namespace engine;

ExchangeConfirmationPopup* ExchangeConfirmationPopup::create(int price, int gold, int friendPoints, int position)
{
    auto* popup = new ExchangeConfirmationPopup();
    popup->_price = price;  // load reads them
    popup->_gold = gold;
    popup->_friendPoints = friendPoints;
    popup->_position = position;
    popup->init(IDENTITY);
    popup->autorelease();
    return popup;
}

ExchangeConfirmationPopup::ExchangeConfirmationPopup()
{
    _bgType = 0;
    preloadSpriteSheet("shop.plist");
}

// Friend points count only when gold is 0: with price 10, gold 500 and friend points 30 the
// question asks about 500 gold.
std::string ExchangeConfirmationPopup::questionText(int price, int gold, int friendPoints)
{
    if (gold != 0) return formatString("確認用%d魔晶石兌換%d金幣嗎？", price, gold);
    return formatString("確認用%d魔晶石兌換%d榮譽點嗎？", price, friendPoints);
}

void ExchangeConfirmationPopup::load()
{
    MZConfirmationPopup::load();
    setAnimation(RQPopupAnimationPop::create());
    setTitle("確認兌換");
    const float h = getContentSize().height;
    const char* banner = isGoldOffer() ? "exchange/shop_exchange_banner_coin.png" : "exchange/shop_exchange_banner_hp.png";
    if (Sprite* picture = Sprite::createWithSpriteFrameName(banner)) {
        picture->setPosition(Vec2(0, h / 2 - 70));
        addChild(picture);
    }
    // Kept before the sprite is tried, so getIconFrame answers even when no picture could be made.
    _iconFrame = StoreExchangeCenterItem::iconFrame(isGoldOffer() ? 1 : 2, _position);
    if (Sprite* icon = Sprite::createWithSpriteFrameName(_iconFrame)) {
        icon->setAnchorPoint(Vec2(0.5f, 0));
        icon->setPosition(Vec2(0, -30));
        addChild(icon);
    }
    _questionLabel = addShopLabel(this, questionText(_price, _gold, _friendPoints).c_str(), 13, 0, -55);
}
