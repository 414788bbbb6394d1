#include "PlayerSetting/UpgradeAnimLayer.h"

UpgradeAnimLayer* UpgradeAnimLayer::create() { return engine::createAutoreleased<UpgradeAnimLayer>(); }
