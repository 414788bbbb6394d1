// PlayerSettingLayer: the evolution of a devil card with three element cards.
// The frame calls these; their work comes with the card evolution.
#include "PlayerSetting/PlayerSettingLayer.h"

void PlayerSettingLayer::equipEvolutionItem() {}

void PlayerSettingLayer::evolveDevilCard() {}

void PlayerSettingLayer::devilEvolveCompleted(bool, Item*, Item*, engine::Array*) {}
