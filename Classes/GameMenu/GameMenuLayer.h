#pragma once
#include "base/RefPtr.h"
#include "PlayerSetting/PlayerSettingLayer.h"
#include "UIBase/AnimExtLayer.h"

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

    // Opens the card room: the first call builds it behind the hub's other
    // children; later calls keep the one already built.
    void loadPlayerSettingLayer();
    // The card room, or null before it was first opened.
    PlayerSettingLayer* getPlayerSettingLayer() const { return _playerSettingLayer.get(); }

private:
    engine::RefPtr<PlayerSettingLayer> _playerSettingLayer;
    int _startPage = 0;
};
