/*
 * Shows the player's totals in a top and a bottom bar, copying them from GameManager into labels
 * and progress bars. create lays out the widgets before the first refresh, because the reload
 * methods skip widgets that do not exist yet. After that, updateLoop keeps the stamina countdown
 * current, and reloadSTALabel also reschedules the full-stamina notification. The two bars slide
 * in and out together under one flag, _barsShown.
 */
#include "GameMenu/GameMenu.h"

#include <cstdio>
#include <string>

#include "Core/GameManager.h"
#include "Core/MessageData.h"
#include "Platform/LocalNotification.h"
#include "UIElement/MZPopup.h"
#include "actions/DelayTime.h"
#include "actions/FadeIn.h"
#include "actions/FadeOut.h"
#include "actions/MoveBy.h"
#include "actions/Place.h"
#include "actions/Sequence.h"
#include "effects/ProgressTimer.h"
#include "labels/LabelBMFont.h"
#include "labels/LabelTTF.h"
#include "menus/Menu.h"
#include "sprites/Sprite.h"

using namespace engine;

const char* const GameMenu::kFullStaminaText = "你的體力經已回滿,是時候繼續旅程";

namespace {
// One stamina point takes ten minutes; both the notification time and the countdown depend on
// this.
constexpr int kSecondsPerPoint = 600;
constexpr int kFullStaminaNotification = 2;
constexpr int kFriendRequestMessage = 3;
constexpr float kCountdownFade = 0.5f;

GameManager* game() { return GameManager::sharedManager(); }

std::string number(int value)
{
    char text[16];
    std::snprintf(text, sizeof(text), "%d", value);
    return text;
}

// The name without its last UTF-8 character.
std::string withoutLastCharacter(const std::string& text)
{
    // Steps back over UTF-8 continuation bytes (10xxxxxx), then drops the lead byte too. A
    // three-byte character is thus removed whole rather than cut into invalid text.
    size_t end = text.size();
    while (end > 0 && (static_cast<unsigned char>(text[end - 1]) & 0xC0) == 0x80) --end;
    return text.substr(0, end > 0 ? end - 1 : 0);
}

void forEachItem(Menu* menu, void (*visit)(MenuItem*, bool), bool value)
{
    if (!menu) return;
    for (Node* child : menu->getChildren()) {
        if (auto* item = dynamic_cast<MenuItem*>(child)) visit(item, value);
    }
}

// Moves a bar in two steps measured in its own heights. Placing it at startY first makes the end
// position independent of where it stood.
void slide(Sprite* bar, float delay, float startY, float firstBy, float secondBy, float firstTime, float secondTime)
{
    // A bar with an action still running is left alone, so two slides never add up.
    if (!bar || bar->getNumberOfRunningActions() > 0) return;
    const float h = bar->getContentSize().height;
    bar->runAction(Sequence::create(DelayTime::create(delay), Place::create(Vec2(GameMenu::kBarX, startY)),
                                    MoveBy::create(firstTime, Vec2(0, firstBy * h)),
                                    MoveBy::create(secondTime, Vec2(0, secondBy * h))));
}
}  // namespace

GameMenu* GameMenu::create()
{
    auto* menu = new GameMenu();
    if (!menu->init()) {
        delete menu;
        return nullptr;
    }
    menu->autorelease();
    // Layout must come before the refresh, or the values would have no labels to go to.
    menu->initLayout();
    menu->refreshAllData();
    return menu;
}

GameMenu::GameMenu() { preloadSpriteSheet("gamemenubar.plist"); }

GameMenu::~GameMenu()
{
    _bottomBar = nullptr;
    _topBar = nullptr;
    _communityPopup = nullptr;
    _controlPopup = nullptr;
}

bool GameMenu::init() { return Layer::init(); }

void GameMenu::refreshAllData()
{
    reloadGeneralInfo();
    reloadSTALabel();
    reloadEXPLabel();
}

void GameMenu::reloadGeneralInfo()
{
    GameManager* manager = game();
    if (_gemLabel) _gemLabel->setString(number(manager->getMagicGem()));
    if (_goldLabel) _goldLabel->setString(number(manager->getGoldCnt()));
    if (_friendPointLabel) _friendPointLabel->setString(number(manager->getFriendPoint()));
    PlayerData* player = manager->getPlayerData();
    if (_levelLabel) _levelLabel->setString(number(player->getPlayerLevel()));
    String* name = player->getPlayerName();
    fitName(name ? name->getString() : "");
    refreshBadges();
}

void GameMenu::fitName(const std::string& whole)
{
    if (!_nameLabel) return;
    std::string name = whole;
    _nameLabel->setString(name);
    // Shortened one character at a time; with nothing left to drop the
    // label keeps what it has, however wide "..." alone may be.
    while (_nameLabel->getContentSize().width > kNameWidth && !name.empty()) {
        // The name is kept without the dots, so each pass removes a real character instead of one
        // of the dots added before.
        name = withoutLastCharacter(name);
        _nameLabel->setString(name + "...");
    }
}

// The mail button carries a badge while mail is unread, the friend-list
// button while a friend request is.
void GameMenu::refreshBadges()
{
    // Both flags are gathered first and written once, so a badge also disappears when nothing
    // unread is left or there is no message array.
    bool unreadMail = false;
    bool unreadRequest = false;
    if (Array* messages = game()->getInboxData()->messageArray.get()) {
        for (Ref* object : *messages) {
            auto* message = dynamic_cast<MessageData*>(object);
            if (!message || message->isRead) continue;
            (message->mType == kFriendRequestMessage ? unreadRequest : unreadMail) = true;
        }
    }
    if (_itemMail) _itemMail->setBadge(unreadMail);
    if (_itemFriendList) _itemFriendList->setBadge(unreadRequest);
}

void GameMenu::reloadSTALabel()
{
    GameManager* manager = game();
    const int stamina = manager->getPlayerSTA();
    const int maximum = manager->getPlayerMaxSTA();
    if (_staLabel) _staLabel->setString(number(stamina));
    if (_maxSTALabel) _maxSTALabel->setString(number(maximum));
    if (_staBar) _staBar->setPercentage(manager->getPlayerSTAPercentage());
    // Cancelling first leaves no old reminder behind when stamina is already full, and avoids a
    // second one when it is not.
    LocalNotification::cancel(kFullStaminaNotification);
    if (stamina >= maximum) return;
    // The time to the next point plus ten minutes for each point after it. At 17 of 20 with 120
    // seconds left: 120 + 2 * 600 = 1320 seconds.
    const int untilFull = manager->getPlayerRegenSTASecond() + (maximum - stamina - 1) * kSecondsPerPoint;
    LocalNotification::show(kFullStaminaText, untilFull, kFullStaminaNotification);
}

void GameMenu::reloadEXPLabel()
{
    PlayerData* player = game()->getPlayerData();
    if (_expLabel) _expLabel->setString(number(player->getPlayerExp()));
    if (_expBar) _expBar->setPercentage(game()->getPlayerEXPPercentage());
    if (_topBar && _expLabel) _topBar->reorderChild(_expLabel.get(), 0);
}

// The elapsed time is ignored because updateLoop reads the remaining seconds from GameManager.
void GameMenu::runUpdateLoop(float) { updateLoop(); }

void GameMenu::updateLoop()
{
    if (!_countdownLabel) return;
    GameManager* manager = game();
    if (!manager->isRegenPlayerSTA()) {
        // Fades only from full opacity with no action running, so repeated calls do not restart
        // the fade.
        if (_countdownLabel->getOpacity() == 255 && _countdownLabel->getNumberOfRunningActions() == 0)
            _countdownLabel->runAction(FadeOut::create(kCountdownFade));
        return;
    }
    int seconds = manager->getPlayerRegenSTASecond();
    if (seconds == kSecondsPerPoint) {
        // A point has just come in.
        if (_staBar) _staBar->setPercentage(manager->getPlayerSTAPercentage());
        if (_staLabel) _staLabel->setString(number(manager->getPlayerSTA()));
        if (_maxSTALabel) _maxSTALabel->setString(number(manager->getPlayerMaxSTA()));
        if (_topBar) _topBar->reorderChild(_countdownLabel.get(), 0);
        // Shows 00:00 at the moment a point arrives instead of 10:00.
        seconds = 0;
    }
    // Splits the seconds into minutes and seconds: 125 becomes 02:05.
    const int minutes = (seconds / 60) % 60;
    char text[16];
    if (minutes > 0) {
        std::snprintf(text, sizeof(text), "%02d:%02d", minutes, seconds % 60);
    } else {
        std::snprintf(text, sizeof(text), "00:%02d", seconds % 60);
    }
    _countdownLabel->setString(text);
    if (_countdownLabel->getNumberOfRunningActions() == 0 && _countdownLabel->getOpacity() == 0)
        _countdownLabel->runAction(FadeIn::create(kCountdownFade));
}

void GameMenu::removeMenuBar(float delay)
{
    if (!_barsShown) return;
    _barsShown = false;
    // Each bar first moves a tenth of its height the other way, then leaves the screen.
    slide(_topBar.get(), delay, kTopRestY, -0.1f, 3, 0.2f, 0.3f);
    slide(_bottomBar.get(), delay, kBottomRestY, 0.1f, -1.8f, 0.2f, 0.3f);
}

void GameMenu::showMenuBar(float delay)
{
    if (_barsShown) return;
    _barsShown = true;
    // Mirrors removeMenuBar: the top bar travels -3 + 0.1 heights here against -0.1 + 3 there, so
    // the distances cancel out.
    slide(_topBar.get(), delay, kTopHiddenY, -3, 0.1f, 0.3f, 0.2f);
    slide(_bottomBar.get(), delay, kBottomHiddenY, 1.8f, -0.1f, 0.3f, 0.2f);
}

void GameMenu::setEnableForAllMainMenuItem(bool enabled)
{
    auto enable = [](MenuItem* item, bool on) { item->setEnabled(on); };
    forEachItem(_topMenu.get(), enable, enabled);
    forEachItem(_bottomMenu.get(), enable, enabled);
}

// The map item's state stands for the whole menu; without that item the answer is false.
bool GameMenu::getTouchEnableState() const { return _itemMap && _itemMap->isEnabled(); }

void GameMenu::setItemPriority()
{
    if (_topMenu) _topMenu->setTouchPriority(-129);
    if (_bottomMenu) _bottomMenu->setTouchPriority(-129);
}

// Only enables, never disables. Numbers other than 0, 1 and 3 do nothing.
void GameMenu::setEnableForSpecialMenuItem(int number)
{
    MZMenuItem* item = number == 0 ? _itemMap.get() : number == 1 ? _itemTeam.get() : number == 3 ? _itemShop.get() : nullptr;
    if (item) item->setEnabled(true);
}
