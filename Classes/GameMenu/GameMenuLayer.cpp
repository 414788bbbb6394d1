#include "GameMenu/GameMenuLayer.h"

#include "Core/GameConstants.h"
#include "Core/GameLayerFlowController.h"
#include "base/Log.h"

using namespace engine;

namespace {
constexpr int kPageZOrder = -1;
}  // namespace

GameMenuLayer* GameMenuLayer::create() { return createAutoreleased<GameMenuLayer>(); }

bool GameMenuLayer::init() { return AnimLayer::initWithReader(nullptr); }

GameMenuLayer::~GameMenuLayer()
{
    GameLayerFlowController::forgetLayer(this);
    _playerSettingLayer = nullptr;
}

void GameMenuLayer::startUp(int page)
{
    log("GameMenuLayer::startUp(%d)", page);
    _startPage = page;
    if (page == GameMenuState_PlayerSetting) loadPlayerSettingLayer();
}

void GameMenuLayer::runUpdateLoop(float) {}

void GameMenuLayer::loadPlayerSettingLayer()
{
    if (_playerSettingLayer) return;
    _playerSettingLayer = PlayerSettingLayer::create();
    if (_playerSettingLayer) addChild(_playerSettingLayer.get(), kPageZOrder);
}
