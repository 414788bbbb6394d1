/*
 * Builds the player list and reacts to touches on it. create() stores the mode before init(),
 * because the frame size, the title, the visible buttons and the rows all depend on it. load()
 * fills _shownPlayers first and then builds the table, which asks this object for its row count
 * and cells out of that array. A touched row leads either to choosePartner(), which stores the
 * choice and closes the list, or to a card shown over the list. When such a popup has hidden,
 * popupFinishHide() collects the players again and reloads the rows.
 */
#include "Popup/FriendListPopup.h"

#include <algorithm>

#include "Core/FriendData.h"
#include "Core/GameManager.h"
#include "Core/RecordStoreManager.h"
#include "GamePopupAnimationMove.h"
#include "GamePopupManager.h"
#include "labels/LabelTTF.h"
#include "Popup/ConfirmBattlePopup.h"
#include "Popup/PlayerInfoPopup.h"
#include "Popup/SearchFriendIDPopup.h"
#include "sprites/Sprite.h"
#include "Tutorial/TutorialManager.h"

using namespace engine;

namespace {
constexpr int kLongFramedBackground = 3;

// A partner may be chosen unless the friend lends no points today or was
// confirmed as partner since the last refresh from the server.
bool mayPartner(const FriendData* player)
{
    // Zero points still qualify, as only a negative value rules a friend out. A friend without a
    // last-seen record counts as available.
    return player->todayFriendPoint >= 0 && (!player->getLastseen() || player->getLastseen()->getAvailble());
}

// Returns null when the frame is not found, so each caller has to check the result before adding
// it to a node.
Sprite* picture(const char* frame, const Vec2& anchor, const Vec2& position)
{
    Sprite* sprite = Sprite::createWithSpriteFrameName(frame);
    if (!sprite) return nullptr;
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(position);
    return sprite;
}
}  // namespace

FriendListPopup* FriendListPopup::create(PlayerCellType mode)
{
    auto* popup = new FriendListPopup();
    popup->_mode = mode;  // before init: the build reads it
    popup->init(IDENTITY);
    popup->autorelease();
    return popup;
}

FriendListPopup::FriendListPopup()
{
    _bgType = kLongFramedBackground;
    preloadSpriteSheet("friend_list.plist");
    preloadSpriteSheet("friend_cell.plist");
}

FriendListPopup::~FriendListPopup()
{
    // The table points back to this popup as data source and delegate. Both links are cut first,
    // so a table that something else still retains cannot call into a destroyed popup.
    if (_table) {
        _table->setDataSource(nullptr);
        _table->setDelegate(nullptr);
    }
    _shownPlayers = nullptr;
    _table = nullptr;
    _addFriendItem = nullptr;
    _socialItem = nullptr;
    _socialBanner = nullptr;
    _loginObject = nullptr;
    _dungeonData = nullptr;
}

Array* FriendListPopup::initFriendData()
{
    Array* players = Array::create();
    GameManager* game = GameManager::sharedManager();
    Array* friends = game->getFriendListData()->friendArray.get();
    if (_mode == PlayerCellType_HelperChoice) {
        // The random players come first and are not put through mayPartner(); only the friends
        // after them are filtered. With three random players and five friends of whom two are
        // unavailable, the list holds 3 + 3 = 6 entries.
        players->addObjectsFromArray(game->getRandomPlayerArray(3));
        for (unsigned int i = 0; friends && i < friends->count(); ++i) {
            auto* player = dynamic_cast<FriendData*>(friends->objectAtIndex(i));
            if (player && mayPartner(player)) players->addObject(player);
        }
    } else if (_mode == PlayerCellType_FriendList && friends) {
        // The friends are added to a new array instead of handing out friendArray itself. The row
        // indexes therefore stay stable when the friend list changes, until refreshFriendData()
        // runs again.
        players->addObjectsFromArray(friends);
    }
    return players;
}

// The array arrives auto-released; assigning it to the member retains it for the table callbacks,
// which run later.
void FriendListPopup::refreshFriendData() { _shownPlayers = initFriendData(); }

Size FriendListPopup::frameSize() const
{
    // The width is kRowWidth plus 2 points of margin on each side: 250 + 4 = 254. A mode other
    // than these two gets an empty frame, which is why load() clamps the table size at zero.
    if (_mode == PlayerCellType_HelperChoice) return Size(254, 360);
    if (_mode == PlayerCellType_FriendList) return Size(254, 300);
    return Size(0, 0);
}

void FriendListPopup::load()
{
    MZPopup::load();
    // The players must be collected before reloadData() below, since the row count comes from
    // _shownPlayers. The buttons must exist before the mode branches, which show or hide them
    // without a null check.
    refreshFriendData();
    addButtonsAndBanner();
    if (_mode == PlayerCellType_HelperChoice) {
        setTitle("選擇隊友");
        _addFriendItem->setVisible(false);
        _socialBanner->setVisible(false);
        _socialItem->setVisible(false);
    } else if (_mode == PlayerCellType_FriendList) {
        setTitle("好友列表");
        const bool linked = GameManager::sharedManager()->ifFaceBookLogin();
        _socialBanner->setVisible(!linked);
        _socialItem->setVisible(!linked);
    }
    const Size frame = frameSize();
    addListFrame(frame);
    // This is the same centre that addListFrame() computes for the frame's node; change both
    // together or the rows slide out of their frame.
    const float frameCentre = getContentSize().height / 2 - 35 - frame.height / 2;
    _table = MZTableView::create(this, Size(std::max(frame.width - 4, 0.0f), std::max(frame.height - 4, 0.0f)));
    _table->setDelegate(this);
    _table->setVerticalFillOrder(TableView::VerticalFillOrder::TopDown);
    // The table is placed by its lower left corner: -125 is half of the 250 wide row, and the
    // extra 2 is the lower margin. For a 300 high frame the table is 296 high, which leaves 2
    // points above it as well.
    _table->setPosition(Vec2(-125, frameCentre - frame.height / 2 + 2));
    addChild(_table.get());
    _table->reloadData();
}

void FriendListPopup::addButtonsAndBanner()
{
    // The popup's origin is its centre, so minus half the height is the lower edge.
    const float bottom = -getContentSize().height / 2;
    _addFriendItem = makeButton(MZMenuItemType_LongGreen, nullptr, Vec2(0, bottom + 45));
    _addFriendItem->setLabelText("新增好友", 20);
    _menu->addChild(_addFriendItem.get());
    // The banner hangs 35 points below the popup's lower edge.
    _socialBanner = Node::create();
    _socialBanner->setPosition(Vec2(0, bottom - 35));
    if (Sprite* ground = picture("friend_list_fb_login_bg.png", Vec2(0.5f, 0.5f), Vec2(0, 0)))
        _socialBanner->addChild(ground);
    LabelTTF* text = LabelTTF::create("登入facebook以獲得更多\n強而有力的幫手！", "Arial", 12);
    text->setColor(Color3B::BLACK);
    text->setHorizontalAlignment(TextHAlignment::Left);
    text->setAnchorPoint(Vec2(0, 0.5f));
    text->setPosition(Vec2(-60, 0));
    _socialBanner->addChild(text);
    addChild(_socialBanner.get());
    // The login button goes into the menu, where it can receive touches, and not into the banner.
    // Hiding the banner therefore does not hide the button, and load() has to switch both.
    _socialItem = makeButton(MZMenuItemType_FacebookLogin, nullptr, Vec2(65, bottom - 35));
    _menu->addChild(_socialItem.get());
}

void FriendListPopup::addListFrame(const Size& frame)
{
    Node* node = Node::create();
    node->setPosition(Vec2(0, getContentSize().height / 2 - 35 - frame.height / 2));
    // The upper and lower borders use the same picture; the upper one is flipped below.
    Sprite* top = picture("friend_list_frame_bot.png", Vec2(0.5f, 1), Vec2(0, frame.height / 2));
    Sprite* bottom = picture("friend_list_frame_bot.png", Vec2(0.5f, 0), Vec2(0, -frame.height / 2));
    Sprite* middle = picture("friend_list_frame_mid.png", Vec2(0.5f, 0.5f), Vec2(0, 0));
    // The frame is drawn only when all three pictures were found; otherwise an empty node is added
    // and the list works without a border.
    if (top && bottom && middle) {
        top->setFlipY(true);
        const float borders = top->getContentSize().height + bottom->getContentSize().height;
        // The middle is stretched over what the borders leave. With a frame of 300, two borders of
        // 10 and a middle picture 20 high, the scale is (300 - 20) / 20 = 14.
        middle->setScaleY(std::max(frame.height - borders, 0.0f) / middle->getContentSize().height);
        node->addChild(top);
        node->addChild(bottom);
        node->addChild(middle);
    }
    addChild(node);
}

void FriendListPopup::setBackButtonDisable()
{
    if (_closeItem) _closeItem->setVisible(false);
}

Size FriendListPopup::cellSizeForTable(TableView*) { return Size(kRowWidth, kRowHeight); }

unsigned int FriendListPopup::numberOfCellsInTableView(TableView* table)
{
    // Always one empty row after the players, and never fewer rows than fill the frame.
    const unsigned int players = _shownPlayers ? _shownPlayers->count() : 0;
    const float visible = table ? table->getViewSize().height : 0;
    // The division drops the fraction. The friend list's table gives 296 / 75 = 3 rows and the
    // partner choice 356 / 75 = 4. With no friends the result is max(1, 3) = 3 rows, with five
    // friends max(6, 3) = 6.
    const auto fitting = static_cast<unsigned int>(std::max(visible, 0.0f) / kRowHeight);
    return std::max(players + 1, fitting);
}

TableViewCell* FriendListPopup::tableCellAtIndex(TableView* table, unsigned int index)
{
    // A reused cell still carries the player of its former row, so every cell is reloaded below,
    // also with null for the rows after the last player.
    auto* cell = dynamic_cast<MZPlayerCell*>(table->dequeueCell());
    if (!cell) cell = MZPlayerCell::create(_mode);
    FriendData* player = _shownPlayers && index < _shownPlayers->count()
                             ? static_cast<FriendData*>(_shownPlayers->objectAtIndex(index))
                             : nullptr;
    cell->reload(player);
    return cell;
}

void FriendListPopup::tableCellTouched(TableView*, TableViewCell* cell)
{
    auto* row = dynamic_cast<MZPlayerCell*>(cell);
    FriendData* player = row ? row->getData() : nullptr;
    // The empty filler rows hold no player, and a touch on them does nothing.
    if (!player) return;
    if (_mode == PlayerCellType_HelperChoice)
        choosePartner(player);
    else if (_mode == PlayerCellType_FriendList)
        showOver(PlayerInfoPopup::create(player, PlayerInfoType_Friend), this);
}

void FriendListPopup::choosePartner(FriendData* player)
{
    if (TutorialManager::isInTutorial()) TutorialManager::sharedManager()->unlockState();
    GameManager* game = GameManager::sharedManager();
    // These values outlast the list: FriendPointCheckPopup reads the points and the player id from
    // the system data after the battle.
    game->getSystemData()->partnerFriendPoint = player->todayFriendPoint;
    game->getSystemData()->partnerPlayerId = player->playerId;
    game->getFriendListData()->partnerPlayerId = player->playerId;
    // The confirmation receives the dungeon and difficulty given through the setters, so the
    // opener has to set them before a row can be touched. It is queued, not shown, because this
    // list is about to close.
    GamePopupManager::sharedInstance()->queuePopup(ConfirmBattlePopup::create(_dungeonData.get(), _difficulty));
    RecordStoreManager::sharedManager()->save();
    // The animation has to be replaced before triggerClose() for the closing move to use it.
    setAnimation(GamePopupAnimationMove::create(PopupAnimationDirection_Right, PopupAnimationDirection_Left));
    triggerClose();
}

bool FriendListPopup::buttonPressed(Ref* sender)
{
    // The base class gets the press first; true means it was handled and the buttons here are not
    // tried.
    if (MZPopup::buttonPressed(sender)) return true;
    if (_addFriendItem && sender == _addFriendItem.get()) {
        showOver(SearchFriendIDPopup::create(), this);
        return true;
    }
    if (_socialItem && sender == _socialItem.get()) {
        openLogin();
        return true;
    }
    return false;
}

void FriendListPopup::openLogin()
{
    // The member keeps the login object alive while it serves as delegate of the open popup.
    _loginObject = FacebookLoginPopupDelegateClass::create();
    _loginObject->setValue(FacebookLoginPopup::Mode_AskFirst);
    // The login object is the popup's delegate: the list does not reload
    // when it closes; imported friends show the next time it is built.
    showOver(_loginObject->getPopup(), _loginObject.get());
}

void FriendListPopup::showOver(RQPopup* popup, RQPopupDelegate* delegate)
{
    // The new popup becomes a sibling of the list, at the same z-order, and not its child.
    GamePopupManager::sharedInstance()->showPopup(popup, nullptr, getParent(), getZOrder(), delegate);
}

void FriendListPopup::popupFinishHide(RQPopup*)
{
    // The search queues the card or the refusal before it closes.
    GamePopupManager::sharedInstance()->dequeuePopupToNode(getParent(), getZOrder() - 1, this);
    // The data is renewed before the reload, because the table counts its rows from _shownPlayers.
    refreshFriendData();
    if (_table) _table->reloadData();
}
