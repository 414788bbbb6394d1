// PlayerSettingLayer: the upgrade of a devil card with three feeder cards.
// The frame calls these; their work comes with the card upgrade.
#include "PlayerSetting/PlayerSettingLayer.h"

void PlayerSettingLayer::unequipUpgradingItem() {}

void PlayerSettingLayer::loadUpgradeLayer(bool, bool) {}

void PlayerSettingLayer::setUpgradeRunButton() {}

void PlayerSettingLayer::equipUpgradeItem() {}

void PlayerSettingLayer::equipElementItem() {}

void PlayerSettingLayer::upgradeDevilCard() {}

void PlayerSettingLayer::unequipUpgradeItemAction(engine::Ref*) {}

void PlayerSettingLayer::upgradeDevilCardAction(engine::Ref*) {}
