// PlayerSettingLayer: selling cards from the five sale slots. The frame
// calls these; their work comes with the selling.
#include "PlayerSetting/PlayerSettingLayer.h"

void PlayerSettingLayer::equipSellItem(engine::Ref*) {}

void PlayerSettingLayer::unequipSellItem(int) {}

void PlayerSettingLayer::unequipSellItemAction(engine::Ref*) {}

void PlayerSettingLayer::sellItemAction(engine::Ref*) {}
