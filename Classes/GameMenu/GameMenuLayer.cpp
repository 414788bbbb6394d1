#include "GameMenu/GameMenuLayer.h"

using namespace engine;

namespace {
GameMenuLayer* s_running = nullptr;  // not owned: the stage holds it while set
constexpr int kPageZOrder = -1;
}  // namespace

GameMenuLayer* GameMenuLayer::create() { return createAutoreleased<GameMenuLayer>(); }

bool GameMenuLayer::init() { return AnimLayer::initWithReader(nullptr); }

GameMenuLayer::~GameMenuLayer()
{
    if (s_running == this) s_running = nullptr;
    _playerSettingLayer = nullptr;
}

GameMenuLayer* GameMenuLayer::running() { return s_running; }

void GameMenuLayer::onEnter()
{
    AnimExtLayer::onEnter();
    s_running = this;
}

void GameMenuLayer::onExit()
{
    if (s_running == this) s_running = nullptr;
    AnimExtLayer::onExit();
}

void GameMenuLayer::loadPlayerSettingLayer()
{
    if (_playerSettingLayer) return;
    _playerSettingLayer = PlayerSettingLayer::create();
    if (_playerSettingLayer) addChild(_playerSettingLayer.get(), kPageZOrder);
}
