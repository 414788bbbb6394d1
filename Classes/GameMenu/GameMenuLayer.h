#pragma once
#include "Core/GameConstants.h"
#include "GameMenu/GameMenu.h"
#include "GameMenu/WorldMapLayer.h"
#include "PlayerSetting/PlayerSettingLayer.h"
#include "Tools/Popup/RQPopupDelegate.h"
#include "UIBase/AnimExtLayer.h"
#include "UIElement/MZMainMenuBar.h"
#include "base/RefPtr.h"

namespace engine {
class LayerColor;
class LayerGradient;
class Sprite;
}  // namespace engine

// The main-menu hub, the layer of the game-menu state. Its bars sit on top
// (z-order 0); its two full-screen pages, the world map and the card room,
// are built once and parked far off screen while the other shows (z-order
// -1); the dungeon list, the shop and the options are popup pages over the
// page in front, removed by the next switch. Every switch but the first
// fades a black layer in (0.1 s), waits 0.1 s, switches and fades it out
// again (0.1 s). While the hub lives it is the bar that framed popups switch
// off and on; the flow controller keeps the hub it built.
class GameMenuLayer : public AnimExtLayer, public RQPopupDelegate, public MZMainMenuBar {
public:
    static GameMenuLayer* create();
    ~GameMenuLayer() override;

    virtual GameMenu* getMainMenu() const { return _gameMenu.get(); }
    bool init() override;

    // Builds the bars and the card room, then opens the page (a GameMenuState).
    void startUp(int page);
    // Switches to a page: at once when no page is in front yet, else behind the black fade.
    void switchMenuLayer(int page);
    // The second half of a faded switch.
    void switchMenuLayer();
    void loadWorldMapLayer();
    void loadPlayerSettingLayer();
    void loadPlayerInfoLayer();
    void refreshPlayerInfoLayer();
    // The hub's per-frame tick: the bars' stamina countdown.
    void runUpdateLoop(float time);
    // Both do nothing: the bars refresh their stamina themselves.
    void cleanUp() {}
    void reloadSTALabel() {}
    // The page the hub was started on.
    int getStartPage() const { return _startPage; }
    // The page last switched to (popup pages too); -1 before the first switch.
    int getMenuState() const { return _menuState; }
    bool isSwitching() const { return _switching; }
    // True while a faded switch runs.
    bool isDarkLayerShowing() const { return getDarkLayer() != nullptr; }

    // The tutorial's dark band: clear from centreY - halfHeight to centreY +
    // halfHeight, shading to black above and below.
    void addDarkLayerForTutorial(int centreY, int halfHeight);
    void removeDarkLayerForTutorial();
    // End of a faded switch.
    void removeDarkLayerWithAnim();
    void setEnableForTutorial(bool enabled);
    void setEnableForAllMainMenuItem(bool enabled) override;
    void pressMailButton() override;
    bool getTouchEnableState() const override;
    bool isMainMenuLoaded() const override;
    // Disables every bar button, then enables one (a GameMenuNumber: 0 map, 1 team, 3 shop).
    void disableAllMenuItemExcept(int number);
    void setMenuItemPriority();
    void showGameMenuLayer();
    void hideGameMenuLayer();
    void showMenuBar(float delay);
    void removeMenuBar(float delay);
    // Plays the hub's "Start" timeline, when it has timelines at all.
    void startGameMenuLayer();
    // Card-room modes; asked for while the room is still parked (a switch to
    // it is under way), they are applied once it is in front.
    void backToLastPage();
    void startEquipItem();
    void startUpgradeItem();
    // Any card-room mode the same way (the backpack-full notice asks for selling too).
    void startRoomMode(int mode) { runRoomMode(mode); }
    // Page buttons: the sender's tag is the page.
    void botMenuItemAction(engine::Ref* sender);
    void topMenuItemAction(engine::Ref* sender);

    void popupTriggerClose(RQPopup*) override {}
    void popupStartShow(RQPopup*) override {}
    void popupFinishShow(RQPopup*) override {}
    void popupStartHide(RQPopup*) override {}
    void popupFinishHide(RQPopup* popup) override;

    WorldMapLayer* getWorldMapLayer() const { return _worldMapLayer.get(); }
    // The card room, or null when its scene file could not be read.
    PlayerSettingLayer* getPlayerSettingLayer() const { return _playerSettingLayer.get(); }
    engine::Node* getCurrentPage() const { return _currentPage; }
    engine::Sprite* getHomeBackground() const { return _homeBackground.get(); }
    engine::LayerColor* getBlackLayer() const { return _blackLayer.get(); }
    engine::LayerGradient* getTutorialDarkTop() const { return _tutorialDarkTop.get(); }
    engine::LayerGradient* getTutorialDarkBottom() const { return _tutorialDarkBottom.get(); }

    static constexpr float kFadeSeconds = 0.1f;
    static constexpr float kWaitSeconds = 0.1f;
    static inline const engine::Vec2 kParkingPoint{4800, -5680};
    static inline const engine::Vec2 kBackgroundPoint{160, 284};

private:
    void switchPages(int page);
    void parkPages();
    void removeShownPopups();
    void showPage(int page);
    void bringPagesIn();
    void fadeBlackLayerOut();
    void runRoomMode(int mode);
    void applyPendingRoomMode();
    void removeTutorialDarkLayers();
    engine::LayerGradient* addTutorialDarkLayer(const engine::Color4B& top, const engine::Color4B& bottom,
                                                float y, float height);

    bool _switching = false;
    engine::RefPtr<GameMenu> _gameMenu;
    engine::RefPtr<engine::Sprite> _homeBackground;
    engine::RefPtr<engine::LayerColor> _blackLayer;
    engine::RefPtr<engine::LayerGradient> _tutorialDarkTop;
    engine::RefPtr<engine::LayerGradient> _tutorialDarkBottom;
    engine::RefPtr<WorldMapLayer> _worldMapLayer;
    engine::RefPtr<PlayerSettingLayer> _playerSettingLayer;
    engine::Node* _currentPage = nullptr;  // not owned: one of the two pages above
    int _menuState = -1;
    int _startPage = GameMenuState_WorldMap;
    int _pendingRoomMode = 0;  // 0: none; else a card-room mode waiting for the room
};
