#pragma once
#include <string>

#include "Tools/Popup/RQPopup.h"
#include "Tools/Popup/RQPopupDelegate.h"
#include "Tools/RequestEventHandler/FBProfilePicEventDelegate.h"
#include "UIBase/AnimExtLayer.h"
#include "base/Array.h"
#include "base/Dictionary.h"
#include "base/RefPtr.h"
#include "scenefile/MemberAssigner.h"
#include "scenefile/NodeLoadedListener.h"
#include "scenefile/SelectorResolver.h"

class CCExtScrollView;
class TowerSprite;
class WorldMapScrollLayer;

// The hub's world map: 102 towers, one per story level, on two maps (levels
// 1..102 and 103..204, the second under a shadow overlay), with the avatar
// above the tower of the selected level. It decides which towers show, which
// take taps and which icon each shows; opens the level detail for a tap;
// plays the avatar into a tower before a battle and out of it afterwards,
// with the capture of a newly opened tower; swaps the maps; shows friends at
// the towers they have reached; and shows two one-off notices a couple of
// frames after they are due.
class WorldMapLayer : public AnimExtLayer,
                      public engine::SelectorResolver,
                      public engine::MemberAssigner,
                      public engine::NodeLoadedListener,
                      public RQPopupDelegate,
                      public FBProfilePicEventDelegate {
public:
    static constexpr int kTowerCount = 102;
    static WorldMapLayer* create();
    // Preloads "worldmap.plist".
    WorldMapLayer();
    ~WorldMapLayer() override;
    bool init() override;

    // A popup waiting to be shown on the second frame (retained), or null.
    virtual RQPopup* getStoredPopup() const { return _storedPopup.get(); }
    virtual void setStoredPopup(RQPopup* popup) { _storedPopup = popup; }

    // Run once by the hub right after the page is read.
    void startUp();
    // Lays out the map in view: towers, their icons and labels, the level
    // buttons, friends, the scroll to the selected level and the avatar.
    void reloadMap();
    void swapMap(engine::Ref* sender);
    // The tower showing the level (levels above 102 fold onto the towers), or null.
    TowerSprite* getTowerSpriteByTag(int level) const;
    // The type of tower i (1..102): every 17th a big boss, every 4th of
    // each run of 17 a boss, the rest normal.
    static int towerTypeOf(int tower);

    // ---- taps and scene-file actions
    void loadLevelDetailLayer(engine::Ref* sender);
    // Checks the backpack and the stamina, then plays the avatar into the tower.
    void confirmButtonAction(engine::Ref* sender = nullptr);
    void backToMap(engine::Ref* sender = nullptr);
    void loadInGameLayer(engine::Ref* sender = nullptr);
    void loadMainMenuLayer(engine::Ref* sender = nullptr);
    // True: the battle at once; false: the avatar enters the tower first.
    void setPlayerAvatarEnterTowerAnim(bool direct);
    // The towers' pop-up has ended: levels take taps, and the all-cleared
    // notice comes when the progress has passed the last opened level.
    void setTowerPopUpAnimFinished();

    // ---- the avatar and tower animations (WorldMapLayerAnimations.cpp)
    void setPlayerAvatarPos();
    // Where the avatar stands over a tower (null: the selected level's).
    engine::Vec2 getPlayerAvatarPosAtLevelNode(TowerSprite* tower) const;
    void setPlayerAvatarLeaveTowerAnim();
    void setPlayerAvatarWalkAnim();
    void setPlayerAvatarIdleAnim();
    void addExplodeEffect(TowerSprite* tower);
    void setLevelIconFlashAnim();
    void setLevelIconStopFlash();
    void reorderScrollViewNode(engine::Node* node, int z);
    void setPlayerAvatarFadeInAnim();
    void setPlayerAvatarEndAnim();
    void setTowerCapturedAnim();

    // ---- hooks of the tutorial
    void setEnableForAllMenuItem(bool enabled);
    void setMenuItemEnable(int level, bool enabled);
    void setScrollEnable(bool enabled);
    bool isAvatarWalking() const { return _isAvatarWalking; }
    WorldMapScrollLayer* getWorldMapScrollLayer() const { return _scrollContent; }

    // ---- friends at their towers (WorldMapLayerFriends.cpp)
    void refreshWorldMapFriendIcon();
    bool handleGetProfilePicCompleted(const std::string& fbid, engine::Sprite* picture) override;

    // The stored popup's frame count.
    void update(float dt) override;

    void popupTriggerClose(RQPopup*) override {}
    void popupStartShow(RQPopup*) override {}
    void popupFinishShow(RQPopup* popup) override;
    void popupStartHide(RQPopup*) override {}
    void popupFinishHide(RQPopup* popup) override;

    engine::SEL_MenuHandler onResolveMenuItemSelector(engine::Ref* target, const char* name) override;
    engine::SEL_ControlHandler onResolveControlSelector(engine::Ref* target, const char* name) override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const char* name, engine::Node* node) override;
    void onNodeLoaded(engine::Node*, engine::NodeLoader*) override {}

    CCExtScrollView* getMapScrollView() const { return _mapScrollView.get(); }
    engine::Menu* getSwapMenu() const { return _swapMenu; }
    engine::Array* getLevelButtons() const { return _levelButtons.get(); }
    bool isMapReady() const { return _isMapReady; }
    bool isSecondMap() const { return _isSecondMap; }
    bool isLevelDetailGuarded() const { return _levelDetailGuard; }
    engine::Dictionary* getPendingFriendIcons() const { return _pendingFriendIcons.get(); }

    // The fixed places of the map, in scroll-content points.
    static constexpr float kMapHeight = 7459;
    static constexpr float kScrollMargin = 120;

private:
    void addSwapButtons();
    void clearLevelButtons();
    void layOutTower(int tower);
    void addLevelButton(TowerSprite* tower, int level);
    void scrollToSelectedLevel();
    void storePopup(RQPopup* popup);
    void showStoredPopup();
    void showNoticeOnParent(RQPopup* popup);
    int levelOfTower(int tower) const { return _isSecondMap ? tower + kTowerCount : tower; }
    void showFriendIcon(engine::Node* iconNode, const std::string& fbid);
    engine::Sprite* avatar() const;

    engine::RefPtr<RQPopup> _storedPopup;
    engine::RefPtr<CCExtScrollView> _mapScrollView;
    WorldMapScrollLayer* _scrollContent = nullptr;  // not owned: the scroll view's container
    engine::Menu* _swapMenu = nullptr;              // not owned: a child of the scroll content
    bool _isAvatarWalking = false;
    bool _isMapReady = false;
    bool _levelDetailGuard = false;
    engine::RefPtr<engine::Array> _levelButtons;
    int _frameCounter = 0;
    bool _isSecondMap = false;
    engine::RefPtr<engine::Dictionary> _pendingFriendIcons;
};
