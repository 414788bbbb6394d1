#pragma once
#include "base/RefPtr.h"
#include "Battle/Item.h"
#include "Tools/RequestEventHandler/PlayerSettingEventHandler.h"
#include "UIBase/AnimExtLayer.h"

// The card room, the hub's page where the player looks after the hero and
// the owned cards. This first form keeps the upgrade target whose request
// was sent and takes the server client's answers (PlayerSettingLayerAnswers.cpp);
// the room's views, modes and animations come with the card room itself.
class PlayerSettingLayer : public AnimExtLayer, public PlayerSettingEventHandler {
public:
    static PlayerSettingLayer* create();
    bool init() override;
    ~PlayerSettingLayer() override;

    // The card whose upgrade request is under way, or null.
    Item* getCurUpgradingItem() const { return _curUpgradingItem.get(); }
    // Keeps a counted reference to the card (null clears it).
    void setCurUpgradingItem(Item* item) { _curUpgradingItem = item; }

    // ---- what the hub asks of its card-room page
    // Builds the room the first time the page is shown.
    void startUp();
    bool isStarted() const { return _started; }
    // Creates the room's card pictures once, while the page is parked.
    void setupItemSprite();
    void backToLastPage();
    // Switches the room to a mode (a PlayerSettingLayerMode: 1 deck equip, 3 upgrade ...).
    void swapLayer(int mode);
    int getLayerMode() const { return _layerMode; }

    // ---- the server client's answers
    // The EXP the upgraded card gains, from the upgrade answer.
    int getUpgradeEarnedExp() const { return _upgradeEarnedExp; }
    void setUpgradeEarnedExp(int exp) { _upgradeEarnedExp = exp; }
    // The upgraded card gains the earned EXP level by level (unless it was
    // ready to evolve), the upgrade ends and the records are saved.
    void upgradeDevilCardCompleted();
    void sellItemCompleted();
    // Ends the upload the back button asked for; nothing otherwise.
    void synchronizePlayerDevilDataCompleted();
    void unlockHeroCompleted();
    // The shown hero goes one level up and the records are saved.
    void levelUpHeroCompleted();
    // The hero the room shows: its selected hero until the room shows another.
    int getShownHeroType() const;
    bool isBackRequested() const { return _backRequested; }
    void setBackRequested(bool requested) { _backRequested = requested; }

private:
    engine::RefPtr<Item> _curUpgradingItem;
    bool _started = false;
    int _layerMode = 0;
    int _upgradeEarnedExp = 0;
    int _shownHeroType = 0;  // 0: the selected hero
    bool _backRequested = false;
};
