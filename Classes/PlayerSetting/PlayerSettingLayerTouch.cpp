// PlayerSettingLayer: the room's own touches. A touch shorter than 0.2 s on
// a cell is a tap for the mode; one held 0.2 s shows the card's detail
// instead. Holding a team slot in the stats view opens the full card detail,
// which the next touch closes. Also the landing and overlay animations the
// modes use and the hooks through which the tutorial restricts the cells.
#include <limits>

#include "Core/GameManager.h"
#include "Core/SoundManager.h"
#include "Core/Utilities.h"
#include "GameMenu/GameMenuLayer.h"
#include "PlayerSetting/PlayerSettingLayer.h"
#include "Tutorial/TutorialManager.h"
#include "actions/CallFunc.h"
#include "actions/DelayTime.h"
#include "actions/EaseInOut.h"
#include "actions/FadeOut.h"
#include "actions/FadeIn.h"
#include "actions/FadeTo.h"
#include "actions/MoveBy.h"
#include "actions/MoveTo.h"
#include "actions/RepeatForever.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "actions/Spawn.h"
#include "actions/TintTo.h"
#include "input/Touch.h"
#include "labels/LabelBMFont.h"
#include "labels/LabelTTF.h"
#include "menus/MenuItemImage.h"
#include "menus/MenuItemSprite.h"
#include "sprites/Sprite.h"

using namespace engine;

namespace {
// Has to equal the number of cells that setupItemSprite builds, since the tutorial hooks walk tags
// 0 to 19.
constexpr int kCellCount = 20;
constexpr float kZoomSeconds = 0.1f;

// The tutorial steps in which a team slot does not react.
bool tutorialLocksTeamSlots()
{
    if (!TutorialManager::isInTutorial()) return false;
    const int step = TutorialManager::sharedManager()->getTutorialState();
    return step == TutorialState_GameMenu2PlayerSetting2 || step == TutorialState_GameMenu2StartBattle2 ||
           step == TutorialState_GameMenu3PlayerSetting2 || step == TutorialState_GameMenu3StartBattle2;
}

// A rectangle of the child's bounding-box size centred on its position holds
// the point (in the child's parent's space).
bool centredBoxHolds(const Node* child, const Vec2& local)
{
    const Size size = child->boundingBox().size;
    const Vec2 at = child->getPosition();
    return Rect(at.x - size.width / 2, at.y - size.height / 2, size.width, size.height).containsPoint(local);
}

// Half a second to dark and half a second back, without end. Whoever starts it must stop it and
// restore the colour, as resetAllTableItem and setEnableLevelUpHeroItem do.
ActionInterval* greyBlink()
{
    return RepeatForever::create(Sequence::create(TintTo::create(0.5f, 100, 100, 100), TintTo::create(0.5f, 255, 255, 255)));
}

void unlockTutorialStep()
{
    if (TutorialManager::isInTutorial()) TutorialManager::sharedManager()->unlockState();
}
}  // namespace

// ---- touch began --------------------------------------------------------------------------------

bool PlayerSettingLayer::touchBegan(Touch* touch)
{
    if (getItemDetailDesLayer()) {
        removeItemDetailDesLayer(touch->getLocation());
        return false;
    }
    if (upgradeAnimLayer) return closeUpgradeResult();
    if (levelUpHeroAnimLayer || settingMode == PlayerSettingModeHeroChange) return false;
    if (pendingTouch) {
        // A second finger: neither touch is a tap or a hold any more.
        dropPendingTouch();
        return false;
    }
    // Stored before the slots are searched, because the take functions drop it again when they
    // refuse the touch.
    pendingTouch = touch;
    touchBeganPoint = touch->getLocation();
    if (settingMode == PlayerSettingModeStat && isShownByHub()) {
        if (equipDevilCardLayer) {
            const Vec2 local = equipDevilCardLayer->convertToNodeSpace(touchBeganPoint);
            for (Node* child : equipDevilCardLayer->getChildren()) {
                auto* slot = dynamic_cast<ItemSprite*>(child);
                if (slot && centredBoxHolds(slot, local)) {
                    touchedItemSprite = slot;
                    return takeTeamSlotTouch();
                }
            }
        }
    }
    // Forgetting the previous card keeps a touch on empty ground from acting on it when the finger
    // lifts.
    selectedItem = nullptr;
    if (itemDevilCardLayer) {
        const Vec2 local = itemDevilCardLayer->convertToNodeSpace(touchBeganPoint);
        for (Node* child : itemDevilCardLayer->getChildren()) {
            auto* cell = dynamic_cast<ItemSprite*>(child);
            if (cell && cell->isVisible() && centredBoxHolds(cell, local)) {
                touchedItemSprite = cell;
                return takeInventoryCellTouch();
            }
        }
    }
    // A touch beside the cells removes the highlight. It is still claimed, but touchEnded finds no
    // selected card and does nothing.
    clearSelectedEquipSlot();
    return true;
}

// The result is false on both paths, so the touch that closes the result can't also tap a card
// beneath it. The panel is redrawn before the result is removed, so the new state is there when it
// is uncovered.
bool PlayerSettingLayer::closeUpgradeResult()
{
    // The result is still being shown: the touch does not close it.
    if (resultAnimRunning) return false;
    redrawPanelAfterResult();
    upgradeAnimLayer->setAnimationManager(nullptr);
    upgradeAnimLayer->removeFromParentAndCleanup(true);
    // Clearing the member brings the buttons and touches back, since onButtonPressed and
    // touchBegan both test it.
    setUpgradeAnimLayer(nullptr);
    if (GameMenuLayer* menu = hub()) menu->setEnableForTutorial(true);
    return false;
}

// The first argument of loadUpgradeLayer is true in the evolve mode and false otherwise, so the
// panel matches the mode the result came from.
void PlayerSettingLayer::redrawPanelAfterResult()
{
    loadItemDevilCardLayer(true);
    loadEquipDevilCardLayer();
    loadUpgradeLayer(settingMode == PlayerSettingModeEvolve, false);
    setUpgradeRunButton();
}

bool PlayerSettingLayer::takeTeamSlotTouch()
{
    ItemSprite* slot = touchedItemSprite;
    selectedItem = GameManager::sharedManager()->getItemByUniqueID(slot->uniqueID);
    // An empty slot, whose id is -1, or a locked tutorial step gives the touch back and clears
    // what touchBegan stored.
    if (!selectedItem || tutorialLocksTeamSlots()) {
        touchedItemSprite = nullptr;
        dropPendingTouch();
        return false;
    }
    SoundManager::sharedManager()->playsfx(SE_CardDrag);
    if (!slot->slotDetailDisabled) {
        // The tag is copied into the callback because touchedItemSprite may have changed by the
        // time the hold fires. The timer runs on the room, so stopAllActions in touchEnded cancels
        // it when the finger lifts early.
        const int tag = slot->getTag();
        runAction(Sequence::create(DelayTime::create(kHoldSeconds), CallFunc::create([this, tag] { enable(tag); })));
    }
    return true;
}

bool PlayerSettingLayer::takeInventoryCellTouch()
{
    ItemSprite* cell = touchedItemSprite;
    selectedItem = GameManager::sharedManager()->getItemByUniqueID(cell->uniqueID);
    if (!selectedItem) {
        // An empty cell (unique id -1) is not taken.
        touchedItemSprite = nullptr;
        dropPendingTouch();
        return false;
    }
    SoundManager::sharedManager()->playsfx(SE_CardDrag);
    // With the detail disabled no timer starts, but the cell can still be tapped.
    if (!cell->slotDetailDisabled)
        runAction(Sequence::create(DelayTime::create(kHoldSeconds), CallFunc::create([this] { setFingerOnHoldAction(); })));
    return true;
}

// ---- moved, ended, cancelled --------------------------------------------------------------------

void PlayerSettingLayer::touchMoved(Touch*) {}

void PlayerSettingLayer::touchEnded(Touch*)
{
    dropPendingTouch();
    // A hold that has not fired yet is cancelled: the touch is a tap.
    stopAllActions();
    ItemDetailLayer* overlay = getItemDetailDesLayer();
    // The hold has already opened the detail, so lifting the finger is not a tap.
    if (overlay && overlay->isVisible()) return;
    // A tap needs a card, a touched sprite and a sprite that accepts taps; a card already on the
    // team fails the last test because its cell was disabled.
    if (selectedItem && touchedItemSprite && !touchedItemSprite->slotTouchDisabled) actOnTap();
    touchedItemSprite = nullptr;
}

void PlayerSettingLayer::actOnTap()
{
    switch (settingMode) {
    case PlayerSettingModeSell: equipSellItem(); break;
    case PlayerSettingModeEquip: equipSelectedItem(); break;
    case PlayerSettingModeEvolve:
        // Evolution takes a single card, so the previous choice is put back before the new one is
        // placed.
        unequipUpgradingItem();
        equipEvolutionItem();
        break;
    case PlayerSettingModeUpgrade:
        // The first tap chooses the card to be upgraded; once there is one, further taps add the
        // cards fed to it.
        if (GameManager::sharedManager()->getUpgradingItem())
            equipElementItem();
        else
            equipUpgradeItem();
        break;
    // In the stats view a short tap has no effect; holding a slot is what opens the detail there.
    default: break;
    }
}

void PlayerSettingLayer::touchCancelled(Touch*) { dropPendingTouch(); }

// ---- the card detail ----------------------------------------------------------------------------

void PlayerSettingLayer::setFingerOnHoldAction()
{
    // A card that has left the owned list meanwhile shows nothing.
    if (selectedItem && GameManager::sharedManager()->getItemByUniqueID(selectedItem->itemUniqueID) == selectedItem.get())
        loadEquipItemDetailDesLayer();
    // The hold has used up the touch, so it is released even when no detail was shown.
    dropPendingTouch();
}

void PlayerSettingLayer::loadEquipItemDetailDesLayer()
{
    unlockTutorialStep();
    addItemDetailDesLayer(selectedItem.get());
    if (ItemDetailLayer* overlay = getItemDetailDesLayer()) overlay->enableHideBotBoard();
}

// Serves both ends of the full detail. The hold timer passes a slot's tag and opens it; the click
// menu's own tag closes it and gives the hub its input back.
void PlayerSettingLayer::enable(int tag)
{
    GameMenuLayer* menu = hub();
    if (customTouchMenu && tag == customTouchMenu->getSingleClickItemTag()) {
        if (itemDesLayer) {
            itemDesLayer->setVisible(false);
            itemDesLayer->setAnimationManager(nullptr);
            itemDesLayer->removeFromParentAndCleanup(true);
        }
        if (fullScreenTouchItem) fullScreenTouchItem->removeFromParentAndCleanup(true);
        customTouchMenu->setSingleClickLinsener(false);
        if (menu) menu->setEnableForTutorial(true);
        return;
    }
    setItemDesLayer(ItemDetailLayer::create());
    unlockTutorialStep();
    if (!selectedItem || !itemDesLayer) return;
    itemDesLayer->loadItemDetail(selectedItem.get(), ShareWordNone);

    // An invisible item of 2000 by 2000 covers the screen, so a tap anywhere reaches it. Its tag
    // marks the click as the closing one.
    MenuItemSprite* closer = MenuItemSprite::create(Sprite::create(), nullptr);
    closer->setTag(CustomTouchMenu::SINGLE_CLICK_TAG);
    closer->setEnabled(true);
    closer->setContentSize(Size(2000, 2000));
    closer->setPosition(Vec2(-getContentSize().width / 2, -getContentSize().height / 2));
    setFullScreenTouchItem(closer);
    if (customTouchMenu) {
        customTouchMenu->addChild(closer);
        customTouchMenu->setSingleClickLinsener(true);
    }

    const Vec2 menuAt = customTouchMenu ? customTouchMenu->getPosition() : Vec2();
    const Vec2 slotAt = touchedItemSprite ? touchedItemSprite->getPosition() : Vec2();
    // The detail grows out of the touched slot: it starts there at a fifth of its size and reaches
    // full size at (0, 0) within 0.1 s.
    itemDesLayer->setPosition(slotAt + menuAt);
    itemDesLayer->setScale(0.2f);
    Node* parent = getParent() ? getParent() : this;
    parent->addChild(itemDesLayer.get());
    itemDesLayer->runAction(Spawn::create(EaseInOut::create(ScaleTo::create(kZoomSeconds, 1), 2),
                                          EaseInOut::create(MoveTo::create(kZoomSeconds, Vec2(0, 0)), 2)));
    // The hub stays locked while the detail is open; the closing branch above unlocks it.
    if (menu) menu->setEnableForTutorial(false);
}

// ---- the landing and overlay animations ---------------------------------------------------------

void PlayerSettingLayer::setEquipItemDetailDesLayerAnim(ItemSprite* sprite, Node* panel, const Vec2& base)
{
    if (sprite && sprite->slotLevelLabel) {
        sprite->slotLevelLabel->setOpacity(0);
        sprite->slotLevelLabel->runAction(FadeIn::create(0.1f));
    }
    if (!panel) return;
    // A shake still running is stopped and the position set anew, otherwise its leftover offset
    // would add up with the next one. After 0.1 s the panel goes through the offsets (-3, 3), (0,
    // 6), (-3, 3) and back to (0, 0).
    panel->stopAllActions();
    panel->setPosition(panel == playerStatLayer.get() ? base + Vec2(0, -18) : base);
    // The shake ends where it started.
    panel->runAction(Sequence::create(DelayTime::create(0.1f), MoveBy::create(0.025f, Vec2(-3, 3)),
                                      MoveBy::create(0.05f, Vec2(3, 3)), MoveBy::create(0.05f, Vec2(-3, -3)),
                                      MoveBy::create(0.05f, Vec2(3, -3)), MoveBy::create(0.025f, Vec2(0, 0))));
}

void PlayerSettingLayer::removeEquipItemDetailDesLayerWithAnim(const Vec2& target)
{
    ItemDetailLayer* overlay = getItemDetailDesLayer();
    if (!overlay) return;
    // Half the size is taken off the target so that the middle of the overlay, not its corner,
    // heads for the slot.
    const Size size = overlay->getContentSize();
    if (overlay->boardContainer) runActionForAllChild(overlay->boardContainer.get(), FadeOut::create(0.1f));
    // Moving and shrinking run side by side for 0.1 s, and the overlay is removed when the
    // shrinking ends.
    overlay->runAction(Spawn::create(EaseInOut::create(MoveTo::create(0.1f, target - Vec2(size.width / 2, size.height / 2)), 2),
                                     Sequence::create(EaseInOut::create(ScaleTo::create(0.1f, 0.25f), 2), CallFunc::create([this] {
                                                          // A point above every protected band: the overlay goes.
                                                          removeItemDetailDesLayer(Vec2(0, std::numeric_limits<float>::max()));
                                                      }))));
}

// ---- the tutorial's hooks -----------------------------------------------------------------------

void PlayerSettingLayer::setEnableTableItem(bool flag, int cell)
{
    for (int i = 0; i < kCellCount; ++i) {
        ItemSprite* sprite = inventoryCell(i);
        if (!sprite) continue;
        // A blink left from an earlier step has to stop before the colour is set, or it would go
        // on changing it.
        stopAllActionForAllChild(sprite);
        setColorForAllChild(sprite, 255);
        if (i == cell) {
            sprite->slotTouchDisabled = flag;
            runActionForAllChild(sprite, greyBlink());
        } else {
            setColorForAllChild(sprite, 100);
            sprite->slotTouchDisabled = !flag;
        }
    }
}

void PlayerSettingLayer::setEnableAllTableItem(bool flag)
{
    for (int i = 0; i < kCellCount; ++i)
        if (ItemSprite* sprite = inventoryCell(i)) sprite->slotTouchDisabled = !flag;
}

// The flag works as in setEnableTableItem: (false, 3) lets cell 3 alone show its detail on a hold,
// and true blocks just that cell.
void PlayerSettingLayer::setEnableTableItemShowDetail(bool flag, int cell)
{
    for (int i = 0; i < kCellCount; ++i)
        if (ItemSprite* sprite = inventoryCell(i)) sprite->slotDetailDisabled = i == cell ? flag : !flag;
}

void PlayerSettingLayer::setEnableAllTableItemShowDetail(bool flag)
{
    for (int i = 0; i < kCellCount; ++i)
        if (ItemSprite* sprite = inventoryCell(i)) sprite->slotDetailDisabled = !flag;
}

// Restores the look only; the tap and detail flags stay as the last hook set them.
void PlayerSettingLayer::resetAllTableItem()
{
    for (int i = 0; i < kCellCount; ++i) {
        ItemSprite* sprite = inventoryCell(i);
        if (!sprite) continue;
        stopAllActionForAllChild(sprite);
        setColorForAllChild(sprite, 255);
    }
}

void PlayerSettingLayer::setTalentSkillFlash()
{
    for (LabelTTF* label : {playerTalentSkillNameLabel.get(), playerTalentSkillDesLabel.get()})
        if (label)
            label->runAction(RepeatForever::create(Sequence::create(FadeTo::create(0.5f, 100), FadeTo::create(0.5f, 255))));
}

void PlayerSettingLayer::stopTalentSkillFlash()
{
    for (LabelTTF* label : {playerTalentSkillNameLabel.get(), playerTalentSkillDesLabel.get()}) {
        if (!label) continue;
        // Stopping can catch the label half faded, so the opacity is put back afterwards.
        label->stopAllActions();
        label->setOpacity(255);
    }
}

void PlayerSettingLayer::setEnableHeroRoomItem()
{
    if (heroRoomButton) heroRoomButton->setEnabled(true);
}

// False ends the blinking and restores the colour but does not disable the button.
void PlayerSettingLayer::setEnableLevelUpHeroItem(bool enabled)
{
    if (!levelUpHeroButton) return;
    if (enabled) {
        levelUpHeroButton->setEnabled(true);
        levelUpHeroButton->runAction(greyBlink());
        return;
    }
    levelUpHeroButton->stopAllActions();
    levelUpHeroButton->setColor(Color3B(255, 255, 255));
}

// This button is not in allButtons, so setEnableAllButton neither disables nor enables it.
void PlayerSettingLayer::setEnableHeroRoomBackItem()
{
    if (changeHeroBackButton) changeHeroBackButton->setEnabled(true);
}

void PlayerSettingLayer::setEnableBackPackItem()
{
    if (backpackButton) backpackButton->setEnabled(true);
}

void PlayerSettingLayer::setEnableBackBut()
{
    if (backpackBackMenuItem) backpackBackMenuItem->setEnabled(true);
}

void PlayerSettingLayer::setEnableSortCard()
{
    if (SortCardButton) SortCardButton->setEnabled(true);
}

void PlayerSettingLayer::setEnableUpgradeBut()
{
    if (upgradeButton) upgradeButton->setEnabled(true);
}

void PlayerSettingLayer::setEnableEvolveBut()
{
    if (evolveButton) evolveButton->setEnabled(true);
}

void PlayerSettingLayer::setEnableRunBut()
{
    if (runMenuItem) runMenuItem->setEnabled(true);
}
