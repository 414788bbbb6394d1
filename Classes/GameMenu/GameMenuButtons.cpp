// GameMenu: what each bar button does, and the community popups' swap.
#include "Core/GameConstants.h"
#include "Core/GameLayerFlowController.h"
#include "GameMenu/GameMenu.h"
#include "GameMenu/GameMenuLayer.h"
#include "GamePopupManager.h"
#include "KTAccountManagerC.h"
#include "Popup/CommunityPopup.h"
#include "Popup/FriendListPopup.h"
#include "Popup/KTPlayControlPopup.h"
#include "Popup/MailPopup.h"
#include "Popup/NoticeNewsPopup.h"
#include "Popup/StoreExchangeCenterPopup.h"
#include "Tutorial/TutorialManager.h"

using namespace engine;

namespace {
// Checks isInTutorial() first, so outside the tutorial the manager instance is not asked for and
// the answer is false. Either step counts as a match; a caller with one step leaves the second at
// -1.
bool tutorialAt(int first, int second = -1)
{
    if (!TutorialManager::isInTutorial()) return false;
    const int step = TutorialManager::sharedManager()->getTutorialState();
    return step == first || step == second;
}
}  // namespace

void GameMenu::showOnHub(RQPopup* popup, RQPopupDelegate* delegate)
{
    // The popup becomes a sibling of the bars, at the bars' own z-order, so the bars must already
    // have been added to the hub when a button opens one.
    GamePopupManager::sharedInstance()->showPopup(popup, nullptr, getParent(), getZOrder(), delegate);
}

void GameMenu::showCommunity(bool loggedIn)
{
    // The popup is stored in its field before it is shown, because popupFinishHide recognises it
    // by comparing pointers. Each kind has its own field, so the popup that has just hidden stays
    // referenced while its counterpart is created.
    if (loggedIn) {
        _controlPopup = KTPlayControlPopup::create();
        showOnHub(_controlPopup.get(), this);
    } else {
        _communityPopup = CommunityPopup::create();
        showOnHub(_communityPopup.get(), this);
    }
}

bool GameMenu::buttonPressed(Ref* sender)
{
    // Null is refused first: a button that was not built leaves its field null, and a null sender
    // would match it.
    if (!sender) return false;
    if (sender == _itemFriendList.get()) {
        showOnHub(FriendListPopup::create(PlayerCellType_FriendList), this);
    } else if (sender == _itemSocial.get()) {
        showCommunity(KTAccountManagerC::isLoggedIn());
    } else if (sender == _itemMail.get()) {
        showOnHub(MailPopup::create(), this);
    } else if (sender == _itemNews.get()) {
        GamePopupManager* popups = GamePopupManager::sharedInstance();
        // The manager itself is the delegate here, so the end of this popup does not reach
        // popupFinishHide below.
        popups->showPopupOnTop(NoticeNewsPopup::create(false), nullptr, popups);
    } else if (sender == _itemAddFP.get()) {
        showOnHub(StoreExchangeCenterPopup::create(true), this);
    } else if (sender == _itemAddGold.get()) {
        showOnHub(StoreExchangeCenterPopup::create(false), this);
    } else {
        return pressPageButton(sender);
    }
    return true;
}

// A page button for the page already shown does nothing, also when the
// tutorial waits for it.
bool GameMenu::pressPageButton(Ref* sender)
{
    GameMenuLayer* hub = GameLayerFlowController::sharedManager()->_gameMenuLayer;
    struct Page {
        MZMenuItem* item;
        int page;
        int step;
        int otherStep;
    };
    // A step of -1 means that no tutorial step waits for that button. The map and team buttons
    // each serve two steps, hence the second column.
    const Page pages[] = {
        {_itemDungeon.get(), GameMenuState_Dungeon, -1, -1},
        // The tutorial steps that wait for a page button.
        {_itemMap.get(), GameMenuState_WorldMap, TutorialState_GameMenu2StartBattle2, TutorialState_GameMenu3StartBattle2},
        {_itemTeam.get(), GameMenuState_PlayerSetting, TutorialState_GameMenu2PlayerSetting1,
         TutorialState_GameMenu3PlayerSetting1},
        {_itemShop.get(), GameMenuState_Shop, TutorialState_GameMenu4LuckyDraw1, -1},
        {_itemSetting.get(), GameMenuState_Option, -1, -1},
    };
    for (const Page& page : pages) {
        if (!page.item || sender != page.item) continue;
        // True means that the sender was recognised, not that a switch took place.
        if (!hub || hub->getMenuState() == page.page) return true;
        hub->switchMenuLayer(page.page);
        if (page.step >= 0 && tutorialAt(page.step, page.otherStep)) TutorialManager::sharedManager()->unlockState();
        return true;
    }
    return false;
}

void GameMenu::popupFinishHide(RQPopup* popup)
{
    if (!popup) return;
    if (_communityPopup && popup == _communityPopup.get()) {
        // The close button ends the cycle. Any other way of hiding the login prompt opens the
        // logged-in popup, and the reverse below, without asking the account manager again.
        if (!_communityPopup->getIsItemClosePressed()) showCommunity(true);
    } else if (_controlPopup && popup == _controlPopup.get()) {
        if (!_controlPopup->getIsItemClosePressed()) showCommunity(false);
    }
}
