/*
 * Sells a backpack row for gems by way of the server. A press on confirm compares the price with
 * the local gems, then either sends the request with this popup as the shop handler or queues a
 * notice and closes. The answer arrives in one of the two handle methods, and each queues its
 * notice before it closes the popup. Backpack size and gems change locally only on a successful
 * answer.
 */
#include "Popup/ExtendInventoryNoticePopup.h"

#include "Core/GameManager.h"
#include "Popup/InsufficientGemNoticePopup.h"
#include "Popup/ShopHelpers.h"
#include "Popup/SimpleNoticePopup.h"
#include "Tools/ServerManager.h"
#include "UIElement/MZBar.h"
#include "base/Log.h"

using namespace engine;

ExtendInventoryNoticePopup* ExtendInventoryNoticePopup::create()
{
    return createAutoreleased<ExtendInventoryNoticePopup>(IDENTITY);
}

ExtendInventoryNoticePopup::ExtendInventoryNoticePopup()
{
    _bgType = 0;
    preloadSpriteSheet("shop.plist");
}

MZMenuItem* ExtendInventoryNoticePopup::initCloseItem()
{
    return placeOfferButton(makeButton(MZMenuItemType_SmallRed, nullptr, Vec2()), "取消", 40, getContentSize().height);
}

// Left of the cancel button, unlike the plain confirmation.
MZMenuItem* ExtendInventoryNoticePopup::initConfirmItem()
{
    return placeOfferButton(makeButton(MZMenuItemType_SmallGreen, nullptr, Vec2()), "確定", -40, getContentSize().height);
}

void ExtendInventoryNoticePopup::load()
{
    MZConfirmationPopup::load();
    Sprite* banner = spriteOfFrame("confirmation/shop_confirm_banner_backpack.png");
    banner->setPosition(Vec2(0, 50));
    addChild(banner);
    // The rows below are spaced by the bar's height: with a bar 80 high, the question lands at
    // -22, the size line at -42 and the price box at -65.
    const float barHeight = addOfferBar(this, banner->getContentSize().width);
    addShopLabel(this, "需要用魔晶石來擴充背包嗎？", 13, 0, -2 - barHeight / 4);
    const int size = GameManager::sharedManager()->getBackpackSize();
    // A size of 30 reads "30 -> 35". The 5 in the sentence is written out, so it has to change
    // together with kRowSize.
    _sizeLabel = addShopLabel(this, formatString("背包空間將增加 5 格 （%d -> %d）", size, size + kRowSize).c_str(), 13, 0,
                              -2 - barHeight / 2);
    addGemPriceBox(this, kPrice, -5 - 3 * barHeight / 4);
    setTitle(messageText(MessageKey_NoSpaceTitle));
}

bool ExtendInventoryNoticePopup::buttonPressed(Ref* sender)
{
    if (!_confirmItem || sender != _confirmItem.get()) return MZConfirmationPopup::buttonPressed(sender);
    // Set on the press, before the outcome is known: it tells that the player agreed, not that the
    // row was bought.
    _confirmed = true;
    if (GameManager::sharedManager()->hasEnoughGem(kPrice)) {
        // The popup stays up behind the network wait until the answer.
        ServerManager* server = ServerManager::sharedManager();
        server->setShopRequestEventHandler(this);
        server->shop_extendBag();
    } else {
        queuePopup(InsufficientGemNoticePopup::create());
        triggerClose();
    }
    return true;
}

void ExtendInventoryNoticePopup::handleExtendBagCompleted(int rows, int gems)
{
    GameManager* game = GameManager::sharedManager();
    game->setBackpackSize(rows);
    game->setMagicGem(gems);
    refreshHubPlayerInfo();
    queuePopup(SimpleNoticePopup::create(SimpleNoticeType_Backpack, messageText(MessageKey_AddSpaceTitle),
                                         messageText(MessageKey_AddSpaceBody)));
    triggerClose();
}

// The server can refuse even though the local check passed; gems and backpack size then stay
// untouched.
void ExtendInventoryNoticePopup::handleInsufficientGem()
{
    queuePopup(SimpleNoticePopup::create(SimpleNoticeType_Gem, messageText(MessageKey_NoMagicGemTitle),
                                         messageText(MessageKey_NoMagicGemBody)));
    triggerClose();
}
