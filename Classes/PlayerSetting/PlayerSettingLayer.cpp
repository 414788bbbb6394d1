#include "PlayerSetting/PlayerSettingLayer.h"

PlayerSettingLayer* PlayerSettingLayer::create() { return engine::createAutoreleased<PlayerSettingLayer>(); }

bool PlayerSettingLayer::init() { return AnimLayer::initWithReader(nullptr); }

PlayerSettingLayer::~PlayerSettingLayer() { _curUpgradingItem = nullptr; }
