// PlayerSettingLayer: what the card room does with the server client's answers.
#include "Core/GameManager.h"
#include "Core/LanguageManager.h"
#include "Core/SoundManager.h"
#include "Core/RecordStoreManager.h"
#include "GameMenu/GameMenuLayer.h"
#include "GamePopupManager.h"
#include "PlayerSetting/HeroCardBoardSprite.h"
#include "PlayerSetting/PlayerSettingLayer.h"
#include "Popup/SimpleNoticePopup.h"
#include "base/Log.h"
#include "labels/LabelTTF.h"
#include "menus/MenuItemImage.h"

// Handles the server's answers for a finished upgrade, an unlocked hero and a failed request. A
// finished upgrade opens the result board first, then adds the earned EXP to the target, saves,
// and rebuilds the inventory, so the order of those steps matters. The unlock updates the shown
// hero's board and buttons in place and saves as well. Which hero that is comes from
// getShownHeroType.
void PlayerSettingLayer::upgradeDevilCardCompleted()
{
    engine::log("PlayerSettingLayer::upgradeDevilCardCompleted()");
    GameManager* game = GameManager::sharedManager();
    SoundManager::sharedManager()->playsfx(SE_LevelUp);
    if (GameMenuLayer* menu = hub()) {
        menu->loadPlayerInfoLayer();
        menu->refreshPlayerInfoLayer();
    }
    if (curGoldNum) curGoldNum->setString(engine::formatString("%d", game->getGoldCnt()));
    // The target stays chosen (it is the card room's own object) with empty feeder slots.
    Item* target = curUpgradingItem.get();
    if (target) showUpgradeResult(target);
    if (runMenuItem) runMenuItem->setVisible(false);
    actionInProgress = true;
    // Read before updateItemEXP, since the added EXP can itself bring the card to the point where
    // it is ready.
    targetWasReadyToEvolve = target && target->isReadyToEvolve();
    // The board is filled with the card as it was; now it takes the EXP.
    if (target && !targetWasReadyToEvolve) upgradeLevelSteps = game->updateItemEXP(target, upgradeEarnedExp);
    RecordStoreManager::sharedManager()->save();
    if (upgradeAnimLayer && upgradeAnimLayer->upgradeBonus) upgradeAnimLayer->upgradeBonus->setVisible(true);
    loadItemDevilCardLayer(true);
    // Without a board there is no later closing step to restore the panel, so it is redrawn at
    // once.
    if (!upgradeAnimLayer) redrawPanelAfterResult();
}

void PlayerSettingLayer::unlockHeroCompleted()
{
    engine::log("PlayerSettingLayer::unlockHeroCompleted()");
    LanguageManager* texts = LanguageManager::sharedManager();
    SimpleNoticePopup* notice = SimpleNoticePopup::create(
        SimpleNoticeType_None, texts->getLocalizedStringByKey(MessageKey_HeroUnlockedTitle)->getCString(),
        texts->getLocalizedStringByKey(MessageKey_HeroUnlockedBody)->getCString());
    GamePopupManager::sharedInstance()->showPopup(notice, nullptr, this, getZOrder() + 1, this);
    if (GameMenuLayer* menu = hub()) menu->refreshPlayerInfoLayer();
    const int type = getShownHeroType();
    if (HeroCardBoardSprite* board = getHeroCardBoardSprite(type)) {
        if (board->heroCardLock) board->heroCardLock->setVisible(false);
        board->setLockedHero(false, type);
    }
    // Unlocked, not selected: the change button now selects it.
    if (changeHeroButton) changeHeroButton->setLabelText("轉換英雄", 18);
    if (levelUpHeroButton) levelUpHeroButton->setVisible(true);
    RecordStoreManager::sharedManager()->save();
}

void PlayerSettingLayer::handleRequestFailed(const std::string& actionKey)
{
    // Only a failed hero level-up has a wait to end in this class; other keys go to the base
    // handler.
    if (actionKey == "playerSetting_levelUpHero") {
        levelUpFailed();
        return;
    }
    PlayerSettingEventHandler::handleRequestFailed(actionKey);
}

int PlayerSettingLayer::getShownHeroType() const
{
    // Zero, the starting value, means no other hero has been shown: with 0 here and type 3
    // selected, the result is 3.
    return shownHeroType > 0 ? shownHeroType : GameManager::sharedManager()->getPlayerSelectedHeroCardType();
}
