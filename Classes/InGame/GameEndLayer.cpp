#include "InGame/GameEndLayer.h"

#include "base/Log.h"

GameEndLayer* GameEndLayer::create() { return engine::createAutoreleased<GameEndLayer>(); }

bool GameEndLayer::init() { return AnimLayer::initWithReader(nullptr); }

void GameEndLayer::setWin() { engine::log("GameEndLayer::setWin()"); }
