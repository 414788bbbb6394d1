#pragma once
#include "base/RefPtr.h"
#include "PlayerSetting/PlayerSettingLayer.h"
#include "UIBase/AnimExtLayer.h"

namespace engine {
class Sprite;
}  // namespace engine

// The main-menu hub, the layer of the game-menu state. This form holds the
// card room (built the first time it is opened and kept for as long as the
// hub exists) and what the flow controller calls; its bars and other pages
// come with the hub itself. The flow controller keeps the hub it built.
class GameMenuLayer : public AnimExtLayer {
public:
    static GameMenuLayer* create();
    bool init() override;
    ~GameMenuLayer() override;

    // Builds the hub and opens the page (a GameMenuState).
    void startUp(int page);
    // The hub's per-frame tick.
    void runUpdateLoop(float time);
    // Both do nothing.
    void cleanUp() {}
    void reloadSTALabel() {}
    // Builds the bars once, and redraws their balances; the bars come with the hub itself.
    void loadPlayerInfoLayer() {}
    void refreshPlayerInfoLayer() {}
    // The page the hub opened with.
    int getStartPage() const { return _startPage; }

    // The first call reads the card room from "PlayerSettingLayer.ccbi" and
    // puts it, with the page background, behind the hub's other children;
    // later calls start the room while it has not started.
    void loadPlayerSettingLayer();
    // The card room, or null when its scene file could not be read.
    PlayerSettingLayer* getPlayerSettingLayer() const { return _playerSettingLayer.get(); }
    // The page shown (a GameMenuState); -1 before the first.
    int getMenuState() const { return _menuState; }
    // The card-room page's background picture, or null before the room was built.
    engine::Sprite* getHomeBackground() const { return _homeBackground.get(); }
    // The bars slide in or out; the bars come with the hub itself.
    void showGameMenuLayer() {}
    void hideGameMenuLayer() {}
    // Every menu item of the hub on or off.
    void setEnableForTutorial(bool enabled);

private:
    engine::RefPtr<PlayerSettingLayer> _playerSettingLayer;
    engine::RefPtr<engine::Sprite> _homeBackground;
    int _startPage = 0;
    int _menuState = -1;
};
