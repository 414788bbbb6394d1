/*
 * Lays out a column of buttons and answers a tap by comparing the sender with the items that
 * load() made. Four of them open a popup through showOver(), and the fifth registers the page with
 * the server manager and starts the download. The two completion methods give up a handler slot
 * only while this page still holds it.
 */
#include "Panel/OptionPanel.h"

#include "Core/GameManager.h"
#include "GamePopupManager.h"
#include "Panel/GameSettingPanel.h"
#include "Popup/CreditPagePopup.h"
#include "Popup/DevilBookPopup.h"
#include "Popup/FriendCodePopup.h"
#include "Tools/ServerManager.h"
#include "base/Log.h"
#include "menus/Menu.h"

using namespace engine;

namespace {
constexpr float kLabelSize = 18;
constexpr float kColumnPadding = 10;
}  // namespace

OptionPanel* OptionPanel::create() { return createAutoreleased<OptionPanel>(IDENTITY); }

OptionPanel::~OptionPanel()
{
    _settingItem = nullptr;
    _creditItem = nullptr;
    _albumItem = nullptr;
    _invitationCodeItem = nullptr;
    _reDownloadItem = nullptr;
}

MZMenuItem* OptionPanel::makeOption(const char* label)
{
    // All options share one callback, so buttonPressed() can tell them apart only by their
    // pointers.
    MZMenuItem* item = MZMenuItem::create(MZMenuItemType_LongSetting, this, sel_menu(OptionPanel::onButton));
    item->setLabelText(label, kLabelSize);
    return item;
}

void OptionPanel::load()
{
    MZPopup::load();
    _albumItem = makeOption("魔神圖鑑");
    _invitationCodeItem = makeOption("輸入招待碼");
    _settingItem = makeOption("遊戲設定");
    _creditItem = makeOption("製作團隊");
    _reDownloadItem = makeOption("重新下載更新檔");
    _menu->setPosition(Vec2(0, 10));
    _menu->addChild(_albumItem.get());
    // The item is made in any case but joins the menu only when the codes are enabled; otherwise
    // it has no parent, which buttonPressed() checks.
    if (GameManager::sharedManager()->getEnableFriendCode()) _menu->addChild(_invitationCodeItem.get());
    _menu->addChild(_settingItem.get());
    _menu->addChild(_creditItem.get());
    _menu->addChild(_reDownloadItem.get());
    // Comes after the last addChild(), since only items already in the menu are laid out; a
    // left-out invitation button leaves no gap.
    _menu->alignItemsVertically(kColumnPadding);
}

void OptionPanel::showOver(RQPopup* popup, int zAbove)
{
    // The last argument is the delegate. It is null here, so this page doesn't ask to hear when
    // the popup closes.
    GamePopupManager::sharedInstance()->showPopup(popup, nullptr, getParent(), getZOrder() + zAbove, nullptr);
}

bool OptionPanel::buttonPressed(Ref* sender)
{
    if (MZPopup::buttonPressed(sender)) return true;
    // Items are null until load() has run, and a null sender would match the first of them.
    if (!sender) return false;
    if (sender == _albumItem.get()) {
        showOver(DevilBookPopup::create(), 1);
    } else if (sender == _invitationCodeItem.get() && _invitationCodeItem->getParent()) {
        showOver(FriendCodePopup::create(), 1);
    } else if (sender == _settingItem.get()) {
        showOver(GameSettingPanel::create(), 0);
    } else if (sender == _creditItem.get()) {
        showOver(CreditPagePopup::create(), 0);
    } else if (sender == _reDownloadItem.get()) {
        ServerManager* server = ServerManager::sharedManager();
        // Registered before the request starts, so that the page is already in place when an
        // answer arrives.
        server->setGeneralHelperEventHandler(this);
        server->reDownloadPatch();
    } else {
        return false;
    }
    return true;
}

void OptionPanel::reDownloadPatchCompleted()
{
    ServerManager* server = ServerManager::sharedManager();
    // Another object may have taken the slot in the meantime; clearing it unchecked would cut that
    // one off.
    if (server->getGeneralHelperEventHandler() == this) server->setGeneralHelperEventHandler(nullptr);
}

void OptionPanel::refreshGeneralDataCompleted()
{
    log("MainMenuLayer::refreshGeneralDataCompleted()");
    ServerManager* server = ServerManager::sharedManager();
    if (server->getTestHelperEventHandler() == this) server->setTestHelperEventHandler(nullptr);
    // Ends the loading display whether or not the page still held the slot.
    GamePopupManager::sharedInstance()->networkLoadingEnd();
    log("DONE, plz check downloaded file and game manger data dict");
}
