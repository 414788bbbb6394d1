#pragma once
#include "base/RefPtr.h"
#include "PlayerSetting/PlayerSettingLayer.h"
#include "UIBase/AnimExtLayer.h"

// The main-menu hub. This first form holds the card room: built the first
// time it is opened and kept for as long as the hub exists. Its bars and
// other pages come with the hub itself.
class GameMenuLayer : public AnimExtLayer {
public:
    static GameMenuLayer* create();
    bool init() override;
    ~GameMenuLayer() override;

    // The hub on stage, or null. Cleared as the hub leaves the stage or
    // goes, so no caller ever reaches a hub that is gone.
    static GameMenuLayer* running();
    void onEnter() override;
    void onExit() override;

    // Opens the card room: the first call builds it behind the hub's other
    // children; later calls keep the one already built.
    void loadPlayerSettingLayer();
    // The card room, or null before it was first opened.
    PlayerSettingLayer* getPlayerSettingLayer() const { return _playerSettingLayer.get(); }

private:
    engine::RefPtr<PlayerSettingLayer> _playerSettingLayer;
};
