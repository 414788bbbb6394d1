#include "PlayerSetting/LevelUpHeroAnimLayer.h"

LevelUpHeroAnimLayer* LevelUpHeroAnimLayer::create() { return engine::createAutoreleased<LevelUpHeroAnimLayer>(); }
