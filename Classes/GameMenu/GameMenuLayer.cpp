#include "GameMenu/GameMenuLayer.h"

#include "Core/GameConstants.h"
#include "Core/GameLayerFlowController.h"
#include "Core/ItemShortDesSpriteLoader.h"
#include "Core/ItemTableLayerLoader.h"
#include "Core/PlayerSettingLayerLoader.h"
#include "base/Log.h"
#include "scenefile/NodeLoaderLibrary.h"
#include "sprites/Sprite.h"

using namespace engine;

namespace {
constexpr int kPageZOrder = -1;
}  // namespace

GameMenuLayer* GameMenuLayer::create() { return createAutoreleased<GameMenuLayer>(); }

bool GameMenuLayer::init() { return AnimLayer::initWithReader(nullptr); }

GameMenuLayer::~GameMenuLayer()
{
    GameLayerFlowController::forgetLayer(this);
    if (_playerSettingLayer) _playerSettingLayer->setAnimationManager(nullptr);
    _playerSettingLayer = nullptr;
}

void GameMenuLayer::startUp(int page)
{
    log("GameMenuLayer::startUp(%d)", page);
    _startPage = page;
    _menuState = page;
    if (page == GameMenuState_PlayerSetting) loadPlayerSettingLayer();
}

void GameMenuLayer::runUpdateLoop(float) {}

void GameMenuLayer::loadPlayerSettingLayer()
{
    if (_playerSettingLayer) {
        if (!_playerSettingLayer->isStarted()) _playerSettingLayer->startUp();
        return;
    }
    log("loadPlayerSettingLayer start!");
    _homeBackground = Sprite::create("player_setting/player_setting_home_bg.png");
    if (_homeBackground) {
        _homeBackground->setPosition(Vec2(160, 284));
        addChild(_homeBackground.get(), kPageZOrder);
    }
    NodeLoaderLibrary* library = GameLayerFlowController::getLayerDefaultNodeLoaderLibrary();
    library->registerNodeLoader("ItemTableLayer", ItemTableLayerLoader::loader());
    library->registerNodeLoader("ItemShortDesSprite", ItemShortDesSpriteLoader::loader());
    _playerSettingLayer = dynamic_cast<PlayerSettingLayer*>(GameLayerFlowController::loadCCBILayer(
        "PlayerSettingLayer.ccbi", "PlayerSettingLayer", library, PlayerSettingLayerLoader::loader()));
    if (!_playerSettingLayer) {
        log("GameMenuLayer: PlayerSettingLayer.ccbi cannot be read; the hub has no card room");
        return;
    }
    _playerSettingLayer->setupItemSprite();
    addChild(_playerSettingLayer.get(), kPageZOrder);
}

void GameMenuLayer::setEnableForTutorial(bool enabled) { setTouchEnableForAllMenuSprite(this, enabled); }
