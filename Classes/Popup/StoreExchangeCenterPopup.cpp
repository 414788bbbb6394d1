/*
 * Runs the exchange shop from the offer list to the finished exchange. Once shown, the popup asks
 * the server for the offers, stores the answer and builds the grid of the current tab from it; a
 * tab switch rebuilds the grid from the same stored list without a new request. A tap stores the
 * offer's id and its reward, the closing confirmation sends that id, and the answer shows the
 * stored reward. The popup enters itself as the shop request handler before each request and takes
 * itself out when the answer comes.
 */
#include "Popup/StoreExchangeCenterPopup.h"

#include "Core/GameManager.h"
#include "GamePopupManager.h"
#include "Popup/ExchangeConfirmationPopup.h"
#include "Popup/MenuItemSpriteSwitch.h"
#include "Popup/RewardPopup.h"
#include "Popup/ShopHelpers.h"
#include "Popup/StoreExchangeCenterItem.h"
#include "Tools/ExchangeCenterItem.h"
#include "Tools/ServerManager.h"
#include "actions/CallFunc.h"
#include "actions/DelayTime.h"
#include "actions/FadeIn.h"
#include "actions/FadeOut.h"
#include "actions/Sequence.h"
#include "base/Log.h"
#include "menus/Menu.h"
#include "sprites/SpriteFrameCache.h"

using namespace engine;

StoreExchangeCenterPopup* StoreExchangeCenterPopup::create(bool friendPointTab)
{
    auto* popup = new StoreExchangeCenterPopup();
    popup->_friendPointTab = friendPointTab;  // before init: the build reads it
    popup->init(IDENTITY);
    popup->autorelease();
    return popup;
}

StoreExchangeCenterPopup::StoreExchangeCenterPopup()
{
    _bgType = 2;
    // Loaded in the constructor, ahead of init, because load() and the offer buttons look their
    // frames up by name.
    preloadSpriteSheet("shop.plist");
}

StoreExchangeCenterPopup::~StoreExchangeCenterPopup()
{
    stopAllActions();  // the tab switch's delayed steps
    _banner = nullptr;
    _tabSwitch = nullptr;
    _gemBox = _friendPointBox = _goldBox = nullptr;
    _pendingReward = nullptr;
    for (auto& button : _offerButtons) button = nullptr;
    _offersMenu = nullptr;
    _offerList = _tabOffers = nullptr;
}

const char* StoreExchangeCenterPopup::bannerFrame(bool friendPointTab)
{
    return friendPointTab ? "exchange/shop_exchange_banner_hp.png" : "exchange/shop_exchange_banner_coin.png";
}

StoreExchangeCenterItem* StoreExchangeCenterPopup::getOfferButton(int index) const
{
    // Places count from 1 and the array from 0: place 6 reads slot 5, while 0 and 7 give null.
    return index >= 1 && index <= kGridSize ? _offerButtons[index - 1].get() : nullptr;
}

MZCurrencyBox* StoreExchangeCenterPopup::addBalanceBox(CurrencyType type, int value, float x, float y)
{
    MZCurrencyBox* box = MZCurrencyBox::create(type, 75);
    box->setValue(value);
    box->setPosition(Vec2(x, y));
    addChild(box);
    return box;
}

void StoreExchangeCenterPopup::load()
{
    MZPopup::load();
    const Size& size = getContentSize();
    const float w1 = size.width + 10;
    const float h1 = size.height + 5;
    setTitle("兌換商店");
    _banner = spriteOfFrame(bannerFrame(_friendPointTab));
    _banner->setPosition(Vec2(0, 95));
    addChild(_banner.get());
    GameManager* game = GameManager::sharedManager();
    _gemBox = addBalanceBox(CurrencyType_Gem, game->getMagicGem(), w1 / 3.8f + 8, h1 / 2.7f);
    _friendPointBox = addBalanceBox(CurrencyType_FriendPoint, game->getFriendPoint(), 5, h1 / 2.7f);
    _goldBox = addBalanceBox(CurrencyType_Coin, game->getGoldCnt(), -w1 / 4, h1 / 2.7f);
    // The active tab shows the red picture, the other the green one.
    const char* normal = _friendPointTab ? "button_long_red.png" : "button_long_green.png";
    const char* selected = _friendPointTab ? "button_long_green.png" : "button_long_red.png";
    _tabSwitch = MenuItemSpriteSwitch::create(normal, selected, "兌換金幣", "兌換榮譽點", this, sel_menu(StoreExchangeCenterPopup::onButton));
    _tabSwitch->setActiveItem(_friendPointTab ? static_cast<MenuItem*>(_tabSwitch->getItemB()) : _tabSwitch->getItemA());
    _tabSwitch->setPosition(Vec2(0, 160));
    addChild(_tabSwitch.get());
}

void StoreExchangeCenterPopup::showFinished()
{
    MZPopup::showFinished();
    getExchangeItemList();
}

void StoreExchangeCenterPopup::getExchangeItemList()
{
    ServerManager* server = ServerManager::sharedManager();
    // Set before the request goes out, so that the answer finds this popup as its handler.
    server->setShopRequestEventHandler(this);
    server->shop_getExchangeItemList();
}

void StoreExchangeCenterPopup::handleGetExchangeItemListCompleted(Array* offers)
{
    ServerManager::sharedManager()->setShopRequestEventHandler(nullptr);
    // The offers are put into an array of the popup's own, which later tab switches filter again.
    // A null answer leaves it empty, and addItem() then builds nothing.
    _offerList = Array::create();
    if (offers) _offerList->addObjectsFromArray(offers);
    addItem();
}

void StoreExchangeCenterPopup::addItem()
{
    if (!_offerList || _offerList->count() == 0) return;
    // The same numbers as in the offers' currencyType: 1 for gold, 2 for friend points.
    const int currency = _friendPointTab ? 2 : 1;
    _tabOffers = Array::create();
    for (unsigned i = 0; i < _offerList->count(); ++i) {
        auto* offer = static_cast<ExchangeCenterItem*>(_offerList->objectAtIndex(i));
        if (offer->currencyType == currency) _tabOffers->addObject(offer);
    }
    const unsigned count = _tabOffers->count();
    if (count != 6 && count != 12) return;  // the grid holds six; a tab of any other size shows none
    // An earlier grid goes first, so two calls in a row, as after two quick tab taps, don't stack
    // two menus.
    removeItem();
    _offersMenu = Menu::create();
    _offersMenu->setPosition(Vec2(0, 0));
    addChild(_offersMenu.get());
    const Size& size = getContentSize();
    // For a content size of 277 x 420, column is 312 / 3.9 = 80 and row is 60: the buttons stand
    // at x -80, 0 and 80, the upper three at y -40 and the lower three at y -160.
    const float column = (size.width + 35) / 3.9f;
    const float row = size.height / 7;
    const Vec2 places[kGridSize] = {{-column, row - 100}, {0, row - 100},  {column, row - 100},
                                    {-column, -100 - row}, {0, -100 - row}, {column, -100 - row}};
    for (int i = 0; i < kGridSize; ++i) {
        auto* offer = static_cast<ExchangeCenterItem*>(_tabOffers->objectAtIndex(i));
        // The place is i + 1, which keeps it within the 1-6 that create() accepts; any other value
        // would give a null button.
        _offerButtons[i] = StoreExchangeCenterItem::create(offer, i + 1, this, sel_menu(StoreExchangeCenterPopup::onButton));
        _offerButtons[i]->setPosition(places[i]);
        _offersMenu->addChild(_offerButtons[i].get());
    }
}

void StoreExchangeCenterPopup::removeItem()
{
    // Does nothing when no grid is up. The menu and the button slots are cleared together, so
    // buttonPressed() can't match a button of a removed grid.
    if (_offersMenu) _offersMenu->removeFromParentAndCleanup(true);
    _offersMenu = nullptr;
    for (auto& button : _offerButtons) button = nullptr;
}

void StoreExchangeCenterPopup::setBannerFrame()
{
    // Runs between the banner's fade-out and fade-in, when the change of picture can't be seen. If
    // the frame isn't in the cache, the old picture stays.
    if (SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameByName(bannerFrame(_friendPointTab)))
        _banner->setDisplayFrame(frame);
}

void StoreExchangeCenterPopup::changeStore()
{
    // Flipped before the actions start: setBannerFrame() and addItem() read the flag when their
    // delays end and must find the new tab.
    _friendPointTab = !_friendPointTab;
    _banner->runAction(Sequence::create(FadeOut::create(0.2f), CallFunc::create([this] { setBannerFrame(); }),
                                        FadeIn::create(0.2f)));
    // Both due 0.2 s after the tap: the old grid goes first.
    if (_offersMenu) {
        _offersMenu->runAction(FadeOut::create(0.2f));
        // Run on the popup and not on the menu, since removeItem() takes the menu away along with
        // its actions.
        runAction(Sequence::create(DelayTime::create(0.2f), CallFunc::create([this] { removeItem(); })));
    }
    runAction(Sequence::create(DelayTime::create(0.2f), CallFunc::create([this] { addItem(); })));
}

bool StoreExchangeCenterPopup::buttonPressed(Ref* sender)
{
    // The base class gets the tap first; what it handles goes no further.
    if (MZPopup::buttonPressed(sender)) return true;
    if (!sender) return false;
    if (sender == _tabSwitch->getItemA()) {
        // A tap on the tab already shown counts as handled but starts no switch.
        if (_friendPointTab) changeStore();
        return true;
    }
    if (sender == _tabSwitch->getItemB()) {
        if (!_friendPointTab) changeStore();
        return true;
    }
    for (const auto& button : _offerButtons) {
        // Slots are null while no grid is shown, for instance between a tab switch and its
        // rebuild.
        if (!button || sender != button.get()) continue;
        ExchangeCenterItem* offer = button->getProduct();
        // Kept here for sendPurchaseRequest(), because showDetailPopup() doesn't use the id it is
        // given.
        setExchangeItemId(offer->exchangeItemId);
        const bool gold = offer->currencyType == 1;
        // One of the two amounts is zero: an offer of 500 gold for 10 gems passes price 10, gold
        // 500 and friend points 0.
        showDetailPopup(offer->exchangeItemId, offer->price, gold ? offer->unit : 0, gold ? 0 : offer->unit,
                        button->getIndexID());
        return true;
    }
    return false;
}

void StoreExchangeCenterPopup::showDetailPopup(int, int price, int gold, int friendPoints, int position)
{
    // Built at the tap but shown only after a successful exchange; the next offer tapped replaces
    // it.
    _pendingReward = RewardItemObject::create(gold, 0, friendPoints, nullptr, nullptr);
    GamePopupManager::sharedInstance()->showPopup(ExchangeConfirmationPopup::create(price, gold, friendPoints, position),
                                                  nullptr, getParent(), getZOrder(), this);
}

void StoreExchangeCenterPopup::popupFinishHide(RQPopup* popup)
{
    // The reward popup is shown with this delegate as well, so the cast picks out the
    // confirmation, and only a confirmed one sends a request.
    auto* confirmation = dynamic_cast<ExchangeConfirmationPopup*>(popup);
    if (confirmation && confirmation->getConfirmed()) sendPurchaseRequest();
}

void StoreExchangeCenterPopup::sendPurchaseRequest()
{
    ServerManager* server = ServerManager::sharedManager();
    server->setShopRequestEventHandler(this);
    server->shop_makeExchange(_exchangeItemId);
}

void StoreExchangeCenterPopup::handleMakeExchangeCompleted(bool done)
{
    ServerManager::sharedManager()->setShopRequestEventHandler(nullptr);
    // A failed exchange shows no reward and leaves the balances as they are.
    if (!done) {
        log("Fail");
        return;
    }
    log("Success");
    GamePopupManager::sharedInstance()->showPopup(RewardPopup::create(_pendingReward.get()), nullptr, getParent(),
                                                  getZOrder(), this);
    refreshUI();
}

void StoreExchangeCenterPopup::refreshUI()
{
    // The new balances are read from the game manager, not worked out from the offer's price and
    // amount.
    GameManager* game = GameManager::sharedManager();
    _gemBox->setValue(game->getMagicGem());
    _friendPointBox->setValue(game->getFriendPoint());
    _goldBox->setValue(game->getGoldCnt());
    refreshHubPlayerInfo();
}
