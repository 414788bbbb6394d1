/*
 * Offers to refill stamina for gems and carries the purchase through. Confirming checks the gems
 * held locally: with enough, the request goes to the server and the popup stays open until one of
 * the two handlers runs; with too few, the gem notice is queued at once. Each of these endings
 * queues its follow-up popup before it closes this one.
 */
#include "Popup/RestoreEnergyNoticePopup.h"

#include "Core/GameManager.h"
#include "Popup/InsufficientGemNoticePopup.h"
#include "Popup/ShopHelpers.h"
#include "Popup/SimpleNoticePopup.h"
#include "Tools/ServerManager.h"
#include "UIElement/MZBar.h"
#include "UIElement/MZCurrencyBox.h"
#include "base/Log.h"

using namespace engine;

RestoreEnergyNoticePopup* RestoreEnergyNoticePopup::create(bool fromShop)
{
    return build<RestoreEnergyNoticePopup>(fromShop, IDENTITY);
}

RestoreEnergyNoticePopup::RestoreEnergyNoticePopup()
{
    _bgType = 0;
    preloadSpriteSheet("shop.plist");
}

RestoreEnergyNoticePopup::~RestoreEnergyNoticePopup()
{
    _questionLabel = nullptr;
    _staminaLabel = nullptr;
    _priceBox = nullptr;
}

MZMenuItem* RestoreEnergyNoticePopup::initCloseItem()
{
    // The cancel button goes to the right at x = 40, opposite the confirm button at -40.
    return placeOfferButton(makeButton(MZMenuItemType_SmallRed, nullptr, Vec2()), "取消", 40, getContentSize().height);
}

// Left of the cancel button, unlike the plain confirmation.
MZMenuItem* RestoreEnergyNoticePopup::initConfirmItem()
{
    return placeOfferButton(makeButton(MZMenuItemType_SmallGreen, nullptr, Vec2()), "確定", -40, getContentSize().height);
}

void RestoreEnergyNoticePopup::load()
{
    MZConfirmationPopup::load();
    Sprite* banner = spriteOfFrame("confirmation/shop_confirm_banner_energy.png");
    banner->setPosition(Vec2(0, 50));
    addChild(banner);
    // The texts below are spaced by the height of this bar: at 40 the question stands at y = -12,
    // the stamina line at -22 and the price at -35.
    const float barHeight = addOfferBar(this, banner->getContentSize().width);
    _priceBox = addGemPriceBox(this, kPrice, -5 - 3 * barHeight / 4);
    setTitle(messageText(_fromShop ? MessageKey_STARecoverTitle : MessageKey_NoSTATitle));
    _questionLabel = addShopLabel(this, _fromShop ? "需要用魔晶石來恢復滿體力嗎？" : "你的體力不足，需要恢復體力嗎？",
                                  13, 0, -2 - barHeight / 4);
    GameManager* game = GameManager::sharedManager();
    // Fetched in a statement of its own because C++ doesn't fix the order in which arguments are
    // evaluated, and this call must come before the one for the maximum.
    const int stamina = game->getPlayerSTA();  // counts the regenerated points first
    _staminaLabel = addShopLabel(this, formatString("你現在的體力為 %d （MAX %d）", stamina, game->getPlayerMaxSTA()).c_str(),
                                 13, 0, -2 - barHeight / 2);
}

bool RestoreEnergyNoticePopup::buttonPressed(Ref* sender)
{
    // Everything but the confirm button, cancel included, is left to the base class.
    if (!_confirmItem || sender != _confirmItem.get()) return MZConfirmationPopup::buttonPressed(sender);
    // Set even when the gems turn out too few, so it records the press and not a completed
    // purchase.
    _confirmed = true;
    if (GameManager::sharedManager()->hasEnoughGem(kPrice)) {
        ServerManager* server = ServerManager::sharedManager();
        server->setShopRequestEventHandler(this);
        server->shop_recoverSta();
    } else {
        queuePopup(InsufficientGemNoticePopup::create());
        triggerClose();
    }
    return true;
}

void RestoreEnergyNoticePopup::handleRecoverStaCompleted(int sta, int maxSta, int gems)
{
    GameManager* game = GameManager::sharedManager();
    // The server's figures replace the local ones before the hub is refreshed, so that it shows
    // the new values.
    game->setMagicGem(gems);
    game->setPlayerSTA(sta);
    game->setPlayerMaxSTA(maxSta);
    refreshHubPlayerInfo();
    queuePopup(SimpleNoticePopup::create(SimpleNoticeType_Potion, messageText(MessageKey_STARestoreSuccessTitle),
                                         messageText(MessageKey_STARestoreSuccessBody)));
    triggerClose();
}

// The server can still refuse after the local check has passed; the player then gets the same
// notice as when that check fails.
void RestoreEnergyNoticePopup::handleInsufficientGem()
{
    queuePopup(InsufficientGemNoticePopup::create());
    triggerClose();
}
