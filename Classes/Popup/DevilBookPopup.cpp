/*
 * Shows the devil album as pages of reused slots and opens a detail view when a card is held. load
 * builds the page controls and card layers, reads the album and the obtained list into lookup
 * tables, then makes the slots; afterLoad fills page 1. displayCardByPage turns page and slot into
 * a devil number, and availabilityOf decides what the slot shows. The hold menu reports to enable,
 * which opens or closes the detail view. While that is open, the menu's single-click state also
 * keeps the pages from turning.
 */
#include "Popup/DevilBookPopup.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Battle/Item.h"
#include "Core/GameManager.h"
#include "Deck/CardSprite.h"
#include "PlayerSetting/ItemDetailLayer.h"
#include "Tutorial/TutorialManager.h"
#include "UIElement/CCMenuCardItemSprite.h"
#include "actions/EaseInOut.h"
#include "actions/MoveTo.h"
#include "actions/ScaleTo.h"
#include "actions/Spawn.h"
#include "base/Array.h"
#include "base/Number.h"
#include "base/String.h"
#include "labels/LabelBMFont.h"
#include "labels/LabelTTF.h"
#include "menus/Menu.h"
#include "menus/MenuItem.h"
#include "scene/Director.h"
#include "scene/Layer.h"
#include "sprites/Sprite.h"

using namespace engine;

namespace {
constexpr int kSlots = DevilBookPopup::CARDS_PER_PAGE;
constexpr int kColumns = 5;
// Number labels are tagged apart from the card backs beside them.
constexpr int kNumberTagBase = 9999;
constexpr float kZoomSeconds = 0.1f;
constexpr float kZoomEaseRate = 0.5f;

// Plain decimal without padding, the form in which both lookup tables are keyed: 7 becomes "7",
// not "0007".
std::string numberKey(int number) { return std::to_string(number); }

// The number in an album key "devil%04d": its four digits from position 5.
int albumKeyNumber(const std::string& key) { return key.size() > 5 ? std::atoi(key.substr(5, 4).c_str()) : 0; }
}  // namespace

DevilBookPopup* DevilBookPopup::create() { return createAutoreleased<DevilBookPopup>(IDENTITY); }

DevilBookPopup::DevilBookPopup()
{
    _bgType = 3;
    preloadSpriteSheet("card_small.plist");
    preloadSpriteSheet("button.plist");
}

DevilBookPopup::~DevilBookPopup()
{
    if (_holdMenu) _holdMenu->removeAllChildrenWithCleanup(true);
    if (_detailView) _detailView->setAnimationManager(nullptr);
}

// ---- building

void DevilBookPopup::load()
{
    MZPopup::load();
    setTitle("魔神圖鑑");
    // The order matters: the slots go into the layers and menu made by buildCardLayers, and the
    // first page needs both the slots and the tables.
    buildPageControls();
    buildCardLayers();
    loadDevilCardItem();
    initDevilCardItem();
}

void DevilBookPopup::afterLoad()
{
    MZPopup::afterLoad();
    displayCardByPage(1);
}

void DevilBookPopup::buildPageControls()
{
    const Size size = getContentSize();
    // The text only holds the place until displayCardByPage(1) writes the real numbers.
    _pageLabel = LabelTTF::create("1/10", "Arial", 13);
    _pageLabel->setColor(Color3B::BLACK);
    _pageLabel->setPosition(Vec2(0, -size.height / 2 + 20));
    addChild(_pageLabel.get());
    _pageMenu = Menu::create();
    _pageMenu->setPosition(Vec2(0, 0));
    addChild(_pageMenu.get());
    _prevPageButton = makeButton(MZMenuItemType_Page, nullptr, Vec2(-size.width / 2, 0));
    _nextPageButton = makeButton(MZMenuItemType_Page, nullptr, Vec2(size.width / 2, 0));
    _pageMenu->addChild(_prevPageButton.get());
    _pageMenu->addChild(_nextPageButton.get());
}

void DevilBookPopup::buildCardLayers()
{
    const Size size = getContentSize();
    const Size inner(size.width - 60, size.height - 80);
    // Half of the 60 and 80 points taken off above, so the inner area sits centred in the popup,
    // whose own origin is its centre.
    const Vec2 corner(-size.width / 2 + 30, -size.height / 2 + 40);
    _cardLayer = Layer::create();
    _backLayer = Layer::create();
    // Both layers get the same size and corner, so one coordinate puts a card, its back and its
    // number at the same spot.
    for (Layer* layer : {_cardLayer.get(), _backLayer.get()}) {
        layer->setContentSize(inner);
        layer->setPosition(corner);
        addChild(layer);
    }
    _holdMenu = CustomTouchMenu::createWithItems(this, {});
    _holdMenu->setPosition(Vec2(0, 0));
    _cardLayer->addChild(_holdMenu.get());
}

void DevilBookPopup::initDevilCardItem()
{
    const Size& inner = _cardLayer->getContentSize();
    // Four gaps of 10 between five columns make the 40, three gaps of 15 between four rows the 45.
    // An inner area of 260 by 345 gives cells of 44 by 75.
    const Size cell((inner.width - 40) / kColumns, (inner.height - 45) / 4);
    for (int slot = 0; slot < kSlots; ++slot) addSlot(slot, cell);
}

// Five columns by four rows, filled row by row from the top left.
void DevilBookPopup::addSlot(int slot, const Size& cell)
{
    const float height = _cardLayer->getContentSize().height;
    // With those cells slot 7 is column 2, row 1: x = 22 + 2 * 54 = 130 and y = 345 - 37.5 - 90 =
    // 217.5. The y axis points up, so rows are subtracted from the height.
    const Vec2 at(cell.width / 2 + static_cast<float>(slot % kColumns) * (cell.width + 10),
                  height - cell.height / 2 - static_cast<float>(slot / kColumns) * (cell.height + 15));
    CCMenuCardItemSprite* item = CCMenuCardItemSprite::create(CardSprite::create(), nullptr);
    // The slot is the item's tag, and the hold menu reports it as such; the back can carry the
    // same tag because it has another parent.
    item->setTag(slot);
    item->setPosition(at);
    _holdMenu->addChild(item);
    if (Sprite* back = Sprite::createWithSpriteFrameName("cardsmall_pokerCardBack.png")) {
        back->setScale(0.98f);
        back->setTag(slot);
        back->setVisible(false);
        back->setPosition(at);
        _backLayer->addChild(back);
    }
    if (LabelBMFont* number = LabelBMFont::create("id", "level_number_font.fnt")) {
        number->setScale(0.3f);
        number->setColor(Color3B::WHITE);
        number->setTag(slot + kNumberTagBase);
        number->setPosition(Vec2(at.x, at.y - cell.height / 2 + 2));
        _backLayer->addChild(number);
    }
}

// ---- the album scan

bool DevilBookPopup::checkDevilAvailable(Dictionary* album, int number)
{
    if (!album) return false;
    char key[24];
    // Padded to four digits to match the album's keys: 7 is looked up as "devil0007".
    std::snprintf(key, sizeof(key), "devil%04d", number);
    return album->objectForKey(key) != nullptr;
}

void DevilBookPopup::loadDevilCardItem()
{
    GameManager* game = GameManager::sharedManager();
    Dictionary* album = game->getDevilDataDict("DevilAlbum");
    if (album) {
        // The keys need not be in order or without gaps; only the highest number counts here.
        for (const std::string& key : album->textKeys()) {
            const int number = albumKeyNumber(key);
            if (number > _highestDevilNumber) _highestDevilNumber = number;
        }
    }
    _pageCount = _highestDevilNumber / _cardsPerPage + 1;
    _currentPage = 1;
    // Used as a set: only whether a key is there matters, and an ID listed twice changes nothing.
    _seen = Dictionary::create();
    if (Array* obtained = game->getGameData()->getPlayerUnlockedItemArry()) {
        for (Ref* entry : *obtained) {
            if (auto* id = dynamic_cast<String*>(entry)) _seen->setObject(String::create("Exist"), id->getString());
        }
    }
    _availability = Dictionary::create();
    for (int number = 1; number <= _highestDevilNumber; ++number) {
        // Needs both an album entry and an obtained ID. A number missing from the album gets 0
        // like an unseen devil, so gaps show a card back too.
        const bool seen = checkDevilAvailable(album, number) && _seen->objectForKey(numberKey(number));
        _availability->setObject(Integer::create(seen ? 1 : 0), numberKey(number));
    }
}

// Three answers: 1 for a devil to show, 0 for one to show as a card back, -1 for a number outside
// the table, such as one past the highest.
int DevilBookPopup::availabilityOf(int number) const
{
    auto* value = _availability ? dynamic_cast<Integer*>(_availability->objectForKey(numberKey(number))) : nullptr;
    return value ? value->getValue() : -1;
}

// ---- pages

void DevilBookPopup::displayCardByPage(int page)
{
    // Set before setButtonState, which reads it to decide on the previous button.
    _currentPage = page;
    setButtonState(page < _pageCount);
    // Devil numbers start at 1 and slots at 0: with 20 cards to a page, slot 3 of page 2 is 20 + 3
    // + 1 = 24.
    for (int slot = 0; slot < kSlots; ++slot) showSlot(slot, (page - 1) * _cardsPerPage + slot + 1);
    char text[32];
    std::snprintf(text, sizeof(text), "%d/%d", _currentPage, _pageCount);
    _pageLabel->setString(text);
}

// Sets every part of the slot on each call, since the slot still holds what the last page left
// there. At -1 all parts are hidden, at 0 the back and number show, at 1 the card and number.
void DevilBookPopup::showSlot(int slot, int number)
{
    const int availability = availabilityOf(number);
    CCMenuCardItemSprite* item = cardItemAt(slot);
    auto* card = item ? static_cast<CardSprite*>(item->getCardNode()) : nullptr;
    Sprite* back = cardBackAt(slot);
    LabelBMFont* label = numberLabelAt(slot);
    if (label) {
        char text[16];
        std::snprintf(text, sizeof(text), "No.%03d", number);
        label->setString(text);
        label->setVisible(availability >= 0);
    }
    if (back) back->setVisible(availability == 0);
    if (card) {
        card->setVisible(availability == 1);
        // The picture is only set for a card that is shown; a hidden one keeps its old picture
        // until the slot is next used.
        if (availability == 1) card->setDevilCardSprite(number, CardNum_None, CardSuit_None);
    }
    if (item) {
        item->setVisible(availability >= 0);
        item->setEnabled(availability == 1);
    }
}

void DevilBookPopup::setButtonState(bool nextEnabled)
{
    const bool previousEnabled = _currentPage != 1;
    _prevPageButton->setVisible(previousEnabled);
    _prevPageButton->setEnabled(previousEnabled);
    _nextPageButton->setVisible(nextEnabled);
    _nextPageButton->setEnabled(nextEnabled);
    _pageMenu->setTouchPriority(-129);
}

bool DevilBookPopup::buttonPressed(Ref* sender)
{
    // The base class goes first, so its own buttons still work while the detail view is open.
    if (MZPopup::buttonPressed(sender)) return true;
    // Reports the press as handled without turning the page, so the open detail view stays matched
    // to the page behind it.
    if (_holdMenu && _holdMenu->getSingleClickState()) return true;  // the detail view is open
    if (sender && sender == _prevPageButton.get()) {
        displayCardByPage(_currentPage - 1);
    } else if (sender && sender == _nextPageButton.get()) {
        displayCardByPage(_currentPage + 1);
    } else {
        return false;
    }
    return true;
}

// ---- the detail view

void DevilBookPopup::enable(int tag)
{
    // Slot tags count up from 0, while the single-click tag is 566, far above them, so one number
    // is enough to tell the two cases apart.
    if (tag == _holdMenu->getSingleClickItemTag()) {
        closeDetail();
    } else {
        openDetail(tag);
    }
}

void DevilBookPopup::openDetail(int slot)
{
    if (_detailView) return;  // one at a time: the next touch closes it
    _detailView = ItemDetailLayer::create();
    if (TutorialManager::isInTutorial()) TutorialManager::sharedManager()->unlockState();
    // The same sum as in displayCardByPage; the two have to agree, or the view would show another
    // devil than the one held.
    _detailView->loadItemDetail(Item::createItemDevilCardFromDevil(slot + (_currentPage - 1) * _cardsPerPage + 1, 1), 0);
    CCMenuCardItemSprite* held = cardItemAt(slot);
    const Vec2 start = (held ? held->getPosition() : Vec2(0, 0)) + _cardLayer->getPosition() - getPosition();

    const Size size = getContentSize();
    _dismissItem = MenuItem::create();
    // Carries the single-click tag, so a report for this item leads to closeDetail as well.
    _dismissItem->setTag(_holdMenu->getSingleClickItemTag());
    _dismissItem->setEnabled(true);
    _dismissItem->setContentSize(Size(2000, 2000));
    _dismissItem->setPosition(Vec2(-size.width / 2, -size.height / 2));
    _holdMenu->addChild(_dismissItem.get());
    // The finger that opened the view is still down at this point. Lifting it reports nothing, as
    // only touchBegan answers in this state, so the view stays until the next touch.
    _holdMenu->setSingleClickLinsener(true);

    // From the held card it grows to cover the window.
    const Size window = Director::getInstance()->getWinSize();
    _detailView->setPosition(start);
    _detailView->setScale(0.2f);
    addChild(_detailView.get(), 2);
    // Growing and moving run together for 0.1 s. The target is half a window left and down from
    // the popup's centre: (-160, -284) for a window of 320 by 568.
    _detailView->runAction(
        Spawn::create(EaseInOut::create(ScaleTo::create(kZoomSeconds, 1.0f), kZoomEaseRate),
                      EaseInOut::create(MoveTo::create(kZoomSeconds, Vec2(-window.width / 2, -window.height / 2)),
                                        kZoomEaseRate)));
}

void DevilBookPopup::closeDetail()
{
    // Each part is checked on its own, so a call with nothing open only clears the single-click
    // state.
    if (_detailView) {
        _detailView->setVisible(false);
        _detailView->setAnimationManager(nullptr);
        _detailView->removeFromParentAndCleanup(true);
        // openDetail refuses while this is set, so clearing it is what lets another card be
        // opened.
        _detailView = nullptr;
    }
    if (_dismissItem) {
        _dismissItem->removeFromParentAndCleanup(true);
        _dismissItem = nullptr;
    }
    _holdMenu->setSingleClickLinsener(false);
}

// ---- the slots

CCMenuCardItemSprite* DevilBookPopup::cardItemAt(int slot) const
{
    // Null before the layers are built or when the slot has no such item; showSlot tests each part
    // it gets for this reason.
    return _holdMenu ? dynamic_cast<CCMenuCardItemSprite*>(_holdMenu->getChildByTag(slot)) : nullptr;
}

Sprite* DevilBookPopup::cardBackAt(int slot) const
{
    return _backLayer ? dynamic_cast<Sprite*>(_backLayer->getChildByTag(slot)) : nullptr;
}

LabelBMFont* DevilBookPopup::numberLabelAt(int slot) const
{
    // Cards' backs and numbers share this layer, so the number is found by the same offset that
    // addSlot added to its tag.
    return _backLayer ? dynamic_cast<LabelBMFont*>(_backLayer->getChildByTag(slot + kNumberTagBase)) : nullptr;
}
