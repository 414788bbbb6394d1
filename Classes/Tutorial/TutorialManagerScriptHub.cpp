// The tutorial steps of the four hub lessons and the end: each case tests
// what its step waits for (false: try again next frame; some steps repeat a
// set-up on every try) and then does what the step does.
#include "GameMenu/GameMenuLayer.h"
#include "GameMenu/WorldMapLayer.h"
#include "Panel/ShopPanel.h"
#include "PlayerSetting/PlayerSettingLayer.h"
#include "Popup/ConfirmBattlePopup.h"
#include "Popup/ConfirmHeroUpgradePopup.h"
#include "Popup/DrawCardGemPopup.h"
#include "Popup/FriendListPopup.h"
#include "Popup/LevelDetailPopup.h"
#include "Tutorial/TutorialManager.h"

namespace {
// The card-room buttons the lessons leave on.
constexpr int kBackpackBack = 4;
// These numbers are for the card room's setDisableAllButtonExcept.
constexpr int kHeroRoom = 5;
constexpr int kBackpack = 7;
// The bar buttons.
constexpr int kMapButton = 0;
// The bar is numbered separately from the card room: these go to the hub menu's
// disableAllMenuItemExcept, so the two sets must not be mixed.
constexpr int kTeamButton = 1;
constexpr int kShopButton = 3;
}  // namespace

// A case that returns false is entered again from its top, so whatever stands above its last wait
// runs on each try and must bear repeating. Arrows and popups are therefore added only after the
// waits have passed; placed earlier, they would pile up frame after frame.
bool TutorialManager::runHubStep(int step, bool& handled)
{
    handled = true;
    // The three pointers are fetched anew on each try, so a hub rebuilt between two tries is never
    // reached through an old pointer. Room and map can be null even when the menu exists, which is
    // why the cases test them separately.
    GameMenuLayer* menu = hub();
    PlayerSettingLayer* room = cardRoom();
    WorldMapLayer* map = worldMap();
    // Every hub step past the chapter's first needs the hub; while it is
    // being rebuilt the step waits.
    const bool chapterStart = step == TutorialState_GameMenu1Prepare || step == TutorialState_GameMenu2Prepare ||
                              step == TutorialState_GameMenu3Prepare || step == TutorialState_GameMenu4Prepare;
    // Past this line the cases below can use menu without a null test. The chapter starts are let
    // through because they ask isHubShown themselves, and the end step because it touches no menu.
    if (!chapterStart && step != TutorialState_TutorialEnd && !menu) return false;
    switch (step) {
    // The chapter starts: the hub is frozen but for what the lesson opens.
    case TutorialState_GameMenu1Prepare:
    case TutorialState_GameMenu3Prepare:
    case TutorialState_GameMenu4Prepare:
        if (!isHubShown()) return false;
        freezeHub();
        return true;
    case TutorialState_GameMenu2Prepare:
        // The order of the tests matters: isHubShown must come first, as it is what makes the
        // hub() call after it usable. Unlike the other lessons, this one also waits until the
        // world map is the current view.
        if (!isHubShown() || hub()->getMenuState() != GameMenuState_WorldMap) return false;
        freezeHub();
        return true;

    // Plain messages.
    case TutorialState_GameMenu1WorldMap:
    case TutorialState_GameMenu2DevilCard:
    case TutorialState_GameMenu4LuckyDrawMessage:
        // The message waits for a walking avatar to stop, so it does not open over a moving map.
        if (!isHubIdle()) return false;
        showPopup(PopupKind::Message);
        return true;
    case TutorialState_GameMenu1NextLevel:
    case TutorialState_GameMenu3NextLevel:
    // These messages have no wait of their own and open on the first try, even while the avatar
    // walks.
    case TutorialState_GameMenu4LuckyDraw5: showPopup(PopupKind::Message); return true;
    case TutorialState_GameMenu3HeroPoint:
        if (!isHubIdle()) return false;
        addTopArrowEffect(menu, engine::Vec2(226, 530));
        showPopup(PopupKind::Message);
        return true;

    // To a tower, its level detail and the battle.
    case TutorialState_GameMenu1StartBattle1:
        addAvatarArrow();
        // The avatar and its arrow belong to the scrolling content, so with scrolling off the
        // player cannot drag them out of view.
        if (map) map->setScrollEnable(false);
        menu->addDarkLayerForTutorial(120, 0);
        return true;
    case TutorialState_GameMenu1StartBattle2:
    case TutorialState_GameMenu3StartBattle4: {
        // Until the level detail is the top popup nothing is changed, so the icon flash and the
        // dark layer from the step before stay up as the cue for where to tap.
        LevelDetailPopup* detail = popupOnTop<LevelDetailPopup>();
        if (!detail) return false;
        if (map) map->setLevelIconStopFlash();
        detail->setChallengeFlashAnim();
        menu->removeDarkLayerForTutorial();
        return true;
    }
    case TutorialState_GameMenu2StartBattle3:
    case TutorialState_GameMenu3StartBattle3:
        // Scrolling needs no lock here: the StartBattle2 step of both lessons has already switched
        // it off while leading the player back to the map.
        menu->addDarkLayerForTutorial(100, 0);
        addAvatarArrow();
        menu->setEnableForAllMainMenuItem(false);
        return true;
    case TutorialState_GameMenu2StartBattle4: {
        menu->removeDarkLayerForTutorial();  // every try: the detail may take a while to open
        // The bar is locked before the popup test, so the player cannot wander off to another
        // panel while the detail is still opening.
        menu->setEnableForAllMainMenuItem(false);
        LevelDetailPopup* detail = popupOnTop<LevelDetailPopup>();
        if (!detail) return false;
        if (map) map->setLevelIconStopFlash();
        detail->setChallengeFlashAnim();
        return true;
    }
    case TutorialState_GameMenu2Partner: {
        menu->setEnableForAllMainMenuItem(false);  // every try
        FriendListPopup* friends = popupOnTop<FriendListPopup>();
        if (!friends) return false;
        showPopup(PopupKind::Message);
        // With the back button off, the list cannot be closed before a partner is chosen, which
        // would leave the later steps waiting for a popup that never comes.
        friends->setBackButtonDisable();
        return true;
    }
    // The same wait as lesson 2's partner step, but without the message and without locking the
    // bar again.
    case TutorialState_GameMenu3StartBattle5: {
        FriendListPopup* friends = popupOnTop<FriendListPopup>();
        if (!friends) return false;
        friends->setBackButtonDisable();
        return true;
    }
    case TutorialState_GameMenu2StartBattle6:
    case TutorialState_GameMenu3StartBattle6: {
        ConfirmBattlePopup* confirm = popupOnTop<ConfirmBattlePopup>();
        if (!confirm) return false;
        confirm->setStartBattleFlashAnim();
        return true;
    }
    // These steps have nothing to set up or wait for; they pass on the first try, once the hub
    // guard above lets them through.
    case TutorialState_GameMenu2StartBattle5:
    case TutorialState_GameMenu1End:
    case TutorialState_GameMenu2End:
    case TutorialState_GameMenu3End: return true;

    // Into the card room and back out to the map.
    case TutorialState_GameMenu2PlayerSetting1:
    case TutorialState_GameMenu3PlayerSetting1:
        menu->addDarkLayerForTutorial(0, 0);
        // The team button is the one bar button left on, so the tap that the arrow asks for is the
        // only way on from here.
        menu->disableAllMenuItemExcept(kTeamButton);
        addBotArrowEffect(menu, engine::Vec2(160, 105), true);
        return true;
    case TutorialState_GameMenu2PlayerSetting2:
        // The room pointer can be set before the room has started, so both are tested before its
        // buttons are changed.
        if (!room || !room->isStarted()) return false;
        menu->setEnableForTutorial(false);
        room->setDisableAllButtonExcept(kBackpack);
        addBotArrowEffect(menu, engine::Vec2(300, 365), true);
        menu->addDarkLayerForTutorial(300, 0);
        return true;
    // Out of the card room (lesson 3 from the hero view) and to the map button.
    case TutorialState_GameMenu2StartBattle1:
    case TutorialState_GameMenu3StartBattle1:
        if (!room) return false;
        menu->addDarkLayerForTutorial(0, 0);
        menu->setEnableForTutorial(false);
        // The two lessons share this case, but only lesson 3 leaves from the hero view and needs
        // that view's back item as well.
        if (step == TutorialState_GameMenu3StartBattle1) room->setEnableHeroRoomBackItem();
        room->setDisableAllButtonExcept(kBackpackBack);
        addBotArrowEffect(menu, engine::Vec2(25, 78), true);
        return true;
    case TutorialState_GameMenu2StartBattle2:
    case TutorialState_GameMenu3StartBattle2:
        if (!room) return false;
        menu->addDarkLayerForTutorial(0, 0);
        if (map) {
            // The map is locked while the player is still in the card room, so it is already
            // frozen when the map button brings it up.
            map->setEnableForAllMenuItem(false);
            map->setScrollEnable(false);
        }
        // With all the room's buttons off, the map button enabled next is the only one left to
        // press.
        room->setEnableAllButton(false);
        menu->disableAllMenuItemExcept(kMapButton);
        addBotArrowEffect(menu, engine::Vec2(45, 90), true);
        return true;

    // Lesson 2: a card's detail, and two cards into the team.
    case TutorialState_GameMenu2ShowCard1:
        if (!room) return false;
        menu->removeDarkLayerForTutorial();
        menu->setEnableForTutorial(false);
        room->setEnableTableItem(false, 1);
        room->setEnableAllTableItem(false);
        room->setEnableTableItemShowDetail(false, 1);  // only slot 1 may show its detail
        room->setEnableAllButton(false);
        addFingerClickAnimEffect(menu, engine::Vec2(110, 290));
        showPopup(PopupKind::Backpack);
        return true;
    case TutorialState_GameMenu2ShowCard2:
        if (!room) return false;
        showPopup(PopupKind::Message, -150);
        // The detail has been opened by now, so the permission given to slot 1 in the step before
        // is withdrawn along with the rest.
        room->setEnableAllTableItemShowDetail(false);
        return true;
    case TutorialState_GameMenu2EquipCard1:
        // A detail layer that still exists means the card's detail is open; the step waits for it
        // to go before pointing at the card.
        if (!room || room->getItemDetailDesLayer()) return false;
        menu->setEnableForTutorial(false);
        room->setEnableTableItem(false, 1);
        room->setEnableAllTableItemShowDetail(false);
        addBotArrowEffect(menu, engine::Vec2(103, 365), false);
        showPopup(PopupKind::Backpack);
        return true;
    case TutorialState_GameMenu2EquipCard2:
        if (!room) return false;
        // The -25 is not zero, so showPopup hands it to setPosY; the -150 of the ShowCard2 step
        // takes the same path.
        showPopup(PopupKind::Message, -25);
        room->setTalentSkillFlash();
        return true;
    case TutorialState_GameMenu2EquipCard3:
        if (!room) return false;
        // Ends the flash started by the step before; the two calls must stay paired if these steps
        // are reordered.
        room->stopTalentSkillFlash();
        menu->setEnableForTutorial(false);
        // Slot 0 is handled here and slot 1 in EquipCard1, so the two cards are taken one after
        // the other, each with its own arrow.
        room->setEnableTableItem(false, 0);
        room->setEnableAllTableItemShowDetail(false);
        addBotArrowEffect(menu, engine::Vec2(46, 365), false);
        return true;
    case TutorialState_GameMenu2EquipCard4:
        if (!room) return false;
        // The slot limits set for the single cards are lifted here; the NextLevel step then
        // switches the whole table off again.
        room->resetAllTableItem();
        showPopup(PopupKind::Message);
        return true;
    case TutorialState_GameMenu2NextLevel:
        if (!room) return false;
        room->setEnableAllTableItem(false);
        room->setEnableAllTableItemShowDetail(false);
        showPopup(PopupKind::Message);
        return true;

    // Lesson 3: the hero's level-up.
    case TutorialState_GameMenu3PlayerSetting2:
        if (!room || !room->isStarted()) return false;
        menu->setEnableForTutorial(false);
        // The hero item has its own switch, apart from the numbered buttons, so both calls are
        // needed to open the way to the hero view.
        room->setEnableHeroRoomItem();
        room->setDisableAllButtonExcept(kHeroRoom);
        addBotArrowEffect(menu, engine::Vec2(20, 360), true);
        menu->addDarkLayerForTutorial(300, 0);
        return true;
    case TutorialState_GameMenu3PlayerSetting3:
        if (!room) return false;
        menu->addDarkLayerForTutorial(260, 0);
        menu->setEnableForTutorial(false);
        room->setEnableLevelUpHeroItem(true);
        // The card list is held still so that the hero on show stays the one the arrow and the
        // level-up button refer to.
        room->disableHeroCardScrollView();
        addBotArrowEffect(menu, engine::Vec2(273, 310), true);
        return true;
    case TutorialState_GameMenu3PlayerSetting4: {
        if (!room) return false;
        // Switching the button off ahead of the popup test means a second tap cannot ask for
        // another level-up while the confirmation is opening.
        room->setEnableLevelUpHeroItem(false);  // every try
        ConfirmHeroUpgradePopup* confirm = popupOnTop<ConfirmHeroUpgradePopup>();
        if (!confirm) return false;
        // Without a cancel button the player can only confirm, and the level-up steps that follow
        // depend on that.
        confirm->setCancelButtonDisable();
        menu->removeDarkLayerForTutorial();
        return true;
    }
    case TutorialState_GameMenu3StartHeroLevelUp: return room && !room->isServerLevelUpHeroFinish();
    case TutorialState_GameMenu3HeroLevelUp:
        // The step only polls until the room reports the level-up finished, so the message does
        // not open before then.
        if (!room || !room->isLevelUpHeroFinish()) return false;
        showPopup(PopupKind::Message);
        return true;

    // Lesson 4: one gem draw in the shop.
    case TutorialState_GameMenu4LuckyDraw1:
        menu->addDarkLayerForTutorial(0, 0);
        menu->disableAllMenuItemExcept(kShopButton);
        addBotArrowEffect(menu, engine::Vec2(222, 90), true);
        return true;
    case TutorialState_GameMenu4LuckyDraw2: {
        menu->setEnableForAllMainMenuItem(false);  // every try
        // The shop has to be the top popup: with another popup above it the step keeps waiting,
        // and the flash and dark layer are not started.
        ShopPanel* shop = popupOnTop<ShopPanel>();
        if (!shop) return false;
        shop->setItemGemDrawFlashAnim();
        menu->addDarkLayerForTutorial(180, 1);
        return true;
    }
    case TutorialState_GameMenu4LuckyDraw3: {
        // Moves on by one step at once; with the gem-draw popup already up
        // it is set up here, else step 99 runs alone on the next tick.
        advanceWithoutCheckpoint();
        DrawCardGemPopup* draw = popupOnTop<DrawCardGemPopup>();
        // False does not bring this case back as it does elsewhere, because the step has already
        // moved on; the set-up below gets this one chance.
        if (!draw) return false;
        draw->setDrawEnable();
        menu->removeDarkLayerForTutorial();
        addBotArrowEffect(menu, engine::Vec2(248, 304), true);
        menu->addDarkLayerForTutorial(284, 1);
        return true;
    }
    case TutorialState_GameMenu4LuckyDraw4: return true;  // waits for the draw board to hide
    // This case works with no hub loaded, since the guard above exempts it.
    case TutorialState_TutorialEnd: endTutorial(); return true;
    default: handled = false; return false;
    }
}
