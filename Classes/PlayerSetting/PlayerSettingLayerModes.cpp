// PlayerSettingLayer: the switch between the six views, the mode buttons and
// the panels' moves. A switch never starts while a view still moves; every
// switch out of a card mode (1 to 4) tells the server the team.
#include <algorithm>

#include "Core/GameManager.h"
#include "Core/SoundManager.h"
#include "Core/Utilities.h"
#include "GameMenu/GameMenuLayer.h"
#include "PlayerSetting/HeroCardScrollView.h"
#include "PlayerSetting/PlayerSettingLayer.h"
#include "Tutorial/TutorialManager.h"
#include "actions/CallFunc.h"
#include "actions/DelayTime.h"
#include "actions/EaseBackIn.h"
#include "actions/EaseBackOut.h"
#include "actions/EaseInOut.h"
#include "actions/FadeIn.h"
#include "actions/FadeOut.h"
#include "actions/FadeTo.h"
#include "actions/MoveTo.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "actions/Show.h"
#include "base/Log.h"
#include "labels/LabelTTF.h"
#include "menus/Menu.h"
#include "sprites/Sprite.h"

using namespace engine;

namespace {
// Moves the screen from one view to another. The start methods of the buttons call swapLayer,
// which refuses while panels move, then lets leaveMode undo the old view and enterMode build the
// new one before settingMode takes the new value. The moves are actions that run on after
// swapLayer has returned, and anyPanelMoving looks for them on the main panels. The upgrade panel
// serves two modes, so its hide and show can meet; a tagged sequence lets the second wait for the
// first.
constexpr float kPanelSeconds = 0.25f;
constexpr float kBackpackSeconds = 0.35f;
constexpr float kSmallPanelSeconds = 0.2f;
constexpr float kButtonFadeSeconds = 0.2f;
constexpr float kZoomSeconds = 1.0f;
// Tag by which timeLeftOfPanelSequence finds the running move of the upgrade panel; both show and
// hide must set it.
constexpr int kPanelSequenceTag = 1;

// Ease in-out with rate 2, the moves' common easing.
ActionInterval* eased(ActionInterval* move) { return EaseInOut::create(move, 2); }

void moveTo(Node* node, const Vec2& point, float seconds)
{
    if (node) node->runAction(eased(MoveTo::create(seconds, point)));
}

Node* parentOf(Node* node) { return node ? node->getParent() : nullptr; }

// Counts the node's own actions, not its children's; a delay at the start of a sequence counts as
// moving too.
bool moving(const Node* node) { return node && node->getNumberOfRunningActions() > 0; }

// Relies on the four card modes standing next to each other in the enum, with Equip first and Sell
// last.
bool isCardMode(int mode) { return mode >= PlayerSettingModeEquip && mode <= PlayerSettingModeSell; }

int selectedHeroType() { return GameManager::sharedManager()->getPlayerSelectedHeroCardType(); }

void reorder(Node* node, int z)
{
    if (node && node->getParent()) node->getParent()->reorderChild(node, z);
}
}  // namespace

// ---- the switch ------------------------------------------------------------------------------

bool PlayerSettingLayer::anyPanelMoving() const
{
    // The avatar's zoom takes 1 second, so a switch out of the hero view is refused for that long
    // after entering it.
    return moving(this) || moving(itemTableLayer.get()) || moving(playerAvatarLayer.get()) ||
           moving(upgradeDevilCardLayer.get()) || moving(playerStatLayer.get());
}

void PlayerSettingLayer::swapLayer(int mode)
{
    // Runs before the returns, so a pending touch is dropped and the feeders get back their full
    // colour even when no switch follows.
    dropPendingTouch();
    for (ItemSprite* feeder : {feederSprite1.get(), feederSprite2.get(), feederSprite3.get()}) setColorForAllChild(feeder, 255);
    if (mode == settingMode) return;
    // Asked again by the player once the views stand still.
    if (anyPanelMoving()) return;
    // Unlocked once nothing can refuse the switch any more.
    if (TutorialManager::isInTutorial()) TutorialManager::sharedManager()->unlockState();
    clearSelectedEquipSlot();
    // Both halves run while settingMode still names the old view; it changes after them and before
    // the cells are loaded, since the cell rules read it.
    leaveMode(settingMode, mode);
    enterMode(mode);
    settingMode = mode;
    if (isCardMode(mode)) loadItemDevilCardLayer(false);
}

// next is read just when leaving Stat: the hero view needs the hero panels and the zoom, a card
// mode the table and the backpack.
void PlayerSettingLayer::leaveMode(int mode, int next)
{
    switch (mode) {
    case PlayerSettingModeStat:
        if (next == PlayerSettingModeHeroChange) {
            hideStatLayer();
            showHeroChangeLayer();
            zoomInPlayerAvatarLayer();
        } else {
            showTableLayer();
            showBackpackLayer();
            setTouchPriorityForAllMenu(parentOf(backpackMenu.get()), kMenuPriorityBehind);
            setTouchPriorityForAllMenu(parentOf(heroChangeMenu.get()), kMenuPriorityBehind);
        }
        hideStatLayerButton();
        if (GameMenuLayer* menu = hub()) menu->hideGameMenuLayer();
        break;
    case PlayerSettingModeEquip:
        showStatLayerAtBot();
        setTouchPriorityForAllMenu(playerStatLayer.get(), kMenuPriorityBehind);
        sendDeckSync();
        break;
    case PlayerSettingModeEvolve:
    case PlayerSettingModeUpgrade:
        unequipUpgradingItem();
        hideUpgradeDevilCardLayer();
        sendDeckSync();
        break;
    case PlayerSettingModeSell:
        hideSellLayer();
        sendDeckSync();
        break;
    case PlayerSettingModeHeroChange:
        hideHeroChangeLayer();
        zoomOutPlayerAvatarLayer();
        // The shown hero may differ from the selected one. Leaving goes back to the selected hero:
        // after looking at 3 with 1 selected, picture and values return to 1.
        refreshHeroLayer(selectedHeroType());
        refreshPlayerStatLayerForHeroChange();
        break;
    default: break;
    }
}

void PlayerSettingLayer::enterMode(int mode)
{
    switch (mode) {
    case PlayerSettingModeStat:
        showStatLayerButton();
        hideTableLayer();
        hideBackpackLayer();
        // Ahead of the popup blockers' −128.
        setTouchPriorityForAllMenu(parentOf(backpackMenu.get()), kMenuPriorityAhead);
        setTouchPriorityForAllMenu(parentOf(heroChangeMenu.get()), kMenuPriorityAhead);
        showStatLayerAtBot();
        if (GameMenuLayer* menu = hub()) {
            menu->showGameMenuLayer();
            menu->setEnableForTutorial(true);
        }
        break;
    case PlayerSettingModeEquip:
        showStatLayerAtTop();
        // The team slots take taps while the inventory is shown.
        setTouchPriorityForAllMenu(playerStatLayer.get(), kMenuPriorityAhead);
        break;
    case PlayerSettingModeEvolve:
        // The panel is loaded before it is shown; the first argument sets evolution apart from
        // upgrading, which uses the same panel.
        loadUpgradeLayer(true, true);
        showUpgradeDevilCardLayer(true);
        break;
    case PlayerSettingModeUpgrade:
        loadUpgradeLayer(false, true);
        showUpgradeDevilCardLayer(false);
        break;
    case PlayerSettingModeSell: showSellLayer(); break;
    case PlayerSettingModeHeroChange:
        // The panels are already moving: leaveMode started them on leaving Stat, the one view
        // startHeroChange accepts. What is left is to turn the pager to the selected hero, at (1 -
        // type) page widths, so type 1 stands at offset 0.
        if (heroCardScrollView)
            heroCardScrollView->setContentOffset(Vec2((1 - selectedHeroType()) * HeroCardScrollView::kPageWidth, 0), false);
        refreshHeroLayer(selectedHeroType());
        break;
    default: break;
    }
}

// ---- the mode buttons --------------------------------------------------------------------------

void PlayerSettingLayer::bounce(Node* node, float up, float rest)
{
    if (node) node->runAction(Sequence::create(ScaleTo::create(0.1f, up), ScaleTo::create(0.1f, rest)));
}

void PlayerSettingLayer::startEquipItem(Ref* sender)
{
    // Clearing comes before the test, so it happens even when the tap is then refused.
    clearEquipmentLayer(0);
    if (settingMode == PlayerSettingModeHeroChange || !isShownByHub()) return;
    setMenuItemEnable(true);
    SoundManager::sharedManager()->playsfx(SE_Click);
    // The backpack button has its normal scale at 1, other senders at 0.8; a null sender gets 0.8
    // too, but bounce then does nothing.
    const float rest = sender && sender == backpackButton.get() ? 1.0f : 0.8f;
    bounce(dynamic_cast<Node*>(sender), rest + 0.1f, rest);
    swapLayer(PlayerSettingModeEquip);
}

void PlayerSettingLayer::startUpgradeItem(Ref* sender)
{
    clearEquipmentLayer(1);
    setMenuItemEnable(true);
    SoundManager::sharedManager()->playsfx(SE_Click);
    bounce(dynamic_cast<Node*>(sender), 0.9f, 0.8f);
    swapLayer(PlayerSettingModeUpgrade);
}

void PlayerSettingLayer::startEvolveItem(Ref* sender)
{
    clearEquipmentLayer(2);
    setMenuItemEnable(true);
    SoundManager::sharedManager()->playsfx(SE_Click);
    bounce(dynamic_cast<Node*>(sender), 0.9f, 0.8f);
    swapLayer(PlayerSettingModeEvolve);
}

void PlayerSettingLayer::startSellItem(Ref* sender)
{
    setMenuItemEnable(true);
    SoundManager::sharedManager()->playsfx(SE_Click);
    bounce(dynamic_cast<Node*>(sender), 0.9f, 0.8f);
    swapLayer(PlayerSettingModeSell);
}

void PlayerSettingLayer::startHeroChange(Ref* sender)
{
    // From Stat alone, because leaveMode brings in the hero panels in that branch and nowhere
    // else.
    if (!isShownByHub() || settingMode != PlayerSettingModeStat) return;
    SoundManager::sharedManager()->playsfx(SE_Click);
    bounce(dynamic_cast<Node*>(sender), 1.1f, 1.0f);
    swapLayer(PlayerSettingModeHeroChange);
}

// ---- the views' moves -------------------------------------------------------------------------

void PlayerSettingLayer::fadeNodeTree(Node* node, bool in, float seconds)
{
    if (!node) return;
    if (in)
        runActionForAllChild(node, FadeIn::create(seconds));
    else
        runActionForAllChild(node, FadeOut::create(seconds));
}

void PlayerSettingLayer::showStatLayerButton()
{
    fadeNodeTree(heroChangeButNode.get(), true, kButtonFadeSeconds);
    fadeNodeTree(backpackButNode.get(), true, kButtonFadeSeconds);
    if (heroRoomButton) heroRoomButton->setEnabled(true);
    if (backpackButton) backpackButton->setEnabled(true);
}

void PlayerSettingLayer::hideStatLayerButton()
{
    fadeNodeTree(heroChangeButNode.get(), false, kButtonFadeSeconds);
    fadeNodeTree(backpackButNode.get(), false, kButtonFadeSeconds);
    // Disabled as well as faded, since an invisible menu item could still take taps.
    if (heroRoomButton) heroRoomButton->setEnabled(false);
    if (backpackButton) backpackButton->setEnabled(false);
}

void PlayerSettingLayer::showBackpackLayer()
{
    if (backpackLayer)
        backpackLayer->runAction(Sequence::create(DelayTime::create(0.2f),
                                                  EaseBackOut::create(MoveTo::create(kBackpackSeconds, Vec2(0, 0)))));
}

void PlayerSettingLayer::hideBackpackLayer()
{
    if (backpackLayer)
        backpackLayer->runAction(Sequence::create(
            DelayTime::create(0.2f), EaseBackIn::create(MoveTo::create(kBackpackSeconds, Vec2(0, kBackpackHiddenY)))));
    // The avatar moves at once, while the backpack waits 0.2 seconds before it leaves.
    moveTo(playerAvatarLayer.get(), kAvatarAsideAt, kBackpackSeconds);
}

void PlayerSettingLayer::showStatLayerAtBot()
{
    moveTo(playerStatLayer.get(), Vec2(0, 0), kPanelSeconds);
    fadeNodeTree(playerIdBackgroundSprite.get(), true, 0.2f);
    // This background fades out at the bottom and in at the top, the id background the other way
    // round.
    if (playerStatBG) playerStatBG->runAction(FadeOut::create(0.2f));
}

void PlayerSettingLayer::showStatLayerAtTop()
{
    moveTo(playerStatLayer.get(), Vec2(0, kStatTopY), kPanelSeconds);
    fadeNodeTree(playerIdBackgroundSprite.get(), false, 0.2f);
    if (playerStatBG) playerStatBG->runAction(FadeIn::create(kPanelSeconds));
}

void PlayerSettingLayer::hideStatLayer() { moveTo(playerStatLayer.get(), Vec2(0, kStatHiddenY), kPanelSeconds); }

void PlayerSettingLayer::showTableLayer() { moveTo(itemTableLayer.get(), Vec2(0, 0), kPanelSeconds); }

void PlayerSettingLayer::hideTableLayer() { moveTo(itemTableLayer.get(), Vec2(0, kTableHiddenY), kPanelSeconds); }

void PlayerSettingLayer::showHeroChangeLayer()
{
    // The two arrays go together by index; a part added to one needs its hidden place in the
    // other.
    const Vec2 hidden[] = {{0, kHeroTopHiddenY}, {kHeroLeftHiddenX, 0}, {0, kHeroBottomHiddenY}};
    Node* parts[] = {heroChangeTopLayer.get(), heroChangeLeftLayer.get(), heroChangeBotLayer.get()};
    for (int i = 0; i < 3; ++i) {
        if (!parts[i]) continue;
        // Put at the hidden place first, so the move starts from there wherever the part was left.
        parts[i]->setPosition(hidden[i]);
        moveTo(parts[i], Vec2(0, 0), kPanelSeconds);
    }
}

void PlayerSettingLayer::hideHeroChangeLayer()
{
    moveTo(heroChangeTopLayer.get(), Vec2(0, kHeroTopHiddenY), kPanelSeconds);
    moveTo(heroChangeLeftLayer.get(), Vec2(kHeroLeftHiddenX, 0), kPanelSeconds);
    moveTo(heroChangeBotLayer.get(), Vec2(0, kHeroBottomHiddenY), kPanelSeconds);
}

void PlayerSettingLayer::zoomInPlayerAvatarLayer()
{
    if (playerAvatarLayer) playerAvatarLayer->runAction(eased(ScaleTo::create(kZoomSeconds, 1.15f)));
    GameMenuLayer* menu = hub();
    if (Sprite* background = menu ? menu->getHomeBackground() : nullptr) {
        // Two separate actions run at the same time: growing to 1.15 and fading to 150 of 255,
        // about 59 percent, behind the hero.
        background->runAction(eased(ScaleTo::create(kZoomSeconds, 1.15f)));
        background->runAction(FadeTo::create(kZoomSeconds, 150));
    }
}

void PlayerSettingLayer::zoomOutPlayerAvatarLayer()
{
    if (playerAvatarLayer) playerAvatarLayer->runAction(eased(ScaleTo::create(kZoomSeconds, 1)));
    GameMenuLayer* menu = hub();
    if (Sprite* background = menu ? menu->getHomeBackground() : nullptr) {
        background->runAction(eased(ScaleTo::create(kZoomSeconds, 1)));
        background->runAction(FadeTo::create(kZoomSeconds, 255));
    }
}

float PlayerSettingLayer::timeLeftOfPanelSequence() const
{
    if (!upgradeDevilCardLayer) return 0;
    // Duration minus elapsed time of the tagged sequence: 0.4 seconds long and 0.1 in gives 0.3.
    // Without a running sequence the result is 0, and max keeps it from going negative.
    auto* running = dynamic_cast<ActionInterval*>(upgradeDevilCardLayer->getActionByTag(kPanelSequenceTag));
    return running ? std::max(0.0f, running->getDuration() - running->getElapsed()) : 0;
}

// A show that follows a hide (or the other way round) starts when the running move has ended.
void PlayerSettingLayer::showUpgradeDevilCardLayer(bool evolve)
{
    if (!upgradeDevilCardLayer) return;
    // Going from evolve to upgrade, the hide queued just before lasts 0.2 + 0.2 = 0.4 seconds, so
    // the show waits 0.4 and then slides in for 0.2. The evolution parts are switched in between,
    // while the panel is out of sight.
    const float wait = timeLeftOfPanelSequence();
    Action* sequence = Sequence::create(
        Show::create(), DelayTime::create(wait), CallFunc::create([this, evolve] {
            if (evolve)
                showEvolutionSetting();
            else
                hideEvolutionSetting();
        }),
        eased(MoveTo::create(kSmallPanelSeconds, Vec2(0, 0))));
    sequence->setTag(kPanelSequenceTag);
    upgradeDevilCardLayer->runAction(sequence);
    reorder(upgradeDevilCardLayer.get(), 2);
}

void PlayerSettingLayer::hideUpgradeDevilCardLayer()
{
    if (upgradeDevilCardLayer) {
        const float wait = timeLeftOfPanelSequence() + 0.2f;
        Action* sequence = Sequence::create(Show::create(), DelayTime::create(wait),
                                            eased(MoveTo::create(kSmallPanelSeconds, Vec2(0, kPanelHiddenY))));
        sequence->setTag(kPanelSequenceTag);
        upgradeDevilCardLayer->runAction(sequence);
        // The panel drops behind at once, though its move starts after the wait.
        reorder(upgradeDevilCardLayer.get(), 0);
    }
    // Cleared even without a panel, so leaving evolve or upgrade also ends the wait for an action
    // begun there.
    actionInProgress = false;
}

void PlayerSettingLayer::showEvolutionSetting()
{
    if (evolutionCostLabel) evolutionCostLabel->setVisible(true);
    if (evolutionBackground) evolutionBackground->setVisible(true);
    if (evolutionResultSprite) {
        evolutionResultSprite->setVisible(true);
        // Emptied both when shown and when hidden, so a result from an earlier visit doesn't
        // reappear.
        evolutionResultSprite->setEmptySlot();
    }
}

void PlayerSettingLayer::hideEvolutionSetting()
{
    if (evolutionCostLabel) evolutionCostLabel->setVisible(false);
    if (evolutionBackground) evolutionBackground->setVisible(false);
    if (evolutionResultSprite) {
        evolutionResultSprite->setVisible(false);
        evolutionResultSprite->setEmptySlot();
    }
}

void PlayerSettingLayer::showSellLayer()
{
    GameManager* game = GameManager::sharedManager();
    if (itemSellLayer) {
        reorder(itemSellLayer.get(), 0);
        itemSellLayer->setPosition(Vec2(0, kPanelHiddenY));
        moveTo(itemSellLayer.get(), Vec2(0, 0), kSmallPanelSeconds);
    }
    Array* owned = game->getPlayerData()->getPlayerItemArray();
    if (inventorySpace)
        inventorySpace->setString(formatString("%d/%d", owned ? static_cast<int>(owned->count()) : 0, game->getBackpackSize()));
    if (currentGold) currentGold->setString(formatString("%d", game->getGoldCnt()));
    // The total starts at 0 and the five slots lose their selection, so nothing from the last
    // visit carries over.
    if (sellGold) sellGold->setString("0");
    for (ItemSprite* sprite : {sellItemSprite1.get(), sellItemSprite2.get(), sellItemSprite3.get(), sellItemSprite4.get(),
                               sellItemSprite5.get()}) {
        if (!sprite) continue;
        if (sprite->placeholderSprite) sprite->placeholderSprite->setVisible(false);
        sprite->hideLeaderTalentCardInfo();
        sprite->setItemSelectedEffect(false);
    }
}

void PlayerSettingLayer::hideSellLayer()
{
    // Gone after 0.4 seconds, 0.2 of waiting and 0.2 of moving; the layer isn't made invisible,
    // just moved off.
    if (itemSellLayer)
        itemSellLayer->runAction(
            Sequence::create(DelayTime::create(0.2f), eased(MoveTo::create(kSmallPanelSeconds, Vec2(0, kPanelHiddenY)))));
}
