/*
 * Builds the upgrade question around a cost that create stores before init; load shows it and
 * compares it with the player's gold.
 */
#include "Popup/ConfirmUpgradePopup.h"

#include "Core/GameManager.h"
#include "Popup/GoldCostRows.h"
#include "labels/LabelTTF.h"

using namespace engine;

ConfirmUpgradePopup* ConfirmUpgradePopup::create(int cost)
{
    auto* popup = new ConfirmUpgradePopup();
    popup->_cost = cost;  // load reads it, so it is set before init
    popup->init(IDENTITY);
    popup->autorelease();
    return popup;
}

ConfirmUpgradePopup::ConfirmUpgradePopup() { _bgType = 0; }

void ConfirmUpgradePopup::load()
{
    MZConfirmationPopup::load();
    setTitle("魔神升級");
    addGoldConfirmationLines(this, "升級魔神需要以下金額", "你確定要把魔神升級嗎？");
    LabelTTF* gold = addGoldCostRows(this, "升級需要", _cost);
    // Only a cost above the gold held is refused: 1000 gold pays for a cost of 1000.
    if (_cost > GameManager::sharedManager()->getGoldCnt()) refuseForShortGold(gold, _confirmItem.get());
}
