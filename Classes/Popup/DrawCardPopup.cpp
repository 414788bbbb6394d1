/*
 * Lays out the one-draw and ten-draw rows and carries a tap through to the draw panel. load builds
 * the banner, bars and buttons, and setCurrencyBox then adds the prices at the row heights load
 * stored. A tap stores its choice in _isTenDraw and sends a request; the answer arrives later in
 * handleGetIsResumeCompleted, which reads that choice, checks the price if needed and queues the
 * next popup before closing this one.
 */
#include "Popup/DrawCardPopup.h"

#include "Core/GameManager.h"
#include "GameMenu/GameMenuLayer.h"
#include "Panel/DrawCardPanel.h"
#include "Popup/InsufficientGemNoticePopup.h"
#include "Popup/InsufficientInventoryNoticePopup.h"
#include "Popup/ShopHelpers.h"
#include "Popup/SimpleNoticePopup.h"
#include "Tools/Popup/RQPopupAnimationPop.h"
#include "Tools/ServerManager.h"
#include "Tutorial/TutorialManager.h"
#include "UIElement/MZBar.h"
#include "sprites/SpriteFrameCache.h"

using namespace engine;

namespace {
LabelTTF* rowLabel(const char* text, float size)
{
    LabelTTF* label = LabelTTF::create(text, "Arial", size);
    label->setColor(Color3B::BLACK);
    label->setAnchorPoint(Vec2(0, 0.5f));
    return label;
}
}  // namespace

DrawCardPopup::DrawCardPopup()
{
    _bgType = 0;
    preloadSpriteSheet("common_images.plist");
    preloadSpriteSheet("shop.plist");
}

DrawCardPopup::~DrawCardPopup()
{
    _singleButton = _tenButton = nullptr;
    _banner = _saleBanner = nullptr;
    _singleLabel = _tenLabel = _bonusLabel = nullptr;
    _singleCostBox = _tenCostBox = nullptr;
}

// The close button is centred near the bottom edge, its height placed relative to the popup's own,
// so it follows a change of popup size.
MZMenuItem* DrawCardPopup::initCloseItem()
{
    MZMenuItem* item = makeButton(MZMenuItemType_SmallRed, "返回", Vec2());
    item->setPosition(Vec2(0, -getContentSize().height / 2 + item->getContentSize().height - 3));
    return item;
}

void DrawCardPopup::load()
{
    MZPopup::load();
    setAnimation(RQPopupAnimationPop::create());
    const float h = getContentSize().height;
    _banner = spriteOfFrame("confirmation/shop_confirm_banner_gem.png");
    _banner->setPosition(Vec2(0, 50));
    addChild(_banner.get());
    const float bannerWidth = _banner->getContentSize().width;
    _singleButton = makeButton(MZMenuItemType_SmallGreen, "召喚", Vec2(82, -h / 2 + 111));
    _tenButton = makeButton(MZMenuItemType_SmallGreen, "召喚", Vec2(82, -h / 2 + 68));

    MZBar* singleBar = MZBar::create(MZBarType_Info2, bannerWidth - 2);
    // Half the bar's height is subtracted so that the bar's top edge stays at -8 whatever its
    // height: a bar 30 high is centred at -23. The label and the price box reuse this value.
    _singleRowY = -8 - singleBar->getContentSize().height / 2;
    singleBar->setPosition(Vec2(0, _singleRowY));
    addChild(singleBar);
    _singleLabel = rowLabel("召喚一次", 13);
    _singleLabel->setPosition(Vec2(-singleBar->getContentSize().width / 2 + 5, _singleRowY));
    addChild(_singleLabel.get());

    MZBar* tenBar = MZBar::create(MZBarType_Info3, bannerWidth);
    _tenRowY = -50 - tenBar->getContentSize().height / 2;
    tenBar->setPosition(Vec2(0, _tenRowY));
    addChild(tenBar);
    const float rowX = -tenBar->getContentSize().width / 2 + 5;
    _tenLabel = rowLabel("召喚十次", 13);
    _tenLabel->setPosition(Vec2(rowX, _tenRowY));
    addChild(_tenLabel.get());
    _bonusLabel = rowLabel("現在召喚十次送一次！", 7);
    _bonusLabel->setPosition(
        Vec2(rowX, _tenRowY - _tenLabel->getContentSize().height / 2 - _bonusLabel->getContentSize().height / 2));
    addChild(_bonusLabel.get());

    _saleBanner = spriteOfFrame("shop_item_banner_sale.png");
    _saleBanner->setPosition(Vec2(-_saleBanner->getContentSize().width / 2 + 5,
                                  _tenRowY + tenBar->getContentSize().height / 2 - 6));
    addChild(_saleBanner.get());
    _menu->addChild(_singleButton.get());
    _menu->addChild(_tenButton.get());
}

// Call it after load, since it reads the banner's width and both row heights. Each box takes a
// third of the banner's width. Every call adds two new boxes, so it is meant to run once per
// popup.
void DrawCardPopup::setCurrencyBox(CurrencyType currency, int singleCost, int tenCost)
{
    const float width = _banner->getContentSize().width / 3;
    auto makeBox = [&](int cost, float y) {
        MZCurrencyBox* box = MZCurrencyBox::create(currency, width);
        box->setValue(cost);
        box->setPosition(Vec2(0, y));
        addChild(box);
        return box;
    };
    _singleCostBox = makeBox(singleCost, _singleRowY);
    _tenCostBox = makeBox(tenCost, _tenRowY);
    const char* banner = currency == CurrencyType_Gem           ? "confirmation/shop_confirm_banner_gem.png"
                         : currency == CurrencyType_FriendPoint ? "confirmation/shop_confirm_banner_hp.png"
                                                                : nullptr;
    // Currencies other than gems and friend points leave here with their boxes in place but with
    // the banner and title untouched.
    if (!banner) return;
    // If the frame is not in the cache, the banner picture from load stays.
    if (SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameByName(banner)) _banner->setDisplayFrame(frame);
    setTitle(currency == CurrencyType_Gem ? "魔晶石召喚" : "榮譽點召喚");
}

bool DrawCardPopup::buttonPressed(Ref* sender)
{
    if (MZPopup::buttonPressed(sender)) return true;
    // The null test keeps a null sender from matching a button pointer that is itself null.
    const bool single = sender && sender == _singleButton.get();
    const bool ten = sender && sender == _tenButton.get();
    if (!single && !ten) return false;
    if (GameManager::sharedManager()->isBackpackFull()) {
        queuePopup(InsufficientInventoryNoticePopup::create());
        triggerClose();
    } else {
        // Stored before the request goes out, because the answer handler reads it to pick the
        // price and the count.
        _isTenDraw = ten;
        ServerManager* server = ServerManager::sharedManager();
        // The handler is registered before the request so that the answer has somewhere to go.
        server->setCardDrawRequestEventHandler(this);
        server->luckyDraw_getIsResume(_drawType);
    }
    // Reached on both paths, whether the backpack was full or the request was sent.
    if (TutorialManager::isInTutorial())
        if (GameMenuLayer* hub = currentHub()) hub->removeDarkLayerForTutorial();
    return true;
}

bool DrawCardPopup::checkEntryPrice()
{
    GameManager* game = GameManager::sharedManager();
    const int type = _drawType;
    // The type indexes the price tables below, so the range is checked first. Entry 0 of the
    // tables belongs to no draw kind.
    if (type < LuckyDrawType_GoldDraw || type > LuckyDrawType_GemDraw) return false;  // no notice for other kinds
    // For example, a ten-draw with gems reads 200 here and a single one 20.
    const int price = _isTenDraw ? kTenPrice[type] : kSinglePrice[type];
    switch (_drawType) {
    case LuckyDrawType_GemDraw:
        if (game->hasEnoughGem(price)) return true;
        queuePopup(InsufficientGemNoticePopup::create());
        return false;
    case LuckyDrawType_FriendPointDraw:
        if (game->hasEnoughFriendPoint(price)) return true;
        queuePopup(SimpleNoticePopup::create(SimpleNoticeType_FriendPoint, messageText(MessageKey_NoHeroPointTitle),
                                             messageText(MessageKey_NoHeroPointBody)));
        return false;
    // After the range check only the gold draw is left for this case.
    default:
        if (game->hasEnoughGold(price)) return true;
        queuePopup(SimpleNoticePopup::create(SimpleNoticeType_Coin, messageText(MessageKey_NoGoldTitle),
                                             messageText(MessageKey_NoGoldBody)));
        return false;
    }
}

void DrawCardPopup::handleGetIsResumeCompleted(bool isResume)
{
    // An open draw resumes whatever the balance; the server answers it for a count of one.
    if (isResume) queuePopup(DrawCardPanel::create(_drawType, false));
    else if (checkEntryPrice()) queuePopup(DrawCardPanel::create(_drawType, _isTenDraw));
    // Closes on every outcome: resumed, paid for or refused. When the price check fails,
    // checkEntryPrice has already queued its notice, so there is still something to show next.
    triggerClose();
}
