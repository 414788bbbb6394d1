#include "PlayerSetting/PlayerSettingLayer.h"

PlayerSettingLayer* PlayerSettingLayer::create() { return engine::createAutoreleased<PlayerSettingLayer>(); }

bool PlayerSettingLayer::init() { return AnimLayer::initWithReader(nullptr); }

PlayerSettingLayer::~PlayerSettingLayer() { _curUpgradingItem = nullptr; }

void PlayerSettingLayer::startUp() { _started = true; }

void PlayerSettingLayer::setupItemSprite() {}

void PlayerSettingLayer::backToLastPage() {}

void PlayerSettingLayer::swapLayer(int mode) { _layerMode = mode; }
