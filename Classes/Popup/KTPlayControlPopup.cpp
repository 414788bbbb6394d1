/*
 * Runs the community menu through one shared popup, which create() hands out again as long as
 * current points to it. Presses arrive in buttonPressed(), which sorts them by tag and starts the
 * bind, opens the community's screens or shows a further popup with this one as its delegate. The
 * answers come back by separate ways: a bind through the server client's event handler slot, a
 * logout through popupFinishHide(), and a login through a callback that finds the popup only by
 * way of current.
 */
#include "Popup/KTPlayControlPopup.h"

#include <string>

#include "base/Log.h"
#include "Core/GameManager.h"
#include "GamePopupManager.h"
#include "KTAccountManagerC.h"
#include "KTLeaderboardC.h"
#include "KTPlayC.h"
#include "menus/MenuItemSprite.h"
#include "Popup/ConfirmLogoutCommunityPopup.h"
#include "Popup/LeaderBoardPopup.h"
#include "Popup/SimpleNoticePopup.h"
#include "Tools/ServerManager.h"

using namespace engine;

namespace {
constexpr int kConfirmationIdentity = 3;
KTPlayControlPopup* current = nullptr;  // not owned: cleared when it hides or goes

struct BindResult {
    int code;
    const char* logLine;
    const char* title;
    const char* body;
};

// Code 4: the community account is bound to another player; 6: this player
// is bound to another community account.
const BindResult kBindResults[] = {
    {1, "ktplay bind success.", "綁定成功", "帳戶綁定成功！"},
    {4, "kt play uid existed.", "綁定失敗", "此KTPlay 帳戶已被綁定！"},
    {6, "this player is binded to other kt play ac", "綁定失敗", "此遊戲帳戶已被綁定！"},
};
// The code 0 here is never compared: bindResult() falls back to this row for any code outside the
// table, such as 5.
const BindResult kOtherBindResult = {0, "kt play failed.", "綁定失敗", "請聯絡我們。"};

// The reference points into constant data that lives as long as the program, so callers may keep
// it.
const BindResult& bindResult(int code)
{
    for (const BindResult& result : kBindResults)
        if (result.code == code) return result;
    return kOtherBindResult;
}

// The error may be null; it is then logged as code 0 with an empty description.
void logError(const KTErrorC* error)
{
    log("error code: %d", error ? error->code : 0);
    log("error des : %s", error ? error->description.c_str() : "");
}
}  // namespace

KTPlayControlPopup* KTPlayControlPopup::create()
{
    if (!current) current = createAutoreleased<KTPlayControlPopup>(IDENTITY);
    return current;
}

KTPlayControlPopup::KTPlayControlPopup() { preloadSpriteSheet("ktplay.plist"); }

KTPlayControlPopup::~KTPlayControlPopup()
{
    // The check matters when this popup outlives its hide: hideFinished() has already cleared the
    // pointer, and a newer popup may have taken its place, which must not be forgotten here.
    if (current == this) current = nullptr;
    _menuItemAry = nullptr;
}

Node* KTPlayControlPopup::initBackground()
{
    // The type has to be chosen before the base class builds the background from it. Since the
    // login state is read on each call, rebuildBackground() gets the right picture after a login.
    reloadBackground();
    return MZPopup::initBackground();
}

void KTPlayControlPopup::reloadBackground() { _bgType = KTAccountManagerC::isLoggedIn() ? 0 : 1; }

void KTPlayControlPopup::load()
{
    MZPopup::load();
    setTitle("社區");
    _menuItemAry = Array::create();
    addButtons();
}

void KTPlayControlPopup::addButtons()
{
    const struct {
        Tag tag;
        const char* frame;
        Vec2 position;
    } pictures[] = {
        {Tag_Bind, "qv_ktplay_bind_account.png", {0, 74}},
        {Tag_CommunityScreens, "qv_ktplay_news.png", {0, 8}},
        {Tag_LevelBoard, "qv_ktplay_level_leaderboard.png", {-60, -55}},
        {Tag_ProgressBoard, "qv_ktplay_progess_leaderboard.png", {60, -55}},
    };
    // A missing frame is logged and an empty sprite takes its place, so the item still exists with
    // its tag and getButton() can find it.
    for (const auto& picture : pictures) {
        Sprite* normal = Sprite::createWithSpriteFrameName(picture.frame);
        if (!normal) log("KTPlayControlPopup: no frame %s", picture.frame);
        MenuItemSprite* item =
            MenuItemSprite::create(normal ? normal : Sprite::create(), nullptr, this, sel_menu(KTPlayControlPopup::onButton));
        item->setTag(picture.tag);
        item->setPosition(picture.position);
        _menu->addChild(item);
    }
    MZMenuItem* logout = MZMenuItem::create(MZMenuItemType_LongGreen, this, sel_menu(KTPlayControlPopup::onButton));
    logout->setLabelText("登出社區", 18);
    logout->setTag(Tag_Logout);
    logout->setPosition(Vec2(0, -110));
    _menu->addChild(logout);
}

MenuItem* KTPlayControlPopup::getButton(Tag tag) const
{
    // The close button is skipped by identity, whatever tag it carries.
    for (Node* child : _menu->getChildren())
        if (child->getTag() == tag && child != _closeItem.get()) return dynamic_cast<MenuItem*>(child);
    return nullptr;
}

bool KTPlayControlPopup::buttonPressed(Ref* sender)
{
    // The base class sees every press first, but its answer is returned only for the close button,
    // a sender that is no node, or an unknown tag. A tag handled below answers true in any case.
    const bool handled = MZPopup::buttonPressed(sender);
    auto* node = dynamic_cast<Node*>(sender);
    if (!node || node == _closeItem.get()) {
        log("Unknow tag : %d", node ? node->getTag() : -1);
        return handled;
    }
    GamePopupManager* popups = GamePopupManager::sharedInstance();
    switch (node->getTag()) {
    case Tag_Bind:
        bindKTPlay();
        break;
    case Tag_CommunityScreens:
        log("KTPlayControlPopup::showKTPlayUI()");
        KTPlayC::show();
        break;
    case Tag_LevelBoard:
        log("KTPlayControlPopup::showLevelLeaderboard()");
        // The board takes this popup's parent and z-order, and its delegate is this popup, so its
        // hiding is reported to popupFinishHide(), where the cast filters it out.
        popups->showPopup(LeaderBoardPopup::create(LeaderboardType_Level), nullptr, getParent(), getZOrder(), this);
        break;
    case Tag_ProgressBoard:
        log("KTPlayControlPopup::showProgressLeaderboard()");
        popups->showPopup(LeaderBoardPopup::create(LeaderboardType_Progress), nullptr, getParent(), getZOrder(), this);
        break;
    case Tag_Logout:
        log("KTPlayControlPopup::logoutKTPlay()");
        popups->showPopup(ConfirmLogoutCommunityPopup::create(), nullptr, getParent(), getZOrder(), this);
        break;
    default:
        log("Unknow tag : %d", node->getTag());
        return handled;
    }
    return true;
}

void KTPlayControlPopup::bindKTPlay()
{
    log("KTPlayControlPopup::bindKTPlay()");
    KTUserC* account = KTAccountManagerC::currentAccount();
    ServerManager* client = ServerManager::sharedManager();
    // The server client sends nothing without an account; no answer would
    // come to clear the slot.
    if (account) client->setKTPlayEventHandler(this);
    client->ktplay_bind(account ? account->userId.c_str() : "");
}

void KTPlayControlPopup::handleBindKTPlayCompleted(int resultCode)
{
    log("KTPlayControlPopup::handleBindKTPlayCompleted()");
    ServerManager* client = ServerManager::sharedManager();
    // The slot is emptied only if it still holds this popup, so a handler set by someone else in
    // the meantime stays.
    if (client->getKTPlayEventHandler() == this) client->setKTPlayEventHandler(nullptr);
    const BindResult& result = bindResult(resultCode);
    log("%s", result.logLine);
    // The notice gets this popup's own delegate, unlike the popups opened from the buttons, so its
    // hiding is reported there and not to popupFinishHide() here.
    GamePopupManager::sharedInstance()->showPopup(
        SimpleNoticePopup::create(SimpleNoticeType_None, result.title, result.body), nullptr, getParent(), getZOrder(),
        getPopupDelegate());
}

void KTPlayControlPopup::handleSubmitLogCompleted() { log("KTPlayControlPopup::handleSubmitLogCompleted()"); }

void KTPlayControlPopup::popupFinishHide(RQPopup* popup)
{
    // Identity 3 is every confirmation: only the logout's closes the menu.
    auto* confirmation = dynamic_cast<ConfirmLogoutCommunityPopup*>(popup);
    if (!confirmation || popup->getIdentity() != kConfirmationIdentity) return;
    // Backing out of the confirmation with its close button keeps the menu open; any other way of
    // ending it closes the menu too.
    if (!confirmation->getIsItemClosePressed()) triggerClose();
}

void KTPlayControlPopup::hideFinished()
{
    MZPopup::hideFinished();
    // Forgotten already here and not just in the destructor, because a reference held elsewhere
    // can keep the hidden popup alive.
    if (current == this) current = nullptr;
}

void KTPlayControlPopup::rebuildBackground()
{
    // The old background has to leave the tree before the field is overwritten, or both would be
    // drawn. The z-order of -1 puts the new one behind children at 0, although it is added after
    // them.
    if (_backgroundNode) _backgroundNode->removeFromParent();
    _backgroundNode = initBackground();
    if (_backgroundNode) addChild(_backgroundNode.get(), -1);
}

void KTPlayControlPopup::reloadMenu()
{
    // A node can have only one parent, so items that already sit in a menu are passed over and
    // only loose ones are added.
    for (Ref* item : *_menuItemAry)
        if (auto* node = dynamic_cast<Node*>(item); node && !node->getParent()) _menu->addChild(node);
}

void KTPlayControlPopup::showKTPlayLoginView()
{
    log("KTPlayControlPopup::showKTPlayLoginView()");
    // The callback captures nothing and asks for current when the answer comes. The popup that
    // opened the view may have gone by then, or a newer one may be showing, and that one is
    // refreshed instead.
    KTAccountManagerC::showLoginView(true, [](bool success, KTUserC*, KTErrorC* error) {
        log("KTPlayControlPopup::ktLoginCallBack()");
        if (!success) {
            log("login fail");
            return logError(error);
        }
        log("login success");
        if (!current) return;
        current->reloadMenu();
        current->rebuildBackground();
    });
}

void KTPlayControlPopup::useGameIDLogin()
{
    log("KTPlayControlPopup::useGameIDLogin()");
    const std::string id = std::to_string(GameManager::sharedManager()->getPlayerData()->playerId);
    log("_pidStr : %s", id.c_str());
    // The outcome is only logged; unlike the login view's callback, this one does not rebuild the
    // background.
    KTAccountManagerC::loginWithGameUser(id.c_str(), [](bool success, const char*, KTUserC*, KTErrorC* error) {
        log("KTPlayerControlPopup::ktGameLoginCallBack()");
        if (success) return log("login success");
        log("login fail");
        logError(error);
    });
}

// Only the log learns whether the score was accepted; the caller gets no answer.
void KTPlayControlPopup::submitScore(int score, const char* leaderboardId)
{
    log("KTPkayControlPopup::submitScore()");
    KTLeaderboardC::reportScore(score, leaderboardId, [](bool success, const char*, long long, KTErrorC* error) {
        log("KTPlayControlPopup::ktReportScoreCallback()");
        if (success) return log("isSuccess");
        log("Not success");
        log("err code: %d", error ? error->code : 0);
        log("err des : %s", error ? error->description.c_str() : "");
    });
}
