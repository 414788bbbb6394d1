// PlayerSettingLayer: what the card room does with the server client's answers.
#include "Core/GameManager.h"
#include "Core/RecordStoreManager.h"
#include "PlayerSetting/PlayerSettingLayer.h"
#include "base/Log.h"

void PlayerSettingLayer::upgradeDevilCardCompleted()
{
    engine::log("PlayerSettingLayer::upgradeDevilCardCompleted()");
    if (Item* card = curUpgradingItem.get()) {
        if (!card->isReadyToEvolve()) GameManager::sharedManager()->updateItemEXP(card, upgradeEarnedExp);
    }
    curUpgradingItem = nullptr;
    RecordStoreManager::sharedManager()->save();
}

void PlayerSettingLayer::sellItemCompleted() { engine::log("PlayerSettingLayer::sellItemCompleted()"); }

void PlayerSettingLayer::unlockHeroCompleted()
{
    engine::log("PlayerSettingLayer::unlockHeroCompleted()");
    RecordStoreManager::sharedManager()->save();
}

void PlayerSettingLayer::levelUpHeroCompleted()
{
    engine::log("PlayerSettingLayer::levelUpHeroCompleted()");
    GameManager::sharedManager()->setLevelUpHeroCard(getShownHeroType());
    RecordStoreManager::sharedManager()->save();
}

int PlayerSettingLayer::getShownHeroType() const
{
    return shownHeroType > 0 ? shownHeroType : GameManager::sharedManager()->getPlayerSelectedHeroCardType();
}
