#pragma once
#include "base/RefPtr.h"
#include "Battle/Item.h"
#include "Tools/RequestEventHandler/PlayerSettingEventHandler.h"
#include "UIBase/AnimExtLayer.h"

// The card room, the hub's page where the player looks after the hero and
// the owned cards. This first form keeps the upgrade target whose request
// was sent; the room's views and modes come with the card room itself.
class PlayerSettingLayer : public AnimExtLayer, public PlayerSettingEventHandler {
public:
    static PlayerSettingLayer* create();
    bool init() override;
    ~PlayerSettingLayer() override;

    // The card whose upgrade request is under way, or null.
    Item* getCurUpgradingItem() const { return _curUpgradingItem.get(); }
    // Keeps a counted reference to the card (null clears it).
    void setCurUpgradingItem(Item* item) { _curUpgradingItem = item; }

private:
    engine::RefPtr<Item> _curUpgradingItem;
};
