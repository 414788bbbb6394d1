#pragma once
// The game as the host launches it (FlowWorld) with a player in the hub:
// the hub is reached through the flow controller like after a login, so its
// per-frame loop runs, and the helpers name what the hub tests look at.
#include <string>

#include "FlowWorld.h"
#include "GameMenu/GameMenu.h"
#include "GameMenu/GameMenuLayer.h"
#include "GameMenu/TowerSprite.h"
#include "GameMenu/WorldMapLayer.h"
#include "GameMenu/WorldMapScrollLayer.h"

class RQPopup;

class HubWorld : public FlowWorld {
protected:
    void SetUp() override;

    // Switches to the game menu opening on the page and waits until the hub
    // is built and touch is back on (the loading layer's timings).
    GameMenuLayer* openHub(int page = GameMenuState_WorldMap);
    GameMenuLayer* hub() const { return flow()->_gameMenuLayer; }
    GameMenu* bar() const { return hub() ? hub()->getMainMenu() : nullptr; }
    WorldMapLayer* worldMap() const { return hub() ? hub()->getWorldMapLayer() : nullptr; }
    TowerSprite* tower(int level) const { return worldMap() ? worldMap()->getTowerSpriteByTag(level) : nullptr; }

    // Stamina now, its maximum, and the seconds since the regeneration began.
    void setStamina(int stamina, int maximum, long secondsSinceStart);
    // Progress, selected level and the levels the server has opened.
    void setProgress(int progress, int selected, int opened = 136);
    // A battle just ended: the hub that follows is built from the battle state.
    void comeBackFromBattle(bool firstClear);

    // Popups of this identity on the hub and on the running scene.
    int shownWithIdentity(int identity) const;
    // Whether the sprite shows the named frame of the frame cache.
    static bool showsFrame(engine::Sprite* sprite, const std::string& frame);
    // The point of a node in window coordinates.
    static engine::Vec2 worldPoint(engine::Node* node);
};
